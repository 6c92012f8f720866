#include "simulation/ElementClasses.h"

Element_LNTG::Element_LNTG()
{
	Identifier = "DEFAULT_PT_LNTG";
	Name = "LN2";
	Colour = 0x80A0DF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Liquid Nitrogen. Very cold, disappears whenever it touches anything warmer.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 3, 70.15f, 70);

	Properties = TYPE_LIQUID | PROP_GAMMAPASS;

	LowTemperature = 63.0f;
	LowTemperatureTransition = PT_NICE;
	HighTemperature = 77.0f;
	HighTemperatureTransition = PT_NONE;

	GammaAbsorption = 5.0f;
}
