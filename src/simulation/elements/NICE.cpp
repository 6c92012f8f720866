#include "simulation/ElementClasses.h"

Element_NICE::Element_NICE()
{
	Identifier = "DEFAULT_PT_NICE";
	Name = "NICE";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Nitrogen Ice. Very cold, will melt into LN2 when heated only slightly.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0005f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 100, 35.0f, 46);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 63.1f;
	HighTemperatureTransition = PT_LNTG;

	GammaAbsorption = 10.0f;
}
