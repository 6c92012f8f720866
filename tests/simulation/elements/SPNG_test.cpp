// The sponge soaking, sharing, squeezing and steaming.
#include <climits>
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"

namespace
{
using Sponge = ElementScene;

// Soaking adds one to the sponge's life, whatever the liquid. Carbonated water leaves its gas
// behind and paste leaves clay, in the same particle slot.
TEST_F(Sponge, ASpongeSoaksWhatTouchesIt)
{
	struct Case
	{
		int liquid;
		int becomes;
	};
	for (const Case c : { Case{ PT_WATR, 0 }, Case{ PT_DSTW, 0 }, Case{ PT_CBNW, PT_CO2 }, Case{ PT_FRZW, 0 },
			 Case{ PT_PSTE, PT_CLST } })
	{
		sim->Clear();
		const int sponge = Put(PT_SPNG, 100, 100);
		const int liquid = Put(c.liquid, 101, 101);
		int k = 0;
		// Each update soaks by chance, so it is repeated until the liquid changes; the bound ends
		// the loop if it never does.
		while (sim->parts[liquid].type == c.liquid && k++ < 5000)
			Update(sponge);
		EXPECT_EQ(sim->parts[liquid].type, c.becomes) << c.liquid;
		EXPECT_EQ(sim->parts[sponge].life, 1) << c.liquid;
	}
}

TEST_F(Sponge, SaltStaysBehindBySalinity)
{
	int salt = 0;
	constexpr int trials = 300;
	for (int k = 0; k < trials; ++k)
	{
		RemoveAll();
		const int sponge = Put(PT_SPNG, 100, 100);
		const int water = Put(PT_SLTW, 101, 100);
		// Salinity runs over the positive int range, so 1 << 29 out of about 1 << 31 is one
		// quarter.
		sim->parts[water].tmp = 1 << 29; // a quarter
		int n = 0;
		while (sim->parts[water].type == PT_SLTW && n++ < 5000)
			Update(sponge);
		if (sim->parts[water].type == PT_SALT)
		{
			++salt;
			EXPECT_EQ(sim->parts[water].tmp, 0);
			EXPECT_EQ(sim->parts[sponge].life, 0) << "salt is not soaked";
		}
		else
			EXPECT_EQ(sim->parts[sponge].life, 1);
	}
	// A quarter of 300 is 75, with a standard deviation of about 7.5. A margin of 30 is therefore
	// four deviations either way.
	EXPECT_GT(salt, trials / 4 - 30);
	EXPECT_LT(salt, trials / 4 + 30);

	sim->Clear();
	const int sponge = Put(PT_SPNG, 100, 100);
	for (int k = 0; k < 200; ++k)
	{
		Put(PT_DSTW, 101, 100);
		for (int n = 0; n < 5000 && At(*sim, 101, 100) == PT_DSTW; ++n)
			Update(sponge);
		// The sponge is dried between rounds, or it would fill up and stop soaking long before
		// 200.
		sim->parts[sponge].life = 0;
	}
	EXPECT_EQ(CountOf(PT_SALT), 0) << "distilled water leaves none";
}

// Water comes out into the free neighbouring pixels, one unit of life for each. The water at (99,
// 99) takes one of the eight, so at most 7 come out, and a sponge holding 4 gives 4. Strong
// pressure of either sign squeezes, but exactly 3 does not.
TEST_F(Sponge, AFullPressedOrHotSpongeSqueezesOutDistilledWater)
{
	struct Case
	{
		int life;
		float pressure;
		float temp;
		int squeezed;
	};
	for (const Case c : { Case{ 50, 0.0f, 295.15f, 7 }, Case{ 10, 4.0f, 295.15f, 7 }, Case{ 10, -3.5f, 295.15f, 7 },
			 Case{ 3, 3.0f, 295.15f, 0 }, Case{ 4, 0.0f, 380.0f, 4 }, Case{ 0, 5.0f, 295.15f, 0 } })
	{
		sim->Clear();
		const int sponge = Put(PT_SPNG, 100, 100);
		const int water = Put(PT_WATR, 99, 99);
		sim->parts[sponge].life = c.life;
		sim->parts[sponge].temp = c.temp;
		sim->pressure[25][25] = c.pressure;
		Update(sponge);
		EXPECT_EQ(CountOf(PT_DSTW), c.squeezed) << c.life << " at " << c.pressure << ", " << c.temp;
		EXPECT_EQ(sim->parts[water].type, PT_WATR) << "nothing is soaked meanwhile";
		if (c.squeezed)
		{
			EXPECT_EQ(sim->parts[sponge].life, c.life - c.squeezed);
		}
	}
}

TEST_F(Sponge, ALifeFarOutOfRangeSoaksWithoutOverflow)
{
	// Subtracting a life this low from a positive limit overflows an int, and these values lie on
	// both sides of that edge.
	for (const int life : { -3, -1000000, INT_MIN, INT_MIN + 49 })
	{
		sim->Clear();
		const int sponge = Put(PT_SPNG, 100, 100);
		sim->parts[sponge].life = life;
		const int water = Put(PT_DSTW, 101, 100);
		// A single update has to be enough here, unlike the repeated ones above.
		Update(sponge);
		EXPECT_EQ(sim->parts[water].type, 0) << "drier than dry takes it at once: " << life;
		EXPECT_EQ(sim->parts[sponge].life, life + 1);
	}
}

TEST_F(Sponge, ASpongeSharesHalfTheDifferenceWithOneThatHoldsLess)
{
	struct Case
	{
		int mine;
		int theirs;
		int mineAfter;
		int theirsAfter;
	};
	// The amount moved is half the difference rounded down, but at least 1: 30 and 10 move 10, 21
	// and 0 move 10, 11 and 10 move 1. From 9 to -4 the difference is 13, so 6 move.
	for (const Case c : { Case{ 11, 10, 10, 11 }, Case{ 30, 10, 20, 20 }, Case{ 21, 0, 11, 10 }, Case{ 9, -4, 3, 2 } })
	{
		sim->Clear();
		const int sponge = Put(PT_SPNG, 100, 100);
		const int other = Put(PT_SPNG, 102, 98);
		sim->parts[sponge].life = c.mine;
		sim->parts[other].life = c.theirs;
		for (int k = 0; k < 400 && sim->parts[other].life == c.theirs; ++k)
			Update(sponge);
		EXPECT_EQ(sim->parts[sponge].life, c.mineAfter) << c.mine << " and " << c.theirs;
		EXPECT_EQ(sim->parts[other].life, c.theirsAfter);
	}
}

// Fire takes a third of 30, leaving 20. Seven steam particles fill the pixels the fire leaves free
// and cost one each, leaving 13, and the temperature falls from 300 K by 7 times 20 K.
TEST_F(Sponge, FireDriesAWetSpongeIntoSteamAndIsDamped)
{
	const int sponge = Put(PT_SPNG, 100, 100);
	const int fire = Put(PT_FIRE, 101, 100);
	sim->parts[fire].life = 100;
	sim->parts[sponge].life = 30;
	sim->parts[sponge].temp = 300.0f;
	Update(sponge);
	EXPECT_EQ(sim->parts[fire].life, 99);
	EXPECT_EQ(CountOf(PT_WTRV), 7);
	// A third lost to the fire, one to each steam particle, 20 K with each.
	EXPECT_EQ(sim->parts[sponge].life, 13);
	EXPECT_FLOAT_EQ(sim->parts[sponge].temp, 160.0f);
	int hottest = 0;
	// The steam leaves at 300, 280, 260 K and so on, so exactly one particle can hold the starting
	// temperature.
	for (int i = 0; i <= sim->highestIndex; ++i)
		if (sim->parts[i].type == PT_WTRV && sim->parts[i].temp == 300.0f)
			++hottest;
	EXPECT_EQ(hottest, 1) << "each steam particle takes the sponge's temperature as it leaves";
}

TEST_F(Sponge, ASpongeAmongFiresOwesSteamItHasNoRoomFor)
{
	const int sponge = Put(PT_SPNG, 100, 100);
	const int lives[8] = { 100, 61, 60, 3, 2, 1, 0, 120 };
	// A fire with more than 2 left loses its whole sixtieths, but at least 1: 120 loses 2, 61
	// loses 1 and 3 loses 1, while 2, 1 and 0 stay as they are.
	const int damped[8] = { 99, 60, 59, 2, 2, 1, 0, 118 };
	int fires[8];
	int k = 0;
	for (int x = 99; x <= 101; ++x)
		for (int y = 99; y <= 101; ++y)
			if (x != 100 || y != 100)
			{
				// The positions run down each column in turn, so lives[k] and damped[k] belong to
				// the same fire.
				fires[k] = Put(PT_FIRE, x, y);
				sim->parts[fires[k]].life = lives[k];
				++k;
			}
	sim->parts[sponge].life = 30;
	Update(sponge);
	for (k = 0; k < 8; ++k)
		EXPECT_EQ(sim->parts[fires[k]].life, damped[k]) << lives[k];
	// 30 less a third is 20, less the four it owes for eight fires.
	EXPECT_EQ(sim->parts[sponge].life, 16);
}

TEST_F(Sponge, ADrySpongeWhenHotDoesNothing)
{
	const int sponge = Put(PT_SPNG, 100, 100);
	sim->parts[sponge].temp = 400.0f;
	Update(sponge);
	EXPECT_EQ(CountOf(PT_DSTW) + CountOf(PT_WTRV), 0);
	// Heat is given up with the steam, so a sponge without water keeps its temperature.
	EXPECT_FLOAT_EQ(sim->parts[sponge].temp, 400.0f);
}

TEST_F(Sponge, TheWetterTheDarkerToAFloor)
{
	struct Case
	{
		int life;
		int r;
		int g;
		int b;
	};
	// Each unit of life takes 15 off every channel, down to floors of 50, 50 and 20. A life of 2
	// gives 225, 160 and 20, where blue would have been 18. A negative life brightens past 255,
	// and INT_MAX checks that the multiplication does not overflow.
	for (const Case c : { Case{ 0, 255, 190, 48 }, Case{ 2, 225, 160, 20 }, Case{ 50, 50, 50, 20 },
			 Case{ INT_MAX, 50, 50, 20 }, Case{ -2, 285, 220, 78 } })
	{
		ParticleRecord part{};
		part.type = PT_SPNG;
		part.life = c.life;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, c.r) << c.life;
		EXPECT_EQ(look.colG, c.g) << c.life;
		EXPECT_EQ(look.colB, c.b) << c.life;
		EXPECT_EQ(look.cacheable, 0);
	}
}
}
