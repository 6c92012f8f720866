/*
 * Derives a brush's sides from its radii and fills a mask of that size, so SetRadius comes before
 * BuildMask.
 */
#include "simulation/BrushShape.h"
#include <algorithm>

void BrushShape::BuildMask()
{
	mask = std::make_unique<unsigned char[]>(MaskBytes());
	std::fill(mask.get(), mask.get() + MaskBytes(), 255);
}

bool BrushShape::SetRadius(int rx, int ry)
{
	if (!CanMake(rx, ry))
		return false;
	radiusX = std::max(rx, 0);
	radiusY = std::max(ry, 0);
	width = int(SideFor(radiusX));
	height = int(SideFor(radiusY));
	return true;
}
