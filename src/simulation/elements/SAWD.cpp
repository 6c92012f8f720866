#include "simulation/ElementClasses.h"

Element_SAWD::Element_SAWD()
{
	Identifier = "DEFAULT_PT_SAWD";
	Name = "SAWD";
	Colour = 0xF0F0A0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;
	Description = "Sawdust. Floats on water.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(10, 0, 0, 30, 18, 295.15f, 70);

	Properties = TYPE_PART | PROP_NEUTPASS;

	GammaAbsorption = 20.0f;

	// No look of its own: drawn in its plain colour.
	Graphics = nullptr;
}
