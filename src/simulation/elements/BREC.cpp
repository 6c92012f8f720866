#include "simulation/ElementClasses.h"
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

Element_BREC::Element_BREC()
{
	Identifier = "DEFAULT_PT_BREC";
	Name = "BREL";
	Colour = 0x707060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Broken electronics. Formed from EMP blasts, and when constantly sparked while under pressure, turns to EXOT.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.4f, 0.04f, 0.94f, 0.95f, -0.1f, 0.18f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 2, 2, 90, 295.15f, 211);

	Properties = TYPE_PART | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	GammaAbsorption = 75.0f;

	Element::Update = &Element_BREC::Update;
}

namespace
{
// Pressure above which sparked broken electronics heats, and what it takes to turn exotic.
constexpr float HEATING_PRESSURE = 10.0f;
constexpr float EXOTIC_PRESSURE = 30.0f;
constexpr float EXOTIC_TEMPERATURE = 9000.0f;
}

int Element_BREC::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!self.life)
		return 0;
	const float &pressure = sim->pressure[y / CELL][x / CELL];
	if (!(pressure > HEATING_PRESSURE))
		return 0;
	if (self.temp > EXOTIC_TEMPERATURE && pressure > EXOTIC_PRESSURE && SharedRandom().Trial(1, 200))
	{
		if (sim->ChangeType(i, x, y, PT_EXOT))
			return 0;
		self.life = 1000;
	}
	self.temp += pressure * 0.125f;
	return 0;
}
