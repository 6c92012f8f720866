#include "simulation/ElementClasses.h"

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
}
