// Neutrons: ageing, merging piles, moderation, fission, transmutation and deuterium
// bursts, on tiny scenes, and a field of them through water run twice.
#include <algorithm>
#include <climits>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class Neutrons : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// A still neutron that never ages.
	int Neutron(int x, int y, int strength = 1)
	{
		const int n = Put(PT_NEUT, x, y);
		ParticleRecord &p = sim->parts[n];
		p.vx = p.vy = 0.0f;
		p.life = 0;
		p.tmp2 = strength;
		return n;
	}

	// A particle pass lists the piles on each pixel; the neutrons' own updates are held
	// back for it, so that a test sees the update it calls alone.
	void ListPiles()
	{
		const ElementUpdateFn update = sim->elements[PT_NEUT].Update;
		sim->elements[PT_NEUT].Update = nullptr;
		sim->BeforeFrame();
		sim->UpdateParticleRange(0, NUM_PARTS);
		sim->elements[PT_NEUT].Update = update;
	}

	int StrengthOfAll() const
	{
		int sum = 0;
		for (int k = 0; k <= sim->highestIndex; ++k)
			if (sim->parts[k].type == PT_NEUT)
				sum += sim->parts[k].tmp2;
		return sum;
	}
};

TEST_F(Neutrons, AgeOnlyOverEmptyPixels)
{
	const int forever = Neutron(100, 100);
	for (int k = 0; k < 2000; ++k)
	{
		ASSERT_EQ(Update(forever), 0);
	}
	EXPECT_EQ(sim->parts[forever].type, PT_NEUT);

	const int last = Neutron(120, 100);
	sim->parts[last].life = 1;
	EXPECT_EQ(Update(last), 1);
	EXPECT_EQ(sim->parts[last].type, 0);

	Put(PT_DMND, 140, 100);
	const int inside = Neutron(140, 100);
	sim->parts[inside].life = 5;
	for (int k = 0; k < 20; ++k)
		Update(inside);
	EXPECT_EQ(sim->parts[inside].life, 5) << "no ageing inside matter";
}

TEST_F(Neutrons, PileMergesEveryThirdOtherNeutronIntoTheFirst)
{
	struct Case
	{
		int pile; // neutrons on the pixel, of strengths 1, 2, ... and 300 K, 400 K, ...
		int merged; // by the first one's update
		int strength; // the first one's afterwards
		float temp;
	};
	// At most six of the pile are looked at: nine merge as six do.
	const Case cases[] = { { 1, 0, 1, 300.0f }, { 3, 0, 1, 300.0f }, { 4, 1, 1 + 2, 350.0f },
		{ 5, 1, 1 + 2, 350.0f }, { 6, 2, 1 + 2 + 4, 475.0f }, { 9, 2, 1 + 2 + 4, 475.0f } };
	for (const Case &c : cases)
	{
		sim->Clear();
		int first = -1;
		for (int k = 0; k < c.pile; ++k)
		{
			const int n = Neutron(100, 100, k + 1);
			sim->parts[n].temp = 300.0f + 100.0f * float(k);
			if (first < 0)
				first = n;
		}
		ListPiles();
		const int before = StrengthOfAll();
		Update(first);
		EXPECT_EQ(CountOf(PT_NEUT), c.pile - c.merged) << c.pile;
		EXPECT_EQ(StrengthOfAll(), before) << "strengths add: " << c.pile;
		EXPECT_EQ(sim->parts[first].tmp2, c.strength) << c.pile;
		EXPECT_FLOAT_EQ(sim->parts[first].temp, c.temp) << c.pile;
	}

	// Strengths set huge by hand add up to the largest, not around to negative.
	sim->Clear();
	int first = -1;
	for (int k = 0; k < 4; ++k)
	{
		const int n = Neutron(100, 100, INT_MAX - k);
		if (first < 0)
			first = n;
	}
	ListPiles();
	Update(first);
	EXPECT_EQ(CountOf(PT_NEUT), 3);
	EXPECT_EQ(sim->parts[first].tmp2, INT_MAX);
}

TEST_F(Neutrons, ModeratorsSlowThemByTheirSlowdown)
{
	for (int under : { PT_WATR, PT_DSTW, PT_COAL, PT_DMND, PT_GLAS })
	{
		sim->Clear();
		Put(under, 100, 100);
		const int n = Neutron(100, 100);
		sim->parts[n].vx = 3.0f;
		sim->parts[n].vy = -2.0f;
		Update(n);
		const float slowdown = std::min(sim->elements[under].NeutronSlowdown, 1.0f);
		EXPECT_FLOAT_EQ(sim->parts[n].vx, 3.0f * slowdown) << under;
		EXPECT_FLOAT_EQ(sim->parts[n].vy, -2.0f * slowdown) << under;
	}
	EXPECT_LT(sim->elements[PT_WATR].NeutronSlowdown, 1.0f);
}

TEST_F(Neutrons, FissionReleasesTheSmallerOfStrengthAndFuel)
{
	struct Case
	{
		int fuel;
		int carrier; // 0: the fuel itself
		int budget;
		int strength;
		int released; // the released neutron's strength; -1: never splits
	};
	const Case cases[] = {
		{ PT_PLUT, 0, 5, 8, 5 },
		{ PT_PLUT, 0, 100, 8, 8 },
		{ PT_URAN, 0, 100, 3, 3 },
		{ PT_PLUT, PT_LAVA, 100, 4, 4 },
		{ PT_URAN, PT_PLSM, 100, 4, 4 },
		{ PT_URAN, PT_GASEOUS, 100, 4, 4 },
		{ PT_PLUT, 0, 100, 0, 0 }, // strength 0: fuel and heat stay
		{ PT_PLUT, 0, 0, 8, -1 }, // spent
		{ PT_STNE, PT_LAVA, 100, 8, -1 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int fuel = Put(c.carrier ? c.carrier : c.fuel, 100, 100);
		sim->parts[fuel].ctype = c.carrier ? c.fuel : 0;
		sim->parts[fuel].tmp = c.budget;
		sim->parts[fuel].temp = 400.0f;
		const int n = Neutron(100, 100, c.strength);
		sim->parts[n].temp = 500.0f;
		for (int k = 0; k < 300 && CountOf(PT_NEUT) == 1; ++k)
			Update(n);
		if (c.released < 0)
		{
			EXPECT_EQ(CountOf(PT_NEUT), 1) << c.fuel << " in " << c.carrier;
			EXPECT_EQ(sim->parts[fuel].tmp, c.budget);
			continue;
		}
		ASSERT_EQ(CountOf(PT_NEUT), 2) << c.fuel << " in " << c.carrier;
		int released = -1;
		for (int k = 0; k <= sim->highestIndex; ++k)
			if (k != n && sim->parts[k].type == PT_NEUT)
				released = k;
		const float heat = float(c.released);
		EXPECT_EQ(sim->parts[released].tmp2, c.released);
		EXPECT_FLOAT_EQ(sim->parts[released].temp, 500.0f + heat);
		EXPECT_EQ(sim->parts[fuel].tmp, c.budget - c.released);
		EXPECT_FLOAT_EQ(sim->parts[fuel].temp, 400.0f + heat);
		EXPECT_FLOAT_EQ(sim->parts[n].temp, 500.0f + heat);
		if (c.budget == c.released)
		{
			// Spent: further hits do nothing.
			for (int k = 0; k < 300; ++k)
				Update(n);
			EXPECT_EQ(CountOf(PT_NEUT), 2);
			EXPECT_EQ(sim->parts[fuel].tmp, 0);
		}
	}
}

// The neighbour at (101, 100) of a neutron at (100, 100), until it changes or the tries
// run out.
TEST_F(Neutrons, TransmuteTheirNeighbours)
{
	struct Case
	{
		int neighbour;
		int becomes; // its type afterwards
		bool always; // in the first update
	};
	const Case cases[] = {
		{ PT_DUST, PT_FWRK, false },
		{ PT_WATR, PT_DSTW, false },
		{ PT_OIL, PT_GAS, false },
		{ PT_DESL, PT_GAS, false },
		{ PT_GUNP, PT_DUST, false },
		{ PT_NITR, PT_DESL, false },
		{ PT_PLEX, PT_GOO, false },
		{ PT_DYST, PT_YEST, false },
		{ PT_YEST, PT_DYST, true },
		{ PT_PLNT, PT_WOOD, false },
		{ PT_COAL, PT_WOOD, false },
		{ PT_ACID, PT_ISOZ, false },
		{ PT_BCOL, PT_SAWD, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int q = Put(c.neighbour, 101, 100);
		const int n = Neutron(100, 100);
		int updates = 0;
		while (sim->parts[q].type == c.neighbour && updates < 3000)
		{
			Update(n);
			++updates;
		}
		EXPECT_EQ(sim->parts[q].type, c.becomes) << c.neighbour;
		if (c.always)
		{
			EXPECT_EQ(updates, 1) << c.neighbour;
		}
	}

	// Refrigerant always breaks down, into either gas.
	sim->Clear();
	const int rfrg = Put(PT_RFRG, 101, 100);
	Update(Neutron(100, 100));
	EXPECT_TRUE(sim->parts[rfrg].type == PT_GAS || sim->parts[rfrg].type == PT_CAUS);

	// The particle under the neutron is among its neighbours.
	sim->Clear();
	const int water = Put(PT_WATR, 100, 100);
	const int inside = Neutron(100, 100);
	for (int k = 0; k < 3000 && sim->parts[water].type == PT_WATR; ++k)
		Update(inside);
	EXPECT_EQ(sim->parts[water].type, PT_DSTW);
}

// What a converter made of the neutron still meets the neighbourhood in the same update;
// one converted into nothing leaves a free slot that nothing touches again.
TEST_F(Neutrons, ConvertedNeutronStillMeetsItsNeighbours)
{
	struct Case
	{
		int into;
		int neighbour;
		int neighbourAfter;
	};
	const Case cases[] = {
		{ PT_NONE, PT_YEST, PT_YEST },
		{ PT_PHOT, PT_YEST, PT_DYST },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int conv = Put(PT_CONV, 100, 100);
		sim->parts[conv].ctype = c.into;
		sim->parts[conv].tmp2 = 1;
		const int other = Put(c.neighbour, 101, 100);
		const int n = Neutron(100, 100);
		const int freeBefore = sim->freeHead;
		Update(n);
		EXPECT_EQ(sim->parts[n].type, c.into);
		EXPECT_EQ(sim->parts[other].type, c.neighbourAfter) << c.into << " beside " << c.neighbour;
		EXPECT_EQ(CountOf(PT_CONV), 1);
		if (!c.into)
		{
			EXPECT_EQ(sim->freeHead, n) << "freed once, at the head of the free list";
			EXPECT_EQ(sim->parts[n].life, freeBefore);
		}
	}
}

TEST_F(Neutrons, PrimeFireworksChargeExoticMatterAndDieInTitanium)
{
	const int fwrk = Put(PT_FWRK, 101, 100);
	const int exot = Put(PT_EXOT, 99, 100);
	const int n = Neutron(100, 100);
	for (int k = 0; k < 3000 && (sim->parts[fwrk].ctype != 1 || sim->parts[exot].life != 1500); ++k)
		Update(n);
	EXPECT_EQ(sim->parts[fwrk].ctype, 1);
	EXPECT_EQ(sim->parts[exot].life, 1500);

	sim->Clear();
	Put(PT_TTAN, 101, 100);
	const int absorbed = Neutron(100, 100);
	int result = 0;
	for (int k = 0; k < 3000 && !result; ++k)
		result = Update(absorbed);
	EXPECT_EQ(result, 1);
	EXPECT_EQ(sim->parts[absorbed].type, 0);
}

TEST_F(Neutrons, DeuteriumBurstStaysWithinItsBounds)
{
	struct Case
	{
		int strength;
		int made;
	};
	const Case cases[] = { { 0, 1 }, { -80, 1 }, { 49, 1 }, { 500, 10 }, { 17000, 340 }, { INT_MAX, 340 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		Element_NEUT::DeuteriumBurst(sim.get(), c.strength, 200, 100, PT_NEUT, 1234.0f);
		EXPECT_EQ(CountOf(PT_NEUT), c.made) << c.strength;
		EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][200 / CELL], 6.0f * float(c.made)) << c.strength;
		for (int k = 0; k <= sim->highestIndex; ++k)
			if (sim->parts[k].type == PT_NEUT)
			{
				ASSERT_FLOAT_EQ(sim->parts[k].temp, 1234.0f);
			}
	}

	// With no slot left nothing is made, and the pressure still rises.
	sim->Clear();
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
			sim->CreateParticle(-3, x, y, PT_DMND, -1);
	ASSERT_LT(sim->freeHead, 0);
	Element_NEUT::DeuteriumBurst(sim.get(), 1000, 200, 100, PT_NEUT, 300.0f);
	EXPECT_EQ(CountOf(PT_NEUT), 0);
	EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][200 / CELL], 120.0f);
}

// A deuterium of a huge strength bursts at once, at the top temperature, not at a
// wrapped-around one.
TEST_F(Neutrons, DeuteriumOfAHugeLifeBurstsAtTheTopTemperature)
{
	const int deut = Put(PT_DEUT, 101, 100);
	sim->parts[deut].life = INT_MAX;
	const int n = Neutron(100, 100);
	Update(n);
	EXPECT_EQ(sim->parts[deut].type, 0);
	EXPECT_EQ(CountOf(PT_NEUT), 1 + 340);
	for (int k = 0; k <= sim->highestIndex; ++k)
		if (sim->parts[k].type == PT_NEUT && k != n)
		{
			ASSERT_FLOAT_EQ(sim->parts[k].temp, 99999.0f);
		}
	EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][101 / CELL], 340 * 6.0f);
}

TEST_F(Neutrons, GlowGrowsWithTheSquareRootOfTheStrength)
{
	struct Case
	{
		int strength;
		int fireA;
	};
	const Case cases[] = { { 0, 80 }, { 1, 89 }, { 4, 98 }, { 100, 170 }, { -5, 80 } };
	for (const Case &c : cases)
	{
		ParticleRecord n{};
		n.type = PT_NEUT;
		n.tmp2 = c.strength;
		const Look look = DrawParticle(*sim, n);
		EXPECT_EQ(look.fireA, c.fireA) << c.strength;
		EXPECT_EQ(look.fireR, 10);
		EXPECT_EQ(look.fireG, 80);
		EXPECT_EQ(look.fireB, 120);
		EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_ADD);
		EXPECT_EQ(look.colR, 0x20);
		EXPECT_EQ(look.cacheable, 1);
	}
}

// Neutrons through a pool of water over plutonium, from the same generator state twice.
TEST(NeutronFrames, SameSceneTwiceGivesIdenticalParticles)
{
	auto run = [] {
		std::unique_ptr<Simulation> sim = MakeSimulation();
		SeedGenerators();
		for (int y = 150; y < 250; ++y)
			for (int x = 100; x < 400; ++x)
				sim->CreateParticle(-3, x, y, y > 240 ? PT_PLUT : PT_WATR, -1);
		for (int k = 0; k < 300; ++k)
			sim->CreateParticle(-3, 100 + k, 140, PT_NEUT, -1);
		StepFrames(*sim, 60);
		return sim;
	};
	const std::unique_ptr<Simulation> a = run();
	const std::unique_ptr<Simulation> b = run();
	EXPECT_TRUE(SameParticles(*a, *b));
	EXPECT_GT(CountLive(*a, PT_DSTW), 0) << "the neutrons reached the water";
	a->gravityGrid->StopWorker();
	b->gravityGrid->StopWorker();
}
}
