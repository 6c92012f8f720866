#include "simulation/ElementClasses.h"

Element_BOYL::Element_BOYL()
{
	Identifier = "DEFAULT_PT_BOYL";
	Name = "BOYL";
	Colour = 0x0A3200;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Boyle, variable pressure gas. Expands when heated.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.18f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 1, 297.15f, 42);

	Properties = TYPE_GAS | PROP_NEUTPASS;
}
