// The drawing layer over the whole field: a 100-pixel-radius brush stroke from edge to
// edge, a box over every pixel, and floods over a body that fills the field. Every
// benchmark reports how many heap allocations one run makes (the floods make their
// stack and visited map once per run; nothing allocates per pixel).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <benchmark/benchmark.h>
#include "game/Brush.h"
#include "simulation/Simulation.h"

namespace
{
std::atomic<long long> allocations{ 0 };
}

// The counting replacements stay out of line: inlined, the compiler would pair their
// malloc and free with the new and delete expressions and warn.

[[gnu::noinline]] void *operator new(std::size_t size)
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	if (void *block = std::malloc(size ? size : 1))
		return block;
	throw std::bad_alloc();
}

[[gnu::noinline]] void *operator new[](std::size_t size)
{
	return operator new(size);
}

[[gnu::noinline]] void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	return std::malloc(size ? size : 1);
}

[[gnu::noinline]] void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
	return operator new(size, tag);
}

[[gnu::noinline]] void operator delete(void *block) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete[](void *block) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete(void *block, std::size_t) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete[](void *block, std::size_t) noexcept
{
	std::free(block);
}

namespace
{
Simulation &Shared()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

// Counts the allocations of the timed part of each run.
class AllocationCounter
{
public:
	explicit AllocationCounter(benchmark::State &state) : state(state)
	{
	}

	void Start()
	{
		start = allocations.load();
	}

	void Stop()
	{
		total += allocations.load() - start;
	}

	~AllocationCounter()
	{
		state.counters["allocs/run"] = double(total) / double(state.iterations() ? state.iterations() : 1);
	}

private:
	benchmark::State &state;
	long long start = 0;
	long long total = 0;
};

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
	Brush brush(100, 100);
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
