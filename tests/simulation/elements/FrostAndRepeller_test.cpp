// Frost turning into fog, and the repeller pushing and pulling what is near it.
#include <gtest/gtest.h>
#include <cmath>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
using Frost = ElementScene;

TEST_F(Frost, FrostBecomesFogBySparkOrChargedFog)
{
	struct Case
	{
		// The fog case copies its life to the rime: 42 must come out as exactly 42, so lowest and
		// highest are equal. A spark has no life to hand on and gives a value from 60 to 119.
		int fogLife; // -1: a spark instead of fog
		bool fogs;
		int lowest;
		int highest;
	};
	for (const Case c : { Case{ -1, true, 60, 119 }, Case{ 42, true, 42, 42 }, Case{ 0, false, 0, 0 } })
	{
		// Each case needs an empty scene, or the spark or fog of the case before would still touch
		// the new rime.
		sim->Clear();
		const int rime = Put(PT_RIME, 100, 100);
		if (c.fogLife < 0)
			PutSpark(99, 101, PT_METL);
		else
			sim->parts[Put(PT_FOG, 101, 99)].life = c.fogLife;
		// The result is 0 even when the type changes, because the particle lives on in the same
		// slot.
		EXPECT_EQ(Update(rime), 0);
		EXPECT_EQ(sim->parts[rime].type, c.fogs ? PT_FOG : PT_RIME) << c.fogLife;
		EXPECT_GE(sim->parts[rime].life, c.lowest);
		EXPECT_LE(sim->parts[rime].life, c.highest);
	}
}

TEST_F(Frost, FrostTurnedIntoADisabledFogIsGoneAndLeftAlone)
{
	// Works on a copy and hands it back through SetElement, which must accept a disabled element
	// for the test to go on.
	Element fog = sim->elements[PT_FOG];
	fog.Enabled = 0;
	ASSERT_TRUE(sim->SetElement(PT_FOG, fog));
	const int rime = Put(PT_RIME, 100, 100);
	PutSpark(101, 100, PT_METL);
	// Here the result is 1: the change to a disabled type empties the slot, so the caller must not
	// touch the particle again.
	EXPECT_EQ(Update(rime), 1);
	EXPECT_EQ(sim->parts[rime].type, 0);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsAgree(*sim));
}

class Repeller : public ElementScene
{
protected:
	struct Target
	{
		int type;
		int dx;
		int dy;
		// Filled in by Surround.
		int index = 0;
		float vx = 0;
		float vy = 0;
	};
	// The tests use these by position: 0 is the diagonal water, 2 the solid, and 4 the water on
	// the repeller's own row. No dx is 0, so a push always shows in vx.
	Target targets[5] = { { PT_WATR, 5, -3 }, { PT_SAND, -4, 6 }, { PT_METL, 3, 3 }, { PT_PHOT, -6, -2 },
		{ PT_WATR, 7, 0 } };

	// Call after Clear and before the updates, since it stores new indices and the starting
	// velocities that Dvx and Dvy subtract.
	void Surround(int x, int y)
	{
		for (Target &t : targets)
		{
			t.index = Put(t.type, x + t.dx, y + t.dy);
			t.vx = sim->parts[t.index].vx;
			t.vy = sim->parts[t.index].vy;
		}
	}

	// The change of velocity of a target since it was put.
	float Dvx(const Target &t) const
	{
		return sim->parts[t.index].vx - t.vx;
	}
	float Dvy(const Target &t) const
	{
		return sim->parts[t.index].vy - t.vy;
	}
};

TEST_F(Repeller, RepellerPushesWhenWarmPullsWhenColdAndRestsAtFreezing)
{
	struct Case
	{
		float temp;
		// A tenth of the distance from 273.15: 20 degrees above gives 2, 20 below gives -2.
		float step; // per push, along the signs of the offset
	};
	for (const Case c : { Case{ 293.15f, 2.0f }, Case{ 253.15f, -2.0f }, Case{ 273.15f, 0.0f } })
	{
		sim->Clear();
		const int rpel = Put(PT_RPEL, 100, 100);
		sim->parts[rpel].temp = c.temp;
		Surround(100, 100);
		// Only the repeller is updated, so the targets gain velocity but keep their offsets.
		for (int k = 0; k < 2000; ++k)
			Update(rpel);
		const Target &water = targets[0];
		// Pushes add up along the signs (+, -) of the offset (5, -3).
		EXPECT_NEAR(Dvx(water), -Dvy(water), 1e-3f) << c.temp;
		if (c.step == 0.0f)
		{
			EXPECT_NEAR(Dvx(water), 0.0f, 1e-3f);
			continue;
		}
		// Dividing by the signed step gives a positive count for pushing and pulling alike: -40 /
		// -2 is 20 pulls.
		const float pushes = Dvx(water) / c.step;
		EXPECT_GE(pushes, 10.0f) << c.temp;
		EXPECT_NEAR(pushes, std::round(pushes), 1e-3f) << "whole pushes of 2";
		EXPECT_EQ(Dvy(targets[4]), 0.0f) << "no push across its own row";
		EXPECT_NE(Dvx(targets[4]), 0.0f);
	}
}

TEST_F(Repeller, RepellerMovesOnlyItsCtypeAndNeverSolids)
{
	struct Case
	{
		int ctype;
		// In the order of targets. With ctype PT_WATR only entries 0 and 4 move; with PT_METL none
		// does, as the one match is solid.
		bool moved[5];
	};
	for (const Case c : { Case{ 0, { true, true, false, true, true } }, Case{ PT_WATR, { true, false, false, false, true } },
			 Case{ PT_METL, { false, false, false, false, false } } })
	{
		sim->Clear();
		const int rpel = Put(PT_RPEL, 100, 100);
		sim->parts[rpel].temp = 393.15f;
		sim->parts[rpel].ctype = c.ctype;
		Surround(100, 100);
		for (int k = 0; k < 2000; ++k)
			Update(rpel);
		for (int t = 0; t < 5; ++t)
			EXPECT_EQ(Dvx(targets[t]) != 0.0f, c.moved[t]) << "ctype " << c.ctype << ", target " << targets[t].type;
	}
}
}
