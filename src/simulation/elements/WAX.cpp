#include "simulation/ElementClasses.h"

Element_WAX::Element_WAX()
{
	Identifier = "DEFAULT_PT_WAX";
	Name = "WAX";
	Colour = 0xF0F0BB;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Wax. Melts at moderately high temperatures.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 10, 100, 295.15f, 44);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 319.0f;
	HighTemperatureTransition = PT_MWAX;

	GammaAbsorption = 15.0f;
}
