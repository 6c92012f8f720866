// The cost of making a simulation, clearing it, and the map rebuild that starts every
// frame, over an empty field and over a field with a particle on every pixel.
#include <memory>
#include <benchmark/benchmark.h>
#include "simulation/Simulation.h"

namespace
{
void FillField(Simulation &sim)
{
	Element &dust = sim.elements[PT_DUST];
	dust.Enabled = 1;
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim.CreateParticle(-3, x, y, PT_DUST, -1);
}

void BM_Construct(benchmark::State &state)
{
	for (auto _ : state)
	{
		auto sim = std::make_unique<Simulation>();
		benchmark::DoNotOptimize(sim.get());
	}
}
BENCHMARK(BM_Construct)->Unit(benchmark::kMillisecond);

void BM_Clear(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	for (auto _ : state)
	{
		sim->Clear();
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond);

// frameStep true with the simulation running: the per-frame form, ageing included.
void BM_RebuildMapsEmpty(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	for (auto _ : state)
	{
		sim->RebuildMaps(true);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_RebuildMapsEmpty)->Unit(benchmark::kMicrosecond);

void BM_RebuildMapsFull(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	FillField(*sim);
	const bool frameStep = state.range(0);
	for (auto _ : state)
	{
		sim->RebuildMaps(frameStep);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * NUM_PARTS);
}
BENCHMARK(BM_RebuildMapsFull)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
