/*
 * Passes direction -1 to the shared temperature step, so strength 1 takes 2 K from an ordinary
 * particle.
 */
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_Cool::Tool_Cool()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_COOL", "COOL", 0x00DDFF, "Cools the targeted element.");
}

int Tool_Cool::Apply(Simulation *, ParticleRecord *p, int, int, int, int, float strength)
{
	return ToolSteps::ChangeTemperature(p, strength, -1.0f);
}
