/*
 * Sets the cell's gravity mass to -5 times the strength, so repeating a stroke at one strength
 * changes nothing more.
 */
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_NGrv::Tool_NGrv()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_NGRV", "NGRV", 0xAACCFF, "Creates a short-lasting negative gravity well.");
}

int Tool_NGrv::Apply(Simulation *sim, ParticleRecord *, int x, int y, int, int, float strength)
{
	return ToolSteps::SetGravityMass(sim, x, y, strength * -5.0f);
}
