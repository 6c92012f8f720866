/*
 * Draws the brush previews by handing contrast bitmaps and lines to the renderer, using the
 * outline for the point preview only.
 */
#include "game/Brush.h"
#include <algorithm>
#include <cstdlib>
#include "graphics/Renderer.h"

void Brush::PreviewAt(Renderer *renderer, ui::XY point)
{
	if (!outline)
		UpdateOutline();
	if (!outline)
		return;
	// The outline's top left corner lies one radius left of and above the point.
	renderer->DrawContrastBitmap(reinterpret_cast<const char *>(outline.get()), point.x - radiusX, point.y - radiusY,
		width, height);
}

void Brush::PreviewLine(Renderer *renderer, ui::XY first, ui::XY second)
{
	renderer->DrawContrastLine(first.x, first.y, second.x, second.y);
}

void Brush::PreviewBox(Renderer *renderer, ui::XY first, ui::XY second)
{
	// Each pixel once: contrast drawn twice would undo itself at the corners.
	const int x0 = std::min(first.x, second.x), y0 = std::min(first.y, second.y);
	// Distances between corners, not pixel counts: (2,5) and (6,3) give w 4 and h 2, so rows 3 and
	// 5 are drawn in full and the sides only at row 4.
	const int w = std::abs(second.x - first.x), h = std::abs(second.y - first.y);
	renderer->DrawContrastLine(x0, y0, x0 + w, y0);
	if (h == 0)
		return;
	renderer->DrawContrastLine(x0, y0 + h, x0 + w, y0 + h);
	// Two adjacent rows leave nothing between them for the sides.
	if (h == 1)
		return;
	renderer->DrawContrastLine(x0 + w, y0 + 1, x0 + w, y0 + h - 1);
	if (w != 0)
		renderer->DrawContrastLine(x0, y0 + 1, x0, y0 + h - 1);
}

void Brush::PreviewFillCursor(Renderer *renderer, ui::XY point)
{
	renderer->DrawContrastLine(point.x - 5, point.y, point.x - 1, point.y);
	renderer->DrawContrastLine(point.x + 5, point.y, point.x + 1, point.y);
	renderer->DrawContrastLine(point.x, point.y - 5, point.x, point.y - 1);
	renderer->DrawContrastLine(point.x, point.y + 5, point.x, point.y + 1);
}
