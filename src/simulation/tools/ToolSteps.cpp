/*
 * Holds the arithmetic that opposite tools share: temperature changes the particle passed in,
 * while pressure and gravity mass change the cell that holds the pixel, whether or not a particle
 * is there.
 */
#include <algorithm>
#include <utility>
#include "simulation/Simulation.h"
#include "simulation/tools/ToolClasses.h"

namespace
{
constexpr float maxTemperature = 99999.0f;
constexpr float maxPressure = 256.0f;
}

void ToolSteps::Describe(SimTool &tool, const char *identifier, const char *name, unsigned colour, String description)
{
	tool.Identifier = identifier;
	tool.Name = name;
	tool.Colour = colour;
	tool.Description = std::move(description);
}

int ToolSteps::ChangeTemperature(ParticleRecord *p, float strength, float direction)
{
	if (!p)
		return 0;
	const bool pump = p->type == PT_PUMP || p->type == PT_GPMP;
	// At strength 1 the step is 2 K, or 0.1 K for the two pump types.
	const float next = p->temp + direction * strength * (pump ? 0.1f : 2.0f);
	if (next > maxTemperature)
		p->temp = maxTemperature;
	else if (next < 0.0f)
		p->temp = 0.0f;
	else
		p->temp = next;
	return 1;
}

int ToolSteps::ChangePressure(Simulation *sim, int x, int y, float amount)
{
	// Integer division gives the pixels of one CELL by CELL block the same cell, so a call for
	// each of them adds up there.
	float &cell = sim->pressure[y / CELL][x / CELL];
	cell = std::clamp(cell + amount, -maxPressure, maxPressure);
	return 1;
}

int ToolSteps::SetGravityMass(Simulation *sim, int x, int y, float value)
{
	sim->mass[y / CELL][x / CELL] = value;
	return 1;
}
