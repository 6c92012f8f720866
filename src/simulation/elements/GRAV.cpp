#include "simulation/ElementClasses.h"

Element_GRAV::Element_GRAV()
{
	Identifier = "DEFAULT_PT_GRAV";
	Name = "GRAV";
	Colour = 0x202020;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Very light dust. Changes colour based on velocity.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(10, 0, 0, 30, 85, 295.15f, 70);

	Properties = TYPE_PART | PROP_LIFE_DEC;

	Graphics = nullptr;
}
