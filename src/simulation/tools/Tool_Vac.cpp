/*
 * Takes a twentieth of the strength from the cell's air pressure, the exact opposite of AIR's
 * step.
 */
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_Vac::Tool_Vac()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_VAC", "VAC", 0x303030, "Vacuum, reduces air pressure.");
}

int Tool_Vac::Apply(Simulation *sim, ParticleRecord *, int x, int y, int, int, float strength)
{
	return ToolSteps::ChangePressure(sim, x, y, -(strength * 0.05f));
}
