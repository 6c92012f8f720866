#include "simulation/ElementClasses.h"

Element_FIRW::Element_FIRW()
{
	Identifier = "DEFAULT_PT_FIRW";
	Name = "FIRW";
	Colour = 0xFFA040;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;
	Description = "Fireworks! Colorful, set off by fire.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.2f, 0.01f, 0.96f, 0.95f, -0.1f, 0.1f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 55, 295.15f, 70);

	Properties = TYPE_PART | PROP_LIFE_DEC;

	GammaAbsorption = 30.0f;

	Graphics = nullptr;
}
