/*
 * Stands a figure's legs at rest around its body particle and clears its controls, emit counter
 * and fan flag, leaving its element, boots, spawn index and presence alone.
 */
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

void Element_STKM::ResetLegs(Simulation *sim, StickmanState *figure, int i)
{
	const ParticleRecord &part = sim->parts[i];
	// Rounds to the nearest pixel: x 10.6 gives 11, so the left foot goes to 8.
	const float x = float(int(part.x + 0.5f));
	const float y = float(int(part.y + 0.5f));
	// Left knee, left foot, right knee, right foot; each at rest (previous = current).
	const float joints[4][2] = { { x - 1, y + 6 }, { x - 3, y + 12 }, { x + 1, y + 6 }, { x + 3, y + 12 } };
	for (int j = 0; j < 4; ++j)
	{
		figure->legs[4 * j] = joints[j][0];
		figure->legs[4 * j + 1] = joints[j][1];
		figure->legs[4 * j + 2] = joints[j][0];
		figure->legs[4 * j + 3] = joints[j][1];
	}
	for (float &acceleration : figure->accelerations)
		acceleration = 0.0f;
	figure->commands = 0;
	figure->lastCommands = 0;
	figure->framesSinceEmit = 0;
	figure->fan = 0;
}
