#pragma once
// Brittle solids (GLAS, QRTZ) break when the air around them changes too fast: each frame
// they remember the pressure of their cell as it was last frame (pavg0) and as it is now
// (pavg1). Creation sets pavg1 to the cell's pressure, so a fresh one sees no change.
#include "simulation/Simulation.h"

// Moves the memory on by one frame and gives the change since the last (pavg1 - pavg0).
inline float RememberCellPressure(const Simulation *sim, ParticleRecord &part, int x, int y)
{
	part.pavg0 = part.pavg1;
	part.pavg1 = sim->pressure[y / CELL][x / CELL];
	return part.pavg1 - part.pavg0;
}
