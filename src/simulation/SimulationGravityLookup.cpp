/*
 * Adds up the pull at a pixel: its grid cell's force times n, plus g downwards, towards the
 * field's centre, or left out, by gravity mode.
 */
#include <algorithm>
#include <cmath>
#include "simulation/Simulation.h"

void Simulation::GravityAt(int x, int y, float g, float n, float *gx, float *gy) const
{
	const int cx = std::clamp(x / CELL, 0, XCELLS - 1);
	const int cy = std::clamp(y / CELL, 0, YCELLS - 1);
	*gx = forceX[cy][cx] * n;
	*gy = forceY[cy][cx] * n;
	switch (gravityMode)
	{
	case 1:
		break;
	case 2:
	{
		// At the centre the distance is zero, so there is no direction to divide out.
		if (x == XRES / 2 && y == YRES / 2)
			break;
		const float dx = float(x - XRES / 2);
		const float dy = float(y - YRES / 2);
		const float inverseDistance = 1.0f / std::sqrt(dx * dx + dy * dy);
		*gx -= dx * g * inverseDistance;
		*gy -= dy * g * inverseDistance;
		break;
	}
	default:
		*gy += g;
		break;
	}
}
