#pragma once
// What the tool and decoration strokes share: the particle a stroke acts on at a pixel,
// the set pixels of a brush in stroke order, and the brush stamped along a line.
#include <algorithm>
#include <cstdint>
#include "simulation/BrushShape.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"

// The ordinary particle at the pixel, else the energy particle there, else null.
inline ParticleRecord *StrokeTarget(Simulation &sim, int x, int y)
{
	if (const unsigned r = sim.pmap[y][x])
		return &sim.parts[ID(r)];
	if (const unsigned r = sim.photons[y][x])
		return &sim.parts[ID(r)];
	return nullptr;
}

// One-pixel brushes make four-connected lines, larger ones eight-connected lines.
inline bool StampsFourConnected(const BrushShape &brush)
{
	return brush.radiusX + brush.radiusY == 0;
}

template<class Stamp>
void StampAlongLine(int x1, int y1, int x2, int y2, const BrushShape &brush, Stamp &&stamp)
{
	WalkLine(x1, y1, x2, y2, StampsFourConnected(brush), stamp);
}

// Every pixel of the rectangle with these corners (either order) that lies in the field,
// rows from the top, x ascending within a row.
template<class Visit>
void ForEachBoxPixel(int x1, int y1, int x2, int y2, Visit &&visit)
{
	const int left = std::max(std::min(x1, x2), 0);
	const int right = std::min(std::max(x1, x2), XRES - 1);
	const int top = std::max(std::min(y1, y2), 0);
	const int bottom = std::min(std::max(y1, y2), YRES - 1);
	for (int y = top; y <= bottom; ++y)
		for (int x = left; x <= right; ++x)
			visit(x, y);
}
