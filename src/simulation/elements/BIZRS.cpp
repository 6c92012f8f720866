#include "simulation/ElementClasses.h"

Element_BIZRS::Element_BIZRS()
{
	Identifier = "DEFAULT_PT_BIZRS";
	Name = "BIZS";
	Colour = 0x00E455;
	MenuVisible = 1;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "Bizarre solid.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 595.15f, 251);

	Properties = TYPE_SOLID;

	LowTemperature = 400.0f;
	LowTemperatureTransition = PT_BIZR;

	Element::Update = &Element_BIZR::Update;
	Element::Graphics = &Element_BIZR::Graphics;
}
