#include "game/EllipseBrush.h"
#include <cstdint>

EllipseBrush::EllipseBrush(ui::XY radius) : Brush(radius)
{
	BuildMask();
	UpdateOutline();
}

void EllipseBrush::BuildMask()
{
	mask = std::make_unique<unsigned char[]>(MaskBytes());
	// 64-bit: the largest mask keeps rx * ry below 2^25, so every square fits.
	const std::int64_t rx = radiusX, ry = radiusY;
	for (std::int64_t y = 0; y < height; ++y)
		for (std::int64_t x = 0; x < width; ++x)
		{
			const std::int64_t a = (x - rx) * ry, b = (y - ry) * rx;
			mask[std::size_t(x + y * width)] = a * a + b * b <= rx * ry * rx * ry ? 255 : 0;
		}
}
