#pragma once
// Shared by the simulation tests: a heap simulation and element records set up with
// just the values a test relies on (the element classes fill the real ones).
#include <memory>
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

inline std::unique_ptr<Simulation> MakeSimulation()
{
	SharedRandom().s0 = 0x243F6A8885A308D3ull;
	SharedRandom().s1 = 0x13198A2E03707344ull;
	return std::make_unique<Simulation>();
}

inline Element &Define(Simulation &sim, int type, const char *name, int properties, int weight = 50,
	float temperature = 295.15f)
{
	Element &element = sim.elements[type];
	element.Enabled = 1;
	element.Name = name;
	element.Properties = properties;
	element.Weight = weight;
	element.Temperature = temperature;
	return element;
}

// The particle count of one type among the live slots.
inline int CountLive(const Simulation &sim, int type)
{
	int count = 0;
	for (int i = 0; i <= sim.highestIndex; ++i)
		count += sim.parts[i].type == type;
	return count;
}
