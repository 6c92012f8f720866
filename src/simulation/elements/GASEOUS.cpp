#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"

Element_GASEOUS::Element_GASEOUS()
{
	Identifier = "DEFAULT_PT_GASEOUS";
	Name = "GAS";
	Colour = 0x5070FF;
	MenuVisible = 0;
	MenuSection = SC_GAS;
	Enabled = 1;
	Description = "GASEOUS";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 1.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 2, 295.15f, 251);

	Properties = TYPE_GAS | PROP_NEUTPASS;

	GammaAbsorption = 5.0f;

	Element::Graphics = &Element_GASEOUS::Graphics;
}

int Element_GASEOUS::Graphics(GRAPHICS_FUNC_ARGS)
{
	// The colour is the carried element's, which the renderer has set already.
	*fireA = 255;
	*fireR = 255;
	*fireG = 200;
	*fireB = 220;
	*pixelMode = FIRE_ADD | PMODE_ADD | PMODE_GLOW;
	return 0;
}
