#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_O2::Element_O2()
{
	Identifier = "DEFAULT_PT_O2";
	Name = "OXYG";
	Colour = 0x80A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Oxygen gas. Ignites easily.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 3.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 295.15f, 70);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	LowTemperature = 90.188f;
	LowTemperatureTransition = PT_LO2;

	PlasmaTemperature = 9999.0f;
	MeltingHeat = 1.4f;
	BoilingHeat = 21.3f;
	GammaAbsorption = 5.0f;

	Element::Update = &Element_O2::Update;
}

namespace
{
// FIRE's tmp bit 0 makes a flame that oxygen turns white-hot; bit 1 marks a flame fed by
// oxygen. Plasma with bit 2 has come from oxygen already and lights no more of it.
constexpr int FIRE_WHITE_HOT = 1;
constexpr int FIRE_FED = 2;
constexpr int PLASMA_FROM_OXYGEN = 4;
constexpr float WHITE_HOT_TEMPERATURE = 3473.0f;

void CatchFire(Simulation *sim, int i, int x, int y)
{
	sim->CreateParticle(i, x, y, PT_FIRE, -1);
	ParticleRecord &self = sim->parts[i];
	self.tmp |= FIRE_FED;
	self.temp += float(SharedRandom().InRange(0, 99));
}
}

int Element_O2::Update(UPDATE_FUNC_ARGS)
{
	RandomGenerator &random = SharedRandom();
	// Every flame or plasma around lights it again: the scan runs on after it burns.
	ScanNeighbours(pmap, x, y, 2, [&](int, int, unsigned r) {
		ParticleRecord &n = parts[ID(r)];
		if (TYP(r) == PT_FIRE)
		{
			n.temp += float(random.InRange(0, 99));
			if (n.tmp & FIRE_WHITE_HOT)
				n.temp = WHITE_HOT_TEMPERATURE;
			n.tmp |= FIRE_FED;
			CatchFire(sim, i, x, y);
		}
		else if (TYP(r) == PT_PLSM && !(n.tmp & PLASMA_FROM_OXYGEN))
			CatchFire(sim, i, x, y);
		return true;
	});
	return 0;
}
