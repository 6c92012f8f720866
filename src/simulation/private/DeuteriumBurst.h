#pragma once
// Deuterium struck by a neutron or a proton bursts into more of the striking kind. How
// hard its cell's air is pushed depends on the kind, and is the caller's.
#include <algorithm>
#include "simulation/Simulation.h"

// strength / 50 particles of type at (x, y) (at least 1, at most 340), at that
// temperature; it stops early once a creation fails with no free slot left. The number
// it meant to make, which moves the air whether or not all were made.
inline int ReleaseDeuteriumBurst(Simulation *sim, int strength, int x, int y, int type, float temperature)
{
	const int count = std::clamp(strength / 50, 1, 340);
	for (int k = 0; k < count; ++k)
	{
		const int made = sim->CreateParticle(-3, x, y, type, -1);
		if (made >= 0)
			sim->parts[made].temp = temperature;
		else if (sim->freeHead < 0)
			break;
	}
	return count;
}

// Each particle of a burst moves its cell's air by this much.
constexpr float BURST_PRESSURE_PER_PARTICLE = 6.0f;
