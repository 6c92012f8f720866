#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"

Element_VRSS::Element_VRSS()
{
	Identifier = "DEFAULT_PT_VRSS";
	Name = "VRSS";
	Colour = 0xD408CD;
	MenuVisible = 0;
	MenuSection = SC_SOLIDS;
	Enabled = 1;
	Description = "Solid Virus. Turns everything it touches into virus.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_DEADLY;

	HighTemperature = 305.0f;
	HighTemperatureTransition = PT_VIRS;

	Element::Update = &Element_VIRS::Update;
	Element::Graphics = &Element_VRSS::Graphics;
}

int Element_VRSS::Graphics(GRAPHICS_FUNC_ARGS)
{
	*pixelMode |= NO_DECO;
	return 1;
}
