#include "simulation/ElementClasses.h"

Element_SING::Element_SING()
{
	Identifier = "DEFAULT_PT_SING";
	Name = "SING";
	Colour = 0x242424;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Singularity. Creates huge amounts of negative pressure and destroys everything.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.7f, 0.36f, 0.96f, 0.8f, 0.1f, 0.12f, 0.0f, -0.001f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 86, 295.15f, 70);

	Properties = TYPE_PART | PROP_LIFE_DEC;
}
