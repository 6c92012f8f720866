// The shield growing around sparks and hardening through its four levels.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
using Shields = ElementScene;

// Growth and rise are checked on the same update. The raise is random, so the scene is rebuilt 400
// times and the raises are counted.
TEST_F(Shields, ASparkGrowsShieldAroundItAndMayRaiseTheLevel)
{
	int raised = 0;
	constexpr int trials = 400;
	for (int k = 0; k < trials; ++k)
	{
		RemoveAll();
		const int shield = Put(PT_SHLD1, 100, 100);
		PutSpark(101, 100, PT_METL);
		EXPECT_EQ(Update(shield), 0);
		// Every free pixel of the 3 x 3 block around the spark.
		int grown = 0;
		// This block is centred on the spark at (101, 100) and includes the shield itself. Of its
		// nine pixels one is the spark and one the old shield, which leaves seven to grow into.
		for (int x = 100; x <= 102; ++x)
			for (int y = 99; y <= 101; ++y)
				grown += At(*sim, x, y) == PT_SHLD1;
		const bool up = sim->parts[shield].type == PT_SHLD2;
		// Seven new pixels plus the old shield make 8. If the old one was raised it now counts as
		// PT_SHLD2, so 7 remain.
		ASSERT_EQ(grown, up ? 7 : 8);
		EXPECT_EQ(CountOf(PT_SHLD1), up ? 7 : 8) << "and nowhere else";
		EXPECT_EQ(sim->parts[Find(PT_SHLD1)].life, 0) << "the first level's new shield does not rest";
		if (up)
		{
			EXPECT_EQ(sim->parts[shield].life, 7);
			++raised;
		}
	}
	// The chance is 11 in 40, so 400 trials give 110 on average. The margin of 35 is nearly four
	// standard deviations.
	EXPECT_GT(raised, trials * 11 / 40 - 35);
	EXPECT_LT(raised, trials * 11 / 40 + 35);
}

TEST_F(Shields, ARestingPixelIgnoresSparksAndTheTopLevelNeverRisesByOne)
{
	const int resting = Put(PT_SHLD1, 100, 100);
	// A life above zero marks the shield as resting, and then the spark beside it must have no
	// effect.
	sim->parts[resting].life = 2;
	PutSpark(101, 100, PT_METL);
	Update(resting);
	EXPECT_EQ(CountOf(PT_SHLD1), 1);

	// A rise would be a matter of chance, so one update would prove little.
	for (int k = 0; k < 100; ++k)
	{
		RemoveAll();
		const int top = Put(PT_SHLD4, 100, 100);
		PutSpark(100, 101, PT_METL);
		Update(top);
		ASSERT_EQ(sim->parts[top].type, PT_SHLD4);
		ASSERT_EQ(CountOf(PT_SHLD1), 7);
		EXPECT_EQ(sim->parts[Find(PT_SHLD1)].life, 7) << "higher levels' new shield rests";
	}
}

TEST_F(Shields, LevelsLiftTheLevelTwoBelowWhileResting)
{
	// Life is the rest left on the acting shield. Lives 7 and 4 lift a neighbour, 3 does not, and
	// a neighbour one or three levels below stays as it is.
	struct Case
	{
		int level;
		int life;
		int neighbour;
		int becomes;
	};
	for (const Case c : { Case{ PT_SHLD3, 7, PT_SHLD1, PT_SHLD2 }, Case{ PT_SHLD4, 4, PT_SHLD2, PT_SHLD3 },
			 Case{ PT_SHLD3, 3, PT_SHLD1, PT_SHLD1 }, Case{ PT_SHLD4, 7, PT_SHLD1, PT_SHLD1 },
			 Case{ PT_SHLD2, 7, PT_SHLD1, PT_SHLD1 } })
	{
		sim->Clear();
		const int shield = Put(c.level, 100, 100);
		sim->parts[shield].life = c.life;
		const int n = Put(c.neighbour, 101, 101);
		// Walled in, so the rare sprouting cannot interfere.
		for (int x = 99; x <= 101; ++x)
			for (int y = 99; y <= 101; ++y)
				if (!sim->pmap[y][x])
					Put(PT_DMND, x, y);
		Update(shield);
		EXPECT_EQ(sim->parts[n].type, c.becomes) << c.level << " beside " << c.neighbour;
		if (c.becomes != c.neighbour)
		{
			EXPECT_EQ(sim->parts[n].life, 7);
		}
	}
}

TEST_F(Shields, TheLevelTwoAboveRaisesOneByOne)
{
	const int shield = Put(PT_SHLD2, 100, 100);
	Put(PT_SHLD4, 100, 101);
	// The rise is random, so up to 200 updates are allowed, and the result must be one level up,
	// not a jump to the fourth.
	EXPECT_LT(UpdatesUntilNot(shield, PT_SHLD2, 200), 200);
	EXPECT_EQ(sim->parts[shield].type, PT_SHLD3);
	EXPECT_EQ(sim->parts[shield].life, 7);
}

TEST_F(Shields, LevelsSproutIntoEmptySpace)
{
	// The second level fills its free neighbours while it rests.
	const int resting = Put(PT_SHLD2, 100, 100);
	sim->parts[resting].life = 7;
	Update(resting);
	EXPECT_EQ(CountOf(PT_SHLD1), 8);

	// This one is not given any rest and stands far from the first, so the total must stay at the
	// 8 already grown.
	const int idle = Put(PT_SHLD2, 200, 100);
	Update(idle);
	EXPECT_EQ(CountOf(PT_SHLD1), 8);

	// The third and fourth, rarely, and fall back to the second after it.
	for (const int level : { PT_SHLD3, PT_SHLD4 })
	{
		sim->Clear();
		const int shield = Put(level, 100, 100);
		EXPECT_LT(UpdatesUntilNot(shield, level, 20000), 20000) << level;
		EXPECT_EQ(sim->parts[shield].type, PT_SHLD2);
		ASSERT_EQ(CountOf(PT_SHLD1), 1);
		EXPECT_EQ(sim->parts[Find(PT_SHLD1)].life, 7);
	}
}

TEST_F(Shields, AShieldRaisedIntoADisabledLevelIsGoneAndLeftAlone)
{
	Element second = sim->elements[PT_SHLD2];
	second.Enabled = 0;
	ASSERT_TRUE(sim->SetElement(PT_SHLD2, second));
	int result = 0;
	// At 11 in 40 a raise within 200 tries is all but certain. The loop stops at the first one and
	// so keeps that scene for the map check.
	for (int k = 0; k < 200 && !result; ++k)
	{
		RemoveAll();
		const int shield = Put(PT_SHLD1, 100, 100);
		PutSpark(101, 100, PT_METL);
		result = Update(shield);
		if (result)
		{
			EXPECT_EQ(sim->parts[shield].type, 0);
			EXPECT_EQ(CountOf(PT_SHLD1), 0) << "it stops at once, before growing";
		}
	}
	EXPECT_EQ(result, 1);
	// The spark was made by hand, without its bookkeeping.
	ASSERT_NO_FATAL_FAILURE(ExpectMapsAgree(*sim));
}

TEST(ShieldsInFrames, EachLevelWithstandsItsOwnPressure)
{
	struct Case
	{
		float pressure;
		bool survives[4];
	};
	for (const Case c : { Case{ 5.0f, { true, true, true, true } }, Case{ 10.0f, { false, true, true, true } },
			 Case{ 30.0f, { false, false, false, true } }, Case{ 50.0f, { false, false, false, false } } })
	{
		auto sim = MakeSimulation();
		const int levels[4] = { PT_SHLD1, PT_SHLD2, PT_SHLD3, PT_SHLD4 };
		int made[4];
		// Spacing of 40 pixels keeps the four shields from touching and lifting one another.
		for (int k = 0; k < 4; ++k)
			made[k] = sim->CreateParticle(-1, 100 + 40 * k, 200, levels[k], -1);
		// Filling the whole grid leaves no lower pressure nearby to drain the cells under the
		// shields during the frame.
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
				sim->pressure[y][x] = c.pressure;
		StepFrame(*sim);
		// A shield that gave way no longer has its type at its old index. The first level yields
		// between 5 and 10, the next two between 10 and 30, the fourth between 30 and 50.
		for (int k = 0; k < 4; ++k)
			EXPECT_EQ(sim->parts[made[k]].type == levels[k], c.survives[k])
				<< "level " << k + 1 << " at pressure " << c.pressure;
	}
}
}
