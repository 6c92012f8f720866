#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "simulation/private/PowerState.h"

Element_GPMP::Element_GPMP()
{
	Identifier = "DEFAULT_PT_GPMP";
	Name = "GPMP";
	Colour = 0x0A3B3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;
	Description = "Gravity pump. Changes gravity to its temp when activated. (use HEAT/COOL)";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 273.15f, 0);

	Properties = TYPE_SOLID;

	Element::Update = &Element_GPMP::Update;
	Element::Graphics = &Element_GPMP::Graphics;
}

int Element_GPMP::Update(UPDATE_FUNC_ARGS)
{
	ParticleRecord &self = parts[i];
	if (!ActsWhileOn(self.life))
		return 0;
	// One fifth of its temperature in degrees Celsius, its temperature held to the range.
	float mass;
	if (double(self.temp) >= 529.15)
	{
		self.temp = 529.15f;
		mass = 51.2f;
	}
	else if (double(self.temp) <= 17.15)
	{
		self.temp = 17.15f;
		mass = -51.2f;
	}
	else
		mass = float((double(self.temp) - 273.15) * 0.2);
	sim->mass[y / CELL][x / CELL] = mass;
	HandPowerToNeighbours(sim, self, x, y, PT_GPMP);
	return 0;
}

int Element_GPMP::Graphics(GRAPHICS_FUNC_ARGS)
{
	const int glow = PowerGlow(cpart->life, 19);
	*colG += glow;
	*colB += glow;
	return 0;
}
