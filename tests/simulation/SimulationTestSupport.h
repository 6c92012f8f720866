#pragma once
// Shared by the simulation tests: a heap simulation and element records set up with
// just the values a test relies on (the element classes fill the real ones).
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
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

// Waits until the Newtonian worker has finished its cycle, so that the next hand-over
// takes its field and a test does not depend on thread timing.
inline void WaitForWorker(GravityGrid &grid)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
	for (;;)
	{
		{
			std::lock_guard<std::mutex> lock(grid.mutex);
			if (grid.workerDone)
				return;
		}
		ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the worker never finished a cycle";
		std::this_thread::sleep_for(std::chrono::microseconds(200));
	}
}

// The wall cells that hold this wall number.
inline int CountWalls(const Simulation &sim, int wall)
{
	int count = 0;
	for (auto &row : sim.walls)
		for (unsigned char cell : row)
			count += cell == wall;
	return count;
}

// The enabled elements of the registry, element 0 aside.
inline std::vector<int> EnabledElements(const Simulation &sim)
{
	std::vector<int> list;
	for (int t = 1; t < PT_NUM; ++t)
		if (sim.elements[t].Enabled)
			list.push_back(t);
	return list;
}
