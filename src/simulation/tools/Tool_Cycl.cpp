#include <algorithm>
#include <cmath>
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_Cycl::Tool_Cycl()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_CYCL", "CYCL", 0x132F5B, "Cyclone, produces swirling air currents");
}

int Tool_Cycl::Apply(Simulation *sim, ParticleRecord *, int x, int y, int fromX, int fromY, float strength)
{
	// Each cell is stirred once per stamp, through its top-left pixel; the centre has
	// no direction to turn around.
	if (x % CELL || y % CELL || (x == fromX && y == fromY))
		return 1;
	const float s = strength * 0.0625f;
	const float dx = float(fromX - x);
	const float dy = float(fromY - y);
	const float k = s / std::sqrt(dx * dx + dy * dy);
	float &vx = sim->velocityX[y / CELL][x / CELL];
	float &vy = sim->velocityY[y / CELL][x / CELL];
	vx += dy * k;
	vy -= dx * k;
	vx = std::clamp(vx, -256.0f, 256.0f);
	vy = std::clamp(vy, -256.0f, 256.0f);
	return 1;
}
