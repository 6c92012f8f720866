#include "simulation/ElementClasses.h"

Element_STKM::Element_STKM()
{
	Identifier = "DEFAULT_PT_STKM";
	Name = "STKM";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Stickman. Don't kill him! Control with the arrow keys.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 50, 309.75f, 0);

	Properties = PROP_NOCTYPEDRAW;

	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	// Drawn in its plain colour until its own graphics function is written.
	Element::Graphics = nullptr;
}
