#include "simulation/ElementClasses.h"

Element_GAS::Element_GAS()
{
	Identifier = "DEFAULT_PT_GAS";
	Name = "GAS";
	Colour = 0xE0FF20;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Diffuses quickly and is flammable. Liquefies into OIL under pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.001f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(600, 0, 0, 1, 1, 297.15f, 42);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	HighPressure = 6.0f;
	HighPressureTransition = PT_OIL;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 5.0f;
}
