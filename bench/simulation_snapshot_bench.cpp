// Undo snapshots of a full field (one snapshot, one restore) and one Game-of-Life
// generation over the whole automaton area.
#include <memory>
#include <benchmark/benchmark.h>
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"

namespace
{
void FillField(Simulation &sim)
{
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim.CreateParticle(-3, x, y, PT_DUST, -1);
}

void BM_MakeSnapshotFull(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	FillField(*sim);
	for (auto _ : state)
	{
		auto snapshot = sim->MakeSnapshot();
		benchmark::DoNotOptimize(snapshot.get());
	}
}
BENCHMARK(BM_MakeSnapshotFull)->Unit(benchmark::kMillisecond);

void BM_RestoreSnapshotFull(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	FillField(*sim);
	const auto snapshot = sim->MakeSnapshot();
	for (auto _ : state)
	{
		sim->RestoreSnapshot(*snapshot);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_RestoreSnapshotFull)->Unit(benchmark::kMillisecond);

// Every pixel of the area holds a full Diamoeba cell (survives with 5 to 8): each cell
// counts nine neighbours and the field stays as it is, the most work a generation does.
void BM_GolGenerationFull(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	for (int y = 4; y < YRES - 4; ++y)
		for (int x = 4; x < XRES - 4; ++x)
			sim->CreateParticle(-3, x, y, PT_LIFE, 8);
	for (auto _ : state)
	{
		sim->StepGameOfLife();
		benchmark::ClobberMemory();
	}
	state.counters["cells"] = double(sim->typeCounts[PT_LIFE]);
}
BENCHMARK(BM_GolGenerationFull)->Unit(benchmark::kMillisecond);

// A random half-filled soup of plain GOL, put back before each generation.
void BM_GolGenerationSoup(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	RandomGenerator random;
	random.s0 = 1;
	random.s1 = 2;
	for (int y = 4; y < YRES - 4; ++y)
		for (int x = 4; x < XRES - 4; ++x)
			if (random.Trial(1, 2))
				sim->CreateParticle(-3, x, y, PT_LIFE, 0);
	const auto start = sim->MakeSnapshot();
	for (auto _ : state)
	{
		state.PauseTiming();
		sim->RestoreSnapshot(*start);
		state.ResumeTiming();
		sim->StepGameOfLife();
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_GolGenerationSoup)->Unit(benchmark::kMillisecond);
}
