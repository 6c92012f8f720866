#include "simulation/ElementClasses.h"

Element_DRIC::Element_DRIC()
{
	Identifier = "DEFAULT_PT_DRIC";
	Name = "DRIC";
	Colour = 0xE0E0E0;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Dry Ice, formed when CO2 is cooled.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0005f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 20, 100, 172.65f, 2);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 195.65f;
	HighTemperatureTransition = PT_CO2;

	GammaAbsorption = 20.0f;
}
