#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/WaterFamily.h"

Element_WTRV::Element_WTRV()
{
	Identifier = "DEFAULT_PT_WTRV";
	Name = "WTRV";
	Colour = 0xA0A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Steam. Produced from hot water.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, -0.1f, 0.75f, 0.0003f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 4, 1, 395.15f, 48);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	LowTemperature = 374.0f;
	LowTemperatureTransition = SPECIAL_TRANSITION;

	PlasmaTemperature = 9999.0f;
	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 2.0f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.985f;

	Element::Update = &Element_WTRV::Update;
}

int Element_WTRV::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &p = parts[i];
	RandomGenerator &random = SharedRandom();
	bool removed = false;
	ScanNeighbours(pmap, x, y, 1, [&](int, int, unsigned r) {
		const int t = TYP(r);
		// Legacy heat keeps steam from burning, the reverse of the waters' condition.
		if ((t == PT_RBDM || t == PT_LRBD) && !sim->legacyMode && p.temp > 285.15f && random.Trial(1, 100) &&
			!BurstIntoFireOfWater(sim, i, x, y))
		{
			removed = true;
			return false;
		}
		return true;
	});
	if (removed)
		return 1;
	// Steam heated by flame cools slowly.
	if (p.temp > 1273.0f && p.ctype == PT_FIRE)
		p.temp *= 0.999f;
	// Very hot steam splits.
	if (p.temp > 4000.0f)
	{
		const bool hydrogen = random.Trial(1, 2);
		p.ctype = 0;
		p.type = hydrogen ? PT_H2 : PT_O2;
	}
	return 0;
}
