#include "simulation/ElementClasses.h"

Element_BRCK::Element_BRCK()
{
	Identifier = "DEFAULT_PT_BRCK";
	Name = "BRCK";
	Colour = 0x808080;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Brick, breakable building material.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 20, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_HOT_GLOW;

	HighPressure = 8.8f;
	HighPressureTransition = PT_STNE;
	HighTemperature = 1223.0f;
	HighTemperatureTransition = PT_LAVA;

	VapourTemperature = 3300.0f;
	VapourTransition = PT_GASEOUS;
	PlasmaTemperature = 9999.0f;
	GammaAbsorption = 30.0f;

	Element::Graphics = &Element_BRCK::Graphics;
}

int Element_BRCK::Graphics(GRAPHICS_FUNC_ARGS)
{
	// A brick flagged by its tmp glows with a blue tint.
	if (cpart->tmp == 1)
	{
		*pixelMode |= FIRE_ADD;
		*colB += 100;
		*fireA = 40;
		*fireR = *colR;
		*fireG = *colG;
		*fireB = *colB;
	}
	return 0;
}
