#include "simulation/ElementClasses.h"

Element_DSTW::Element_DSTW()
{
	Identifier = "DEFAULT_PT_DSTW";
	Name = "DSTW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Distilled water, does not conduct electricity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.5f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 5, 293.15f, 10);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;
	HighTemperature = 373.0f;
	HighTemperatureTransition = SPECIAL_TRANSITION;

	MeltingHeat = 52.0f;
	BoilingHeat = 350.0f;
	HeatCapacity = 4.2f;
	GammaAbsorption = 15.0f;
	NeutronSlowdown = 0.985f;
}
