/*
 * Checks the update that particles get in legacy mode, by placing a particle with chosen
 * neighbours or pressure, running Element::LegacyModeUpdate on it directly and reading its type.
 * Some rules depend on chance, so tests either repeat the update up to a bound or copy the shared
 * random generator and predict its draws.
 */
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"

namespace
{
class SimLegacy : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Create(int x, int y, int type)
	{
		const int i = sim->CreateParticle(-3, x, y, type, -1);
		EXPECT_GE(i, 0) << type;
		return i;
	}

	void Update(int i)
	{
		const ParticleRecord &part = sim->parts[i];
		// Adding 0.5 before truncating rounds to the nearest pixel, for positions that are not
		// negative.
		const int x = int(part.x + 0.5f);
		const int y = int(part.y + 0.5f);
		EXPECT_EQ(Element::LegacyModeUpdate(sim.get(), i, x, y, 0, 0, sim->parts, sim->pmap), 0);
	}

	void SetPressure(int x, int y, float value)
	{
		sim->pressure[y / CELL][x / CELL] = value;
	}
};

TEST_F(SimLegacy, PressureRulesTurnOilGasAndDiesel)
{
	struct Case
	{
		int type;
		float pressure;
		int expected;
	};
	// Rows with the same type bracket a pressure limit: oil at -6.0 stays oil and at -6.5 becomes
	// gas. SAND stands for types without a pressure rule.
	const Case cases[] = {
		{ PT_OIL, -6.0f, PT_OIL },
		{ PT_OIL, -6.5f, PT_GAS },
		{ PT_GAS, 6.0f, PT_GAS },
		{ PT_GAS, 6.5f, PT_OIL },
		{ PT_DESL, 12.0f, PT_DESL },
		{ PT_DESL, 13.0f, PT_FIRE },
		{ PT_WTRV, 4.0f, PT_WTRV },
		{ PT_WTRV, 5.0f, PT_DSTW },
		{ PT_SAND, 100.0f, PT_SAND },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int i = Create(100, 100, c.type);
		SetPressure(100, 100, c.pressure);
		Update(i);
		EXPECT_EQ(sim->parts[i].type, c.expected) << c.type << " at " << c.pressure;
		if (c.expected == PT_FIRE)
		{
			EXPECT_GE(sim->parts[i].life, 120);
			EXPECT_LE(sim->parts[i].life, 169);
		}
	}
}

TEST_F(SimLegacy, WaterNextToFireBoils)
{
	const int water = Create(100, 100, PT_WATR);
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
				Create(100 + dx, 100 + dy, PT_FIRE);
	int frames = 0;
	while (sim->parts[water].type == PT_WATR && frames < 20)
	{
		Update(water);
		frames++;
	}
	EXPECT_EQ(sim->parts[water].type, PT_WTRV);
	// Outlasting three frames has a chance of 0.9 to the 24th, about 8 percent, so the bound rests
	// on the generator's state.
	EXPECT_LE(frames, 3) << "eight fire neighbours give eight 1 in 10 chances a frame";
}

TEST_F(SimLegacy, EachMatchingNeighbourDrawsOnce)
{
	// Two LAVA and three SAND neighbours: two draws, whatever the outcome.
	const int water = Create(100, 100, PT_DSTW);
	Create(98, 98, PT_LAVA);
	Create(102, 102, PT_LAVA);
	Create(99, 100, PT_SAND);
	Create(101, 100, PT_SAND);
	Create(100, 102, PT_SAND);
	// Copied after the particles are created, so any draws made there are already in the state;
	// equal state words afterwards mean that just the two predicted draws were made.
	RandomGenerator expected = SharedRandom();
	const bool first = expected.Trial(1, 10);
	const bool second = expected.Trial(1, 10);
	Update(water);
	EXPECT_EQ(SharedRandom().s0, expected.s0);
	EXPECT_EQ(SharedRandom().s1, expected.s1);
	EXPECT_EQ(sim->parts[water].type, first || second ? PT_WTRV : PT_DSTW);

	// With nothing around, the water rule draws nothing.
	const int alone = Create(300, 300, PT_WATR);
	const RandomGenerator before = SharedRandom();
	Update(alone);
	EXPECT_EQ(SharedRandom().s0, before.s0);
}

TEST_F(SimLegacy, SteamCondensesOntoIceAndIceFreezesWater)
{
	// Enough tries for the 1 in 1000 chances: the steam turns to water, and ice next to
	// water eventually freezes it.
	const int steam = Create(100, 100, PT_WTRV);
	Create(101, 100, PT_ICEI);
	// At 1 in 1000 a try, 20000 tries all fail with a chance of about 2 in a billion.
	for (int k = 0; k < 20000 && sim->parts[steam].type == PT_WTRV; ++k)
		Update(steam);
	EXPECT_EQ(sim->parts[steam].type, PT_WATR);

	const int ice = Create(200, 100, PT_ICEI);
	const int water = Create(201, 101, PT_WATR);
	// It is the ice that is updated here, and its rule changes the water diagonally next to it.
	for (int k = 0; k < 20000 && sim->parts[water].type == PT_WATR; ++k)
		Update(ice);
	EXPECT_EQ(sim->parts[water].type, PT_ICEI);
	EXPECT_EQ(sim->parts[ice].type, PT_ICEI);
}
}
