#include "simulation/ElementClasses.h"

Element_WTRV::Element_WTRV()
{
	Identifier = "DEFAULT_PT_WTRV";
	Name = "WTRV";
	Colour = 0xA0A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Steam. Produced from hot water.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, -0.1f, 0.75f, 0.0003f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 4, 1, 395.15f, 48);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	LowTemperature = 374.0f;
	LowTemperatureTransition = SPECIAL_TRANSITION;

	PlasmaTemperature = 9999.0f;
	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 2.0f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.985f;
}
