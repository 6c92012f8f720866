#include "simulation/ElementClasses.h"

Element_FIGH::Element_FIGH()
{
	Identifier = "DEFAULT_PT_FIGH";
	Name = "FIGH";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;
	Description = "Fighter. Tries to kill stickmen. You must first give it an element to kill him with.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 50, 309.75f, 0);

	Properties = PROP_NOCTYPEDRAW;

	HighTemperature = 620.0f;
	HighTemperatureTransition = PT_FIRE;

	Graphics = &Element_STKM::Graphics;
}
