#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

Element_FRZZ::Element_FRZZ()
{
	Identifier = "DEFAULT_PT_FRZZ";
	Name = "FRZZ";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Freeze powder. When melted, forms ice that always cools. Spreads with regular water.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.01f, 0.96f, 0.9f, -0.1f, 0.05f, 0.01f, -0.00005f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 4, 253.15f, 46);

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighPressure = 1.8f;
	HighPressureTransition = PT_SNOW;
	LowTemperature = 50.0f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_FRZW;

	GammaAbsorption = 20.0f;

	Element::Update = &Element_FRZZ::Update;
}

namespace
{
// Freeze water made from water starts fresh, as particle creation makes it.
constexpr int FRESH_FREEZE_WATER_LIFE = 100;
}

int Element_FRZZ::Update(UPDATE_FUNC_ARGS)
{
	const bool usedUp = !ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		if (TYP(r) != PT_WATR || !SharedRandom().Trial(1, 20))
			return true;
		const int water = ID(r);
		if (!sim->ChangeType(water, x + rx, y + ry, PT_FRZW))
			parts[water].life = FRESH_FREEZE_WATER_LIFE;
		return false;
	});
	if (!usedUp)
		return 0;
	sim->RemoveParticle(i);
	return 1;
}
