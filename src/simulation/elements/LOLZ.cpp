#include "simulation/ElementClasses.h"

Element_LOLZ::Element_LOLZ()
{
	Identifier = "DEFAULT_PT_LOLZ";
	Name = "LOLZ";
	Colour = 0x569212;
	MenuVisible = 1;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "Lolz";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 373.0f, 40);

	Properties = TYPE_SOLID;
}
