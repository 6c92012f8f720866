// Lightning: what a bolt particle does to its neighbours, how a head draws its segments
// and where a bolt ends, on tiny scenes; and whole bolts over frames.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class Lightning : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// A bolt particle of life 30 and 4500 K, power 2925, that draws nothing.
	int Bolt(int x, int y, int stage = 0)
	{
		const int b = Put(PT_LIGH, x, y);
		ParticleRecord &p = sim->parts[b];
		p.life = 30;
		p.temp = 4500.0f;
		p.tmp2 = stage;
		return b;
	}

	int Strike(int i, int surroundSpace)
	{
		const ParticleRecord &p = sim->parts[i];
		return Element_LIGH::Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), surroundSpace, 0, sim->parts,
			sim->pmap);
	}
};

TEST_F(Lightning, PowerHeatsPressesAndWarmsTheAir)
{
	for (int ambient : { 0, 1 })
	{
		sim->Clear();
		sim->ambientHeat = ambient;
		const float air = sim->ambientHeatMap[100 / CELL][100 / CELL];
		const int bolt = Bolt(100, 100);
		const int fire = Put(PT_FIRE, 101, 100);
		const int stone = Put(PT_STNE, 99, 101);
		const float fireTemp = sim->parts[fire].temp;
		const float stoneTemp = sim->parts[stone].temp;
		EXPECT_EQ(Strike(bolt, 0), 1);
		EXPECT_FLOAT_EQ(sim->parts[fire].temp, fireTemp + 292.0f);
		EXPECT_NEAR(sim->parts[stone].temp, stoneTemp + 2925 * 0.7692307692307692, 0.01);
		// 2925 / 400 for the stone; FIRE goes on to the next neighbour first.
		EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][100 / CELL], 7.0f);
		EXPECT_FLOAT_EQ(sim->ambientHeatMap[100 / CELL][100 / CELL], ambient ? air + 58.0f : air) << ambient;
	}

	// Air driven below 0 by a bolt of negative power ends at the top, as above it.
	sim->Clear();
	sim->ambientHeat = 1;
	const int cold = Bolt(100, 100);
	sim->parts[cold].temp = -100000.0f;
	Strike(cold, 0);
	EXPECT_FLOAT_EQ(sim->ambientHeatMap[100 / CELL][100 / CELL], 99999.0f);
}

TEST_F(Lightning, NeighboursReactByTheirKind)
{
	struct Case
	{
		int type;
		int life;
		float temp;
		int becomes;
		int lifeAfter; // -1: not checked
	};
	const Case cases[] = {
		{ PT_METL, 0, 295.15f, PT_SPRK, -1 }, // sparked
		{ PT_METL, 3, 295.15f, PT_METL, 3 }, // not while refractory
		{ PT_TESC, 0, 295.15f, PT_TESC, 0 }, // lightning passes it by
		{ PT_LIGH, 7, 295.15f, PT_LIGH, 7 },
		{ PT_HEAC, 0, 1700.0f, PT_LAVA, -1 }, // 1700 + 292 melts it
		{ PT_HEAC, 0, 300.0f, PT_HEAC, -1 },
		{ PT_COAL, 110, 295.15f, PT_COAL, 99 },
		{ PT_COAL, 50, 295.15f, PT_COAL, 50 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int bolt = Bolt(100, 100);
		const int q = Put(c.type, 101, 100);
		sim->parts[q].life = c.life;
		sim->parts[q].temp = c.temp;
		const float tempBefore = sim->parts[q].temp;
		Strike(bolt, 0);
		EXPECT_EQ(sim->parts[q].type, c.becomes) << c.type << " life " << c.life;
		if (c.lifeAfter >= 0)
		{
			EXPECT_EQ(sim->parts[q].life, c.lifeAfter) << c.type;
		}
		if (c.type == PT_TESC || c.type == PT_LIGH)
		{
			EXPECT_EQ(sim->parts[q].temp, tempBefore) << c.type;
		}
		if (c.becomes == PT_LAVA)
		{
			EXPECT_EQ(sim->parts[q].ctype, PT_HEAC);
		}
	}
}

TEST_F(Lightning, PlutoniumIsHeatedAndTurnedIntoNeutrons)
{
	const int plut = Put(PT_PLUT, 101, 100);
	int strikes = 0;
	while (sim->parts[plut].type == PT_PLUT && strikes < 200)
	{
		Strike(Bolt(100, 100), 0);
		sim->RemoveParticle(ID(sim->pmap[100][100]));
		++strikes;
	}
	ASSERT_EQ(sim->parts[plut].type, PT_NEUT);
	EXPECT_GE(sim->parts[plut].life, 480);
	EXPECT_LE(sim->parts[plut].life, 959);
	EXPECT_LE(std::abs(sim->parts[plut].vx), 5.0f);
	EXPECT_GE(sim->parts[plut].temp, 295.15f + 2925.0f);
}

// Each strike that makes a neutron gives it a speed of -5 to 5 on each axis: over a few
// hundred strikes both ends of that range are seen on both axes, and nothing beyond them.
TEST_F(Lightning, NeutronsFromStruckFuelFlyEveryWayWithinTheirSpeedRange)
{
	for (const int fuel : { PT_PLUT, PT_DEUT })
	{
		float low[2] = { 0, 0 }, high[2] = { 0, 0 };
		int neutrons = 0;
		for (int strike = 0; strike < 300; ++strike)
		{
			const int q = Put(fuel, 101, 100);
			const int bolt = Bolt(100, 100);
			Strike(bolt, 0);
			const ParticleRecord p = sim->parts[q];
			sim->RemoveParticle(q);
			sim->RemoveParticle(bolt);
			if (p.type != PT_NEUT)
				continue;
			++neutrons;
			EXPECT_TRUE(p.life >= 480 && p.life <= 959) << p.life;
			const float v[2] = { p.vx, p.vy };
			for (int axis = 0; axis < 2; ++axis)
			{
				low[axis] = std::min(low[axis], v[axis]);
				high[axis] = std::max(high[axis], v[axis]);
			}
		}
		EXPECT_GT(neutrons, 50) << fuel;
		for (int axis = 0; axis < 2; ++axis)
		{
			EXPECT_EQ(low[axis], -5.0f) << fuel << " axis " << axis;
			EXPECT_EQ(high[axis], 5.0f) << fuel << " axis " << axis;
		}
	}
}

TEST_F(Lightning, FiguresAreHurtUnlessTheyHoldLightning)
{
	for (int holds : { PT_DUST, PT_LIGH })
	{
		sim->Clear();
		const int figure = Put(PT_STKM, 101, 100);
		ASSERT_GE(figure, 0);
		// Its spawn point was made on the same pixel: the figure has walked off it.
		sim->pmap[100][101] = PMAP(figure, PT_STKM);
		sim->stickman1.element = holds;
		sim->parts[figure].life = 100;
		Strike(Bolt(100, 100), 0);
		EXPECT_EQ(sim->parts[figure].life, holds == PT_LIGH ? 100 : 100 - 29) << holds;
	}
}

// Without empty pixels around the bolt only explosives catch; a wet sponge never does.
TEST_F(Lightning, IgnitesFlammableNeighbours)
{
	struct Case
	{
		int type;
		int surroundSpace;
		int life;
		bool catches;
	};
	const Case cases[] = {
		{ PT_WOOD, 1, 0, true },
		{ PT_WOOD, 0, 0, false },
		{ PT_NITR, 0, 0, true },
		{ PT_SPNG, 1, 20, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int q = Put(c.type, 101, 100);
		sim->parts[q].life = c.life;
		for (int k = 0; k < 400 && sim->parts[q].type == c.type; ++k)
		{
			Strike(Bolt(100, 100), c.surroundSpace);
			sim->RemoveParticle(ID(sim->pmap[100][100]));
			sim->parts[q].temp = 295.15f;
		}
		EXPECT_EQ(sim->parts[q].type == PT_FIRE, c.catches) << c.type << " space " << c.surroundSpace;
		if (c.catches)
		{
			EXPECT_GE(sim->parts[q].life, 180);
		}
	}
}

TEST_F(Lightning, EveryBoltParticleEndsWithinThreeUpdates)
{
	struct Case
	{
		int stage;
		int updates; // until it is removed
	};
	const Case cases[] = { { 4, 2 }, { 2, 2 }, { 1, 2 }, { 0, 2 }, { -1, 1 }, { 3, 3 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int bolt = Bolt(100, 100, c.stage);
		sim->parts[bolt].life = 1; // a head of life 1 draws nothing
		int updates = 0;
		while (sim->parts[bolt].type == PT_LIGH && updates < 10)
		{
			EXPECT_EQ(Strike(bolt, 8), 1);
			EXPECT_EQ(CountOf(PT_LIGH), sim->parts[bolt].type == PT_LIGH ? 1 : 0) << "nothing drawn";
			++updates;
		}
		EXPECT_EQ(updates, c.updates) << c.stage;
	}
}

TEST_F(Lightning, HeadDrawsASegmentWhoseEndIsTheNextHead)
{
	const int head = Bolt(300, 200, 4);
	sim->parts[head].tmp = 0; // towards +x
	Strike(head, 8);
	EXPECT_EQ(sim->parts[head].tmp2, -1);
	int plain = 0;
	int heads = 0;
	int farthest = 0;
	for (int k = 0; k <= sim->highestIndex; ++k)
	{
		const ParticleRecord &p = sim->parts[k];
		if (p.type != PT_LIGH || k == head)
			continue;
		EXPECT_FLOAT_EQ(p.temp, 4500.0f);
		EXPECT_LE(std::abs(p.tmp), 30);
		if (p.tmp2 == 0)
		{
			++plain;
			EXPECT_EQ(p.life, 30);
		}
		else
		{
			++heads;
			EXPECT_TRUE(p.tmp2 == 1 || p.tmp2 == 2);
			EXPECT_TRUE(p.life == 20 || p.life == 19);
		}
		farthest = std::max(farthest, int(p.x) - 300);
	}
	EXPECT_EQ(heads, 1);
	// Length 45 to 75 within 30 degrees of +x.
	EXPECT_GE(plain, 37);
	EXPECT_GE(farthest, 38);
	EXPECT_LE(farthest, 75);
}

// A line along y = 100 from x = 100 to 120 with something at x = 110.
TEST_F(Lightning, BoltEndsAtBlackHolesAndSwallowingVoids)
{
	struct Case
	{
		int type;
		int ctype;
		int tmp;
		int life;
		bool ends;
	};
	const Case cases[] = {
		{ PT_BHOL, 0, 0, 0, true },
		{ PT_NBHL, 0, 0, 0, true },
		{ PT_VOID, 0, 0, 0, true },
		{ PT_VOID, PT_LIGH, 0, 0, true },
		{ PT_VOID, PT_LIGH, 1, 0, false },
		{ PT_VOID, PT_DUST, 0, 0, false },
		{ PT_VOID, PT_DUST, 1, 0, true },
		{ PT_PVOD, 0, 0, 10, true },
		{ PT_PVOD, 0, 0, 5, false },
		{ PT_DMND, 0, 0, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int o = Put(c.type, 110, 100);
		sim->parts[o].ctype = c.ctype;
		sim->parts[o].tmp = c.tmp;
		sim->parts[o].life = c.life;
		Element_LIGH::DrawBolt(sim.get(), 100, 100, 120, 100, PT_LIGH, 3000, 12, 0, 1);
		for (int x = 100; x <= 120; ++x)
		{
			if (x == 110)
				continue;
			const bool placed = TYP(sim->pmap[100][x]) == PT_LIGH;
			EXPECT_EQ(placed, x < 110 || !c.ends) << c.type << " ctype " << c.ctype << " at " << x;
		}
		if (!c.ends)
		{
			const ParticleRecord &end = sim->parts[ID(sim->pmap[100][120])];
			EXPECT_NE(end.tmp2, 0) << "the last point is the next head";
			EXPECT_TRUE(end.life == 8 || end.life == 7);
		}
	}
}

TEST_F(Lightning, LinesStopAtTheFieldsEdgeWithoutAHead)
{
	// Also with end points far outside the field, as a huge life would give.
	const int ends[][2] = { { 700, 100 }, { INT_MAX, 100 }, { 600, INT_MIN }, { INT_MIN, INT_MAX } };
	for (const auto &end : ends)
	{
		sim->Clear();
		Element_LIGH::DrawBolt(sim.get(), 600, 100, end[0], end[1], PT_LIGH, 3000, 12, 0, 1);
		int placed = 0;
		for (int k = 0; k <= sim->highestIndex; ++k)
		{
			const ParticleRecord &p = sim->parts[k];
			if (p.type != PT_LIGH)
				continue;
			++placed;
			EXPECT_EQ(p.tmp2, 0) << end[0] << ", " << end[1];
		}
		EXPECT_GT(placed, 0);
		EXPECT_LE(placed, XRES + YRES);
	}
	sim->Clear();
	// Every pixel taken: nothing placed, no head.
	for (int x = 100; x <= 120; ++x)
		Put(PT_DMND, x, 100);
	Element_LIGH::DrawBolt(sim.get(), 100, 100, 120, 100, PT_LIGH, 3000, 12, 0, 1);
	EXPECT_EQ(CountOf(PT_LIGH), 0);
}

// A life, temperature, direction and stage set huge by hand: the power, the length and
// the end point saturate, and the segments end at the field's edge.
TEST_F(Lightning, HugeBoltSaturatesInsteadOfOverflowing)
{
	for (float temp : { 1e30f, FLT_MAX, -FLT_MAX })
	{
		sim->Clear();
		const int head = Bolt(300, 200, INT_MAX);
		sim->parts[head].life = INT_MAX;
		sim->parts[head].temp = temp;
		sim->parts[head].tmp = INT_MAX;
		const int stone = Put(PT_STNE, 301, 200);
		EXPECT_EQ(Strike(head, 8), 1);
		EXPECT_GE(sim->parts[stone].temp, 0.0f);
		EXPECT_LE(sim->parts[stone].temp, 99999.0f);
		bool reachesEdge = false;
		for (int k = 0; k <= sim->highestIndex; ++k)
		{
			const ParticleRecord &p = sim->parts[k];
			if (p.type != PT_LIGH || k == head)
				continue;
			ASSERT_GE(p.x, 0.0f);
			ASSERT_LT(p.x, float(XRES));
			ASSERT_GE(p.y, 0.0f);
			ASSERT_LT(p.y, float(YRES));
			reachesEdge = reachesEdge || p.x == 0.0f || p.x == XRES - 1 || p.y == 0.0f || p.y == YRES - 1;
			EXPECT_EQ(p.tmp2, 0) << "a segment leaving the field has no head";
		}
		EXPECT_TRUE(reachesEdge) << temp;
	}
}

TEST_F(Lightning, FindsTheNearestLivingTargetAndTypesNearby)
{
	const int from = Bolt(100, 100);
	Put(PT_NEUT, 101, 100); // energy and bolts are no targets
	const int idle = Put(PT_DMND, 102, 100);
	sim->parts[idle].life = 0; // nor what has no life
	const int far = Put(PT_DMND, 140, 100);
	sim->parts[far].life = 5;
	const int near = Put(PT_DMND, 100, 120);
	sim->parts[near].life = 5;
	EXPECT_EQ(Element_LIGH::NearestTarget(sim.get(), from, -1), near);
	EXPECT_EQ(Element_LIGH::NearestTarget(sim.get(), from, 20), -1) << "below the limit only";
	EXPECT_EQ(Element_LIGH::NearestTarget(sim.get(), from, 21), near);

	EXPECT_EQ(Element_LIGH::FindTypeNearby(sim.get(), from, PT_DMND), idle);
	EXPECT_EQ(Element_LIGH::FindTypeNearby(sim.get(), from, PT_WATR), -1);
	// At the field's corner the block is cut short.
	const int corner = Bolt(1, 1);
	const int water = Put(PT_WATR, 0, 3);
	EXPECT_EQ(Element_LIGH::FindTypeNearby(sim.get(), corner, PT_WATR), water);
}

TEST_F(Lightning, DrawsAsAGlowingFlameTheRendererMayKeep)
{
	ParticleRecord bolt{};
	bolt.type = PT_LIGH;
	const Look look = DrawParticle(*sim, bolt);
	EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_ADD | PMODE_GLOW);
	EXPECT_EQ(look.colR, 235);
	EXPECT_EQ(look.colG, 245);
	EXPECT_EQ(look.colB, 255);
	EXPECT_EQ(look.fireA, 120);
	EXPECT_EQ(look.fireR, 235);
	EXPECT_EQ(look.fireG, 245);
	EXPECT_EQ(look.fireB, 255);
	EXPECT_EQ(look.cacheable, 1);
}

// A bolt from the brush zigzags out and is gone a few frames later, the same way from
// the same generator state; with ambient heat on it warms the air it crosses.
TEST(LightningFrames, BoltZigzagsOutAndVanishesAlikeTwice)
{
	struct Outcome
	{
		int mostAtOnce = 0;
		int reach = 0;
		float warmest = 0.0f;
	};
	auto run = [](int ambient, Outcome &outcome) {
		std::unique_ptr<Simulation> sim = MakeSimulation();
		SeedGenerators();
		sim->ambientHeat = ambient;
		for (int x = 100; x < 500; ++x)
			sim->CreateParticle(-3, x, 330, x % 3 ? PT_METL : PT_WOOD, -1);
		sim->CreateParticle(-1, 300, 60, PT_LIGH, 40);
		for (int frame = 0; frame < 30; ++frame)
		{
			StepFrame(*sim);
			int count = 0;
			for (int k = 0; k <= sim->highestIndex; ++k)
			{
				const ParticleRecord &p = sim->parts[k];
				if (p.type != PT_LIGH)
					continue;
				++count;
				outcome.reach = std::max(outcome.reach, std::abs(int(p.x) - 300) + std::abs(int(p.y) - 60));
			}
			outcome.mostAtOnce = std::max(outcome.mostAtOnce, count);
			for (int cy = 0; cy < YCELLS; ++cy)
				for (int cx = 0; cx < XCELLS; ++cx)
					outcome.warmest = std::max(outcome.warmest, sim->ambientHeatMap[cy][cx]);
		}
		return sim;
	};
	for (int ambient : { 0, 1 })
	{
		Outcome first, second;
		const std::unique_ptr<Simulation> a = run(ambient, first);
		const std::unique_ptr<Simulation> b = run(ambient, second);
		EXPECT_TRUE(SameParticles(*a, *b)) << ambient;
		EXPECT_GT(first.mostAtOnce, 40);
		EXPECT_GT(first.reach, 60);
		EXPECT_EQ(CountLive(*a, PT_LIGH), 0) << "all gone";
		const float start = MakeSimulation()->ambientHeatMap[0][0];
		if (ambient)
		{
			EXPECT_GT(first.warmest, start + 50.0f);
		}
		else
		{
			EXPECT_EQ(first.warmest, start);
		}
		a->gravityGrid->StopWorker();
		b->gravityGrid->StopWorker();
	}
}
}
