#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_GBMB::Element_GBMB()
{
	Identifier = "DEFAULT_PT_GBMB";
	Name = "GBMB";
	Colour = 0x1144BB;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Gravity bomb. Sticks to the first object it touches then produces a strong gravity push.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 30, 293.15f, 29);

	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	Element::Update = &Element_GBMB::Update;
	Element::Graphics = &Element_GBMB::Graphics;
}

namespace
{
constexpr int FUSE = 60;
constexpr int PUSHING = 20;

// What a bomb may touch without going off.
constexpr bool LeavesBombIdle(int t)
{
	return t == PT_BOMB || t == PT_GBMB || t == PT_CLNE || t == PT_PCLN || t == PT_DMND;
}
}

int Element_GBMB::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.life <= 0)
	{
		// Its own pixel holds only itself, which the test leaves idle.
		ScanBlockWithCentre(x, y, [&](int rx, int ry) {
			const unsigned r = pmap[y + ry][x + rx];
			if (r && !LeavesBombIdle(TYP(r)))
				self.life = FUSE;
		});
	}
	// Pulls while the fuse burns, then pushes hard until it is gone.
	if (self.life > PUSHING)
		sim->mass[y / CELL][x / CELL] = 20.0f;
	else if (self.life > 0)
		sim->mass[y / CELL][x / CELL] = -80.0f;
	return 0;
}

int Element_GBMB::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode |= cpart->life > 0 ? PMODE_SPARK : PMODE_FLARE;
	return 0;
}
