#include "simulation/ElementClasses.h"

Element_LIQUID::Element_LIQUID()
{
	Identifier = "DEFAULT_PT_LIQUID";
	Name = "LQD";
	Colour = 0x80A0CF;
	MenuVisible = 0;
	MenuSection = SC_LIQUID;
	Enabled = 1;
	Description = "liquid state.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 3, 293.15f, 23);

	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	GammaAbsorption = 15.0f;
}
