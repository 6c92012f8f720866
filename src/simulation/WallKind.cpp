#include "simulation/WallKind.h"

std::vector<WallKind> CreateWallKindList()
{
	// Not built yet: the 19 rows arrive with the wall operations. Until then the
	// table is empty, so nothing can look up a wall's name or icon by mistake.
	return {};
}
