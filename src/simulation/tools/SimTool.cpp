#include "simulation/tools/SimTool.h"

int SimTool::Apply(Simulation *, ParticleRecord *, int, int, int, int, float)
{
	return 0;
}

std::vector<std::unique_ptr<SimTool>> CreateToolList()
{
	// Not built yet: the eight tools (HEAT ... CYCL) arrive with the tool operations.
	// Until then the list is empty, so no menu or script can reach a tool that does nothing.
	return {};
}
