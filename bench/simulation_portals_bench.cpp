// A whole frame with a few hundred idle PRTO pixels, each with all eight sides free, so
// that each tries every slot of its channel on every side and finds the store empty.
// Nothing in the field moves, so the frames repeat without restoring the scene. It
// reports the heap allocations the frame made.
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

void BM_FrameIdleExits(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	int made = 0;
	for (int y = 20; y < YRES - 20 && made < EXITS; y += 16)
		for (int x = 20; x < XRES - 20 && made < EXITS; x += 16)
			made += sim->CreateParticle(-3, x, y, PT_PRTO, -1) >= 0;
	Frame(*sim);
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		counter.Start();
		Frame(*sim);
		counter.Stop();
		benchmark::ClobberMemory();
	}
	state.counters["exits"] = double(sim->typeCounts[PT_PRTO]);
}
BENCHMARK(BM_FrameIdleExits)->Unit(benchmark::kMillisecond);
}
