#include "simulation/ElementClasses.h"

Element_H2::Element_H2()
{
	Identifier = "DEFAULT_PT_H2";
	Name = "HYGN";
	Colour = 0x5070FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Hydrogen. Combusts with OXYG to make WATR. Undergoes fusion at high temperature and pressure.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 2.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 295.15f, 251);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	PlasmaTemperature = 9999.0f;
	MeltingPoint = 13.95f;
	BoilingPoint = 20.271f;
	MeltingHeat = 10.0f;
	BoilingHeat = 8.0f;
	GammaAbsorption = 5.0f;
}
