// The drawing layer over the whole field: a 100-pixel-radius brush stroke from edge to
// edge, a box over every pixel, and floods over a body that fills the field. Every
// benchmark reports how many heap allocations one run makes (the floods make their
// stack and visited map once per run; nothing allocates per pixel).
#include <memory>
#include "CountingNew.h"
#include "simulation/BrushShape.h"
#include "simulation/Simulation.h"

namespace
{
Simulation &Shared()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

void FillField(Simulation &sim, int type)
{
	sim.Clear();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim.CreateParticle(-3, x, y, type, -1);
}

void BM_BrushStrokeAcrossTheField(benchmark::State &state)
{
	Simulation &sim = Shared();
	BrushShape brush(100, 100);
	brush.BuildMask();
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		state.PauseTiming();
		sim.Clear();
		state.ResumeTiming();
		counter.Start();
		sim.PaintParticleLine(0, YRES / 2, XRES - 1, YRES / 2, PT_DUST, &brush, 0);
		counter.Stop();
	}
	state.counters["stamps"] = XRES;
}
BENCHMARK(BM_BrushStrokeAcrossTheField)->Unit(benchmark::kMillisecond);

void BM_FullFieldBox(benchmark::State &state)
{
	Simulation &sim = Shared();
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		state.PauseTiming();
		sim.Clear();
		state.ResumeTiming();
		counter.Start();
		sim.FillParticleBox(0, 0, XRES - 1, YRES - 1, PT_DUST, 0);
		counter.Stop();
	}
}
BENCHMARK(BM_FullFieldBox)->Unit(benchmark::kMillisecond);

void BM_FullFieldBoxDelete(benchmark::State &state)
{
	Simulation &sim = Shared();
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		state.PauseTiming();
		FillField(sim, PT_DUST);
		state.ResumeTiming();
		counter.Start();
		sim.FillParticleBox(0, 0, XRES - 1, YRES - 1, 0, 0);
		counter.Stop();
	}
}
BENCHMARK(BM_FullFieldBoxDelete)->Unit(benchmark::kMillisecond);

void BM_FullFieldPropertyFlood(benchmark::State &state)
{
	Simulation &sim = Shared();
	FillField(sim, PT_BANG);
	AllocationCounter counter(state);
	int value = 0;
	for (auto _ : state)
	{
		counter.Start();
		benchmark::DoNotOptimize(
			sim.FloodSetProperty(XRES / 2, YRES / 2, offsetof(ParticleRecord, tmp), ++value, FieldDescriptor::Integer));
		counter.Stop();
	}
}
BENCHMARK(BM_FullFieldPropertyFlood)->Unit(benchmark::kMillisecond);

void BM_FullFieldSparkFlood(benchmark::State &state)
{
	Simulation &sim = Shared();
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		state.PauseTiming();
		FillField(sim, PT_INST);
		state.ResumeTiming();
		counter.Start();
		benchmark::DoNotOptimize(sim.FloodSpark(XRES / 2, YRES / 2, PT_SPRK, PT_INST));
		counter.Stop();
	}
}
BENCHMARK(BM_FullFieldSparkFlood)->Unit(benchmark::kMillisecond);

void BM_FullFieldWallFlood(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	AllocationCounter counter(state);
	bool filled = false;
	for (auto _ : state)
	{
		counter.Start();
		// Fills the empty grid with WALL, then erases it again.
		benchmark::DoNotOptimize(sim.FloodFillWalls(XRES / 2, YRES / 2, filled ? WL_ERASE : WL_WALL, -1));
		counter.Stop();
		filled = !filled;
	}
}
BENCHMARK(BM_FullFieldWallFlood)->Unit(benchmark::kMicrosecond);

void BM_FullFieldWallBox(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		counter.Start();
		sim.FillWallBox(0, 0, XRES - 1, YRES - 1, WL_WALL);
		counter.Stop();
	}
}
BENCHMARK(BM_FullFieldWallBox)->Unit(benchmark::kMicrosecond);
}
