/*
 * Sets the cell's gravity mass to 5 times the strength, replacing whatever an earlier stroke left
 * there.
 */
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

Tool_PGrv::Tool_PGrv()
{
	ToolSteps::Describe(*this, "DEFAULT_TOOL_PGRV", "PGRV", 0xCCCCFF, "Creates a short-lasting gravity well.");
}

int Tool_PGrv::Apply(Simulation *sim, ParticleRecord *, int x, int y, int, int, float strength)
{
	return ToolSteps::SetGravityMass(sim, x, y, strength * 5.0f);
}
