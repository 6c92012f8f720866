#include <algorithm>
#include <cstdint>
#include "simulation/BrushShape.h"
#include "simulation/CoordStack.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"

namespace
{
bool CellInGrid(std::int64_t cx, std::int64_t cy)
{
	return cx >= 0 && cx < XCELLS && cy >= 0 && cy < YCELLS;
}

// Wall numbers are bytes; anything else names no wall.
bool IsWallNumber(int wall)
{
	return wall >= 0 && wall <= 255;
}

// The wall a cell holds once the cell rule has placed this wall in it.
int WallLeftBy(int wall)
{
	return wall == WL_ERASEA ? WL_ERASE : wall;
}

// Where a pending run stands: walking the row above or below it, finished, or about
// to start a side (the power spread first tries its crossing jump there).
constexpr int PHASE_UP = 0;
constexpr int PHASE_DOWN = 1;
constexpr int PHASE_DONE = 2;
constexpr int PHASE_BEGIN_UP = 3;
constexpr int PHASE_BEGIN_DOWN = 4;
}

bool Simulation::StreamlineNear(int cx, int cy) const
{
	for (int j = std::max(cy - 1, 0); j <= std::min(cy + 1, YCELLS - 1); ++j)
	{
		for (int i = std::max(cx - 1, 0); i <= std::min(cx + 1, XCELLS - 1); ++i)
		{
			if (walls[j][i] == WL_STRM)
				return true;
		}
	}
	return false;
}

void Simulation::PlaceWallInCell(int cx, int cy, int wall)
{
	if (!CellInGrid(cx, cy))
		return;
	if (wall == WL_FAN)
	{
		fanVx[cy][cx] = 0.0f;
		fanVy[cy][cx] = 0.0f;
	}
	if (wall == WL_STRM && StreamlineNear(cx, cy))
		return;
	if (wall == WL_GRVTY || walls[cy][cx] == WL_GRVTY)
		gravityMaskDirty = true;
	if (wall == WL_ERASEA)
	{
		for (int y = cy * CELL; y < (cy + 1) * CELL; ++y)
		{
			for (int x = cx * CELL; x < (cx + 1) * CELL; ++x)
				RemoveParticleAt(x, y);
		}
		// The square reaches one pixel into the next cells.
		const int left = cx * CELL, top = cy * CELL;
		for (std::size_t k = signs.size(); k-- > 0;)
		{
			const Sign &sign = signs[k];
			if (sign.x >= left && sign.x <= left + CELL && sign.y >= top && sign.y <= top + CELL)
				signs.erase(signs.begin() + std::ptrdiff_t(k));
		}
	}
	walls[cy][cx] = (unsigned char)WallLeftBy(wall);
}

int Simulation::PlaceWall(int x, int y, int wall)
{
	if (IsWallNumber(wall))
		PlaceWallInCell(x / CELL, y / CELL, wall);
	return 1;
}

void Simulation::FillWallBox(int x1, int y1, int x2, int y2, int wall)
{
	if (!IsWallNumber(wall))
		return;
	// Pixels -3 .. -1 still fall into the first cells; nothing else outside the grid counts.
	const int xmin = std::max(std::min(x1, x2), -(CELL - 1));
	const int xmax = std::min(std::max(x1, x2), XRES - 1);
	const int ymin = std::max(std::min(y1, y2), -(CELL - 1));
	const int ymax = std::min(std::max(y1, y2), YRES - 1);
	for (int y = ymin; y <= ymax; ++y)
	{
		for (int x = xmin; x <= xmax; ++x)
			PlaceWallInCell(x / CELL, y / CELL, wall);
	}
}

int Simulation::PaintWalls(int x, int y, int rx, int ry, int wall, BrushShape *brush)
{
	if (!IsWallNumber(wall))
		return 1;
	if (brush)
	{
		rx = brush->radiusX;
		ry = brush->radiusY;
	}
	const int cx = x / CELL;
	const int cy = y / CELL;
	if (wall == WL_STRM)
	{
		// One streamline start at the centre, and none next to another.
		if (CellInGrid(cx, cy) && !StreamlineNear(cx, cy))
		{
			if (walls[cy][cx] == WL_GRVTY)
				gravityMaskDirty = true;
			walls[cy][cx] = WL_STRM;
		}
		return 1;
	}
	const int ex = rx / CELL;
	const int ey = ry / CELL;
	const std::int64_t i0 = std::max<std::int64_t>(std::int64_t(cx) - ex, 0);
	const std::int64_t i1 = std::min<std::int64_t>(std::int64_t(cx) + ex, XCELLS - 1);
	const std::int64_t j0 = std::max<std::int64_t>(std::int64_t(cy) - ey, 0);
	const std::int64_t j1 = std::min<std::int64_t>(std::int64_t(cy) + ey, YCELLS - 1);
	for (std::int64_t i = i0; i <= i1; ++i)
	{
		for (std::int64_t j = j0; j <= j1; ++j)
			PlaceWallInCell(int(i), int(j), wall);
	}
	return 1;
}

void Simulation::PaintWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, BrushShape *brush)
{
	WalkLine(x1, y1, x2, y2, true, [&](int x, int y) { PaintWalls(x, y, rx, ry, wall, brush); });
}

int Simulation::FloodFillWalls(int x, int y, int wall, int boundary)
{
	if (!IsWallNumber(wall))
		return 0;
	const int startX = x / CELL;
	const int startY = y / CELL;
	if (!CellInGrid(startX, startY))
		return 1;
	const int region = walls[startY][startX];
	if (boundary == -1)
	{
		const bool erasing = wall == WL_ERASE || wall == WL_ERASEA;
		if (!erasing && region != 0)
			return 1;
		if (erasing && region == 0)
			return 0;
	}
	else if (boundary != region)
	{
		return 1;
	}
	// Cells the fill leaves holding the region's wall would be filled again without
	// end: the same kind, and STREAMLINE, whose spacing rule skips most cells.
	if (WallLeftBy(wall) == region || wall == WL_STRM)
		return 0;

	auto holdsRegion = [&](int px, int py) { return walls[py / CELL][px / CELL] == region; };
	// Fills the span of pixel row py around px and returns the step that visits the
	// rows above and below it.
	auto fillSpan = [&](int px, int py) {
		// Pixel 3 still lies in the first cell, pixel 608 in the last.
		int x1, x2;
		ScanSpan(px, [&](int i) { return holdsRegion(i, py); }, x1, x2);
		for (int i = x1; i <= x2; ++i)
			PlaceWallInCell(i / CELL, py / CELL, wall);
		return WallSpan{ py, x1, x2, x1, py >= CELL ? PHASE_UP : PHASE_DOWN };
	};

	// Depth-first in the order of the recursive scan-line fill, on an explicit stack:
	// a winding region would otherwise nest thousands of calls.
	int depth = 0;
	wallSpans[depth++] = fillSpan(x, y);
	while (depth)
	{
		WallSpan &frame = wallSpans[depth - 1];
		if (frame.phase == PHASE_DONE)
		{
			depth--;
			continue;
		}
		const int row = frame.phase == PHASE_UP ? frame.y - CELL : frame.y + CELL;
		while (frame.next <= frame.x2 && !holdsRegion(frame.next, row))
			frame.next++;
		if (frame.next > frame.x2)
		{
			if (frame.phase == PHASE_UP && frame.y < YRES - CELL)
			{
				frame.phase = PHASE_DOWN;
				frame.next = frame.x1;
			}
			else
			{
				frame.phase = PHASE_DONE;
			}
			continue;
		}
		const int from = frame.next++;
		wallSpans[depth++] = fillSpan(from, row);
	}
	return 1;
}

void Simulation::ApplyEdgeMode(int mode)
{
	if (!IsEdgeMode(mode))
		mode = 0;
	edgeMode = mode;
	const unsigned char border = mode == 1 ? WL_WALL : 0;
	for (int cx = 0; cx < XCELLS; ++cx)
	{
		walls[0][cx] = border;
		walls[YCELLS - 1][cx] = border;
	}
	for (int cy = 1; cy < YCELLS - 1; ++cy)
	{
		walls[cy][0] = border;
		walls[cy][XCELLS - 1] = border;
	}
}

bool Simulation::WallConducts(int cx, int cy) const
{
	if (!CellInGrid(cx, cy))
		return false;
	switch (walls[cy][cx])
	{
	case WL_CNDTW:
	case WL_EWALL:
	case WL_DTECT:
	case WL_LIQD:
	case WL_CNDTR:
	case WL_EHOLE:
	case WL_STASIS:
		return true;
	default:
		return false;
	}
}

void Simulation::ElectrifyWallRegion(int cx, int cy)
{
	// Conducting and not powered within the last few frames.
	auto takesPower = [this](int i, int j) { return WallConducts(i, j) && electricWalls[j][i] <= 7; };
	auto conducts = [this](int i, int j) { return WallConducts(i, j); };
	// Powers the run of row j around cell i; false when that cell takes no power.
	auto powerRun = [&](int i, int j, WallSpan &frame) {
		if (!takesPower(i, j))
			return false;
		int x1 = i;
		while (x1 > 0 && takesPower(x1 - 1, j))
			x1--;
		int x2 = i;
		while (x2 < XCELLS - 1 && takesPower(x2 + 1, j))
			x2++;
		for (int k = x1; k <= x2; ++k)
			electricWalls[j][k] = 16;
		frame = WallSpan{ j, x1, x2, x1, PHASE_BEGIN_UP };
		return true;
	};
	// A one-cell-wide vertical wire runs across a horizontal run at the run's cell j:
	// seen from the run, row `near` holds the wire's end beside it and row `far` the
	// wire's other side.
	auto wireCrosses = [&](int j, int near, int far) {
		return !conducts(j - 1, near) && !conducts(j + 1, near) && conducts(j, far) && !conducts(j - 1, far) &&
			!conducts(j + 1, far);
	};
	// A one-cell run below (above) a three-cell-wide crossing continues two rows on.
	auto jumpsAcross = [&](const WallSpan &frame, int near, int far) {
		const int c = frame.x1;
		return frame.x1 == frame.x2 && conducts(c - 1, near) && conducts(c, near) && conducts(c + 1, near) &&
			conducts(c, far) && !conducts(c - 1, far) && !conducts(c + 1, far);
	};

	int depth = 0;
	if (!powerRun(cx, cy, wallSpans[0]))
		return;
	depth = 1;
	// Depth-first in the order of the recursive spread, on an explicit stack.
	while (depth)
	{
		WallSpan &frame = wallSpans[depth - 1];
		const int y = frame.y;
		WallSpan child;
		switch (frame.phase)
		{
		case PHASE_BEGIN_UP:
			if (y < 1)
			{
				frame.phase = PHASE_BEGIN_DOWN;
			}
			else if (y >= 2 && jumpsAcross(frame, y - 1, y - 2))
			{
				frame.phase = PHASE_BEGIN_DOWN;
				if (powerRun(frame.x1, y - 2, child))
					wallSpans[depth++] = child;
			}
			else
			{
				frame.phase = PHASE_UP;
				frame.next = frame.x1;
			}
			break;
		case PHASE_BEGIN_DOWN:
			if (y > YCELLS - 2)
			{
				frame.phase = PHASE_DONE;
			}
			else if (y <= YCELLS - 3 && jumpsAcross(frame, y + 1, y + 2))
			{
				frame.phase = PHASE_DONE;
				if (powerRun(frame.x1, y + 2, child))
					wallSpans[depth++] = child;
			}
			else
			{
				frame.phase = PHASE_DOWN;
				frame.next = frame.x1;
			}
			break;
		case PHASE_UP:
		case PHASE_DOWN:
		{
			const bool up = frame.phase == PHASE_UP;
			const int row = up ? y - 1 : y + 1;
			const int other = up ? y + 1 : y - 1;
			bool pushed = false;
			while (frame.next <= frame.x2 && !pushed)
			{
				const int j = frame.next++;
				if (!takesPower(j, row))
					continue;
				const bool inside = frame.x1 < j && j < frame.x2;
				if (inside && (!up || y <= YCELLS - 2) && wireCrosses(j, row, other))
					continue;
				pushed = powerRun(j, row, child);
			}
			if (pushed)
				wallSpans[depth++] = child;
			else
				frame.phase = up ? PHASE_BEGIN_DOWN : PHASE_DONE;
			break;
		}
		default:
			depth--;
			break;
		}
	}
}
