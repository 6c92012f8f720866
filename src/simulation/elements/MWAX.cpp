#include "simulation/ElementClasses.h"

Element_MWAX::Element_MWAX()
{
	Identifier = "DEFAULT_PT_MWAX";
	Name = "MWAX";
	Colour = 0xE0E0AA;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Liquid Wax. Hardens into WAX at 45 degrees.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 1e-06f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(5, 0, 0, 2, 8, 323.15f, 44);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	LowTemperature = 318.0f;
	LowTemperatureTransition = PT_WAX;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
}
