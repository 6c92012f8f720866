#include "simulation/ElementClasses.h"

Element_SHLD3::Element_SHLD3()
{
	Identifier = "DEFAULT_PT_SHLD3";
	Name = "SHD3";
	Colour = 0x444444;
	MenuVisible = 0;
	MenuSection = SC_CRACKER2;
	Enabled = 1;
	Description = "Shield lvl 3.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 25.0f;
	HighPressureTransition = PT_NONE;

	GammaAbsorption = 75.0f;

	Element::Update = &Element_SHLD3::Update;
}

int Element_SHLD3::Update(UPDATE_FUNC_ARGS)
{
	return Element_SHLD1::UpdateLevel(sim, i, x, y, surroundSpace, otherNeighbours, parts, pmap, 3);
}
