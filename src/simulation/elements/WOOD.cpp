#include "simulation/ElementClasses.h"

Element_WOOD::Element_WOOD()
{
	Identifier = "DEFAULT_PT_WOOD";
	Name = "WOOD";
	Colour = 0xC0A040;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Wood, flammable.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(20, 0, 0, 15, 100, 295.15f, 164);

	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_GAMMAPASS;

	HighTemperature = 873.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 20.0f;
	NeutronSlowdown = 0.99f;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
