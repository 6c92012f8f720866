#include "simulation/ElementClasses.h"

Element_WARP::Element_WARP()
{
	Identifier = "DEFAULT_PT_WARP";
	Name = "WARP";
	Colour = 0x101010;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Displaces other elements.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.8f, 0.0f, 0.9f, 0.7f, -0.1f, 0.0f, 3.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 30, 1, 295.15f, 100);

	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	// Drawn in its plain colour until its own graphics function is written.
	Graphics = nullptr;
}
