// Whole frames with a few hundred idle PRTO pixels, each with all eight sides free, so
// that each tries every slot of its channel on every side; once with the store empty and
// once with it full of particles that cannot get out (walls stop them). Nothing in the
// field moves, so the frames repeat without restoring the scene. Each reports the heap
// allocations the frame made.
#include <memory>
#include <benchmark/benchmark.h>
#include "CountingNew.h"
#include "simulation/Simulation.h"

namespace
{
constexpr int EXITS = 300;

void Frame(Simulation &sim)
{
	sim.BeforeFrame();
	sim.UpdateParticleRange(0, NUM_PARTS);
	sim.AfterFrame();
}

// storeFull: every slot of the portals' channel holds dust, and the exits stand in cells
// of solid wall, so every try finds a particle and every creation is refused.
std::unique_ptr<Simulation> IdleExits(bool storeFull)
{
	auto sim = std::make_unique<Simulation>();
	int made = 0;
	for (int y = 20; y < YRES - 20 && made < EXITS; y += 16)
		for (int x = 20; x < XRES - 20 && made < EXITS; x += 16)
			made += sim->CreateParticle(-3, x, y, PT_PRTO, -1) >= 0;
	if (storeFull)
	{
		for (auto &side : sim->portalStore[3])
			for (ParticleRecord &slot : side)
				slot.type = PT_DUST;
		for (auto &row : sim->walls)
			for (unsigned char &wall : row)
				wall = WL_WALL;
	}
	return sim;
}

void RunFrames(benchmark::State &state, Simulation &sim)
{
	Frame(sim);
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		counter.Start();
		Frame(sim);
		counter.Stop();
		benchmark::ClobberMemory();
	}
	state.counters["exits"] = double(sim.typeCounts[PT_PRTO]);
}

void BM_FrameIdleExitsEmptyStore(benchmark::State &state)
{
	auto sim = IdleExits(false);
	RunFrames(state, *sim);
}
BENCHMARK(BM_FrameIdleExitsEmptyStore)->Unit(benchmark::kMillisecond);

void BM_FrameIdleExitsRefusedStore(benchmark::State &state)
{
	auto sim = IdleExits(true);
	RunFrames(state, *sim);
}
BENCHMARK(BM_FrameIdleExitsRefusedStore)->Unit(benchmark::kMillisecond);
}
