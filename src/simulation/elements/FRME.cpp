#include "simulation/ElementClasses.h"

Element_FRME::Element_FRME()
{
	Identifier = "DEFAULT_PT_FRME";
	Name = "FRME";
	Colour = 0x999988;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Frame, can be used with pistons to push many particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_GAMMAPASS;

	Graphics = nullptr;
}
