#include "simulation/ElementClasses.h"

Element_VIBR::Element_VIBR()
{
	Identifier = "DEFAULT_PT_VIBR";
	Name = "VIBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;
	Description = "Vibranium. Stores energy and releases it in violent explosions.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.85f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 273.15f, 251);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	GammaAbsorption = 500.0f;

	// Drawn in its plain colour until its own graphics function is written.
	Element::Graphics = nullptr;
}
