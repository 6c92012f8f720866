#pragma once
// Flames and plasma take their colour from a ramp of 200 colours that the renderer
// builds, by how much life they have left: the first colour for none, the last from 200
// on.
#include <stdexcept>
#include "core/MathHelpers.h"
#include "simulation/ElementGraphics.h"

// The byte offset of a life's colour in a ramp of three bytes per colour.
inline int LifeRampOffset(int life)
{
	return int(ClampFloat(ClampFloat(float(life), 0.0f, 200.0f) * 3.0f, 0.0f, 597.0f));
}

// The particle's colour and its fire colour, fully opaque, from the ramp; the element
// sets its own pixel mode. A renderer that has not built the ramp is a fault of the
// caller, thrown with the element's message.
inline void DrawFromLifeRamp(const unsigned char *ramp, const char *missing, int life, int *colR, int *colG,
	int *colB, int *fireA, int *fireR, int *fireG, int *fireB)
{
	if (!ramp)
		throw std::logic_error(missing);
	const int k = LifeRampOffset(life);
	*colR = ramp[k];
	*colG = ramp[k + 1];
	*colB = ramp[k + 2];
	*fireA = 255;
	*fireR = *colR;
	*fireG = *colG;
	*fireB = *colB;
}
