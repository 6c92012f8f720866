// The carbon-dioxide cycle and the special waters: CO2, carbonated water, distilled water
// and deuterium.
#include <limits>
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationTestSupport.h"

namespace
{
constexpr int X = 100;
constexpr int Y = 100;
constexpr int CARRIES_WATER = 5;

class CarbonatedWater : public ElementScene
{
protected:
	float &PressureAt(int x, int y)
	{
		return sim->pressure[y / CELL][x / CELL];
	}
};

TEST_F(CarbonatedWater, CarbonDioxideCarbonatesWaterAndGivesBackTheWaterItCarries)
{
	for (int water : { PT_WATR, PT_DSTW })
	{
		for (int ctype : { CARRIES_WATER, 0 })
		{
			sim->Clear();
			const int gas = Put(PT_CO2, X, Y);
			sim->parts[gas].ctype = ctype;
			const int w = Put(water, X + 1, Y);
			// Full around otherwise, so a carried drop has nowhere to fall out.
			for (int dy : { -1, 1 })
				for (int dx = -1; dx <= 1; ++dx)
					Put(PT_DMND, X + dx, Y + dy);
			Put(PT_DMND, X - 1, Y);
			ASSERT_LE(UpdatesUntilNot(gas, PT_CO2, 5000), 5000);
			EXPECT_EQ(sim->parts[w].type, PT_CBNW);
			EXPECT_EQ(sim->parts[gas].type, ctype == CARRIES_WATER ? PT_WATR : 0) << water << "/" << ctype;
		}
	}
}

TEST_F(CarbonatedWater, CarriedWaterCondensesIntoAFreePixel)
{
	const int gas = Put(PT_CO2, X, Y);
	sim->parts[gas].ctype = CARRIES_WATER;
	int k = 0;
	while (sim->parts[gas].ctype == CARRIES_WATER && k < 100000)
	{
		Update(gas);
		++k;
	}
	EXPECT_EQ(CountLive(*sim, PT_WATR), 1);
	EXPECT_EQ(sim->parts[gas].type, PT_CO2);
	EXPECT_GT(k, 50) << "about one in 2000 per free pixel";
}

TEST_F(CarbonatedWater, CarbonDioxideAndDistilledWaterPutOutFire)
{
	for (int type : { PT_CO2, PT_DSTW })
	{
		sim->Clear();
		const int quencher = Put(type, X, Y);
		int firesOut = 0;
		while (sim->parts[quencher].type == type && firesOut < 1000)
		{
			Put(PT_FIRE, X, Y + 1);
			Update(quencher);
			EXPECT_EQ(sim->pmap[Y + 1][X], 0u);
			++firesOut;
		}
		EXPECT_EQ(sim->parts[quencher].type, 0) << type << " is used up in the end";
	}
}

TEST_F(CarbonatedWater, CarbonDioxideFreezesIntoDryIceAndWarmsBack)
{
	// Changes of state wait for a turn of heat exchange, which dry ice has rarely.
	const int gas = Put(PT_CO2, X, Y);
	sim->parts[gas].temp = 194.0f;
	for (int k = 0; k < 5000 && sim->parts[gas].type == PT_CO2; ++k)
		StepFrame(*sim);
	EXPECT_EQ(sim->parts[gas].type, PT_DRIC);
	sim->parts[gas].temp = 196.0f;
	for (int k = 0; k < 5000 && sim->parts[gas].type == PT_DRIC; ++k)
		StepFrame(*sim);
	EXPECT_EQ(sim->parts[gas].type, PT_CO2);
}

TEST_F(CarbonatedWater, LowPressureReleasesTheGas)
{
	const int w = Put(PT_CBNW, X, Y);
	PressureAt(X, Y) = 4.0f;
	EXPECT_EQ(UpdatesUntilNot(w, PT_CBNW, 20000), 20001);

	PressureAt(X, Y) = -0.5f;
	Update(w);
	EXPECT_EQ(sim->parts[w].type, PT_CO2);
	EXPECT_EQ(sim->parts[w].ctype, CARRIES_WATER);
	EXPECT_FLOAT_EQ(PressureAt(X, Y), 0.0f);
}

TEST_F(CarbonatedWater, PowderStartsAFizzThatSpreadsThroughTouchingWater)
{
	// A row of carbonated water with sand on its first drop.
	int row[4];
	for (int k = 0; k < 4; ++k)
		row[k] = Put(PT_CBNW, X + k, Y);
	Put(PT_SAND, X - 1, Y);
	PressureAt(X, Y) = 4.0f; // no release by pressure
	for (int k = 0; k < 2000 && !sim->parts[row[0]].tmp; ++k)
		Update(row[0]);
	const int started = sim->parts[row[0]].tmp;
	ASSERT_GT(started, 0);
	ASSERT_LE(started, 24);
	// A drop the pass reaches later takes the countdown one higher, as it counts down
	// once more in this frame.
	EXPECT_EQ(sim->parts[row[1]].tmp, started + 1);
	Update(row[1]);
	Update(row[2]);
	EXPECT_EQ(sim->parts[row[1]].tmp, started);
	EXPECT_EQ(sim->parts[row[2]].tmp, started);
	EXPECT_EQ(sim->parts[row[3]].tmp, started + 1);

	// At 1 the fizz lets the gas out three times in four.
	sim->Clear();
	const int w = Put(PT_CBNW, X, Y);
	int released = 0;
	for (int k = 0; k < 400; ++k)
	{
		PressureAt(X, Y) = 4.0f;
		sim->parts[w].tmp = 1;
		Update(w);
		EXPECT_EQ(sim->parts[w].tmp, 0);
		if (sim->parts[w].type == PT_CO2)
		{
			++released;
			sim->ChangeType(w, X, Y, PT_CBNW);
		}
	}
	EXPECT_GT(released, 260);
	EXPECT_LT(released, 340);
}

TEST_F(CarbonatedWater, RoughSolidsReleaseGasOnlyAtLowPressure)
{
	struct Case
	{
		int solid;
		float pressure;
		bool releases;
	};
	const Case cases[] = {
		{ PT_METL, 0.0f, true }, { PT_METL, 1.5f, false }, { PT_DMND, 0.0f, false }, { PT_GLAS, 0.0f, false },
	};
	// Eight solids around: 16 in 6667 a turn where the solids count, besides the pressure
	// rule's 1 in 4000 below pressure 3.
	for (const Case &c : cases)
	{
		sim->Clear();
		const int w = Put(PT_CBNW, X, Y);
		for (int rx = -1; rx <= 1; ++rx)
			for (int ry = -1; ry <= 1; ++ry)
				if (rx || ry)
					Put(c.solid, X + rx, Y + ry);
		int released = 0;
		for (int k = 0; k < 40000; ++k)
		{
			PressureAt(X, Y) = c.pressure;
			Update(w);
			if (sim->parts[w].type != PT_CBNW)
			{
				++released;
				sim->ChangeType(w, X, Y, PT_CBNW);
				sim->parts[w].ctype = 0;
			}
			sim->parts[w].tmp = 0;
		}
		// About 106 where the solids count, about 10 where they do not.
		if (c.releases)
		{
			EXPECT_GT(released, 60) << c.solid;
		}
		else
		{
			EXPECT_LT(released, 30) << c.solid << " at " << c.pressure;
		}
	}
}

TEST_F(CarbonatedWater, PutsOutPlainFireButNotFireThatWasWater)
{
	const int w = Put(PT_CBNW, X, Y);
	PressureAt(X, Y) = 4.0f;
	const int waterFire = Put(PT_FIRE, X + 1, Y);
	sim->parts[waterFire].ctype = PT_WATR;
	const int fire = Put(PT_FIRE, X - 1, Y);
	Update(w);
	EXPECT_EQ(sim->parts[waterFire].type, PT_FIRE);
	EXPECT_EQ(sim->pmap[Y][X - 1], 0u);
	(void)fire;
}

TEST_F(CarbonatedWater, ShimmersAroundItsPlainColour)
{
	const int w = Put(PT_CBNW, X, Y);
	ASSERT_EQ(sim->parts[w].tmp2, 0);
	Look dark = DrawParticle(*sim, sim->parts[w]);
	EXPECT_EQ(dark.colR, 0x20 - 20);
	EXPECT_EQ(dark.colG, 0x30 - 40);
	EXPECT_EQ(dark.colB, 0xD0 - 160);
	EXPECT_EQ(dark.pixelMode, PMODE_FLAT);
	PressureAt(X, Y) = 4.0f;
	for (int k = 0; k < 20; ++k)
		Update(w);
	EXPECT_EQ(sim->parts[w].tmp2, 20);
	Look plain = DrawParticle(*sim, sim->parts[w]);
	EXPECT_EQ(plain.colB, 0xD0);
}

TEST_F(CarbonatedWater, LegacyHeatLetsAlkaliMetalsBurnColdCarbonatedWater)
{
	for (int legacy : { 0, 1 })
	{
		sim->Clear();
		sim->legacyMode = legacy;
		const int w = Put(PT_CBNW, X, Y);
		sim->parts[w].temp = 280.0f;
		const int metal = Put(PT_RBDM, X, Y + 1);
		sim->parts[metal].temp = 280.0f;
		// A cup as cold as they are, so the water stays on the metal and nothing warms it.
		for (int dx : { -1, 1 })
			for (int dy = -1; dy <= 1; ++dy)
				sim->parts[Put(PT_DMND, X + dx, Y + dy)].temp = 280.0f;
		for (int frame = 0; frame < 1500 && sim->parts[w].type == PT_CBNW; ++frame)
		{
			sim->BeforeFrame();
			// Held above 3 after the air's step, so no gas comes out instead.
			PressureAt(X, Y) = 4.0f;
			sim->UpdateParticleRange(0, NUM_PARTS);
			sim->AfterFrame();
		}
		EXPECT_EQ(sim->parts[w].type != PT_CBNW, bool(legacy)) << "legacy heat " << legacy;
	}
	sim->legacyMode = 0;
}

class DistilledWater : public CarbonatedWater
{
};

TEST_F(DistilledWater, DissolvingSaltMakesItImpureWaterAtOnce)
{
	const int d = Put(PT_DSTW, X, Y);
	const int salt = Put(PT_SALT, X + 1, Y);
	ASSERT_LE(UpdatesUntilNot(d, PT_DSTW, 5000), 5000);
	EXPECT_EQ(sim->parts[salt].type, PT_WATR);
	EXPECT_EQ(sim->parts[salt].tmp, 1073741824);
	EXPECT_EQ(sim->parts[d].tmp, 1073741824);
	EXPECT_EQ(sim->parts[d].type, PT_WATR);
	EXPECT_EQ(TYP(sim->pmap[Y][X]), PT_DSTW) << "the map follows at the next rebuild";
	sim->RebuildMaps(false);
	EXPECT_EQ(TYP(sim->pmap[Y][X]), PT_WATR);
}

TEST_F(DistilledWater, MixingWithWaterTwiceTurnsItIntoWater)
{
	const int d = Put(PT_DSTW, X, Y);
	const int first = Put(PT_WATR, X, Y + 1);
	while (sim->parts[d].tmp == 0)
		Update(d);
	EXPECT_EQ(sim->parts[d].tmp, 53687092);
	EXPECT_EQ(sim->parts[first].tmp, 53687092);
	EXPECT_EQ(sim->parts[d].type, PT_DSTW);
	sim->RemoveParticle(first);
	Put(PT_WATR, X, Y + 1);
	while (sim->parts[d].tmp == 53687092)
		Update(d);
	EXPECT_EQ(sim->parts[d].tmp, 80530640);
	EXPECT_EQ(sim->parts[d].type, PT_WATR);
}

TEST_F(DistilledWater, SaltWaterMixesTwiceAsOftenAsWater)
{
	int mixes[2] = {};
	for (int salty : { 0, 1 })
	{
		sim->Clear();
		const int d = Put(PT_DSTW, X, Y);
		const int other = Put(salty ? PT_SLTW : PT_WATR, X + 1, Y);
		const int impurity = sim->parts[other].tmp;
		for (int k = 0; k < 4000; ++k)
		{
			Update(d);
			mixes[salty] += sim->parts[d].tmp != 0;
			sim->parts[d].tmp = 0;
			sim->parts[d].type = PT_DSTW;
			sim->parts[other].tmp = impurity;
		}
	}
	EXPECT_NEAR(mixes[0], 40, 25);
	EXPECT_NEAR(mixes[1], 80, 35);
}

// The salinity test comes after the scan and holds whatever the particle became there:
// impure water that caught fire from an alkali metal ends with WATR in its type field,
// while the map still says FIRE until the next rebuild.
TEST_F(DistilledWater, ImpureWaterThatCatchesFireStillBecomesWater)
{
	const int d = Put(PT_DSTW, X, Y);
	Put(PT_RBDM, X + 1, Y);
	int caught = 0;
	for (int k = 0; k < 3000; ++k)
	{
		sim->parts[d].tmp = 100000000;
		sim->parts[d].temp = 300.0f;
		Update(d);
		ASSERT_EQ(sim->parts[d].type, PT_WATR);
		if (TYP(sim->pmap[Y][X]) == PT_FIRE)
			++caught;
		sim->ChangeType(d, X, Y, PT_DSTW);
	}
	EXPECT_GT(caught, 10);
}

// Alkali metal sets distilled water alight above 12 K, or at any temperature with legacy
// heat on.
TEST_F(DistilledWater, LegacyHeatLetsAlkaliMetalsBurnItAtAnyTemperature)
{
	struct Case
	{
		int legacy;
		float temp;
		bool burns;
	};
	const Case cases[] = { { 0, 5.0f, false }, { 0, 12.0f, false }, { 0, 13.0f, true }, { 1, 5.0f, true } };
	for (const Case &c : cases)
	{
		sim->Clear();
		sim->legacyMode = c.legacy;
		const int d = Put(PT_DSTW, X, Y);
		Put(c.legacy ? PT_LRBD : PT_RBDM, X - 1, Y + 1);
		int k = 0;
		while (sim->parts[d].type == PT_DSTW && k++ < 2000)
		{
			sim->parts[d].temp = c.temp;
			Update(d);
		}
		EXPECT_EQ(sim->parts[d].type == PT_FIRE, c.burns) << "legacy " << c.legacy << " at " << c.temp;
		if (c.burns)
		{
			EXPECT_EQ(sim->parts[d].life, 4);
		}
	}

	// Through whole frames, in a cup as cold as the water: it burns only with legacy heat
	// on (without it, it freezes instead).
	for (int legacy : { 0, 1 })
	{
		sim->Clear();
		sim->legacyMode = legacy;
		const int d = Put(PT_DSTW, X, Y);
		sim->parts[d].temp = 5.0f;
		sim->parts[Put(PT_RBDM, X, Y + 1)].temp = 5.0f;
		for (int dx : { -1, 1 })
			for (int dy = -1; dy <= 1; ++dy)
				sim->parts[Put(PT_DMND, X + dx, Y + dy)].temp = 5.0f;
		for (int frame = 0; frame < 1500 && sim->parts[d].type == PT_DSTW; ++frame)
			StepFrame(*sim);
		EXPECT_EQ(sim->parts[d].type == PT_FIRE, bool(legacy)) << "legacy heat " << legacy;
	}
	sim->legacyMode = 0;
}

class Deuterium : public CarbonatedWater
{
protected:
	// Everything deuterium stands for: each particle is its life and one more.
	long long Amount()
	{
		long long total = 0;
		for (int i = 0; i <= sim->highestIndex; ++i)
			if (sim->parts[i].type == PT_DEUT)
				total += sim->parts[i].life + 1;
		return total;
	}
};

TEST_F(Deuterium, SpreadsIntoFreePixelsDownToItsTargetAndKeepsTheAmount)
{
	const int d = Put(PT_DEUT, X, Y);
	sim->parts[d].life = 100;
	Update(d);
	EXPECT_EQ(CountLive(*sim, PT_DEUT), 9);
	EXPECT_EQ(Amount(), 101);
	for (int i = 0; i <= sim->highestIndex; ++i)
		if (sim->parts[i].type == PT_DEUT && i != d)
		{
			EXPECT_EQ(sim->parts[i].temp, sim->parts[d].temp);
		}

	// A life at the target (32, or 33 four times in 294, at 293.15 K) spreads no more.
	sim->Clear();
	const int calm = Put(PT_DEUT, X, Y);
	sim->parts[calm].life = 32;
	int made = 0;
	for (int k = 0; k < 100; ++k)
	{
		Update(calm);
		made += CountLive(*sim, PT_DEUT) - 1;
		sim->parts[calm].life = 32;
		for (int i = 0; i <= sim->highestIndex; ++i)
			if (i != calm && sim->parts[i].type == PT_DEUT)
				sim->RemoveParticle(i);
	}
	EXPECT_EQ(made, 0);
}

TEST_F(Deuterium, HotDeuteriumSpreadsAndColdMergesThroughWholeFrames)
{
	struct Case
	{
		float temp;
		bool spreads;
	};
	for (const Case c : { Case{ 1000.0f, true }, Case{ 20.0f, false } })
	{
		sim->Clear();
		// A cup at the deuterium's temperature, so that it neither heats nor cools it.
		auto wall = [&](int x, int y) { sim->parts[Put(PT_DMND, x, y)].temp = c.temp; };
		for (int k = -11; k <= 10; ++k)
			wall(X + k, Y + 5);
		for (int k = -5; k < 5; ++k)
		{
			wall(X - 11, Y + k);
			wall(X + 10, Y + k);
		}
		for (int k = 0; k < 9; ++k)
		{
			const int d = Put(PT_DEUT, X - 4 + k, Y + 4);
			sim->parts[d].life = 10;
			sim->parts[d].temp = c.temp;
		}
		const long long before = Amount();
		StepFrames(*sim, 60);
		EXPECT_EQ(Amount(), before);
		if (c.spreads)
		{
			EXPECT_GT(CountLive(*sim, PT_DEUT), 9);
		}
		else
		{
			EXPECT_LT(CountLive(*sim, PT_DEUT), 9);
		}
	}
}

TEST_F(Deuterium, NewtonianGravityRaisesTheTargetSoItMerges)
{
	for (bool gravity : { false, true })
	{
		sim = MakeSimulation();
		// A thick-floored cup over a mass that pulls down at about 4 per frame.
		for (int dx = -6; dx <= 6; ++dx)
			for (int dy = 2; dy <= 10; ++dy)
				Put(PT_DMND, X + dx, Y + dy);
		for (int dy = -6; dy < 2; ++dy)
		{
			Put(PT_DMND, X - 6, Y + dy);
			Put(PT_DMND, X + 6, Y + dy);
		}
		if (gravity)
			sim->gravityGrid->StartWorker();
		auto frame = [&] {
			if (gravity)
				WaitForWorker(*sim->gravityGrid);
			sim->BeforeFrame();
			if (gravity)
				sim->mass[Y / CELL + 4][X / CELL] = 100.0f;
			sim->UpdateParticleRange(0, NUM_PARTS);
			sim->AfterFrame();
		};
		for (int k = 0; k < 4; ++k)
			frame();
		const int d = Put(PT_DEUT, X, Y);
		sim->parts[d].life = 100;
		for (int k = 0; k < 60; ++k)
			frame();
		if (gravity)
			sim->gravityGrid->StopWorker();
		EXPECT_EQ(Amount(), 101);
		if (gravity)
		{
			EXPECT_EQ(CountLive(*sim, PT_DEUT), 1) << "a target five times higher holds it together";
		}
		else
		{
			EXPECT_GT(CountLive(*sim, PT_DEUT), 1);
		}
	}
}

TEST_F(Deuterium, ATemperatureBelowAbsoluteZeroCountsAsZero)
{
	// 10000 / (0 + 1) - 1: a target of 9999, so a particle of 100 spreads nothing.
	for (float temp : { -1.0f, -0.5f, -273.0f, -1e30f })
	{
		sim->Clear();
		const int d = Put(PT_DEUT, X, Y);
		sim->parts[d].life = 100;
		sim->parts[d].temp = temp;
		Update(d);
		EXPECT_EQ(CountLive(*sim, PT_DEUT), 1) << temp;
		EXPECT_EQ(sim->parts[d].life, 100);
	}
	// Past the top of the scale, or no number at all: a divisor all the same, and nothing
	// of the amount is lost.
	for (float temp : { std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
	{
		sim->Clear();
		const int d = Put(PT_DEUT, X, Y);
		sim->parts[d].life = 100;
		sim->parts[d].temp = temp;
		Update(d);
		EXPECT_EQ(Amount(), 101) << temp;
	}
}

TEST_F(Deuterium, GlowsWhiteWhenRich)
{
	struct Case
	{
		int life;
		int r, g, b, pixelMode, fireA;
	};
	const Case cases[] = {
		{ 0, 0x00, 0x15, 0x3F, PMODE_FLAT | PMODE_BLUR, 0 },
		{ 10, 0x00 + 10, 0x15 + 20, 0x3F + 30, PMODE_FLAT | PMODE_BLUR, 0 },
		{ -5, 0x00, 0x15, 0x3F, PMODE_FLAT | PMODE_BLUR, 0 },
		{ 240, 255, 0x15 + 255, 0x3F + 255, PMODE_FLAT | PMODE_GLOW | FIRE_ADD, 60 },
	};
	const int d = Put(PT_DEUT, X, Y);
	for (const Case &c : cases)
	{
		sim->parts[d].life = c.life;
		Look look = DrawParticle(*sim, sim->parts[d]);
		EXPECT_EQ(look.colR, c.r) << c.life;
		EXPECT_EQ(look.colG, c.g) << c.life;
		EXPECT_EQ(look.colB, c.b) << c.life;
		EXPECT_EQ(look.pixelMode, c.pixelMode) << c.life;
		EXPECT_EQ(look.fireA, c.fireA) << c.life;
		if (c.fireA)
		{
			EXPECT_EQ(look.fireB, c.b);
		}
	}
}
}
