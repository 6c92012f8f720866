#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_WIRE::Element_WIRE()
{
	Identifier = "DEFAULT_PT_WIRE";
	Name = "WWLD";
	Colour = 0xFFCC00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "WireWorld wires, conducts based on a set of GOL-like rules.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 250);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	Element::Update = &Element_WIRE::Update;
	Element::Graphics = &Element_WIRE::Graphics;
}

namespace
{
// WireWorld states, in ctype for this frame and in tmp for the last.
constexpr int WIRE_CONDUCTOR = 0;
constexpr int WIRE_HEAD = 1;
constexpr int WIRE_TAIL = 2;
}

int Element_WIRE::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	self.ctype = self.tmp == WIRE_HEAD ? WIRE_TAIL : WIRE_CONDUCTOR;
	int heads = 0;
	const bool finished = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const ParticleRecord &n = parts[ID(r)];
		switch (TYP(r))
		{
		case PT_SPRK:
			// A fresh spark from PSCN starts an electron here, whatever the cell was.
			if (n.life == 3 && n.ctype == PT_PSCN)
			{
				self.ctype = WIRE_HEAD;
				return false;
			}
			break;
		case PT_NSCN:
			if (self.tmp == WIRE_HEAD)
				sim->CreateParticle(-1, x + rx, y + ry, PT_SPRK, -1);
			break;
		case PT_WIRE:
			if (n.tmp == WIRE_HEAD && self.tmp == WIRE_CONDUCTOR)
				++heads;
			break;
		default:
			break;
		}
		return true;
	});
	if (finished && (heads == 1 || heads == 2))
		self.ctype = WIRE_HEAD;
	return 0;
}

int Element_WIRE::Graphics(GRAPHICS_FUNC_ARGS)
{
	constexpr int colours[3][3] = { { 255, 204, 0 }, { 50, 100, 255 }, { 255, 100, 50 } };
	if (cpart->ctype < WIRE_CONDUCTOR || cpart->ctype > WIRE_TAIL)
		return 0;
	const int(&c)[3] = colours[cpart->ctype];
	*colR = c[0];
	*colG = c[1];
	*colB = c[2];
	return 0;
}
