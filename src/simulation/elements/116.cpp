#include "simulation/ElementClasses.h"

Element_116::Element_116()
{
	Identifier = "DEFAULT_PT_116";
	Name = "EQVE";
	Colour = 0xFFE0A0;
	MenuVisible = 0;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "A failed shared velocity test.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 85, 295.15f, 70);

	Properties = TYPE_PART;
}
