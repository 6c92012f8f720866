#pragma once
// Shared by the frame tests: stepping whole frames the way the game screen does, and
// small scenes built of real element records.
#include <cstring>
#include "simulation/SimulationTestSupport.h"

// Both generators from a fixed state, so that a scene can be replayed exactly.
inline void SeedGenerators()
{
	SharedRandom().s0 = 0x243F6A8885A308D3ull;
	SharedRandom().s1 = 0x13198A2E03707344ull;
	GlobalRandom().s0 = 0xA4093822299F31D0ull;
	GlobalRandom().s1 = 0x082EFA98EC4E6C89ull;
}

// One frame as the game screen runs it: the before-frame step always, the particle
// pass and the after-frame step only while the simulation runs.
inline void StepFrame(Simulation &sim)
{
	const bool running = !sim.paused || sim.framesToRender > 0;
	sim.BeforeFrame();
	if (running)
	{
		sim.UpdateParticleRange(0, NUM_PARTS);
		sim.AfterFrame();
	}
}

inline void StepFrames(Simulation &sim, int frames)
{
	for (int k = 0; k < frames; ++k)
		StepFrame(sim);
}

// Walls over the cells covering the pixel rectangle x1..x2, y1..y2.
inline void WallBox(Simulation &sim, int x1, int y1, int x2, int y2, int wall)
{
	for (int cy = y1 / CELL; cy <= y2 / CELL; ++cy)
		for (int cx = x1 / CELL; cx <= x2 / CELL; ++cx)
			sim.walls[cy][cx] = (unsigned char)wall;
}

// A plain copy of the particles, for comparing whole arrays.
inline bool SameParticles(const Simulation &a, const Simulation &b)
{
	return std::memcmp(a.parts, b.parts, sizeof(a.parts)) == 0;
}

inline int At(const Simulation &sim, int x, int y)
{
	return TYP(sim.pmap[y][x]);
}
