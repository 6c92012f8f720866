#pragma once
// The neighbourhood scan of element updates: each pixel of the block of the given reach
// around (x, y) that holds a particle, the x offset in the outer loop and the y offset
// in the inner loop, both ascending, the centre skipped. Pixels outside the field are
// skipped too, so a caller near the edge reads nothing beyond the map.
#include "simulation/Element.h"
#include "simulation/ParticleRecord.h"

// visit(rx, ry, entry) gets the offsets and the position-map word; it returns false to
// end the scan. The result is false when the scan was ended early.
template<class Visit>
bool ScanNeighbours(const PositionMap *pmap, int x, int y, int reach, Visit &&visit)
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
			const unsigned entry = pmap[py][px];
			if (!entry)
				continue;
			if (!visit(rx, ry, entry))
				return false;
		}
	}
	return true;
}
