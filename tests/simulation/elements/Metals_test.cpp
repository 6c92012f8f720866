// Gold mending rust along its row and column, relaying sparks across a gap, taking up
// neutrons and sparkling from the renderer's chance; iron rusting by what touches it.
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Puts gold and iron beside other particles at fixed pixels, updates that one particle directly
// and reads the result back from its slot. SetUp seeds the generators before each test, so
// outcomes that hang on chance are counted over many updates and held to loose bounds. Two gold
// tests also compare the shared generator's state, to show that drawing takes nothing from it.
class Metals : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// The index returned stays good after mending, since the type changes within the same slot;
	// tmp is how rusted the metal is, and 0 means clean.
	int Rust(int x, int y, int tmp)
	{
		const int b = Put(PT_BMTL, x, y);
		sim->parts[b].tmp = tmp;
		return b;
	}
};

// --- GOLD ---

TEST_F(Metals, GoldMendsRustOnlyStraightAlongItsRowAndColumnWithinFourPixels)
{
	const int gold = Put(PT_GOLD, 100, 100);
	// Distances 4, 4, 3 and 1, one in each direction, with tmp inside the 20 to 29 that rusting
	// iron gives.
	const int mended[] = { Rust(104, 100, 25), Rust(96, 100, 20), Rust(100, 97, 29), Rust(100, 101, 21) };
	// Each fails one condition: two lie off the row and column, (100, 103) is in reach but has tmp
	// 0, and the last two are five pixels away.
	const int kept[] = { Rust(102, 102, 25), Rust(99, 101, 25), Rust(100, 103, 0), Rust(105, 100, 25),
		Rust(100, 95, 25) };
	for (int k = 0; k < 400; ++k)
		Update(gold);
	for (int b : mended)
	{
		EXPECT_EQ(sim->parts[b].type, PT_IRON) << b;
		EXPECT_EQ(sim->parts[b].tmp, 0);
	}
	for (int b : kept)
		EXPECT_EQ(sim->parts[b].type, PT_BMTL) << "diagonal, clean or out of reach: " << b;
}

TEST_F(Metals, GoldRelaysASparkFourPixelsAwayOnlyWhileIdle)
{
	struct Case
	{
		int goldLife;
		int sparkLife;
		int sparkX, sparkY;
		bool relays;
	};
	// Spark lives 1 to 3 are relayed, 0 and 4 are not, and gold whose own life is above 0 ignores
	// the spark.
	const Case cases[] = {
		{ 0, 3, 104, 100, true },
		{ 0, 1, 96, 100, true },
		{ 0, 2, 100, 96, true },
		{ 0, 3, 100, 104, true },
		{ 0, 4, 104, 100, false }, // a spark just made
		{ 0, 0, 104, 100, false },
		{ 2, 3, 104, 100, false }, // still recovering
		{ 0, 3, 103, 100, false }, // the gap is four pixels, not three
		{ 0, 3, 104, 104, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int gold = Put(PT_GOLD, 100, 100);
		sim->parts[gold].life = c.goldLife;
		PutSpark(c.sparkX, c.sparkY, PT_METL, c.sparkLife);
		EXPECT_EQ(Update(gold), 0);
		const ParticleRecord &g = sim->parts[gold];
		EXPECT_EQ(g.type, c.relays ? PT_SPRK : PT_GOLD) << c.sparkX << "," << c.sparkY << " life " << c.sparkLife;
		if (c.relays)
		{
			// The new spark remembers gold in ctype and starts at life 4, which the table above
			// shows is too fresh for another gold to relay.
			EXPECT_EQ(g.ctype, PT_GOLD);
			EXPECT_EQ(g.life, 4);
			EXPECT_EQ(TYP(sim->pmap[100][100]), PT_SPRK);
		}
	}
}

TEST_F(Metals, GoldTakesUpANeutronOnItsPixelAboutOnceInSeven)
{
	const int gold = Put(PT_GOLD, 100, 100);
	int taken = 0;
	constexpr int TRIES = 1400;
	for (int k = 0; k < TRIES; ++k)
	{
		const int n = Put(PT_NEUT, 100, 100);
		Update(gold);
		// A neutron that was not taken is removed, so each try starts with a single one on the
		// pixel.
		if (sim->parts[n].type == PT_NEUT)
			sim->RemoveParticle(n);
		else
			++taken;
	}
	// Expected 200.
	EXPECT_GE(taken, 150);
	// 1400 / 7 = 200 with a standard deviation of about 13, so 50 either way leaves ample room.
	EXPECT_LE(taken, 250);
	EXPECT_EQ(sim->parts[gold].type, PT_GOLD);
}

// The sparkle comes from the renderer's generator: drawing leaves the simulation's alone,
// and a frame replayed with gold drawn between frames ends the same.
TEST_F(Metals, GoldSparklesWithinFiveOfItsColourFromTheRenderersChanceOnly)
{
	const int gold = Put(PT_GOLD, 100, 100);
	const RandomGenerator before = SharedRandom();
	RendererHooks hooks;
	hooks.sim = sim.get();
	bool varied = false;
	int firstRed = -1;
	for (int k = 0; k < 50; ++k)
	{
		ParticleRecord part = sim->parts[gold];
		// Graphics changes the colours through these pointers, so they go back to the base on each
		// pass and sparkles cannot add up.
		int mode = PMODE_FLAT, a = 255, r = 0xDC, g = 0xAD, b = 0x2C, fa = 0, fr = 0, fg = 0, fb = 0;
		EXPECT_EQ(sim->elements[PT_GOLD].Graphics(RendererHandle(hooks), &part, 100, 100, &mode, &a, &r, &g, &b, &fa,
					  &fr, &fg, &fb),
			0);
		for (auto [value, base] : { std::pair{ r, 0xDC }, std::pair{ g, 0xAD }, std::pair{ b, 0x2C } })
		{
			// The band is lopsided: red 0xDC is 220 and may come out from 215 to 224.
			EXPECT_GE(value, base - 5);
			EXPECT_LE(value, base + 4);
		}
		if (firstRed < 0)
			firstRed = r;
		// Without this check a gold that never sparkled would pass the range test too.
		varied = varied || r != firstRed;
	}
	EXPECT_TRUE(varied);
	EXPECT_EQ(SharedRandom().s0, before.s0);
	EXPECT_EQ(SharedRandom().s1, before.s1);
}

TEST_F(Metals, AFieldWithGoldRunsTheSameWhetherOrNotItIsDrawnBetweenFrames)
{
	auto build = [](Simulation &s) {
		for (int x = 100; x < 140; ++x)
		{
			s.CreateParticle(-1, x, 200, PT_GOLD, -1);
			if (x % 3 == 0)
			{
				const int b = s.CreateParticle(-1, x, 202, PT_BMTL, -1);
				s.parts[b].tmp = 24;
			}
			s.CreateParticle(-1, x, 190, PT_NEUT, -1);
		}
		s.CreateParticle(-1, 96, 200, PT_SPRK, -1);
	};
	auto drawn = MakeSimulation();
	// Both runs seed after making the simulation and just before build, so they start from one
	// generator state and fill slots in the same order.
	SeedGenerators();
	build(*drawn);
	RendererHooks hooks;
	hooks.sim = drawn.get();
	for (int frame = 0; frame < 60; ++frame)
	{
		StepFrame(*drawn);
		for (int i = 0; i <= drawn->highestIndex; ++i)
		{
			// Drawing gets a copy, so it cannot write to the live particle.
			ParticleRecord part = drawn->parts[i];
			if (part.type != PT_GOLD)
				continue;
			int mode = 0, a = 0, r = 0, g = 0, b = 0, fa = 0, fr = 0, fg = 0, fb = 0;
			drawn->elements[PT_GOLD].Graphics(RendererHandle(hooks), &part, 0, 0, &mode, &a, &r, &g, &b, &fa, &fr,
				&fg, &fb);
		}
	}
	// Kept now because the second run seeds the same shared generator again.
	const RandomGenerator after = SharedRandom();
	auto plain = MakeSimulation();
	SeedGenerators();
	build(*plain);
	StepFrames(*plain, 60);
	EXPECT_TRUE(SameParticles(*drawn, *plain));
	EXPECT_EQ(SharedRandom().s0, after.s0);
}

// --- IRON ---

TEST_F(Metals, IronRustsByWhatTouchesItAtEachOnesChance)
{
	struct Case
	{
		int neighbour;
		int updates;
		int low, high; // successes expected, loosely
	};
	// Rarer reactions get more updates: liquid oxygen rusts iron every time, salt 60 to 145 times
	// in 4700, stone not once.
	const Case cases[] = {
		{ PT_LO2, 50, 50, 50 },
		{ PT_SALT, 4700, 60, 145 },
		{ PT_SLTW, 6700, 60, 145 },
		{ PT_O2, 12500, 25, 80 },
		{ PT_WATR, 36000, 12, 50 },
		{ PT_STNE, 2000, 0, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int iron = Put(PT_IRON, 100, 100);
		Put(c.neighbour, 101, 101);
		int rusted = 0;
		for (int k = 0; k < c.updates; ++k)
		{
			EXPECT_EQ(Update(iron), 0);
			if (sim->parts[iron].type == PT_IRON)
				continue;
			++rusted;
			ASSERT_EQ(sim->parts[iron].type, PT_BMTL);
			EXPECT_GE(sim->parts[iron].tmp, 20);
			EXPECT_LE(sim->parts[iron].tmp, 29);
			// Makes iron again in the same slot, so the index holds and the next update starts
			// from unrusted metal.
			sim->CreateParticle(iron, 100, 100, PT_IRON, -1);
		}
		EXPECT_GE(rusted, c.low) << c.neighbour;
		EXPECT_LE(rusted, c.high) << c.neighbour;
	}
}

TEST_F(Metals, IronJustAfterASparkDoesNotRustEvenInLiquidOxygen)
{
	const int iron = Put(PT_IRON, 100, 100);
	Put(PT_LO2, 99, 100);
	sim->parts[iron].life = 3;
	const RandomGenerator before = SharedRandom();
	Update(iron);
	EXPECT_EQ(sim->parts[iron].type, PT_IRON);
	// An unchanged state shows that no chance was even drawn, so life is what stops the rust.
	EXPECT_EQ(SharedRandom().s0, before.s0);
}
}
