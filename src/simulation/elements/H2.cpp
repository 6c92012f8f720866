#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_H2::Element_H2()
{
	Identifier = "DEFAULT_PT_H2";
	Name = "HYGN";
	Colour = 0x5070FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Hydrogen. Combusts with OXYG to make WATR. Undergoes fusion at high temperature and pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 2.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 295.15f, 251);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	PlasmaTemperature = 9999.0f;
	MeltingPoint = 13.95f;
	BoilingPoint = 20.271f;
	MeltingHeat = 10.0f;
	BoilingHeat = 8.0f;
	GammaAbsorption = 5.0f;

	Element::Update = &Element_H2::Update;
}

namespace
{
// Whether the neighbour r sets cool enough hydrogen alight; a flame it meets burns hotter
// for it (hotter still when it was a flame of burning oxygen) and is marked as fed.
bool Ignites(ParticleRecord *parts, unsigned r)
{
	ParticleRecord &n = parts[ID(r)];
	switch (TYP(r))
	{
	case PT_FIRE:
		n.temp = (n.tmp & 2) ? 3473.0f : 2473.15f;
		n.tmp |= 1;
		return true;
	case PT_PLSM:
		return !(n.tmp & 4);
	case PT_LAVA:
		return n.ctype != PT_BMTL;
	default:
		return false;
	}
}
}

int Element_H2::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	const bool compressed = CellPressure(sim, x, y) > 8.0f;
	int result = 0;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		if (compressed && TYP(r) == PT_DESL)
		{
			// Under pressure hydrogen turns diesel into water and itself into oil.
			sim->ChangeType(ID(r), x + rx, y + ry, PT_WATR);
			sim->ChangeType(i, x, y, PT_OIL);
			result = 1;
			return false;
		}
		if (!(self.temp < 4000.0f) || !Ignites(parts, r))
			return true;
		const int n = sim->CreateParticle(i, x, y, PT_FIRE, -1);
		const int heat = SharedRandom().InRange(0, 99);
		if (n >= 0)
		{
			parts[n].tmp |= 1;
			parts[n].temp += float(heat);
		}
		result = 1;
		return false;
	});
	return result;
}
