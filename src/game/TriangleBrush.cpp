/*
 * Fills a brush mask with an upright triangle that widens linearly from row to row.
 */
#include "game/TriangleBrush.h"
#include <cstdint>
#include <cstdlib>

TriangleBrush::TriangleBrush(ui::XY radius) : Brush(radius)
{
	BuildMask();
	UpdateOutline();
}

void TriangleBrush::BuildMask()
{
	mask = std::make_unique<unsigned char[]>(MaskBytes());
	const std::int64_t rx = radiusX, ry = radiusY;
	// With both radii 2, row 2 keeps |x - 2| <= 1, three pixels.
	for (std::int64_t y = 0; y < height; ++y)
		for (std::int64_t x = 0; x < width; ++x)
			mask[std::size_t(x + y * width)] = 2 * ry * std::llabs(x - rx) <= rx * y ? 255 : 0;
}
