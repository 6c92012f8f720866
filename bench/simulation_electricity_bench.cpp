// The field-wide steps of electricity: one mark of a powered pipe body that fills the
// whole field, and the electrode search on a later call of a frame in a crowded field,
// with an idle electrode near by and with the nearest one beyond the search table's
// reach. Each reports the heap allocations of its timed part.
#include <memory>
#include <benchmark/benchmark.h>
#include "CountingNew.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

namespace
{
void BM_MarkConnectedFieldWidePoweredPipe(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim->CreateParticle(-3, x, y, PT_PPIP, -1);
	// The flood's scratch is made on first use and kept.
	Element_PPIP::MarkConnected(sim.get(), XRES / 2, YRES / 2, PT_PSCN);
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		state.PauseTiming();
		for (int i = 0; i <= sim->highestIndex; ++i)
			sim->parts[i].tmp = 0;
		state.ResumeTiming();
		counter.Start();
		Element_PPIP::MarkConnected(sim.get(), XRES / 2, YRES / 2, PT_PSCN);
		counter.Stop();
		benchmark::ClobberMemory();
	}
	state.counters["pixels"] = double(sim->highestIndex + 1);
}
BENCHMARK(BM_MarkConnectedFieldWidePoweredPipe)->Unit(benchmark::kMillisecond);

// Arg 0: an idle electrode five cells away; 1: the nearest forty cells away.
void BM_FindNearestIdleLaterCallCrowdedField(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; x += 2)
			sim->CreateParticle(-3, x, y, PT_DMND, -1);
	const int distance = state.range(0) ? 40 : 5;
	const int self = sim->CreateParticle(-3, 301, 200, PT_ETRD, -1);
	sim->CreateParticle(-3, 301 + distance, 200, PT_ETRD, -1);
	sim->CreateParticle(-3, 101, 50, PT_ETRD, -1);
	// The first search of the frame counts the idle electrodes.
	Element_ETRD::FindNearestIdle(sim.get(), self);
	AllocationCounter counter(state);
	int found = -1;
	for (auto _ : state)
	{
		counter.Start();
		found = Element_ETRD::FindNearestIdle(sim.get(), self);
		counter.Stop();
		benchmark::DoNotOptimize(found);
	}
	state.counters["particles"] = double(sim->highestIndex + 1);
	state.counters["found"] = found >= 0 ? 1.0 : 0.0;
}
BENCHMARK(BM_FindNearestIdleLaterCallCrowdedField)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}
