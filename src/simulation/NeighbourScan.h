#pragma once
// The neighbourhood scan of element updates: each pixel of the block of the given reach
// around (x, y) that holds a particle, the x offset in the outer loop and the y offset
// in the inner loop, both ascending, the centre skipped. Pixels outside the field are
// skipped too, so a caller near the edge reads nothing beyond the map.
#include "simulation/Element.h"
#include "records/ParticleRecord.h"

// visit(rx, ry, entry) gets the offsets and the position-map word, 0 for an empty pixel;
// it returns false to end the scan. The result is false when the scan was ended early.
// This form visits empty pixels too, for updates that also act on free pixels.
template<class Visit>
bool ScanNeighbourPixels(const PositionMap *pmap, int x, int y, int reach, Visit &&visit)
{
	for (int rx = -reach; rx <= reach; ++rx)
	{
		for (int ry = -reach; ry <= reach; ++ry)
		{
			if (!rx && !ry)
				continue;
			const int px = x + rx;
			const int py = y + ry;
			if (px < 0 || px >= XRES || py < 0 || py >= YRES)
				continue;
			if (!visit(rx, ry, pmap[py][px]))
				return false;
		}
	}
	return true;
}

// The pixels that hold a particle.
template<class Visit>
bool ScanNeighbours(const PositionMap *pmap, int x, int y, int reach, Visit &&visit)
{
	return ScanNeighbourPixels(pmap, x, y, reach, [&](int rx, int ry, unsigned entry) {
		return !entry || visit(rx, ry, entry);
	});
}

// The 3 x 3 block around (x, y) with its centre, in the same order, inside the field:
// visit(rx, ry) for each pixel, what learns from its surroundings reads there.
template<class Visit>
void ScanBlockWithCentre(int x, int y, Visit &&visit)
{
	for (int rx = -1; rx <= 1; ++rx)
		for (int ry = -1; ry <= 1; ++ry)
			if (x + rx >= 0 && x + rx < XRES && y + ry >= 0 && y + ry < YRES)
				visit(rx, ry);
}

// What touches (x, y), its own pixel included: at each pixel of the block the energy
// particle, or what lies there when there is none; visit(entry) for each one found.
template<class Visit>
void ScanTouchingParticles(const PositionMap *energy, const PositionMap *pmap, int x, int y, Visit &&visit)
{
	ScanBlockWithCentre(x, y, [&](int rx, int ry) {
		unsigned entry = energy[y + ry][x + rx];
		if (!entry)
			entry = pmap[y + ry][x + rx];
		if (entry)
			visit(entry);
	});
}
