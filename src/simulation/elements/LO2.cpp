#include "simulation/ElementClasses.h"

Element_LO2::Element_LO2()
{
	Identifier = "DEFAULT_PT_LO2";
	Name = "LOXY";
	Colour = 0x80A0EF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Liquid Oxygen. Very cold. Reacts with fire.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(5000, 0, 0, 0, 3, 80.0f, 70);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighTemperature = 90.2f;
	HighTemperatureTransition = PT_O2;

	PlasmaTemperature = 9999.0f;
	MeltingHeat = 1.4f;
	BoilingHeat = 21.3f;
	GammaAbsorption = 10.0f;
}
