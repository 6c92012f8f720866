/*
 * Builds the list of tools in number order and gives the base class an Apply that touches nothing
 * and returns 0.
 */
#include "simulation/tools/SimTool.h"
#include "simulation/tools/ToolClasses.h"

int SimTool::Apply(Simulation *, ParticleRecord *, int, int, int, int, float)
{
	return 0;
}

std::vector<std::unique_ptr<SimTool>> CreateToolList()
{
	std::vector<std::unique_ptr<SimTool>> tools;
	// HEAT gets number 0 and CYCL 7; a tool inserted between them would renumber those after it.
	tools.push_back(std::make_unique<Tool_Heat>());
	tools.push_back(std::make_unique<Tool_Cool>());
	tools.push_back(std::make_unique<Tool_Air>());
	tools.push_back(std::make_unique<Tool_Vac>());
	tools.push_back(std::make_unique<Tool_PGrv>());
	tools.push_back(std::make_unique<Tool_NGrv>());
	tools.push_back(std::make_unique<Tool_Mix>());
	tools.push_back(std::make_unique<Tool_Cycl>());
	return tools;
}
