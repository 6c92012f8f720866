#include "simulation/ElementClasses.h"

Element_THDR::Element_THDR()
{
	Identifier = "DEFAULT_PT_THDR";
	Name = "THDR";
	Colour = 0xFFFFA0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 0.3f, -0.99f, 0.6f, 0.62f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 1, 9273.15f, 1);

	Properties = TYPE_PART;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
