#include <memory>
#include <new>
#include "simulation/CoordStack.h"
#include "simulation/Simulation.h"

int Simulation::FloodFillParticles(int x, int y, int typeAndVariant, int boundary, int flags)
{
	if (flags == -1)
		flags = replaceFlags;
	const int t = typeAndVariant & PMAPMASK;
	int b = boundary;
	auto layerOf = [&](int type) -> unsigned (*)[XRES] {
		return (elements[std::size_t(type)].Properties & TYPE_ENERGY) ? photons : pmap;
	};

	if (b == -1)
	{
		if (t)
		{
			// Placing over empty space, inside the border the particle loop keeps clear.
			if (t == PT_SPRK || x < 4 || x > XRES - 5 || y < 4 || y > YRES - 5 || IsBlockedByWall(x, y, t) ||
				pmap[y][x] || photons[y][x])
				return 1;
			b = 0;
		}
		else
		{
			if (!InField(x, y))
				return 1;
			b = pmap[y][x] ? TYP(pmap[y][x]) : TYP(photons[y][x]);
			if (!b)
				return walls[y / CELL][x / CELL] ? FloodFillWalls(x, y, 0, -1) : -1;
		}
	}
	// An element number, or 0 for a region of empty pixels.
	if (b < 0 || b >= PT_NUM || !InField(x, y))
		return 1;
	if (t && IsBlockedByWall(x, y, t))
		return 1;
	unsigned (*layer)[XRES] = b ? layerOf(b) : pmap;
	if (b ? TYP(layer[y][x]) != b : (pmap[y][x] || photons[y][x]))
		return 1;

	const bool placing = t != 0;
	const int lowX = placing ? 4 : 0, highX = placing ? XRES - 5 : XRES - 1;
	const int lowY = placing ? 4 : 0, highY = placing ? YRES - 5 : YRES - 1;
	auto matches = [&](int px, int py) {
		return b ? TYP(layer[py][px]) == b : !pmap[py][px] && !photons[py][px];
	};
	auto open = [&](int px, int py) { return matches(px, py) && !(placing && IsBlockedByWall(px, py, t)); };
	// While LIGH is held back every pixel is skipped and the region stays as it was, so
	// the fill could only cycle until its stack is full; the limit does not move during
	// a fill, so it is decided once. A held-back pixel counts as a change.
	if (typeAndVariant == PT_LIGH && frameCount < lightningLimit)
		return 1;
	auto place = [&](int px, int py) {
		// A plain creation that was refused is the only pixel that changes nothing.
		if (typeAndVariant == PT_LIGH)
		{
			lightningLimit = frameCount;
			return PlaceAtPixel(px, py, PT_LIGH, flags) == 0;
		}
		if (typeAndVariant == PT_TESC)
			return PlaceAtPixel(px, py, PT_TESC | (7 << PMAPBITS), flags) == 0;
		return PlaceAtPixel(px, py, typeAndVariant, flags) == 0;
	};

	// Without room for the pending pixels the fill cannot run.
	std::unique_ptr<CoordStack> stack;
	try
	{
		stack = std::make_unique<CoordStack>();
	}
	catch (const std::bad_alloc &)
	{
		return -1;
	}
	bool changed = false;
	int cx = x, cy = y;
	for (;;)
	{
		int x1 = cx;
		while (x1 > lowX && open(x1 - 1, cy))
			x1--;
		int x2 = cx;
		while (x2 < highX && open(x2 + 1, cy))
			x2++;
		for (int px = x1; px <= x2; ++px)
		{
			if (placing)
			{
				changed |= place(px, cy);
			}
			else if (const unsigned entry = layer[cy][px])
			{
				RemoveParticle(ID(entry));
				changed = true;
			}
		}
		for (int ny : { cy - 1, cy + 1 })
		{
			if (ny < lowY || ny > highY)
				continue;
			for (int px = x1; px <= x2; ++px)
			{
				if (!open(px, ny))
					continue;
				stack->Push(px, ny);
				// Every open pixel is pushed, so a fill that leaves its region as it
				// was can only end here.
				if (stack->Size() >= CoordStack::capacity)
					return -1;
			}
		}
		if (stack->Empty())
			return changed ? 1 : 0;
		stack->Pop(cx, cy);
	}
}
