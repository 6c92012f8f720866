#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/FrozenWaterCooling.h"

Element_ICEI::Element_ICEI()
{
	Identifier = "DEFAULT_PT_ICEI";
	Name = "ICE";
	Colour = 0xA0C0FF;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Crushes under pressure. Cools down air.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0003f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 4, 245.15f, 46);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 0.8f;
	HighPressureTransition = PT_SNOW;
	HighTemperature = 252.05f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 2.0f;
	AmbientHeatShare = 0.5f;
	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.985f;

	Element::Update = &Element_ICEI::Update;
}

int Element_ICEI::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	CoolIfFrozenWater(self);
	RandomGenerator &random = SharedRandom();
	int result = 0;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, unsigned r) {
		const int t = TYP(r);
		if (t == PT_SALT || t == PT_SLTW)
		{
			// Salt melts ice only where salt water would not freeze again at once.
			if (self.temp > sim->elements[PT_SLTW].LowTemperature && random.Trial(1, 200))
			{
				if (sim->ChangeType(i, x, y, PT_SLTW))
					result = 1;
				sim->ChangeType(ID(r), x + rx, y + ry, PT_SLTW);
				return false;
			}
		}
		else if (t == PT_FRZZ && random.Trial(1, 200))
		{
			// Freeze powder turns into ice of freeze water, which goes on cooling.
			if (!sim->ChangeType(ID(r), x + rx, y + ry, PT_ICEI))
				parts[ID(r)].ctype = PT_FRZW;
		}
		return true;
	});
	return result;
}
