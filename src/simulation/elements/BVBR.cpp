#include "simulation/ElementClasses.h"

Element_BVBR::Element_BVBR()
{
	Identifier = "DEFAULT_PT_BVBR";
	Name = "BVBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Broken vibranium.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 67, 273.15f, 164);

	Properties = TYPE_PART | PROP_LIFE_DEC;

	GammaAbsorption = 500.0f;

	// Vibranium's own rules; the powder differs only in what anti-air does to it.
	Element::Update = &Element_VIBR::Update;
	Element::Graphics = &Element_VIBR::Graphics;
}
