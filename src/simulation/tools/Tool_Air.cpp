/*
 * Adds a twentieth of the strength to the air pressure of the cell under the pixel, within the
 * shared limits.
 */
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_Air::Tool_Air()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_AIR", "AIR", 0xFFFFFF, "Air, creates airflow and pressure.");
}

int Tool_Air::Apply(Simulation *sim, ParticleRecord *, int x, int y, int, int, float strength)
{
	return ToolSteps::ChangePressure(sim, x, y, strength * 0.05f);
}
