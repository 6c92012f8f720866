#include "simulation/ElementClasses.h"
#include <algorithm>
#include "simulation/private/Wavelengths.h"

Element_BRAY::Element_BRAY()
{
	Identifier = "DEFAULT_PT_BRAY";
	Name = "BRAY";
	Colour = 0xFFFFFF;
	MenuVisible = 0;
	MenuSection = SC_ELEC;
	Enabled = 1;
	Description = "Ray Point. Rays create points when they collide.";

	// Advection, AirDrag, AirLoss, Loss, Collision, Gravity, Diffusion, HotAir, Falldown
	SetMotion(0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
	// Flammable, Explosive, Meltable, Hardness, Weight, Temperature, HeatConduct
	SetMaterial(0, 0, 0, 1, 100, 295.15f, 251);

	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	Element::Graphics = &Element_BRAY::Graphics;
}

int Element_BRAY::Graphics(Renderer *, ParticleRecord *cpart, int, int, int *pixelMode, int *colA, int *colR,
	int *colG, int *colB, int *, int *, int *, int *)
{
	// Ordinary points fade fast, long-lived ones slowly, erasing ones glow orange.
	// Held to a range where the products below cannot overflow; any such life is opaque.
	const int life = std::clamp(cpart->life, -(1 << 20), 1 << 20);
	int alpha = 255;
	switch (cpart->tmp)
	{
	case 0:
		alpha = std::min(7 * life, 255);
		break;
	case 1:
		alpha = std::min(life / 4, 255);
		break;
	case 2:
		alpha = std::min(100 * life, 255);
		*colR = 255;
		*colG = 150;
		*colB = 50;
		break;
	}
	if ((cpart->tmp == 0 || cpart->tmp == 1) && (cpart->ctype & FULL_WAVELENGTHS))
	{
		PaintWavelengthColour(cpart->ctype, colR, colG, colB);
	}
	*colA = alpha;
	*pixelMode = (*pixelMode & ~PMODE) | PMODE_BLEND | PMODE_GLOW;
	return 0;
}
