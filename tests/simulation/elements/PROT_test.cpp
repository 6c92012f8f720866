// Protons: unsparking, wireless retuning, deuterium bursts, burning, heat sharing with
// one corner, head-on fusion and what the fused energy becomes.
#include <climits>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Places protons at chosen speeds and temperatures next to, or on top of, other particles and
// checks what one or more updates do to both sides. The helper returns the new proton's index,
// which the tests hand to Update or use to set fields such as tmp, where fused energy is kept.
// That field links the last fusion tests: a head-on meeting adds energy to the partner's tmp, and
// a later update of a proton with stored energy turns it into a product. Tables of cases clear the
// scene before each row so that nothing carries over.
class Protons : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	int Proton(int x, int y, float vx = 0.0f, float vy = 0.0f, float temp = 295.15f)
	{
		const int p = Put(PT_PROT, x, y);
		sim->parts[p].vx = vx;
		sim->parts[p].vy = vy;
		sim->parts[p].temp = temp;
		return p;
	}
};

TEST_F(Protons, UnsparkConductorsAndHoldBackRecoveringOnes)
{
	const int spark = PutSpark(99, 100, PT_METL);
	const int recovering = Put(PT_METL, 101, 100);
	// The two idle conductors sit on either side of a limit: life 4 is raised by 40 to 44, while
	// life 5 is left as it is.
	sim->parts[recovering].life = 4;
	const int settled = Put(PT_METL, 100, 99);
	sim->parts[settled].life = 5;
	Proton(100, 100);
	Update(Find(PT_PROT));
	EXPECT_EQ(sim->parts[spark].type, PT_METL);
	EXPECT_EQ(sim->parts[spark].life, 47);
	EXPECT_EQ(sim->parts[spark].ctype, 0);
	EXPECT_EQ(sim->parts[recovering].life, 44);
	EXPECT_EQ(sim->parts[settled].life, 5);
}

TEST_F(Protons, RetuneWirelessByTheirWarmthAndLeaveItsHeatAlone)
{
	struct Case
	{
		float proton;
		float wifiBefore;
		float wifiAfter;
	};
	// Starting from 500, the first five protons change the link by -500, -100, 0, +100 and +1000.
	// The last row would reach 100500 and is held at 99999.
	const Case cases[] = {
		{ 100.0f, 500.0f, 0.0f },
		{ 200.0f, 500.0f, 400.0f },
		{ 300.0f, 500.0f, 500.0f },
		{ 400.0f, 500.0f, 600.0f },
		{ 500.0f, 500.0f, 1500.0f },
		{ 500.0f, 99500.0f, 99999.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// At the corner the proton also shares its heat with, which a link never takes.
		const int wifi = Put(PT_WIFI, 101, 101);
		sim->parts[wifi].temp = c.wifiBefore;
		Update(Proton(100, 100, 0.0f, 0.0f, c.proton));
		EXPECT_FLOAT_EQ(sim->parts[wifi].temp, c.wifiAfter) << c.proton;
	}
}

TEST_F(Protons, ShareHeatWithTheLastCornerOnly)
{
	const int corner = Put(PT_STNE, 101, 101);
	const int other = Put(PT_STNE, 99, 99);
	sim->parts[corner].temp = sim->parts[other].temp = 300.0f;
	Update(Proton(100, 100, 0.0f, 0.0f, 700.0f));
	// The gap is 700 - 300 = 400 and the corner takes a quarter of it, ending at 300 + 100. The
	// opposite corner stays at 300.
	EXPECT_FLOAT_EQ(sim->parts[corner].temp, 400.0f);
	EXPECT_FLOAT_EQ(sim->parts[other].temp, 300.0f);
}

TEST_F(Protons, BurstDeuteriumIntoProtonsDrawingTheAirDown)
{
	// A life of 100000 makes the chance certain: 340 protons at the top temperature.
	const int deut = Put(PT_DEUT, 101, 101);
	sim->parts[deut].life = 100000;
	sim->parts[deut].temp = 500.0f;
	const int proton = Proton(100, 100, 0.0f, 0.0f, 2000.0f);
	Update(proton);
	EXPECT_EQ(sim->parts[deut].type, 0);
	// The burst's slot is free now: the heat meant for the corner is not written into it.
	EXPECT_FLOAT_EQ(sim->parts[deut].temp, 500.0f);
	// The 340 made by the burst plus the proton that set it off, which is still there.
	EXPECT_EQ(CountOf(PT_PROT), 341);
	EXPECT_FLOAT_EQ(sim->pressure[101 / CELL][101 / CELL], -6.0f * 340.0f);
	// The original proton is skipped because it was placed at 2000, not at the top temperature
	// expected of the burst's own.
	for (int k = 0; k <= sim->highestIndex; ++k)
		if (sim->parts[k].type == PT_PROT && k != proton)
		{
			ASSERT_FLOAT_EQ(sim->parts[k].temp, 99999.0f);
		}

	// A life of zero or below still yields one proton, 500 yields ten, and the largest int stops
	// at 340. The function returns 6 for each proton made, and the pressure of the cell falls by
	// that same amount.
	const struct
	{
		int life;
		int made;
	} bursts[] = { { 0, 1 }, { -80, 1 }, { 500, 10 }, { INT_MAX, 340 } };
	for (const auto &b : bursts)
	{
		sim->Clear();
		EXPECT_FLOAT_EQ(Element_PROT::DeuteriumBurst(sim.get(), b.life, 200, 100, PT_PROT, 300.0f), 6.0f * b.made);
		EXPECT_EQ(CountOf(PT_PROT), b.made) << b.life;
		EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][200 / CELL], -6.0f * b.made) << b.life;
	}
}

TEST_F(Protons, TurnExoticMatterAndLiquidCrystalIntoLight)
{
	const int exot = Put(PT_EXOT, 99, 100);
	const int lcry = Put(PT_LCRY, 101, 100);
	sim->parts[lcry].life = 6;
	const int p = Proton(100, 100);
	// A known starting life shows that turning into light doubles it, from 300 to 600.
	sim->parts[p].life = 300;
	int frames = 0;
	while (sim->parts[p].type == PT_PROT && frames < 500)
	{
		Update(p);
		++frames;
	}
	EXPECT_EQ(sim->parts[exot].ctype, PT_PROT);
	ASSERT_EQ(sim->parts[p].type, PT_PHOT);
	EXPECT_EQ(sim->parts[p].life, 600);
	EXPECT_EQ(sim->parts[p].ctype, 0x3FFFFFFF);

	// A crystal of life 5 or less never does it.
	sim->Clear();
	Put(PT_LCRY, 101, 100);
	const int q = Proton(100, 100);
	for (int k = 0; k < 200; ++k)
		Update(q);
	EXPECT_EQ(sim->parts[q].type, PT_PROT);
}

TEST_F(Protons, HotOnesSetFlammablesAlightAtTheirOwnPixel)
{
	// One temperature on each side of 773.15: the 800 proton ignites the wood and the 700 one
	// leaves it as wood.
	for (const float temp : { 800.0f, 700.0f })
	{
		sim->Clear();
		const int wood = Put(PT_WOOD, 99, 100);
		Update(Proton(100, 100, 0.0f, 0.0f, temp));
		if (temp > 773.15f)
		{
			EXPECT_EQ(sim->parts[wood].type, PT_FIRE);
			// The fire is found at the proton's pixel and the wood's old pixel is empty, so the
			// burning particle has been moved and not just retyped in place.
			EXPECT_EQ(At(*sim, 100, 100), PT_FIRE);
			EXPECT_EQ(At(*sim, 99, 100), 0);
			EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][100 / CELL], 1.0f);
		}
		else
		{
			EXPECT_EQ(sim->parts[wood].type, PT_WOOD);
		}
	}
}

TEST_F(Protons, FuseOnceWhenHeadOnAndFastEnough)
{
	struct Case
	{
		float pvx, pvy, qvx, qvy;
		bool merges;
	};
	// The energy is the sum of both squared speeds: 3 against 3 gives 9 + 9 = 18, which fuses,
	// while 2 against 2 gives 8, which does not. The last two rows have the same 18 but the wrong
	// directions.
	const Case cases[] = {
		{ 3.0f, 0.0f, -3.0f, 0.0f, true },
		{ 0.0f, 3.0f, 0.0f, -3.0f, true },
		{ 2.0f, 0.0f, -2.0f, 0.0f, false }, // E = 8
		{ 3.0f, 0.0f, 0.0f, 3.0f, false }, // across
		{ 3.0f, 0.0f, 3.0f, 0.0f, false }, // alongside
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int q = Proton(100, 100, c.qvx, c.qvy);
		const int p = Proton(100, 100, c.pvx, c.pvy);
		// The photon map holds one of the two: the other one is the one that looks.
		const int looker = ID(sim->photons[100][100]) == q ? p : q;
		const int held = looker == p ? q : p;
		EXPECT_EQ(Update(looker), c.merges ? 1 : 0);
		EXPECT_EQ(sim->parts[looker].type, c.merges ? 0 : PT_PROT);
		// The particle that looks is the one used up. Its energy goes to the one held in the
		// photon map, which lives on.
		EXPECT_EQ(sim->parts[held].tmp, c.merges ? 18 : 0);
	}

	// One that fused already turns into its product even when head-on again.
	sim->Clear();
	const int q = Proton(100, 100, -3.0f, 0.0f);
	const int p = Proton(100, 100, 3.0f, 0.0f);
	const int looker = ID(sim->photons[100][100]) == q ? p : q;
	// Stored energy takes priority over a new meeting: 18 falls in the lowest band, so the looker
	// becomes PT_NBLE and its partner's tmp stays 0.
	sim->parts[looker].tmp = 18;
	EXPECT_EQ(Update(looker), 1);
	EXPECT_EQ(CountOf(PT_NBLE), 1);
	EXPECT_EQ(sim->parts[looker == p ? q : p].tmp, 0);

	// Speeds raised without end add no more than the field holds.
	sim->Clear();
	const int fast = Proton(100, 100, -1e6f, 0.0f);
	const int fast2 = Proton(100, 100, 1e6f, 0.0f);
	const int held = ID(sim->photons[100][100]);
	// Only 5 below the limit, while the pair brings about 2e12, far beyond an int. The sum has to
	// saturate instead of wrapping negative.
	sim->parts[held].tmp = INT_MAX - 5;
	Update(held == fast ? fast2 : fast);
	EXPECT_EQ(sim->parts[held].tmp, INT_MAX);
}

TEST_F(Protons, FusedEnergyChoosesTheProductAndItsHeat)
{
	struct Case
	{
		int energy;
		int product;
		float temp;
	};
	// Product heat is 100 times the energy, held between 0 and 99999, so 51 gives 5100 and -5
	// gives 0. Neighbouring rows such as 50 and 51, or 700 and 701, pin the edges where one
	// product gives way to the next.
	const Case cases[] = {
		{ -5, PT_NBLE, 0.0f },
		{ 50, PT_NBLE, 5000.0f },
		{ 51, PT_CO2, 5100.0f },
		{ 100, PT_CO2, 10000.0f },
		{ 101, PT_O2, 10100.0f },
		{ 251, PT_PLSM, 25100.0f },
		{ 311, PT_POLO, 31100.0f },
		{ 421, PT_URAN, 42100.0f },
		{ 700, PT_URAN, 70000.0f },
		{ 701, PT_PLUT, 70100.0f },
		{ 500000, PT_PLUT, 99999.0f },
		{ 500001, PT_SING, 99999.0f },
		{ INT_MAX, PT_SING, 99999.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int p = Proton(100, 100);
		sim->parts[p].tmp = c.energy;
		EXPECT_EQ(Update(p), 1);
		EXPECT_EQ(sim->parts[p].type, 0);
		const int made = Find(c.product);
		ASSERT_GE(made, 0) << c.energy;
		EXPECT_FLOAT_EQ(sim->parts[made].temp, c.temp) << c.energy;
		// The product may be placed on a neighbouring pixel, so a distance of one is accepted on
		// each axis.
		EXPECT_LE(std::abs(sim->parts[made].x - 100.0f), 1.0f);
		EXPECT_LE(std::abs(sim->parts[made].y - 100.0f), 1.0f);
	}
}

TEST_F(Protons, GlowWithACachedFireBlend)
{
	const Look look = DrawParticle(*sim, sim->parts[Proton(100, 100)]);
	EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_BLEND);
	EXPECT_EQ(look.fireA, 7);
	EXPECT_EQ(look.fireR, 250);
	EXPECT_EQ(look.fireG, 170);
	EXPECT_EQ(look.fireB, 170);
	EXPECT_EQ(look.colR, 0x99);
	EXPECT_EQ(look.cacheable, 1);
}
}
