// The alarm for any change of results: a few standard scenes run for a few hundred
// frames from fixed generator states, and the whole state they end in is hashed and
// compared with the value committed below.
//
// A change that means to change results (a new element behaviour, a mended rule)
// updates the scene's value in the same commit and says why in its message; the
// failure prints the value to paste. A change that does not mean to must leave every
// value as it is.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include "simulation/FrameTestSupport.h"

namespace
{
// The committed values, one per scene.
constexpr std::uint64_t GOLDEN_SAND_AND_WATER_FIELD = 0xCD6606F3EB46FD38ull;
constexpr std::uint64_t GOLDEN_EVERY_ELEMENT = 0xABDBE6C455926DD5ull;
constexpr std::uint64_t GOLDEN_EVERY_WALL = 0xC71A404E9380AB0Dull;
constexpr std::uint64_t GOLDEN_LOOP_EDGE = 0x9DCE327D5059125Eull;
constexpr std::uint64_t GOLDEN_HEAT_AIR_AND_GRAVITY = 0x8739DDDFA9A62617ull;
constexpr std::uint64_t GOLDEN_LEGACY_HEAT_WITHOUT_AIR = 0x6B42D2813632ED97ull;

// FNV-1a over the bytes of the state, in a fixed order.
class StateHash
{
public:
	void Add(const void *data, std::size_t size)
	{
		const auto *bytes = static_cast<const unsigned char *>(data);
		for (std::size_t k = 0; k < size; ++k)
			value = (value ^ bytes[k]) * 0x100000001B3ull;
	}
	template<class T>
	void AddValue(const T &v)
	{
		Add(&v, sizeof(v));
	}
	std::uint64_t value = 0xCBF29CE484222325ull;
};

// Everything a frame can change that a later frame or the player sees: the particles
// in use, both position maps, the walls and their charge, the air, the ambient heat,
// the Newtonian field, the counters and the generators.
std::uint64_t HashOf(const Simulation &sim)
{
	StateHash hash;
	hash.AddValue(sim.highestIndex);
	hash.AddValue(sim.liveCount);
	hash.AddValue(sim.frameCount);
	hash.Add(sim.parts, sizeof(ParticleRecord) * std::size_t(sim.highestIndex + 1));
	hash.Add(sim.pmap, sizeof(sim.pmap));
	hash.Add(sim.photons, sizeof(sim.photons));
	hash.Add(sim.walls, sizeof(sim.walls));
	hash.Add(sim.electricWalls, sizeof(sim.electricWalls));
	hash.Add(sim.airGrid->pressure, sizeof(sim.airGrid->pressure));
	hash.Add(sim.airGrid->velocityX, sizeof(sim.airGrid->velocityX));
	hash.Add(sim.airGrid->velocityY, sizeof(sim.airGrid->velocityY));
	hash.Add(sim.airGrid->ambientHeatMap, sizeof(sim.airGrid->ambientHeatMap));
	hash.Add(sim.forceX, sizeof(float) * XCELLS * YCELLS);
	hash.Add(sim.forceY, sizeof(float) * XCELLS * YCELLS);
	hash.Add(sim.pendingPressure, sizeof(sim.pendingPressure));
	hash.AddValue(SharedRandom().s0);
	hash.AddValue(SharedRandom().s1);
	hash.AddValue(GlobalRandom().s0);
	hash.AddValue(GlobalRandom().s1);
	return hash.value;
}

void ExpectGolden(const Simulation &sim, std::uint64_t golden, const char *name)
{
	const std::uint64_t now = HashOf(sim);
	char message[256];
	std::snprintf(message, sizeof(message),
		"the frames of this scene changed: if that is meant, set %s = 0x%016" PRIX64 "ull and say why in the commit",
		name, now);
	EXPECT_EQ(now, golden) << message;
}

// A generator of its own for laying out a scene, apart from those the frames draw from.
RandomGenerator LayoutRandom()
{
	RandomGenerator layout;
	layout.s0 = 0x9E3779B97F4A7C15ull;
	layout.s1 = 0xBF58476D1CE4E5B9ull;
	return layout;
}

class Golden : public ::testing::Test
{
protected:
	void SetUp() override
	{
		sim = MakeSimulation();
		SeedGenerators();
	}
	void TearDown() override
	{
		sim->gravityGrid->StopWorker();
	}
	std::unique_ptr<Simulation> sim;
};

TEST_F(Golden, FullFieldOfSandAndWater)
{
	RandomGenerator layout = LayoutRandom();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim->CreateParticle(-3, x, y, layout.Trial(1, 2) ? PT_SAND : PT_WATR, -1);
	StepFrames(*sim, 100);
	ExpectGolden(*sim, GOLDEN_SAND_AND_WATER_FIELD, "GOLDEN_SAND_AND_WATER_FIELD");
}

// Every element of the registry, each in a small block at a temperature of its own
// choosing around its default, with powders, liquids and gases above and between the
// blocks to meet them.
TEST_F(Golden, EveryElementTogether)
{
	const std::vector<int> types = EnabledElements(*sim);
	RandomGenerator layout = LayoutRandom();
	constexpr int BLOCK = 6;
	constexpr int PITCH = 10;
	int x = 12;
	int y = 40;
	for (int t : types)
	{
		for (int dy = 0; dy < BLOCK; ++dy)
		{
			for (int dx = 0; dx < BLOCK; ++dx)
			{
				const int i = sim->CreateParticle(-3, x + dx, y + dy, t, -1);
				if (i >= 0)
					sim->parts[i].temp += float(layout.InRange(-200, 600));
			}
		}
		x += PITCH;
		if (x + BLOCK >= XRES - 12)
		{
			x = 12;
			y += PITCH + 6;
		}
	}
	// A rain of the common materials over the blocks.
	for (int k = 0; k < 3000; ++k)
	{
		const int kinds[] = { PT_SAND, PT_WATR, PT_OIL, PT_GAS, PT_FIRE, PT_DUST };
		const int t = kinds[layout.InRange(0, 5)];
		const int px = layout.InRange(8, XRES - 9);
		const int py = layout.InRange(8, 36);
		sim->CreateParticle(-1, px, py, t, -1);
	}
	StepFrames(*sim, 300);
	ExpectGolden(*sim, GOLDEN_EVERY_ELEMENT, "GOLDEN_EVERY_ELEMENT");
}

// A band of each wall kind across the field, some powered, under a rain of powders,
// liquids, gases and energy particles, with the solid edge mode.
TEST_F(Golden, EveryWallKind)
{
	sim->ApplyEdgeMode(1);
	const int bandWidth = (XRES - 16) / WL_COUNT;
	for (int wall = 0; wall < WL_COUNT; ++wall)
	{
		const int left = 8 + wall * bandWidth;
		WallBox(*sim, left, 200, left + bandWidth - 5, 211, wall);
		// Every other band powered at the start.
		if (wall & 1)
			for (int cy = 200 / CELL; cy <= 211 / CELL; ++cy)
				for (int cx = left / CELL; cx <= (left + bandWidth - 5) / CELL; ++cx)
					sim->electricWalls[cy][cx] = 30;
		if (wall == WL_FAN)
			for (int cy = 200 / CELL; cy <= 211 / CELL; ++cy)
				for (int cx = left / CELL; cx <= (left + bandWidth - 5) / CELL; ++cx)
					sim->fanVx[cy][cx] = 0.5f;
	}
	// A floor to pile on, and conductors beside the bands to carry sparks.
	WallBox(*sim, 8, 340, XRES - 9, 343, WL_WALL);
	for (int x = 8; x < XRES - 8; ++x)
	{
		sim->CreateParticle(-1, x, 214, PT_METL, -1);
	}
	sim->CreateParticle(-1, 20, 214, PT_SPRK, -1);
	RandomGenerator layout = LayoutRandom();
	const int kinds[] = { PT_SAND, PT_WATR, PT_GAS, PT_PHOT, PT_NEUT, PT_STNE, PT_OIL, PT_ELEC };
	for (int k = 0; k < 12000; ++k)
		sim->CreateParticle(-1, layout.InRange(8, XRES - 9), layout.InRange(20, 190), kinds[layout.InRange(0, 7)], -1);
	StepFrames(*sim, 250);
	ExpectGolden(*sim, GOLDEN_EVERY_WALL, "GOLDEN_EVERY_WALL");
}

// The loop edge mode: powders, liquids, gases and energy leave by one edge and come
// back by the other.
TEST_F(Golden, LoopEdge)
{
	sim->ApplyEdgeMode(2);
	RandomGenerator layout = LayoutRandom();
	const int kinds[] = { PT_SAND, PT_WATR, PT_GAS, PT_PHOT, PT_NEUT, PT_DUST, PT_OIL };
	for (int k = 0; k < 20000; ++k)
	{
		const int i =
			sim->CreateParticle(-1, layout.InRange(4, XRES - 5), layout.InRange(4, YRES - 5), kinds[layout.InRange(0, 6)], -1);
		if (i >= 0)
		{
			sim->parts[i].vx += float(layout.InRange(-6, 6));
			sim->parts[i].vy += float(layout.InRange(-6, 6));
		}
	}
	StepFrames(*sim, 250);
	ExpectGolden(*sim, GOLDEN_LOOP_EDGE, "GOLDEN_LOOP_EDGE");
}

// A hot and a cold body in water and sand, with ambient heat, the air (pressure from
// a burst and a fan) and Newtonian gravity from two masses held in place.
void LayHeatScene(Simulation &sim)
{
	RandomGenerator layout = LayoutRandom();
	for (int y = 150; y < 330; ++y)
		for (int x = 100; x < 500; ++x)
			if (layout.Trial(2, 3))
				sim.CreateParticle(-1, x, y, y < 240 ? PT_WATR : PT_SAND, -1);
	for (int y = 100; y < 140; ++y)
		for (int x = 120; x < 180; ++x)
			sim.CreateParticle(-1, x, y, PT_LAVA, -1);
	for (int y = 100; y < 140; ++y)
		for (int x = 400; x < 460; ++x)
			sim.CreateParticle(-1, x, y, PT_ICEI, -1);
	for (int y = 60; y < 90; ++y)
		for (int x = 250; x < 350; ++x)
			sim.CreateParticle(-1, x, y, layout.Trial(1, 2) ? PT_GAS : PT_OIL, -1);
	for (int cy = 30; cy < 40; ++cy)
		for (int cx = 60; cx < 70; ++cx)
			sim.airGrid->pressure[cy][cx] = 40.0f;
	WallBox(sim, 40, 200, 60, 240, WL_FAN);
	for (int cy = 200 / CELL; cy <= 240 / CELL; ++cy)
		for (int cx = 40 / CELL; cx <= 60 / CELL; ++cx)
			sim.fanVx[cy][cx] = 1.5f;
}

TEST_F(Golden, AmbientHeatAirAndNewtonianGravity)
{
	LayHeatScene(*sim);
	sim->ambientHeat = 1;
	sim->gravityGrid->StartWorker();
	for (int frame = 0; frame < 200; ++frame)
	{
		WaitForWorker(*sim->gravityGrid);
		sim->BeforeFrame();
		// Two masses, as the gravity tool holds them, gathered in this frame.
		sim->mass[50][100] = 4.0f;
		sim->mass[30][40] = -2.0f;
		sim->UpdateParticleRange(0, NUM_PARTS);
		sim->AfterFrame();
	}
	ExpectGolden(*sim, GOLDEN_HEAT_AIR_AND_GRAVITY, "GOLDEN_HEAT_AIR_AND_GRAVITY");
}

// The same scene with legacy heat and the air switched off.
TEST_F(Golden, LegacyHeatWithoutAir)
{
	LayHeatScene(*sim);
	sim->legacyMode = 1;
	sim->airGrid->airMode = 3;
	StepFrames(*sim, 200);
	ExpectGolden(*sim, GOLDEN_LEGACY_HEAT_WITHOUT_AIR, "GOLDEN_LEGACY_HEAT_WITHOUT_AIR");
}
}
