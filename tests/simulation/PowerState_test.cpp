// The power state of the powered elements: handed on, taken up, counted down and shown.
#include <climits>
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/private/PowerState.h"

namespace
{
// The lives 10, 0 and -5 stay where they are; 9, 1 and 40 each lose one per call, so 40 becomes 39
// and a life of 1 ends at off.
TEST(PowerState, SwitchingOffCountsDownToOffWhileOnAndOffStay)
{
	struct Case
	{
		int life;
		int after;
	};
	for (const Case c : { Case{ 10, 10 }, Case{ 9, 8 }, Case{ 1, 0 }, Case{ 0, 0 }, Case{ -5, -5 }, Case{ 40, 39 } })
	{
		int life = c.life;
		CountPowerDown(life);
		EXPECT_EQ(life, c.after) << c.life;
	}
}

// The call may write to either life. A neighbour at 0 is raised to 10, while one at 5 or 9 keeps
// its life and pulls the caller's own from 10 down to 9. Lives of 10, 30 and -3 change neither
// side.
TEST(PowerState, HandOnSwitchesOffNeighboursOnAndFollowsOnesSwitchingOff)
{
	struct Case
	{
		int neighbour;
		int lifeAfter;
		int neighbourAfter;
	};
	for (const Case c : { Case{ 0, 10, 10 }, Case{ 5, 9, 5 }, Case{ 9, 9, 9 }, Case{ 10, 10, 10 }, Case{ -3, 10, -3 },
			 Case{ 30, 10, 30 } })
	{
		int life = POWER_ON, neighbour = c.neighbour;
		HandPowerOn(life, neighbour);
		EXPECT_EQ(life, c.lifeAfter) << c.neighbour;
		EXPECT_EQ(neighbour, c.neighbourAfter) << c.neighbour;
	}
}

// A spark counts up to life 3: PSCN in its ctype switches 0 to 10, NSCN takes 10 to 9, and METL
// does nothing. A neighbour of the own kind passes on its state by the same two steps.
TEST(PowerState, TakeUpFromFreshSparksAndOwnKind)
{
	struct Case
	{
		int life;
		int neighbourType;
		int neighbourLife;
		int neighbourCtype;
		int after;
	};
	const Case cases[] = {
		{ 0, PT_SPRK, 3, PT_PSCN, 10 },
		{ 0, PT_SPRK, 1, PT_PSCN, 10 },
		{ 0, PT_SPRK, 4, PT_PSCN, 0 }, // not fresh yet
		{ 10, PT_SPRK, 2, PT_NSCN, 9 },
		{ 10, PT_SPRK, 2, PT_METL, 10 },
		{ 0, PT_PCLN, 10, 0, 10 },
		{ 5, PT_PCLN, 10, 0, 5 }, // switching off is not switched back on
		{ 10, PT_PCLN, 4, 0, 9 },
		{ 10, PT_PBCN, 4, 0, 10 }, // another kind
	};
	for (const Case &c : cases)
	{
		// The record's type stays 0, since the neighbour's type goes in as an argument of its own.
		ParticleRecord n{};
		n.life = c.neighbourLife;
		n.ctype = c.neighbourCtype;
		int life = c.life;
		TakePowerFrom(life, n, c.neighbourType, PT_PCLN);
		EXPECT_EQ(life, c.after) << c.life << " " << c.neighbourType << " " << c.neighbourLife;
	}
}

class PowerScene : public ElementScene
{
};

TEST_F(PowerScene, ScansReachTwoPixelsOfTheOwnKindOnly)
{
	const int self = Put(PT_GPMP, 100, 100);
	const int near = Put(PT_GPMP, 102, 98);
	const int far = Put(PT_GPMP, 103, 100);
	const int other = Put(PT_PUMP, 101, 100);
	// Only a life of exactly 0 is switched on, so all three start there whatever life creation
	// gave them.
	for (const int n : { near, far, other })
		sim->parts[n].life = 0;
	sim->parts[self].life = POWER_ON;
	HandPowerToNeighbours(sim.get(), sim->parts[self], 100, 100, PT_GPMP);
	EXPECT_EQ(sim->parts[near].life, 10);
	EXPECT_EQ(sim->parts[far].life, 0);
	EXPECT_EQ(sim->parts[other].life, 0);

	const int clone = Put(PT_PCLN, 200, 200);
	PutSpark(198, 202, PT_PSCN);
	TakeUpPower(sim.get(), sim->parts[clone], 200, 200, PT_PCLN);
	EXPECT_EQ(sim->parts[clone].life, 10);
}

// A life above on (set by a script or the property tool) counts down to on in one frame
// and acts only from the next: the off neighbour is switched on a frame later.
TEST_F(PowerScene, ALifeAboveOnCountsDownAFrameBeforeTheElementActs)
{
	for (const int type : { PT_GPMP, PT_HSWC, PT_PUMP, PT_PBCN })
	{
		sim->Clear();
		const int self = Put(type, 100, 100);
		const int neighbour = Put(type, 101, 100);
		// One above on: the first update only brings 11 down to 10, the second finds 10 and hands
		// it on.
		sim->parts[self].life = 11;
		sim->parts[neighbour].life = 0;
		Update(self);
		EXPECT_EQ(sim->parts[self].life, POWER_ON) << type;
		EXPECT_EQ(sim->parts[neighbour].life, 0) << type;
		if (type == PT_PUMP)
		{
			// An air cell is 4 pixels wide, so pixel 100 lies in cell 100 / 4 = 25.
			EXPECT_EQ(sim->pressure[25][25], 0.0f) << "no push in the frame it counted down";
		}
		Update(self);
		EXPECT_EQ(sim->parts[neighbour].life, POWER_ON) << type;
	}
}

// Glow is life times the scale, 5 * 19 = 95, with life held at 10 above and -SHADE_LIMIT below.
// Holding it before multiplying keeps INT_MAX and INT_MIN from overflowing.
TEST(PowerState, GlowGrowsWithPowerAndHoldsAnyLife)
{
	struct Case
	{
		int life;
		int glow;
	};
	for (const Case c : { Case{ 0, 0 }, Case{ 5, 95 }, Case{ 10, 190 }, Case{ INT_MAX, 190 },
			 Case{ INT_MIN, -SHADE_LIMIT * 19 } })
		EXPECT_EQ(PowerGlow(c.life, 19), c.glow) << c.life;
}
}
