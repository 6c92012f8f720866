#include "simulation/ElementClasses.h"

Element_WHOL::Element_WHOL()
{
	Identifier = "DEFAULT_PT_WHOL";
	Name = "VENT";
	Colour = 0xEFEFEF;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Air vent, creates pressure and pushes other particles away.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.01f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 279.15f, 255);

	Properties = TYPE_SOLID;
}
