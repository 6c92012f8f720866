/*
 * Builds the mask and derives the outline from it, in that order, whenever the size changes.
 */
#include "game/Brush.h"

Brush::Brush(ui::XY radius) : BrushShape(radius.x, radius.y)
{
	// During construction this runs Brush's own BuildMask, not a derived override.
	BuildMask();
	UpdateOutline();
}

void Brush::ChangeRadius(ui::XY radius)
{
	if (!SetRadius(radius.x, radius.y))
		return;
	BuildMask();
	UpdateOutline();
}

void Brush::UpdateOutline()
{
	if (!mask)
		BuildMask();
	if (!mask)
		return;
	outline = std::make_unique<unsigned char[]>(MaskBytes());
	const unsigned char *m = mask.get();
	auto unset = [&](int x, int y) { return !m[x + std::size_t(y) * width]; };
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			if (unset(x, y))
				continue;
			// Tested first, so the neighbour reads below stay inside the mask.
			const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
			if (edge || unset(x - 1, y) || unset(x + 1, y) || unset(x, y - 1) || unset(x, y + 1))
				outline[x + std::size_t(y) * width] = 255;
		}
	}
}
