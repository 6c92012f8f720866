#include "simulation/ElementClasses.h"
#include "simulation/private/ShadeOffset.h"

Element_FRME::Element_FRME()
{
	Identifier = "DEFAULT_PT_FRME";
	Name = "FRME";
	Colour = 0x999988;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;
	Description = "Frame, can be used with pistons to push many particles.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 0, 100, 295.15f, 0);

	Properties = TYPE_SOLID | PROP_GAMMAPASS;

	Element::Graphics = &Element_FRME::Graphics;
}

namespace
{
// A marked frame is drawn this much lighter.
constexpr int MARKED_LIGHTER = 30;
}

int Element_FRME::Graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->tmp)
		AddToChannels(MARKED_LIGHTER, colR, colG, colB);
	return 0;
}
