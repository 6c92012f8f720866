#include "simulation/ElementClasses.h"

Element_DESL::Element_DESL()
{
	Identifier = "DEFAULT_PT_DESL";
	Name = "DESL";
	Colour = 0x440000;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "Liquid diesel. Explodes under high pressure and temperatures.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(2, 0, 0, 5, 9, 295.15f, 42);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighPressure = 5.0f;
	HighPressureTransition = PT_FIRE;
	HighTemperature = 335.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
}
