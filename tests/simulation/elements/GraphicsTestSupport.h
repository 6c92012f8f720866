#pragma once
// Calling an element's graphics function the way the renderer does: flat pixel mode,
// alpha 255, the element's colour and no fire.
#include "simulation/Element.h"
#include "simulation/ElementGraphics.h"

struct Look
{
	int pixelMode = PMODE_FLAT, colA = 255, colR = 0, colG = 0, colB = 0, fireA = 0, fireR = 0, fireG = 0,
		fireB = 0;
	int cacheable = 0;
};

inline Look DrawParticle(const Element &element, ParticleRecord part)
{
	Look look;
	look.colR = (element.Colour >> 16) & 0xFF;
	look.colG = (element.Colour >> 8) & 0xFF;
	look.colB = element.Colour & 0xFF;
	look.cacheable = element.Graphics(nullptr, &part, int(part.x), int(part.y), &look.pixelMode, &look.colA,
		&look.colR, &look.colG, &look.colB, &look.fireA, &look.fireR, &look.fireG, &look.fireB);
	return look;
}
