#include "simulation/ElementClasses.h"

Element_CO2::Element_CO2()
{
	Identifier = "DEFAULT_PT_CO2";
	Name = "CO2";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.1f, 1.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 295.15f, 88);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	LowTemperature = 194.65f;
	LowTemperatureTransition = PT_DRIC;

	PlasmaTemperature = 9999.0f;
	BoilingHeat = 135.0f;
	GammaAbsorption = 10.0f;
}
