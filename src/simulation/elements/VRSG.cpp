/*
 * Gas state of the virus: it runs the update of VIRS, so infection and cure follow the same rules,
 * and adds its own glow.
 */
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"

Element_VRSG::Element_VRSG()
{
	Identifier = "DEFAULT_PT_VRSG";
	Name = "VRSG";
	Colour = 0xFE68FE;
	MenuVisible = 0;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "Gas Virus. Turns everything it touches into virus.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(500, 0, 0, 0, 1, 795.15f, 251);

	Properties = TYPE_GAS | PROP_NEUTPASS | PROP_DEADLY;

	// Matches the 673 in VIRS and InfectedState; change them together, or the states disagree
	// about where gas begins.
	LowTemperature = 673.0f;
	LowTemperatureTransition = PT_VIRS;

	Element::Update = &Element_VIRS::Update;
	Element::Graphics = &Element_VRSG::Graphics;
}

// The PMODE bits are cleared first because the OR alone would keep the earlier drawing mode.
int Element_VRSG::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode &= ~PMODE;
	*pixelMode |= FIRE_BLEND | NO_DECO;
	*fireR = *colR / 2;
	*fireG = *colG / 2;
	*fireB = *colB / 2;
	*fireA = 125;
	return 1;
}
