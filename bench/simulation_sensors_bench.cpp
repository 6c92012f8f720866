// The long scans of the sensors: a linear detector whose eight lines all run to the
// field's edge, and a life sensor watching the widest square in a full field. Each
// reports the heap allocations of its timed part.
#include <memory>
#include <benchmark/benchmark.h>
#include "CountingNew.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

namespace
{
int UpdateOf(Simulation &sim, int i)
{
	const ParticleRecord &p = sim.parts[i];
	return sim.elements[p.type].Update(&sim, i, int(p.x + 0.5f), int(p.y + 0.5f), 0, 0, sim.parts, sim.pmap);
}

// Arg 0: an empty field; 1: every line full of particles the detector looks past.
void BM_LinearDetectorLinesToTheEdge(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	const int x = XRES / 2, y = YRES / 2;
	if (state.range(0))
		for (int py = 0; py < YRES; ++py)
			for (int px = 0; px < XRES; ++px)
				sim->CreateParticle(-3, px, py, PT_GLAS, -1);
	sim->RemoveParticleAt(x, y);
	const int detector = sim->CreateParticle(-3, x, y, PT_LDTC, -1);
	// Watching for an element that is nowhere, looking past everything else: each line is
	// walked to the edge and nothing is sparked.
	sim->parts[detector].ctype = PT_DMND;
	sim->parts[detector].tmp2 = 8;
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
			{
				sim->RemoveParticleAt(x + dx, y + dy);
				sim->CreateParticle(-3, x + dx, y + dy, PT_METL, -1);
			}
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		counter.Start();
		benchmark::DoNotOptimize(UpdateOf(*sim, detector));
		counter.Stop();
	}
}
BENCHMARK(BM_LinearDetectorLinesToTheEdge)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LifeSensorRadius25FullField(benchmark::State &state)
{
	auto sim = std::make_unique<Simulation>();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim->CreateParticle(-3, x, y, PT_DMND, -1);
	const int x = XRES / 2, y = YRES / 2;
	sim->RemoveParticleAt(x, y);
	const int sensor = sim->CreateParticle(-3, x, y, PT_LSNS, -1);
	sim->parts[sensor].tmp2 = 25;
	// Nothing there lives longer than its threshold: the whole square is read each time.
	sim->parts[sensor].temp = 9999.0f;
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		counter.Start();
		benchmark::DoNotOptimize(UpdateOf(*sim, sensor));
		counter.Stop();
	}
	state.counters["pixels"] = 51.0 * 51.0 - 1.0;
}
BENCHMARK(BM_LifeSensorRadius25FullField)->Unit(benchmark::kMicrosecond);
}
