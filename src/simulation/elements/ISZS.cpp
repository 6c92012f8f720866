#include "simulation/ElementClasses.h"

Element_ISZS::Element_ISZS()
{
	Identifier = "DEFAULT_PT_ISZS";
	Name = "ISZS";
	Colour = 0x662089;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Solid form of ISOZ, slowly decays into PHOT.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0007f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 1, 1, 100, 140.0f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighTemperature = 300.0f;
	HighTemperatureTransition = PT_ISOZ;

	// The solid decays exactly as the liquid does.
	Element::Update = &Element_ISOZ::Update;
}
