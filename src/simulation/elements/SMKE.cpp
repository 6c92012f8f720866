#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"

Element_SMKE::Element_SMKE()
{
	Identifier = "DEFAULT_PT_SMKE";
	Name = "SMKE";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Smoke, created by fire.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.001f, 1);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 1, 615.15f, 88);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighTemperature = 625.0f;
	HighTemperatureTransition = PT_FIRE;

	GammaAbsorption = 5.0f;

	Element::Graphics = &Element_SMKE::Graphics;
}

int Element_SMKE::Graphics(GRAPHICS_FUNC_ARGS)
{
	// A soft grey haze.
	*colR = *colG = *colB = 55;
	*fireA = 75;
	*fireR = *fireG = *fireB = 55;
	*pixelMode = FIRE_BLEND;
	return 1;
}
