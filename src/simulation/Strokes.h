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

// The set pixels of a brush centred on (x, y) that lie in the field, mask rows from top
// to bottom and columns from left to right. The mask is made first when it is missing.
template<class Visit>
void ForEachBrushPixel(BrushShape &brush, int x, int y, Visit &&visit)
{
	if (!brush.mask)
		brush.BuildMask();
	if (brush.width <= 0 || brush.height <= 0 || !brush.mask)
		return;
	// 64-bit: script coordinates may lie far outside the field.
	const std::int64_t left = std::int64_t(x) - brush.radiusX;
	const std::int64_t top = std::int64_t(y) - brush.radiusY;
	const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
	const std::int64_t lastColumn = std::min<std::int64_t>(brush.width - 1, XRES - 1 - left);
	const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
	const std::int64_t lastRow = std::min<std::int64_t>(brush.height - 1, YRES - 1 - top);
	for (std::int64_t j = firstRow; j <= lastRow; ++j)
	{
		const unsigned char *row = brush.mask.get() + j * brush.width;
		for (std::int64_t i = firstColumn; i <= lastColumn; ++i)
			if (row[i])
				visit(int(left + i), int(top + j));
	}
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
