// The thunder bolt sparking and blasting, and warp trading places unseen.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
using Thunder = ElementScene;

// A bolt or a warp is placed among chosen neighbours and updated directly, and the tests read back
// positions, types, pressure and the particle map. A bolt scans its surroundings, sparks idle
// conductors, adds pressure for other matter it touches, and is then gone or, under legacy heat,
// now and then turns into fire. A warp swaps places with a neighbour and, with a high enough tmp2,
// heats up and gives off electrons. Where chance decides, updates are repeated until the event
// happens or its count can be bounded.
TEST_F(Thunder, ABoltSparksIdleConductorsAndBlastsOtherMatterThenGoes)
{
	struct Case
	{
		int neighbour;
		int life;
		int ctype;
		bool sparked;
		float pressure;
		bool goes;
	};
	// Metal with life left, or with SPRK in its ctype, is not idle and is blasted like other
	// matter. Fire, CLNE, DMND and another bolt do not count as contact, so the bolt stays and its
	// update returns 0.
	for (const Case c : { Case{ PT_METL, 0, 0, true, 0.0f, true }, Case{ PT_METL, 2, 0, false, 100.0f, true },
			 Case{ PT_METL, 0, PT_SPRK, false, 100.0f, true }, Case{ PT_WATR, 0, 0, false, 100.0f, true },
			 Case{ PT_SLTW, 0, 0, false, 100.0f, true }, Case{ PT_SAND, 0, 0, false, 100.0f, true },
			 Case{ PT_FIRE, 0, 0, false, 0.0f, false }, Case{ PT_CLNE, 0, 0, false, 0.0f, false },
			 Case{ PT_DMND, 0, 0, false, 0.0f, false }, Case{ PT_THDR, 0, 0, false, 0.0f, false } })
	{
		sim->Clear();
		const int bolt = Put(PT_THDR, 100, 100);
		const int n = Put(c.neighbour, 102, 98);
		sim->parts[n].life = c.life;
		sim->parts[n].ctype = c.ctype;
		EXPECT_EQ(Update(bolt), c.goes ? 1 : 0) << c.neighbour;
		EXPECT_EQ(sim->parts[bolt].type, c.goes ? 0 : PT_THDR) << c.neighbour;
		// The blast lands in the bolt's own pressure cell, 100 / 4 = 25 both ways; the neighbour
		// at y 98 lies in row 24.
		EXPECT_FLOAT_EQ(sim->pressure[25][25], c.pressure) << c.neighbour;
		EXPECT_EQ(sim->parts[n].type == PT_SPRK, c.sparked) << c.neighbour;
		if (c.sparked)
		{
			EXPECT_EQ(sim->parts[n].ctype, c.neighbour);
			EXPECT_EQ(sim->parts[n].life, 4);
		}
	}
}

TEST_F(Thunder, EveryContactOfTheScanCounts)
{
	const int bolt = Put(PT_THDR, 100, 100);
	// Sand and stone sit in opposite corners and add 100 each. A scan that ended at its first
	// contact would miss one of them or the metal.
	Put(PT_SAND, 98, 98);
	Put(PT_STNE, 102, 102);
	const int metal = Put(PT_METL, 100, 102);
	EXPECT_EQ(Update(bolt), 1);
	EXPECT_FLOAT_EQ(sim->pressure[25][25], 200.0f);
	EXPECT_EQ(sim->parts[metal].type, PT_SPRK) << "the scan runs to its end";
}

TEST_F(Thunder, InLegacyHeatABoltSometimesBurnsOnAsFire)
{
	sim->legacyMode = 1;
	int fires = 0;
	for (int k = 0; k < 2000; ++k)
	{
		RemoveAll();
		const int bolt = Put(PT_THDR, 100, 100);
		Put(PT_SAND, 101, 100);
		const int result = Update(bolt);
		if (sim->parts[bolt].type == PT_FIRE)
		{
			++fires;
			// 0 says that the particle lives on, here as fire; 1 says that it is gone.
			EXPECT_EQ(result, 0);
			EXPECT_GE(sim->parts[bolt].life, 120);
			EXPECT_LE(sim->parts[bolt].life, 169);
		}
		else
			EXPECT_EQ(result, 1);
	}
	// Turning into fire is rare, so 2000 trials are needed to see it at all, and the upper bound
	// keeps it near one in a hundred or below.
	EXPECT_GE(fires, 2);
	EXPECT_LE(fires, 25);
}

TEST_F(Thunder, ABoltBurningIntoADisabledFireIsRemovedOnce)
{
	sim->legacyMode = 1;
	Element fire = sim->elements[PT_FIRE];
	fire.Enabled = 0;
	ASSERT_TRUE(sim->SetElement(PT_FIRE, fire));
	for (int k = 0; k < 1000; ++k)
	{
		// Bolts stand 10 apart in rows 15 apart, beyond the reach of each other's sand. Nothing is
		// cleared in between, so any damage to the bookkeeping adds up for the check at the end.
		const int x = 10 + (k % 50) * 10;
		const int y = 10 + (k / 50) * 15;
		const int bolt = Put(PT_THDR, x, y);
		// Two contacts in one scan: a bolt removed at the first must not be removed again at the
		// second.
		Put(PT_SAND, x + 1, y);
		Put(PT_SAND, x - 1, y);
		EXPECT_EQ(Update(bolt), 1);
	}
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

TEST_F(Thunder, ABoltGlowsTheSameForEveryParticle)
{
	ParticleRecord part{};
	part.type = PT_THDR;
	const Look look = DrawParticle(*sim, part);
	// A cacheable look is computed once and reused, so it may not depend on any field of the
	// single particle.
	EXPECT_EQ(look.cacheable, 1);
	EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_ADD);
	EXPECT_EQ(look.fireA, 160);
	EXPECT_EQ(look.fireR, 144);
	EXPECT_EQ(look.fireG, 192);
	EXPECT_EQ(look.fireB, 255);
	EXPECT_EQ(look.colR, 0xFF);
	EXPECT_EQ(look.colB, 0xA0);
}

using Warp = ElementScene;

TEST_F(Warp, WarpTradesPlacesWithAMovableNeighbour)
{
	const int warp = Put(PT_WARP, 100, 100);
	const int water = Put(PT_WATR, 101, 99);
	const int life = sim->parts[warp].life;
	int k = 0;
	// Swapping is left to chance, hence the retries, limited to 200. The neighbour is in another
	// column, so a changed x is enough to show the swap.
	while (sim->parts[warp].x == 100.0f && k++ < 200)
		EXPECT_EQ(Update(warp), 0);
	const ParticleRecord &w = sim->parts[warp];
	const ParticleRecord &p = sim->parts[water];
	EXPECT_EQ(w.x, 101.0f);
	EXPECT_EQ(w.y, 99.0f);
	EXPECT_EQ(p.x, 100.0f);
	EXPECT_EQ(p.y, 100.0f);
	// The map is indexed y first, and both entries have to follow the swap, or later lookups would
	// find the wrong particle.
	EXPECT_EQ(sim->pmap[99][101], PMAP(warp, PT_WARP));
	EXPECT_EQ(sim->pmap[100][100], PMAP(water, PT_WATR));
	// The gain is exactly 4, however many updates passed before the swap.
	EXPECT_EQ(w.life, life + 4);
	// The displaced particle also gets a random push: vx is one of four values a whole step apart,
	// vy a whole number from -2 to 1.
	EXPECT_TRUE(p.vx == -1.5f || p.vx == -0.5f || p.vx == 0.5f || p.vx == 1.5f) << p.vx;
	EXPECT_TRUE(p.vy >= -2.0f && p.vy <= 1.0f && p.vy == float(int(p.vy))) << p.vy;
}

TEST_F(Warp, WarpNeverMovesWhatStaysPut)
{
	const int warp = Put(PT_WARP, 100, 100);
	// One entry for each of the eight surrounding pixels, so no movable particle or empty pixel is
	// left beside the warp.
	const int kept[] = { PT_CLNE, PT_DMND, PT_PCLN, PT_BCLN, PT_WARP, PT_DMND, PT_CLNE, PT_BCLN };
	int k = 0;
	for (int x = 99; x <= 101; ++x)
		for (int y = 99; y <= 101; ++y)
			if (x != 100 || y != 100)
				Put(kept[k++], x, y);
	for (k = 0; k < 200; ++k)
		Update(warp);
	EXPECT_EQ(sim->parts[warp].x, 100.0f);
	EXPECT_EQ(sim->parts[warp].y, 100.0f);
}

TEST_F(Warp, EnergeticWarpHeatsPushesTheAirAndGivesOffElectrons)
{
	const int warp = Put(PT_WARP, 100, 100);
	sim->parts[warp].tmp2 = 12000;
	for (int k = 0; k < 200; ++k)
		Update(warp);
	EXPECT_FLOAT_EQ(sim->parts[warp].temp, 10000.0f);
	// 200 updates at 2 each make 400.
	EXPECT_FLOAT_EQ(sim->pressure[25][25], 400.0f);
	EXPECT_GE(CountOf(PT_ELEC), 1);
	EXPECT_LE(CountOf(PT_ELEC), 12);

	// The calm warp stands in pressure column 200 / 4 = 50, away from the cell raised above. Its
	// tmp2 of 2000 is too low to heat it or push the air.
	const int calm = Put(PT_WARP, 200, 100);
	sim->parts[calm].tmp2 = 2000;
	Update(calm);
	EXPECT_FLOAT_EQ(sim->parts[calm].temp, sim->elements[PT_WARP].Temperature);
	EXPECT_FLOAT_EQ(sim->pressure[25][50], 0.0f);
}

TEST_F(Warp, WarpIsNotDrawn)
{
	ParticleRecord part{};
	part.type = PT_WARP;
	Look look = DrawParticle(*sim, part);
	EXPECT_EQ(look.pixelMode & PMODE, 0);
	EXPECT_EQ(look.colA, 0);
	EXPECT_EQ(look.colR, 0);
	EXPECT_EQ(look.colG, 0);
	EXPECT_EQ(look.colB, 0);
	EXPECT_EQ(look.cacheable, 0);
}
}
