#include "simulation/ElementClasses.h"

Element_GUNP::Element_GUNP()
{
	Identifier = "DEFAULT_PT_GUNP";
	Name = "GUN";
	Colour = 0xC0C0D0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Gunpowder. Light dust, explodes on contact with fire or spark.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.94f, 0.8f, -0.1f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(600, 1, 0, 10, 15, 295.15f, 97);

	Properties = TYPE_PART;

	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
}
