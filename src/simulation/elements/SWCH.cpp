#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_SWCH::Element_SWCH()
{
	Identifier = "DEFAULT_PT_SWCH";
	Name = "SWCH";
	Colour = 0x103B11;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Only conducts when switched on. (PSCN switches on, NSCN switches off)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID;

	Element::Update = &Element_SWCH::Update;
	Element::Graphics = &Element_SWCH::Graphics;
}

namespace
{
constexpr int ON = 10;
constexpr int SWITCHING_OFF = 9;
constexpr int SWITCHING_ON = 14;
}

bool Element_SWCH::IsToggleRayAt(const ParticleRecord *parts, const PositionMap *pmap, int x, int y)
{
	const unsigned r = pmap[y][x];
	return TYP(r) == PT_BRAY && parts[ID(r)].tmp == 2;
}

int Element_SWCH::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (self.life > 0 && self.life != ON)
		--self.life;
	bool removed = false;
	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned r) {
		const int n = ID(r);
		if (sim->MidpointType(i, n, PT_INSL) == PT_INSL)
			return true;
		const ParticleRecord &neighbour = parts[n];
		if (TYP(r) == PT_SWCH)
		{
			// Off spreads to the switches that are on, on to the switches that are off.
			if (self.life >= ON && neighbour.life >= 1 && neighbour.life < ON)
				self.life = SWITCHING_OFF;
			else if (!self.life && neighbour.life > SWITCHING_OFF)
				self.life = neighbour.life;
		}
		else if (TYP(r) == PT_SPRK && self.life == ON && neighbour.life > 0 && neighbour.ctype != PT_PSCN &&
			neighbour.ctype != PT_NSCN)
		{
			// The semiconductors' sparks only switch it; any other spark passes through.
			if (sim->ChangeType(i, x, y, PT_SPRK))
			{
				removed = true;
				return false;
			}
			self.life = 4;
			self.ctype = PT_SWCH;
		}
		return true;
	});
	if (removed)
		return 1;
	// Two rays crossing on it toggle it, when nothing sits diagonally above.
	if (!pmap[y - 1][x - 1] && !pmap[y - 1][x + 1] &&
		(IsToggleRayAt(parts, pmap, x, y - 1) || IsToggleRayAt(parts, pmap, x, y + 1)) &&
		(IsToggleRayAt(parts, pmap, x + 1, y) || IsToggleRayAt(parts, pmap, x - 1, y)))
	{
		if (self.life == ON)
			self.life = SWITCHING_OFF;
		else if (self.life <= 5)
			self.life = SWITCHING_ON;
	}
	return 0;
}

int Element_SWCH::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->life > SWITCHING_OFF)
	{
		*colR = 17;
		*colG = 217;
		*colB = 24;
		*pixelMode |= PMODE_GLOW;
	}
	return 0;
}
