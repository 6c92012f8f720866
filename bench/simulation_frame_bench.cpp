// One whole frame (BeforeFrame, UpdateParticleRange over every slot, AfterFrame) over an
// empty field, over 100,000 falling SAND grains, over a field filled to the last pixel
// with SAND and WATR, over a field-wide METL grid carrying sparks, over blocks of TNT
// arming themselves, over a field-wide cloud of oxygen, over detectors at their longest
// range, over a pool of exotic matter, over light cycles, a field of HEAC and temperature
// sensors; and, as the floor no frame can beat, one plain copy of the particle array and
// the position maps. Each run starts from the same scene, restored outside the timing,
// and reports the heap allocations the frame made.
#include <cstring>
#include <memory>
#include <vector>
#include <benchmark/benchmark.h>
#include "CountingNew.h"
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

namespace
{
// What a frame changes, kept so that every run starts from the same scene.
struct Scene
{
	std::vector<ParticleRecord> parts = std::vector<ParticleRecord>(NUM_PARTS);
	std::vector<float> pendingPressure = std::vector<float>(NUM_PARTS);
	// The air with its work buffers, which the next step reads.
	std::unique_ptr<AirGrid> air;
	std::vector<int> typeCounts = std::vector<int>(PT_NUM);
	RandomGenerator random;
	int highestIndex = 0;
	int frameCount = 0;

	void Keep(const Simulation &sim)
	{
		std::memcpy(parts.data(), sim.parts, sizeof(sim.parts));
		std::memcpy(pendingPressure.data(), sim.pendingPressure, sizeof(sim.pendingPressure));
		air = std::make_unique<AirGrid>(*sim.airGrid);
		std::memcpy(typeCounts.data(), sim.typeCounts, sizeof(sim.typeCounts));
		random = SharedRandom();
		highestIndex = sim.highestIndex;
		frameCount = sim.frameCount;
	}

	void Restore(Simulation &sim) const
	{
		std::memcpy(sim.parts, parts.data(), sizeof(sim.parts));
		std::memcpy(sim.pendingPressure, pendingPressure.data(), sizeof(sim.pendingPressure));
		*sim.airGrid = *air;
		std::memcpy(sim.typeCounts, typeCounts.data(), sizeof(sim.typeCounts));
		SharedRandom() = random;
		// The before-frame rebuild makes the maps and the free list from the particles.
		sim.highestIndex = highestIndex;
		sim.frameCount = frameCount;
	}
};

Simulation &Shared()
{
	static std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	return *sim;
}

void Frame(Simulation &sim)
{
	sim.BeforeFrame();
	sim.UpdateParticleRange(0, NUM_PARTS);
	sim.AfterFrame();
}

// An empty field, and the shared generator that the frames draw from started alike
// every time.
void ClearWithFixedGenerator(Simulation &sim)
{
	sim.Clear();
	SharedRandom().s0 = 0x243F6A8885A308D3ull;
	SharedRandom().s1 = 0x13198A2E03707344ull;
}

// pulses: the EMP triggers each frame ends with, as sparks on EMP would leave them.
void RunFrames(benchmark::State &state, Simulation &sim, int pulses = 0)
{
	Scene scene;
	scene.Keep(sim);
	AllocationCounter counter(state);
	for (auto _ : state)
	{
		state.PauseTiming();
		scene.Restore(sim);
		sim.empTrigger = pulses;
		state.ResumeTiming();
		counter.Start();
		Frame(sim);
		counter.Stop();
		benchmark::ClobberMemory();
	}
	state.counters["particles"] = double(sim.liveCount);
}

void BM_FrameEmptyField(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameEmptyField)->Unit(benchmark::kMillisecond);

// Every other pixel of the upper rows, so each grain has room to fall.
void BM_FrameFallingSand(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	int grains = 0;
	for (int y = 4; y < YRES - 4 && grains < 100000; ++y)
		for (int x = 4 + (y & 1); x < XRES - 4 && grains < 100000; x += 2)
			grains += sim.CreateParticle(-1, x, y, PT_SAND, -1) >= 0;
	// Let them get going first.
	for (int k = 0; k < 5; ++k)
		Frame(sim);
	RunFrames(state, sim);
	state.counters["grains"] = grains;
}
BENCHMARK(BM_FrameFallingSand)->Unit(benchmark::kMillisecond);

// Every pixel holds a particle, SAND or WATR at random.
void FillWithSandAndWater(Simulation &sim)
{
	ClearWithFixedGenerator(sim);
	RandomGenerator mix;
	mix.s0 = 0x9E3779B97F4A7C15ull;
	mix.s1 = 0xBF58476D1CE4E5B9ull;
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim.CreateParticle(-3, x, y, mix.Trial(1, 2) ? PT_SAND : PT_WATR, -1);
}

// The first frame of the full field: all 235,008 slots in use.
void BM_FrameFullFieldSandAndWater(benchmark::State &state)
{
	Simulation &sim = Shared();
	FillWithSandAndWater(sim);
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameFullFieldSandAndWater)->Unit(benchmark::kMillisecond);

// The same field after 30 frames, with sand sinking, water flowing and the lowest rows
// gone through the open bottom edge.
void BM_FrameFullFieldSandAndWaterInMotion(benchmark::State &state)
{
	Simulation &sim = Shared();
	FillWithSandAndWater(sim);
	for (int k = 0; k < 30; ++k)
		Frame(sim);
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameFullFieldSandAndWaterInMotion)->Unit(benchmark::kMillisecond);

// A field of water crossed by 20,000 neutrons, which slow in it, distil it and stack up
// on shared pixels.
void BM_FrameNeutronsThroughWater(benchmark::State &state)
{
	Simulation &sim = Shared();
	ClearWithFixedGenerator(sim);
	RandomGenerator place;
	place.s0 = 0x9E3779B97F4A7C15ull;
	place.s1 = 0xBF58476D1CE4E5B9ull;
	// Room above the water and in the particle array for the neutrons.
	for (int y = 40; y < YRES - 4; ++y)
		for (int x = 4; x < XRES - 4; ++x)
			sim.CreateParticle(-3, x, y, PT_WATR, -1);
	for (int k = 0; k < 20000; ++k)
		sim.CreateParticle(-3, place.InRange(8, XRES - 9), place.InRange(8, YRES - 9), PT_NEUT, -1);
	for (int k = 0; k < 5; ++k)
		Frame(sim);
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameNeutronsThroughWater)->Unit(benchmark::kMillisecond);

// Rows of the light and electronics elements, fired and powered every frame, over a bed
// of sand and water, and a discharge of five EMP pulses at the end of each frame.
void BM_FrameElectronicsAndPulses(benchmark::State &state)
{
	Simulation &sim = Shared();
	FillWithSandAndWater(sim);
	for (int y = 20; y < 200; y += 6)
	{
		for (int x = 20; x < XRES - 20; x += 12)
		{
			const int kinds[] = { PT_ARAY, PT_CRAY, PT_DRAY, PT_BTRY, PT_ACEL, PT_DCEL, PT_DLAY, PT_FILT, PT_COAL,
				PT_CLST, PT_CRMC, PT_ASPR };
			const int t = kinds[(x / 12 + y / 6) % 12];
			sim.ClearRect(x - 1, y - 1, 4, 2);
			sim.CreateParticle(-3, x, y, t, -1);
			sim.CreateParticle(-3, x - 1, y, PT_METL, -1);
			sim.CreateParticle(-3, x + 1, y, PT_METL, -1);
			if (t == PT_CRAY)
				sim.parts[ID(sim.pmap[y][x])].ctype = PT_DUST;
		}
	}
	for (int k = 0; k < 3; ++k)
		Frame(sim);
	RunFrames(state, sim, 5);
}
BENCHMARK(BM_FrameElectronicsAndPulses)->Unit(benchmark::kMillisecond);

// A field-wide cloud of O2, every pixel of the area that is updated, with a row of fire
// across its middle: each oxygen particle scans the 5 x 5 block around it, and those
// beside the fire catch.
void BM_FrameOxygenCloud(benchmark::State &state)
{
	Simulation &sim = Shared();
	ClearWithFixedGenerator(sim);
	for (int y = 4; y < YRES - 4; ++y)
		for (int x = 4; x < XRES - 4; ++x)
			sim.CreateParticle(-3, x, y, y == YRES / 2 && x % 8 == 0 ? PT_FIRE : PT_O2, -1);
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameOxygenCloud)->Unit(benchmark::kMillisecond);

// A field-wide grid of METL wires, every fourth row and column, with sparks running
// through it from a row of starting points.
void BM_FrameMetalGridCarryingSparks(benchmark::State &state)
{
	Simulation &sim = Shared();
	ClearWithFixedGenerator(sim);
	for (int y = 4; y < YRES - 4; ++y)
		for (int x = 4; x < XRES - 4; ++x)
			if (x % 4 == 0 || y % 4 == 0)
				sim.CreateParticle(-3, x, y, PT_METL, -1);
	for (int x = 8; x < XRES - 8; x += 32)
		sim.CreateParticle(-1, x, 8, PT_SPRK, -1);
	// Let the sparks spread over the field first.
	for (int k = 0; k < 40; ++k)
		Frame(sim);
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameMetalGridCarryingSparks)->Unit(benchmark::kMillisecond);

// Blocks of TNT, each lit at one corner: every frame arms each whole block at once
// through the property flood, over the engine's kept scratch.
void BM_FrameTntBlocksArming(benchmark::State &state)
{
	Simulation &sim = Shared();
	auto lay = [&sim] {
		sim.Clear();
		for (int y = 20; y < YRES - 20; y += 40)
			for (int x = 20; x < XRES - 20; x += 40)
			{
				for (int dy = 0; dy < 30; ++dy)
					for (int dx = 0; dx < 30; ++dx)
						sim.CreateParticle(-3, x + dx, y + dy, PT_BANG, -1);
				sim.parts[ID(sim.pmap[y][x])].tmp = 1;
			}
	};
	// The flood's scratch is made on its first use and kept: make it outside the timing.
	lay();
	Frame(sim);
	lay();
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameTntBlocksArming)->Unit(benchmark::kMillisecond);

// 400 detectors at the longest range, 25, in a lattice over a bed of metal, each
// watching for metal and lit by photons, so that every frame each scans its 51 x 51
// square, sparks the metal around it and colours the filter beside it.
void BM_FrameDetectorsAtRange25(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	SharedRandom().s0 = 0x243F6A8885A308D3ull;
	SharedRandom().s1 = 0x13198A2E03707344ull;
	int detectors = 0;
	for (int y = 30; y < YRES - 30 && detectors < 400; y += 16)
	{
		for (int x = 30; x < XRES - 30 && detectors < 400; x += 28)
		{
			const int d = sim.CreateParticle(-3, x, y, PT_DTEC, -1);
			sim.parts[d].ctype = PT_METL;
			sim.parts[d].tmp2 = 25;
			sim.CreateParticle(-3, x + 1, y, PT_FILT, -1);
			sim.CreateParticle(-3, x - 2, y + 1, PT_METL, -1);
			sim.CreateParticle(-3, x + 6, y + 6, PT_PHOT, -1);
			++detectors;
		}
	}
	for (int k = 0; k < 3; ++k)
		Frame(sim);
	RunFrames(state, sim);
	state.counters["detectors"] = detectors;
}
BENCHMARK(BM_FrameDetectorsAtRange25)->Unit(benchmark::kMillisecond);

// The field filled with exotic matter, charged in bands, so that every particle scans its
// 5 x 5 block, raises the pressure and shares its charge every frame.
void BM_FrameExoticMatterPool(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	SharedRandom().s0 = 0x243F6A8885A308D3ull;
	SharedRandom().s1 = 0x13198A2E03707344ull;
	for (int y = 8; y < YRES - 8; ++y)
	{
		for (int x = 8; x < XRES - 8; ++x)
		{
			const int e = sim.CreateParticle(-3, x, y, PT_EXOT, -1);
			sim.parts[e].tmp2 = 150 + (x / 16) * 40;
		}
	}
	for (int k = 0; k < 3; ++k)
		Frame(sim);
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameExoticMatterPool)->Unit(benchmark::kMillisecond);

// Light cycles with long trails: 60 heads looking 120 pixels ahead, after 200 frames of
// weaving among each other's trails.
void BM_FrameLightCyclesLongTrails(benchmark::State &state)
{
	Simulation &sim = Shared();
	ClearWithFixedGenerator(sim);
	for (int k = 0; k < 60; ++k)
	{
		const int head = sim.CreateParticle(-1, 30 + (k % 10) * 55, 40 + (k / 10) * 55, PT_TRON, -1);
		if (head >= 0)
			sim.parts[head].tmp2 = 120;
	}
	for (int k = 0; k < 200; ++k)
		Frame(sim);
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameLightCyclesLongTrails)->Unit(benchmark::kMillisecond);

// A field filled with HEAC in stripes of different temperatures, every conductor
// evening out its reach each frame.
void BM_FrameHeacField(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	for (int y = 4; y < YRES - 4; ++y)
		for (int x = 4; x < XRES - 4; ++x)
		{
			const int i = sim.CreateParticle(-3, x, y, PT_HEAC, -1);
			sim.parts[i].temp = float(273 + (x / 8 % 2) * 500);
		}
	RunFrames(state, sim);
}
BENCHMARK(BM_FrameHeacField)->Unit(benchmark::kMillisecond);

// A full field of stone at one temperature with a TSNS every 16 pixels at range 25: each
// sensor scans its whole square and finds nothing.
void BM_FrameTsnsRange25FullField(benchmark::State &state)
{
	Simulation &sim = Shared();
	sim.Clear();
	int sensors = 0;
	for (int y = 4; y < YRES - 4; ++y)
		for (int x = 4; x < XRES - 4; ++x)
		{
			const bool sensor = x % 16 == 8 && y % 16 == 8;
			const int i = sim.CreateParticle(-3, x, y, sensor ? PT_TSNS : PT_STNE, -1);
			sim.parts[i].temp = 295.15f;
			if (sensor)
			{
				sim.parts[i].tmp2 = 25;
				++sensors;
			}
		}
	RunFrames(state, sim);
	state.counters["sensors"] = sensors;
}
BENCHMARK(BM_FrameTsnsRange25FullField)->Unit(benchmark::kMillisecond);

// The floor: the particle array and both position maps copied once.
void BM_PlainCopyOfParticlesAndMaps(benchmark::State &state)
{
	Simulation &sim = Shared();
	auto target = std::make_unique<Simulation>();
	for (auto _ : state)
	{
		std::memcpy(target->parts, sim.parts, sizeof(sim.parts));
		std::memcpy(target->pmap, sim.pmap, sizeof(sim.pmap));
		std::memcpy(target->photons, sim.photons, sizeof(sim.photons));
		benchmark::ClobberMemory();
	}
	state.SetBytesProcessed(std::int64_t(state.iterations()) *
		std::int64_t(sizeof(sim.parts) + sizeof(sim.pmap) + sizeof(sim.photons)));
}
BENCHMARK(BM_PlainCopyOfParticlesAndMaps)->Unit(benchmark::kMillisecond);
}
