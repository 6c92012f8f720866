// Gel soaking up water and sharing it, pulling on what lies around it; goo set going by
// pressure; glow lit by pressure and motion and making heavy water.
#include <climits>
#include <cmath>
#include <limits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Reseeding before each test makes the random soaking and reactions repeat from run to run, so the
// statistical bounds below cannot fail now and then.
class SoftMaterials : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// A gel keeps its water in tmp, from 0 to 100. The value is written as given, so tests can
	// also pass one outside that range.
	int Gel(int x, int y, int water)
	{
		const int g = Put(PT_GEL, x, y);
		sim->parts[g].tmp = water;
		return g;
	}
};

// --- GEL ---

TEST_F(SoftMaterials, DryGelSoaksUpEachKindOfWaterLeavingWhatItHeld)
{
	// Two outcomes are allowed because what stays behind can be random: salt water leaves either
	// nothing or salt. Where both fields are equal the outcome is fixed.
	struct Case
	{
		int wet;
		int leftA, leftB; // what may be left where it was (0: nothing)
	};
	const Case cases[] = {
		{ PT_WATR, 0, 0 },
		{ PT_DSTW, 0, 0 },
		{ PT_FRZW, 0, 0 },
		{ PT_SLTW, 0, PT_SALT },
		{ PT_CBNW, PT_CO2, PT_CO2 },
		{ PT_PSTE, PT_CLST, PT_CLST },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int gel = Gel(100, 100, 0);
		const int wet = Put(c.wet, 101, 101);
		int updates = 0;
		// Some liquids are taken only by chance, hence the cap of 500. A success on the first
		// update ends the loop with updates at 1, which the plain water check below relies on.
		while (sim->parts[gel].tmp == 0 && updates++ < 500)
			Update(gel);
		ASSERT_EQ(sim->parts[gel].tmp, 1) << c.wet;
		const int left = sim->parts[wet].type;
		EXPECT_TRUE(left == c.leftA || left == c.leftB) << c.wet << " left " << left;
		if (c.wet == PT_WATR || c.wet == PT_DSTW || c.wet == PT_FRZW)
		{
			EXPECT_EQ(updates, 1) << "a dry gel always takes plain water";
		}
	}
}

TEST_F(SoftMaterials, AlmostFullGelSoaksUpAtItsLowerChanceAndStopsAtAHundred)
{
	int taken = 0;
	// Using the chance's own denominator as the number of tries makes the first water alone
	// succeed about 500 times.
	constexpr int TRIES = 1490;
	const int gel = Gel(100, 100, 99);
	for (int k = 0; k < TRIES; ++k)
	{
		// The level goes back to 99 each time, so there is room for exactly one more unit.
		sim->parts[gel].tmp = 99;
		const int waters[] = { Put(PT_WATR, 101, 100), Put(PT_WATR, 99, 100) };
		Update(gel);
		// The first water is tried at 500 / 1490; once full, the second is not tried.
		EXPECT_LE(sim->parts[gel].tmp, 100);
		taken += sim->parts[gel].tmp == 100;
		int left = 0;
		// Water that was not taken is removed, so that the next try can put fresh water on the
		// same two pixels.
		for (int w : waters)
			if (sim->parts[w].type == PT_WATR)
			{
				++left;
				sim->RemoveParticle(w);
			}
		// With room for one unit, at least one of the two waters must survive, even when the first
		// is soaked up.
		EXPECT_GE(left, 1);
	}
	// Expected about 500 + (990 / 1490) x 500 / 1490 x 1490, about 830.
	EXPECT_GE(taken, 740);
	// The bounds lie about 90 either side of the expected 830, more than four standard deviations.
	EXPECT_LE(taken, 920);
}

TEST_F(SoftMaterials, GelWaterSetFromOutsideIsHeldToZeroToAHundredFirst)
{
	// Nothing lies around the gel, so the clamp alone accounts for the result. INT_MIN is included
	// because sums with an unclamped extreme could overflow.
	for (auto [set, held] : { std::pair{ 150, 100 }, std::pair{ -20, 0 }, std::pair{ INT_MIN, 0 } })
	{
		sim->Clear();
		const int gel = Gel(100, 100, set);
		Update(gel);
		EXPECT_EQ(sim->parts[gel].tmp, held) << set;
	}
}

TEST_F(SoftMaterials, GelEvensOutWaterWithASpongeAndWithWetterGelOnly)
{
	const int gel = Gel(100, 100, 10);
	// The sponge keeps its water in life, not tmp, and stands two pixels away, so this also covers
	// the outer ring.
	const int sponge = Put(PT_SPNG, 102, 100);
	sim->parts[sponge].life = 30;
	for (int k = 0; k < 10; ++k)
		Update(gel);
	// 10 and 30 make 40, so both must settle at 20 within ten updates.
	EXPECT_EQ(sim->parts[gel].tmp, 20);
	EXPECT_EQ(sim->parts[sponge].life, 20);
	for (int k = 0; k < 5; ++k)
	{
		Update(gel);
		EXPECT_EQ(sim->parts[gel].tmp + sim->parts[sponge].life, 40) << "nothing is made or lost";
		// One unit may still pass back and forth after balance: 21 and 19 differ by 2 and still
		// add up to 40.
		EXPECT_LE(std::abs(sim->parts[gel].tmp - sim->parts[sponge].life), 2);
	}

	sim->Clear();
	const int wet = Gel(100, 100, 12);
	const int dry = Gel(101, 100, 10);
	Update(wet);
	// From 12 and 10 a single unit moves, which leaves both at 11.
	EXPECT_EQ(sim->parts[wet].tmp, 11);
	EXPECT_EQ(sim->parts[dry].tmp, 11);
	Update(wet);
	EXPECT_EQ(sim->parts[dry].tmp, 11) << "one apart, nothing moves";
}

// Dry gel pulls itself toward what lies around it, and pulls back only powders and goo;
// granular and liquid neighbours count only from the inner ring.
TEST_F(SoftMaterials, DryGelPullsAndOnlyPowdersAndGooArePulledBack)
{
	// The gel stands at (100, 100), so a neighbour coordinate of 101 is the inner ring and 102 the
	// outer one. Water 0 is a dry gel and 100 a full one.
	struct Case
	{
		int neighbour;
		int nx, ny;
		int water;
		bool gelMoves;
		bool neighbourMoves;
	};
	const Case cases[] = {
		{ PT_GEL, 101, 101, 0, true, false },
		{ PT_GEL, 102, 101, 0, true, false },
		{ PT_SAND, 101, 101, 0, true, true },
		{ PT_SAND, 102, 100, 0, false, false },
		{ PT_GOO, 102, 101, 0, true, true },
		{ PT_GLAS, 102, 102, 0, true, false },
		{ PT_GLAS, 101, 100, 0, false, false }, // straight beside: no pull
		{ PT_GLAS, 102, 102, 100, false, false }, // full gel pulls nothing
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int gel = Gel(100, 100, c.water);
		const int n = Put(c.neighbour, c.nx, c.ny);
		Update(gel);
		const ParticleRecord &g = sim->parts[gel];
		const ParticleRecord &q = sim->parts[n];
		// Both particles start at rest and only the gel is updated once, so a velocity other than
		// zero can come only from this pull.
		EXPECT_EQ(g.vx != 0.0f || g.vy != 0.0f, c.gelMoves) << c.neighbour << " at " << c.nx << "," << c.ny;
		EXPECT_EQ(q.vx != 0.0f || q.vy != 0.0f, c.neighbourMoves) << c.neighbour << " at " << c.nx << "," << c.ny;
		if (c.gelMoves)
		{
			EXPECT_GT(g.vx, 0.0f) << "toward the neighbour";
			if (c.neighbourMoves)
			{
				// The pull on the neighbour is equal and opposite, so the two draw together.
				EXPECT_FLOAT_EQ(q.vx, -g.vx);
			}
		}
	}
	// At the diagonal: 5 x (1.5 / 3.5 - 0.5), a tenth of it toward a liquid.
	sim->Clear();
	const int a = Gel(100, 100, 0);
	Gel(101, 101, 0);
	Update(a);
	// 1.5 / 3.5 - 0.5 is about -0.0714, times 5 about -0.357, and a tenth of that about 0.0357 in
	// size. The sign is positive because the other gel lies right and below.
	EXPECT_NEAR(sim->parts[a].vx, 0.0357143f, 1e-6f);
	EXPECT_NEAR(sim->parts[a].vy, 0.0357143f, 1e-6f);
}

TEST_F(SoftMaterials, GelShadesFromOrangeToBlueByItsWaterEvenSetFarOut)
{
	struct Case
	{
		int water;
		int r, g, b;
	};
	// Each channel moves in proportion to water / 120 in whole numbers. At 60, red is 255 - 223 x
	// 60 / 120 = 255 - 111 = 144. INT_MAX is first held to 65536, which keeps the products inside
	// an int; the colours themselves are not held to 0 to 255.
	for (const Case c : { Case{ 0, 255, 186, 0 }, Case{ 100, 70, 71, 173 }, Case{ 60, 144, 117, 104 },
			 Case{ INT_MAX, 255 - 223 * 65536 / 120, 186 - 138 * 65536 / 120, 208 * 65536 / 120 } })
	{
		ParticleRecord gel{};
		gel.type = PT_GEL;
		gel.tmp = c.water;
		const Look look = DrawParticle(*sim, gel);
		EXPECT_EQ(look.colR, c.r) << c.water;
		EXPECT_EQ(look.colG, c.g) << c.water;
		EXPECT_EQ(look.colB, c.b) << c.water;
		EXPECT_TRUE(look.pixelMode & PMODE_BLUR);
	}
}

// --- GOO ---

TEST_F(SoftMaterials, GooIsSetGoingOnlyAbovePressureOneAndThenDriftsWithTheAir)
{
	// The two pressures sit on either side of the limit and show that exactly 1 is not enough.
	for (auto [p, starts] : { std::pair{ 1.0f, false }, std::pair{ 1.01f, true } })
	{
		sim->Clear();
		const int goo = Put(PT_GOO, 100, 100);
		// Air values are kept per cell of CELL pixels, so pixel coordinates are divided before
		// indexing.
		sim->pressure[100 / CELL][100 / CELL] = p;
		sim->velocityX[100 / CELL][100 / CELL] = 2.0f;
		sim->velocityY[100 / CELL][100 / CELL] = -1.0f;
		EXPECT_EQ(Update(goo), 0);
		const ParticleRecord &g = sim->parts[goo];
		if (!starts)
		{
			EXPECT_EQ(g.life, 0);
			EXPECT_EQ(g.vx, 0.0f);
			continue;
		}
		// The starting life is random within 80 values, from 300 to 379.
		EXPECT_GE(g.life, 300);
		EXPECT_LE(g.life, 379);
		// Goo takes on a tenth of the air's velocity in the same update that sets it going: 0.1 x
		// 2 = 0.2 and 0.1 x -1 = -0.1.
		EXPECT_FLOAT_EQ(g.vx, 0.2f);
		EXPECT_FLOAT_EQ(g.vy, -0.1f);
	}
}

// Through whole frames: with the air's pressure on, pressed goo dissolves within its
// life; with pressure off the frame clears the push and it stays.
TEST_F(SoftMaterials, PressedGooDissolvesThroughWholeFramesOnlyWhileThereIsPressure)
{
	// Mode 0 keeps the air's pressure and mode 1 is the one with pressure off.
	for (auto [airMode, dissolves] : { std::pair{ 0, true }, std::pair{ 1, false } })
	{
		sim->Clear();
		sim->airGrid->airMode = airMode;
		Put(PT_GOO, 200, 200);
		SetPressureEverywhere(3.0f);
		StepFrame(*sim);
		// The longest starting life is 379, so 400 more frames outlast it.
		StepFrames(*sim, 400);
		EXPECT_EQ(CountOf(PT_GOO), dissolves ? 0 : 1) << "air mode " << airMode;
	}
}

// --- GLOW ---

TEST_F(SoftMaterials, GlowReadsPressureAndMotionIntoItsFields)
{
	// Pressure goes into ctype times 16: 2.5 gives 40 and -1 gives -16. Motion goes into tmp by
	// size, air speed times 16 plus own speed times 64: air 1 and 1 with own 1 and 0.5 give 32 +
	// 96.
	struct Case
	{
		float pressure, airX, airY, vx, vy;
		int ctype, tmp;
	};
	// NaN fails every ordered comparison, so a plain range check could let it through to the
	// conversion to int. The expected result is 0.
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const Case cases[] = {
		{ 2.5f, 0.0f, 0.0f, 0.0f, 0.0f, 40, 0 },
		{ -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, -16, 0 },
		{ 0.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0, 32 + 96 },
		{ 0.0f, -1.0f, 0.0f, -0.5f, 0.0f, 0, 16 + 32 },
		// Velocities a script wrote: pinned, never undefined.
		{ 0.0f, 0.0f, 0.0f, 1e30f, 1e30f, 0, INT_MAX },
		{ 0.0f, 0.0f, 0.0f, -1e30f, 0.0f, 0, INT_MAX },
		{ 0.0f, 0.0f, 0.0f, nan, 0.0f, 0, 0 },
		{ 1e30f, 0.0f, 0.0f, 0.0f, 0.0f, INT_MAX, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int glow = Put(PT_GLOW, 100, 100);
		const int cy = 100 / CELL, cx = 100 / CELL;
		sim->pressure[cy][cx] = c.pressure;
		sim->velocityX[cy][cx] = c.airX;
		sim->velocityY[cy][cx] = c.airY;
		sim->parts[glow].vx = c.vx;
		sim->parts[glow].vy = c.vy;
		EXPECT_EQ(Update(glow), 0);
		EXPECT_EQ(sim->parts[glow].ctype, c.ctype) << c.pressure << " " << c.vx;
		EXPECT_EQ(sim->parts[glow].tmp, c.tmp) << c.pressure << " " << c.vx;
	}
}

TEST_F(SoftMaterials, GlowTurnsTouchingWaterIntoHeavyWaterAndIsSpent)
{
	const int glow = Put(PT_GLOW, 100, 100);
	const int water = Put(PT_WATR, 101, 99);
	int updates = 0;
	int result = 0;
	// Update returns 1 once the glow has spent itself. At about 400 updates on average, 5000 leave
	// very little chance of missing it.
	while (!result && updates++ < 5000)
		result = Update(glow);
	ASSERT_EQ(result, 1);
	EXPECT_EQ(sim->parts[glow].type, PT_NONE);
	// The water is changed in place, so its old index still finds it.
	EXPECT_EQ(sim->parts[water].type, PT_DEUT);
	EXPECT_EQ(sim->parts[water].life, 10);
	// About 400 updates expected.
	EXPECT_GE(updates, 2);
}

TEST_F(SoftMaterials, GlowIsDrawnByItsWarmthPressureAndMotion)
{
	struct Case
	{
		float temp;
		int ctype, tmp;
		int r, g, b, fr, fg, fb;
	};
	// Green is 64 + ctype and blue 64 + tmp, held to 0 to 255: 64 - 16 = 48 and 64 + 128 = 192.
	// The last row has extreme fields that would overflow if they were added before being limited.
	const Case cases[] = {
		{ 315.15f, -16, 0, 72, 48, 64, 0, 0, 0 },
		{ 500.0f, 100, 128, 255, 164, 192, 2, 2, 2 },
		{ 100.0f, INT_MIN, INT_MAX, 0, 0, 255, 0, 0, 2 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord glow{};
		glow.type = PT_GLOW;
		glow.temp = c.temp;
		glow.ctype = c.ctype;
		glow.tmp = c.tmp;
		const Look look = DrawParticle(*sim, glow);
		EXPECT_EQ(look.colR, c.r) << c.temp;
		EXPECT_EQ(look.colG, c.g) << c.temp;
		EXPECT_EQ(look.colB, c.b) << c.temp;
		EXPECT_EQ(look.fireR, c.fr) << c.temp;
		EXPECT_EQ(look.fireG, c.fg) << c.temp;
		EXPECT_EQ(look.fireB, c.fb) << c.temp;
		EXPECT_TRUE(look.pixelMode & FIRE_ADD);
		EXPECT_EQ(look.colA, 255);
		EXPECT_EQ(look.fireA, 0);
	}
}
}
