// The air and gravity grids: one air step, one ambient-heat step, one gravity
// computation (on the calling thread and as a round trip through the worker), the
// main thread's share of the hand-over, and a whole frame of a field filled with SAND
// and WATR with air and Newtonian gravity on against the same with both off.
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <xmmintrin.h>
#include <pmmintrin.h>
#include <benchmark/benchmark.h>
#include "simulation/Simulation.h"

namespace
{
// As the program does at start-up: denormals flushed to zero, so that decaying air does
// not slow the steps down.
void FlushDenormals()
{
	_MM_SET_FLUSH_ZERO_MODE(_MM_FLUSH_ZERO_ON);
	_MM_SET_DENORMALS_ZERO_MODE(_MM_DENORMALS_ZERO_ON);
}

void StirAir(AirGrid &air)
{
	FlushDenormals();
	std::mt19937 generator(5);
	std::uniform_real_distribution<float> value(-3.0f, 3.0f);
	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			air.velocityX[y][x] = value(generator);
			air.velocityY[y][x] = value(generator);
			air.pressure[y][x] = 10.0f * value(generator);
			air.ambientHeatMap[y][x] = 295.15f + 20.0f * value(generator);
			air.airBlockMap[y][x] = generator() % 16 == 0;
			air.heatBlockMap[y][x] = generator() % 16 == 0 ? 8 : 0;
		}
	}
}

void BM_AirFlowStep(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	StirAir(*sim->airGrid);
	for (auto _ : state)
	{
		sim->airGrid->UpdateFlow();
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_AirFlowStep)->Unit(benchmark::kMicrosecond);

void BM_AmbientHeatStep(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	StirAir(*sim->airGrid);
	for (auto _ : state)
	{
		sim->airGrid->UpdateAmbientHeat();
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_AmbientHeatStep)->Unit(benchmark::kMicrosecond);

// The worker's cycle run on this thread; the mass changes every time so that the
// transforms always run.
void BM_GravityCompute(benchmark::State &state)
{
	unsigned char walls[YCELLS][XCELLS] = {};
	GravityGrid grid;
	grid.walls = walls;
	grid.Clear();
	grid.Compute();
	float amount = 1.0f;
	for (auto _ : state)
	{
		grid.workerMass[48][76] = amount;
		amount = amount == 1.0f ? 2.0f : 1.0f;
		grid.Compute();
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_GravityCompute)->Unit(benchmark::kMicrosecond);

void WaitForWorker(GravityGrid &grid)
{
	for (;;)
	{
		{
			std::lock_guard<std::mutex> lock(grid.mutex);
			if (grid.workerDone)
				return;
		}
		std::this_thread::yield();
	}
}

// From the hand-over of new mass until the worker reports the finished field.
void BM_GravityWorkerRoundTrip(benchmark::State &state)
{
	unsigned char walls[YCELLS][XCELLS] = {};
	GravityGrid grid;
	grid.walls = walls;
	grid.Clear();
	grid.StartWorker();
	WaitForWorker(grid);
	float amount = 1.0f;
	for (auto _ : state)
	{
		grid.mass[48][76] = amount;
		amount = amount == 1.0f ? 2.0f : 1.0f;
		grid.ExchangeWithWorker();
		WaitForWorker(grid);
	}
	grid.StopWorker();
}
BENCHMARK(BM_GravityWorkerRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the frame pays for the hand-over: the swap, the masking and the fresh mass map.
void BM_GravityHandOver(benchmark::State &state)
{
	unsigned char walls[YCELLS][XCELLS] = {};
	GravityGrid grid;
	grid.walls = walls;
	grid.Clear();
	grid.StartWorker();
	for (auto _ : state)
	{
		grid.ExchangeWithWorker();
		benchmark::ClobberMemory();
	}
	grid.StopWorker();
}
BENCHMARK(BM_GravityHandOver)->Unit(benchmark::kMicrosecond);

// Every pixel SAND or WATR. Argument 1: air on (mode 0) with ambient heat, and
// Newtonian gravity on with one cell of mass that changes every frame so that the
// worker computes every cycle; 0: air mode 4 (no update) and gravity off.
void BM_FrameSandWater(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	std::mt19937 generator(3);
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim->CreateParticle(-3, x, y, generator() % 2 ? PT_SAND : PT_WATR, -1);
	const bool on = state.range(0);
	sim->airGrid->airMode = on ? 0 : 4;
	sim->ambientHeat = on;
	if (on)
		sim->gravityGrid->StartWorker();
	int frame = 0;
	for (auto _ : state)
	{
		sim->BeforeFrame();
		if (on)
			sim->mass[48][76] += (frame++ % 2) ? 1.0f : 2.0f;
		sim->UpdateParticleRange(0, NUM_PARTS);
		sim->AfterFrame();
		benchmark::ClobberMemory();
	}
	sim->gravityGrid->StopWorker();
	state.SetItemsProcessed(state.iterations() * NUM_PARTS);
}
BENCHMARK(BM_FrameSandWater)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}
