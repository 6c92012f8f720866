#include "simulation/ElementClasses.h"

Element_BIZRG::Element_BIZRG()
{
	Identifier = "DEFAULT_PT_BIZRG";
	Name = "BIZG";
	Colour = 0x00FFBB;
	MenuVisible = 1;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "Bizarre gas.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 2.75f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 1, 95.149994f, 42);

	Properties = TYPE_GAS;

	HighTemperature = 100.0f;
	HighTemperatureTransition = PT_BIZR;

	Element::Update = &Element_BIZR::Update;
	Element::Graphics = &Element_BIZR::Graphics;
}
