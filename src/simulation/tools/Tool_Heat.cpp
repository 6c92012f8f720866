/*
 * Passes direction 1 to the shared temperature step, so strength 1 adds 2 K to an ordinary
 * particle.
 */
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_Heat::Tool_Heat()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_HEAT", "HEAT", 0xFFDD00, "Heats the targeted element.");
}

int Tool_Heat::Apply(Simulation *, ParticleRecord *p, int, int, int, int, float strength)
{
	return ToolSteps::ChangeTemperature(p, strength, 1.0f);
}
