// Brittle metal spreading and crumbling, broken metal and electronics making thermite,
// sparked broken electronics heating under pressure, and the brick's glow.
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Repeats single updates of one particle beside at most one neighbour, because the reactions are
// random and may need thousands of tries. A reaction that must happen passes at whatever update it
// comes; one that must not happen has to stay away for a whole long run. The tables clear the
// field before each case so that no earlier particle takes part. The brick test needs no field and
// draws a bare record.
class BrokenMaterials : public ElementScene
{
protected:
	// Updates i (its tmp reset to tmp before each when tmp >= 0) until the particle n
	// is no longer of type t; the updates it took, or 0 when it never changed.
	int UpdatesUntilChanged(int i, int n, int t, int limit, int tmp = -1)
	{
		// Counting starts at 1 so that 0 stays free to mean no change: a change on the third
		// update returns 3.
		for (int k = 1; k <= limit; ++k)
		{
			if (tmp >= 0)
				sim->parts[i].tmp = tmp;
			Update(i);
			// n may be i itself, which is how the crumbling test watches the updated particle.
			if (sim->parts[n].type != t)
				return k;
		}
		return 0;
	}
};

TEST_F(BrokenMaterials, BrittleMetalSpreadsIntoMetalAndIronWithItsCount)
{
	struct Case
	{
		int neighbour;
		int tmp;
		int ownAfter;
		int lowest, highest; // the neighbour's tmp
	};
	const Case cases[] = {
		{ PT_METL, 10, 9, 5, 9 },
		{ PT_IRON, 10, 9, 5, 9 },
		{ PT_METL, 5, 1, 1, 1 },
		{ PT_METL, 8, 1, 1, 1 }, // counted down to 7 first
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int brittle = Put(PT_BMTL, 100, 100);
		const int metal = Put(c.neighbour, 101, 99);
		// The count is put back before each update, as it would otherwise run down long before the
		// rare spread happens.
		ASSERT_GT(UpdatesUntilChanged(brittle, metal, c.neighbour, 5000, c.tmp), 0) << c.neighbour;
		EXPECT_EQ(sim->parts[metal].type, PT_BMTL);
		// The helper returns right after the update that changed the neighbour, before another
		// reset, so this reads what the spread left: 10 becomes 9, while 5 ends at 1.
		EXPECT_EQ(sim->parts[brittle].tmp, c.ownAfter) << c.tmp;
		EXPECT_GE(sim->parts[metal].tmp, c.lowest) << c.tmp;
		EXPECT_LE(sim->parts[metal].tmp, c.highest) << c.tmp;
	}
	sim->Clear();
	const int brittle = Put(PT_BMTL, 100, 100);
	const int stone = Put(PT_STNE, 101, 100);
	EXPECT_EQ(UpdatesUntilChanged(brittle, stone, PT_STNE, 2000, 10), 0);
}

TEST_F(BrokenMaterials, BrittleMetalAboutToCrumbleBecomesBrokenMetal)
{
	const int crumbling = Put(PT_BMTL, 100, 100);
	sim->parts[crumbling].tmp = 1;
	// No tmp is passed, so the default of -1 leaves the particle's own count alone.
	EXPECT_GT(UpdatesUntilChanged(crumbling, crumbling, PT_BMTL, 20000), 0);
	EXPECT_EQ(sim->parts[crumbling].type, PT_BRMT);
	EXPECT_EQ(sim->parts[crumbling].tmp, 0);

	const int idle = Put(PT_BMTL, 200, 100);
	// A copy of the generator's state, to be compared once the idle updates are over.
	const RandomGenerator before = SharedRandom();
	EXPECT_EQ(UpdatesUntilChanged(idle, idle, PT_BMTL, 3000), 0);
	EXPECT_EQ(SharedRandom().s0, before.s0) << "tmp 0 draws nothing";
}

TEST_F(BrokenMaterials, BrokenMetalMakesThermiteWithBrokenElectronicsOnlyWhenHot)
{
	const int metal = Put(PT_BRMT, 100, 100);
	const int electronics = Put(PT_BREC, 100, 101);
	sim->parts[metal].temp = 523.15f;
	// At the hot rate of 1 in 1200, 20000 updates without a reaction would be next to impossible,
	// so silence here shows that the heat is missing.
	EXPECT_EQ(UpdatesUntilChanged(metal, electronics, PT_BREC, 20000), 0);
	EXPECT_EQ(sim->parts[metal].type, PT_BRMT);

	// At 623.15 K one chance in 1200 per neighbour and frame; either of the two turns.
	sim->parts[metal].temp = 623.15f;
	int updates = 0;
	while (sim->parts[metal].type == PT_BRMT && sim->parts[electronics].type == PT_BREC && updates < 50000)
	{
		Update(metal);
		++updates;
	}
	EXPECT_LT(updates, 50000);
	EXPECT_TRUE(sim->parts[metal].type == PT_THRM || sim->parts[electronics].type == PT_THRM);
}

TEST_F(BrokenMaterials, SparkedBrokenElectronicsHeatsUnderPressureAndMayTurnExotic)
{
	struct Case
	{
		int life;
		float pressure;
		float gain;
	};
	// Heating needs both life and enough pressure; the gain is then an eighth of the pressure, 20
	// / 8 = 2.5.
	const Case cases[] = { { 0, 20.0f, 0.0f }, { 4, 10.0f, 0.0f }, { 4, 20.0f, 2.5f } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int brec = Put(PT_BREC, 100, 100);
		sim->parts[brec].life = c.life;
		sim->pressure[100 / CELL][100 / CELL] = c.pressure;
		const float temp = sim->parts[brec].temp;
		Update(brec);
		EXPECT_FLOAT_EQ(sim->parts[brec].temp, temp + c.gain) << c.life << " " << c.pressure;
		EXPECT_EQ(sim->parts[brec].type, PT_BREC);
	}

	sim->Clear();
	const int brec = Put(PT_BREC, 100, 100);
	sim->pressure[100 / CELL][100 / CELL] = 32.0f;
	int updates = 0;
	while (sim->parts[brec].type == PT_BREC && updates++ < 5000)
	{
		sim->parts[brec].life = 4;
		// Set again each time so that heat does not pile up over the updates: the last one gives
		// 9001 + 32 / 8 = 9005.
		sim->parts[brec].temp = 9001.0f;
		Update(brec);
	}
	ASSERT_EQ(sim->parts[brec].type, PT_EXOT);
	EXPECT_EQ(sim->parts[brec].life, 1000);
	EXPECT_FLOAT_EQ(sim->parts[brec].temp, 9005.0f) << "still heats by p / 8 in that frame";
}

TEST_F(BrokenMaterials, BrickGlowsOnlyWithItsFlag)
{
	ParticleRecord p{};
	p.type = PT_BRCK;
	// 2 and -1 show that the glow needs exactly 1, not just a tmp other than zero.
	for (int tmp : { 0, 2, -1 })
	{
		p.tmp = tmp;
		const Look plain = DrawParticle(*sim, p);
		EXPECT_EQ(plain.pixelMode, PMODE_FLAT) << tmp;
		EXPECT_EQ(plain.colB, 0x80);
		EXPECT_EQ(plain.fireA, 0);
	}
	p.tmp = 1;
	const Look glowing = DrawParticle(*sim, p);
	EXPECT_EQ(glowing.pixelMode, PMODE_FLAT | FIRE_ADD);
	EXPECT_EQ(glowing.colR, 0x80);
	EXPECT_EQ(glowing.colB, 0x80 + 100);
	EXPECT_EQ(glowing.fireA, 40);
	EXPECT_EQ(glowing.fireR, 0x80);
	EXPECT_EQ(glowing.fireG, 0x80);
	EXPECT_EQ(glowing.fireB, 0x80 + 100);
	EXPECT_EQ(glowing.cacheable, 0);
}
}
