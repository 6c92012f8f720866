#pragma once
// Element graphics that brighten or darken a particle by one of its own fields: the field
// is script-visible and may hold any int, so it is held to a range far beyond what any
// colour shows (the renderer clamps to 0-255) before the arithmetic, which then cannot
// overflow.
#include <algorithm>

constexpr int SHADE_LIMIT = 1 << 16;

constexpr int ShadeOffset(int field, int centre, int step)
{
	return (std::clamp(field, -SHADE_LIMIT, SHADE_LIMIT) - centre) * step;
}

// (int)d for an offset computed in double; NaN adds nothing.
inline int ShadeOffset(double d)
{
	if (!(d == d))
		return 0;
	return int(std::clamp(d, double(-SHADE_LIMIT), double(SHADE_LIMIT)));
}

inline void AddToChannels(int d, int *colR, int *colG, int *colB)
{
	*colR += d;
	*colG += d;
	*colB += d;
}
