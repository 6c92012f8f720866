#pragma once
// Shared by the mixed-scene tests: laying a scene out of blocks of one element each, and
// replaying a scene from the same generator state.
#include <memory>
#include "simulation/FrameTestSupport.h"

// A block of one element with its top-left corner at (x, y), each particle as normal
// creation makes it, then set(particle) for each one made.
template<class Set>
void Block(Simulation &sim, int x, int y, int w, int h, int type, Set &&set)
{
	for (int dy = 0; dy < h; ++dy)
		for (int dx = 0; dx < w; ++dx)
		{
			const int i = sim.CreateParticle(-1, x + dx, y + dy, type, -1);
			if (i >= 0)
				set(sim.parts[i]);
		}
}

inline void Block(Simulation &sim, int x, int y, int w, int h, int type)
{
	Block(sim, x, y, w, h, type, [](ParticleRecord &) {});
}

// Lays the scene in two simulations from the same generator state and runs each the
// given frames: true when their particles end alike.
template<class Lay>
bool RunsTheSameTwice(Lay &&lay, int frames)
{
	auto first = MakeSimulation();
	auto second = MakeSimulation();
	for (Simulation *sim : { first.get(), second.get() })
	{
		SeedGenerators();
		sim->Clear();
		lay(*sim);
		StepFrames(*sim, frames);
	}
	return SameParticles(*first, *second);
}
