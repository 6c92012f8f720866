#include "simulation/ElementClasses.h"

Element_YEST::Element_YEST()
{
	Identifier = "DEFAULT_PT_YEST";
	Name = "YEST";
	Colour = 0xEEE0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Yeast, grows when warm (~37C).";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(15, 0, 0, 30, 80, 295.15f, 70);

	Properties = TYPE_PART | PROP_NEUTPASS;

	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_DYST;

	GammaAbsorption = 150.0f;
}
