// The gravity elements: the bomb, the pump and the graviton writing the mass map, and the
// light dust that glows while it moves.
#include <climits>
#include <cmath>
#include <limits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// The tests also put particles at (X + 1, Y + 1) and expect them to share this pixel's cell of the
// mass map. Keep that true when moving the point.
constexpr int X = 100;
constexpr int Y = 100;

class GravityElements : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// Gives a reference, so tests can both preset and read the cell. The map is indexed row first.
	float &Mass(int x = X, int y = Y)
	{
		return sim->mass[y / CELL][x / CELL];
	}
};

TEST_F(GravityElements, BombGoesOffOnTouchingAnythingButItsExemptList)
{
	struct Case
	{
		int neighbour;
		bool triggers;
	};
	const Case cases[] = { { PT_SAND, true }, { PT_STNE, true }, { PT_WATR, true }, { PT_DMND, false },
		{ PT_CLNE, false }, { PT_PCLN, false }, { PT_BOMB, false }, { PT_GBMB, false }, { 0, false } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int bomb = Put(PT_GBMB, X, Y);
		if (c.neighbour)
			Put(c.neighbour, X + 1, Y + 1);
		// A preset that the bomb never writes, so an untouched cell can be told from a written
		// one. Touching sets the fuse to 60 and writes 20 within the same update.
		Mass() = 7.0f;
		Update(bomb);
		EXPECT_EQ(sim->parts[bomb].life, c.triggers ? 60 : 0) << c.neighbour;
		EXPECT_EQ(Mass(), c.triggers ? 20.0f : 7.0f) << c.neighbour;
	}
}

TEST_F(GravityElements, BombPullsThenPushesByItsFuse)
{
	// The switch lies between 21, which still pulls with 20, and 20, which pushes with -80.
	// INT_MAX checks that a huge fuse counts as a long one.
	struct Case
	{
		int life;
		float mass;
	};
	// A fuse set from outside skips the contact test.
	for (const Case c : { Case{ 60, 20.0f }, Case{ 21, 20.0f }, Case{ 20, -80.0f }, Case{ 1, -80.0f },
			 Case{ INT_MAX, 20.0f } })
	{
		sim->Clear();
		const int bomb = Put(PT_GBMB, X, Y);
		sim->parts[bomb].life = c.life;
		Update(bomb);
		EXPECT_EQ(Mass(), c.mass) << c.life;
	}
}

TEST_F(GravityElements, BombSticksWhereItLandsAndIsGoneWhenItsFuseRunsOut)
{
	for (int x = X - 5; x <= X + 5; ++x)
		Put(PT_DMND, x, Y + 10);
	for (int x = X - 5; x <= X + 5; ++x)
		Put(PT_BRCK, x, Y + 40);
	// Starts five rows above the diamond, while the other bomb starts below that row and ten above
	// the brick, so each can reach only its own floor.
	const int onDiamond = Put(PT_GBMB, X - 3, Y + 5);
	const int onStone = Put(PT_GBMB, X + 3, Y + 30);
	// Long enough for both to land, yet shorter than the fuse of 60, so the lit bomb must still be
	// there.
	StepFrames(*sim, 40);
	EXPECT_EQ(sim->parts[onDiamond].type, PT_GBMB);
	EXPECT_EQ(sim->parts[onDiamond].life, 0) << "diamond never sets it off";
	ASSERT_EQ(sim->parts[onStone].type, PT_GBMB);
	EXPECT_GT(sim->parts[onStone].life, 0);
	const float stuckY = sim->parts[onStone].y;
	StepFrames(*sim, 10);
	EXPECT_EQ(sim->parts[onStone].y, stuckY);
	// The fuse was lit before frame 40 and lasts 60, so it has run out well before frame 110.
	StepFrames(*sim, 60);
	EXPECT_NE(sim->parts[onStone].type, PT_GBMB);
}

TEST_F(GravityElements, BombLooksLikeASparkOnceLit)
{
	ParticleRecord p{};
	p.type = PT_GBMB;
	EXPECT_EQ(DrawParticle(*sim, p).pixelMode, PMODE_FLAT | PMODE_FLARE);
	p.life = 3;
	EXPECT_EQ(DrawParticle(*sim, p).pixelMode, PMODE_FLAT | PMODE_SPARK);
}

TEST_F(GravityElements, PumpWritesOneFifthOfItsCelsiusWhileOn)
{
	struct Case
	{
		float temp;
		float mass;
		float tempAfter;
	};
	// The temperature is first held within 256 degrees of 273.15, then a fifth of the difference
	// is written. 300 K gives 26.85 * 0.2 = 5.37; 1000 K is cut to 529.15 and gives 256 * 0.2 =
	// 51.2.
	const Case cases[] = { { 300.0f, 5.37f, 300.0f }, { 1000.0f, 51.2f, 529.15f }, { 0.0f, -51.2f, 17.15f },
		{ 273.15f, 0.0f, 273.15f } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int pump = Put(PT_GPMP, X, Y);
		ASSERT_EQ(sim->parts[pump].life, 10) << "made on";
		sim->parts[pump].temp = c.temp;
		Update(pump);
		EXPECT_NEAR(Mass(), c.mass, 1e-4) << c.temp;
		EXPECT_FLOAT_EQ(sim->parts[pump].temp, c.tempAfter);
	}
}

TEST_F(GravityElements, PumpSwitchingOffCountsDownAndWritesNothing)
{
	const int pump = Put(PT_GPMP, X, Y);
	// A neighbour that is off, to show that a pump counting down does not switch it on.
	const int idle = Put(PT_GPMP, X + 1, Y);
	sim->parts[pump].life = 5;
	sim->parts[idle].life = 0;
	Mass() = 3.0f;
	// Starting at 5, the five updates expect 4, 3, 2, 1 and 0.
	for (int expected = 4; expected >= 0; --expected)
	{
		Update(pump);
		EXPECT_EQ(sim->parts[pump].life, expected);
	}
	EXPECT_EQ(Mass(), 3.0f);
	EXPECT_EQ(sim->parts[idle].life, 0) << "only a pump that is on hands on";
}

TEST_F(GravityElements, PumpGlowsGreenBlueByPower)
{
	for (const int life : { 0, 4, 10, INT_MAX })
	{
		ParticleRecord p{};
		p.type = PT_GPMP;
		p.life = life;
		const Look look = DrawParticle(*sim, p);
		// Power counts up to 10 only: life 4 adds 76, while 10 and INT_MAX both add 190. The
		// brightest value is 59 + 190 = 249, still within a colour byte.
		const int glow = std::min(life, 10) * 19;
		EXPECT_EQ(look.colR, 0x0A);
		EXPECT_EQ(look.colG, 0x3B + glow) << life;
		EXPECT_EQ(look.colB, 0x3B + glow) << life;
	}
}

TEST_F(GravityElements, GravitonMassFollowsItsClampedTmp)
{
	struct Case
	{
		int tmp;
		int clamped;
	};
	// The limits are -100 and 100, and the clamped value is written back to tmp. 37 passes
	// unchanged and gives a mass of 7.4.
	for (const Case c : { Case{ 500, 100 }, Case{ -500, -100 }, Case{ 0, 0 }, Case{ 37, 37 }, Case{ INT_MIN, -100 } })
	{
		sim->Clear();
		const int g = Put(PT_GRVT, X, Y);
		sim->parts[g].tmp = c.tmp;
		// With tmp 0 the cell must drop from 9 to 0, which shows that a zero mass is written and
		// not skipped.
		Mass() = 9.0f;
		EXPECT_EQ(Update(g), 0);
		EXPECT_EQ(sim->parts[g].tmp, c.clamped);
		EXPECT_FLOAT_EQ(Mass(), c.clamped * 0.2f) << c.tmp;
	}
}

TEST_F(GravityElements, GravitonOverAConverterWritesByWhatItBecameAndNothingOnceGone)
{
	// The converter's ctype names what it makes; 0 empties the slot.
	struct Case
	{
		int into;
		int result;
		float mass;
	};
	for (const Case c : { Case{ PT_PHOT, 0, 0.0f }, Case{ 0, 1, 9.0f } })
	{
		sim->Clear();
		const int conv = Put(PT_CONV, X, Y);
		sim->parts[conv].ctype = c.into;
		const int g = sim->CreateParticle(-3, X, Y, PT_GRVT, -1);
		// As a graviton this would write 10. The photon case expects 0 and the emptied slot leaves
		// the preset 9, so the three outcomes can be told apart.
		sim->parts[g].tmp = 50;
		Mass() = 9.0f;
		EXPECT_EQ(Update(g), c.result) << c.into;
		EXPECT_EQ(sim->parts[g].type, c.into);
		EXPECT_FLOAT_EQ(Mass(), c.mass) << c.into;
	}
}

TEST_F(GravityElements, TheLastWriterOfACellWins)
{
	const int pump = Put(PT_GPMP, X, Y);
	// 100 degrees above 273.15, so the pump writes 20 whenever it comes last.
	sim->parts[pump].temp = 373.15f;
	const int graviton = Put(PT_GRVT, X + 1, Y + 1);
	sim->parts[graviton].tmp = 0;
	// Held still so that it does not leave the shared cell during the frame.
	sim->parts[graviton].vx = sim->parts[graviton].vy = 0.0f;
	StepFrame(*sim);
	EXPECT_EQ(Mass(), 0.0f) << "the graviton, updated later, overwrites the pump";
	// The same two by hand in the opposite order: now the pump comes last and its value stays.
	Update(graviton);
	Update(pump);
	EXPECT_NEAR(Mass(), 20.0f, 1e-4);
}

TEST_F(GravityElements, GravitonDrawsAsAGreenFlame)
{
	ParticleRecord p{};
	p.type = PT_GRVT;
	const Look look = DrawParticle(*sim, p);
	EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_BLEND);
	EXPECT_EQ(look.fireA, 5);
	EXPECT_EQ(look.fireG, 250);
	EXPECT_EQ(look.fireB, 170);
	EXPECT_EQ(look.cacheable, 1);
}

TEST_F(GravityElements, DustGlowsOnlyWhileMoving)
{
	const int still = Put(PT_GRAV, X, Y);
	const int moving = Put(PT_GRAV, X + 20, Y);
	int lit = 0;
	for (int k = 0; k < 5000; ++k)
	{
		// Set before each update so that the dust counts as moving every time.
		sim->parts[moving].vx = 0.4f;
		Update(still);
		Update(moving);
		if (sim->parts[moving].life)
		{
			EXPECT_EQ(sim->parts[moving].life, 48);
			++lit;
			// Cleared so that the next lighting is counted as a new one.
			sim->parts[moving].life = 0;
		}
	}
	EXPECT_EQ(sim->parts[still].life, 0);
	// About 5000 / 512.
	EXPECT_GE(lit, 3);
	// About ten are expected; the wide bounds leave room for chance.
	EXPECT_LE(lit, 25);
}

TEST_F(GravityElements, DustColourCyclesWithTheFrameAndItsVelocity)
{
	struct Case
	{
		int frame;
		float vx, vy;
		int life;
		int r, g, b;
		int mode;
		// Lit dust gets (life + 15) * 4, so life 10 gives 100. Life is capped at 65536 first,
		// which keeps INT_MAX from overflowing.
		int alpha;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// Dust at rest has 20 in each channel. At frame 0 a vx of 1 adds 60 to red and blue, and a vx
	// of -0.5 adds 30 to red and green. NaN adds nothing, and a huge velocity stops at 65536.
	const Case cases[] = {
		{ 0, 0.0f, 0.0f, 0, 20, 20, 20, PMODE_ADD, 255 },
		{ 0, 1.0f, 0.0f, 0, 80, 20, 80, PMODE_ADD, 255 },
		{ 30, 0.0f, 0.5f, 0, 35, 35, 35, PMODE_ADD, 255 },
		{ 0, -0.5f, 0.0f, 0, 50, 50, 20, PMODE_ADD, 255 },
		{ 0, 0.0f, -1.0f, 0, 50, 20, 50, PMODE_ADD, 255 },
		{ -10, 1.0f, 0.0f, 0, 90, 30, 70, PMODE_ADD, 255 },
		{ 0, nan, nan, 0, 20, 20, 20, PMODE_ADD, 255 },
		{ 0, 1e30f, 0.0f, 0, 65536, 20, 65536, PMODE_ADD, 255 },
		{ 0, 0.0f, 0.0f, 10, 20, 20, 20, FIRE_ADD | PMODE_ADD | PMODE_FLARE | PMODE_GLOW, 100 },
		{ 0, 0.0f, 0.0f, INT_MAX, 20, 20, 20, FIRE_ADD | PMODE_ADD | PMODE_FLARE | PMODE_GLOW, (65536 + 15) * 4 },
	};
	for (const Case &c : cases)
	{
		// The colour depends on the frame count, so it must be set before drawing.
		sim->frameCount = c.frame;
		ParticleRecord p{};
		p.type = PT_GRAV;
		p.vx = c.vx;
		p.vy = c.vy;
		p.life = c.life;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, c.r) << c.frame << " " << c.vx << " " << c.vy;
		EXPECT_EQ(look.colG, c.g) << c.frame << " " << c.vx << " " << c.vy;
		EXPECT_EQ(look.colB, c.b) << c.frame << " " << c.vx << " " << c.vy;
		EXPECT_EQ(look.pixelMode, c.mode);
		EXPECT_EQ(look.colA, c.alpha);
		if (c.life)
		{
			EXPECT_EQ(look.fireA, c.alpha);
			// The fire takes three times the colour, up to 255: a red of 20 gives 60.
			EXPECT_EQ(look.fireR, std::min(3 * c.r, 255));
		}
	}
}
}
