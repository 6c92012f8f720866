// The fighters on tiny scenes: which figure a fighter hunts, which way it walks, when it
// jumps, rises and uses its element, and what becomes of a fighter without a record.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"
#include "simulation/StickmanState.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Builds small scenes by hand, usually runs a single update on the fighter, and reads the commands
// that update leaves in the fighter's record. The particle's tmp is the index that ties it to its
// record in sim->fighters, so the helpers go through it. A target is just a figure record marked
// present, and it must be in place before the update. Expected directions follow from where the
// target stands relative to the fighter's fixed spot at x 150, while the last scene runs whole
// frames.
constexpr int FLOOR_Y = 150;
constexpr int FIGHTER_X = 150;
constexpr int FIGHTER_Y = 136; // its feet rest two pixels above the floor

class Fighters : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	void Floor(int left, int right)
	{
		for (int x = left; x <= right; ++x)
			for (int y = FLOOR_Y; y < FLOOR_Y + 4; ++y)
				Put(PT_DMND, x, y);
	}

	// A player figure record at a target point, without its particle: the fighter reads
	// only the record.
	static void Present(StickmanState &figure, float x, float y)
	{
		figure.present = 1;
		figure.legs[2] = x;
		figure.legs[3] = y;
	}

	int PutFighter(int element = PT_DUST)
	{
		const int f = Put(PT_FIGH, FIGHTER_X, FIGHTER_Y);
		// Set after creation, so the element given here replaces whatever the new record started
		// with.
		Record(f).element = element;
		return f;
	}

	StickmanState &Record(int fighter)
	{
		// Precondition: tmp still holds a valid index. Once a scene has overwritten tmp with a bad
		// value, the record must be reached as sim->fighters[0] instead.
		return sim->fighters[sim->parts[fighter].tmp];
	}
};

TEST_F(Fighters, AFighterWithoutARecordIsRemovedAndTheCountStays)
{
	for (const int tmp : { 100, -1, INT_MIN })
	{
		sim->Clear();
		const int f = PutFighter();
		ASSERT_EQ(sim->parts[f].tmp, 0);
		ASSERT_EQ(sim->fighterCount, 1);
		// The index is broken after creation, so record 0 stays present with no particle pointing
		// to it, and the count of 1 must survive the removal.
		sim->parts[f].tmp = tmp;
		EXPECT_EQ(Update(f), 1) << tmp;
		EXPECT_EQ(CountOf(PT_FIGH), 0) << tmp;
		EXPECT_EQ(sim->fighterCount, 1) << "no record was freed, so none is counted off";
		EXPECT_EQ(sim->fighters[0].present, 1);
		ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
	}
}

TEST_F(Fighters, AFighterDiesAsAPlayerFigureDoesAndFreesItsRecord)
{
	for (const bool crushed : { false, true })
	{
		sim->Clear();
		Present(sim->stickman1, 100.0f, float(FIGHTER_Y));
		const int f = PutFighter();
		// Two ways to die: a pressure of 5 in the fighter's own cell, or a life of 0. Pressure is
		// indexed by cell, row first.
		if (crushed)
			sim->pressure[FIGHTER_Y / CELL][FIGHTER_X / CELL] = 5.0f;
		else
			sim->parts[f].life = 0;
		EXPECT_EQ(Update(f), 1) << crushed;
		EXPECT_EQ(CountOf(PT_FIGH), 0) << crushed;
		EXPECT_EQ(sim->fighters[0].present, 0) << crushed;
		EXPECT_EQ(sim->fighterCount, 0) << crushed;
	}
}

TEST_F(Fighters, WithoutAPlayerFigureAFighterStandsStillButItsFigureStepStillRuns)
{
	Floor(100, 200);
	const int f = PutFighter();
	StickmanState &record = Record(f);
	// Stale commands and a stale tmp2 are planted so that the zeros expected below prove they were
	// cleared.
	record.commands = GO_LEFT | GO_UP;
	sim->parts[f].tmp2 = 1;
	// Copied by value, because record is a reference and its counter changes during the update.
	const int before = record.framesSinceEmit;
	Update(f);
	EXPECT_EQ(record.commands, 0);
	EXPECT_EQ(record.lastCommands, 0);
	EXPECT_EQ(sim->parts[f].tmp2, 0);
	EXPECT_EQ(record.framesSinceEmit, before + 1) << "the figure step ran";
}

TEST_F(Fighters, AFighterHuntsTheNearerFigureAndStkmOnATie)
{
	struct Case
	{
		const char *name;
		bool first, second;
		float firstX, secondX;
		unsigned char way;
	};
	// From x 150, a figure at 90 is 60 away and one at 200 is 50 away, so the fighter goes right;
	// at 105 the left one is 45 away and wins. At 100 and 200 both are 50 away, which is the tie.
	const Case cases[] = {
		{ "only STKM, to the left", true, false, 100.0f, 0.0f, GO_LEFT },
		{ "only STKM2, to the right", false, true, 0.0f, 200.0f, GO_RIGHT },
		{ "STKM2 nearer", true, true, 90.0f, 200.0f, GO_RIGHT },
		{ "STKM nearer", true, true, 105.0f, 200.0f, GO_LEFT },
		{ "a tie goes to STKM", true, true, 100.0f, 200.0f, GO_LEFT },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		Floor(60, 240);
		if (c.first)
			Present(sim->stickman1, c.firstX, float(FIGHTER_Y));
		if (c.second)
			Present(sim->stickman2, c.secondX, float(FIGHTER_Y));
		const int f = PutFighter();
		Update(f);
		EXPECT_EQ(Record(f).commands, c.way) << c.name;
		EXPECT_EQ(Record(f).lastCommands, c.way) << c.name;
		// tmp2 is 1 whichever figure was chosen, so it tells that there is a target, not which
		// one.
		EXPECT_EQ(sim->parts[f].tmp2, 1) << c.name;
	}
}

TEST_F(Fighters, CloseByAFighterUsesOnlyAnElementThatHurts)
{
	struct Case
	{
		int element;
		bool uses;
	};
	// The last two entries, 9999 and -4, must be handled like harmless elements.
	const Case cases[] = { { PT_DUST, false }, { PT_WATR, false }, { PT_LIGH, true }, { PT_NEUT, true },
		{ PT_ACID, true }, { PT_URAN, true }, { PT_FIRE, true }, { PT_LNTG, true }, { 9999, false },
		{ -4, false } };
	for (const Case &c : cases)
	{
		sim->Clear();
		Floor(60, 240);
		Present(sim->stickman1, float(FIGHTER_X + 20), float(FIGHTER_Y + 10)); // 500 away squared
		const int f = PutFighter(c.element);
		// The direction is set beforehand and must still be there afterwards; a harmful element
		// adds the USE_ELEMENT bit to it.
		Record(f).commands = GO_RIGHT;
		Update(f);
		EXPECT_EQ(Record(f).commands, c.uses ? GO_RIGHT | USE_ELEMENT : GO_RIGHT) << c.element;
	}
}

TEST_F(Fighters, AFighterTurnsBackAtAPitUnlessItHasRocketBoots)
{
	struct Case
	{
		const char *name;
		bool toTheLeft;
		bool boots;
		float targetY;
		unsigned char commands;
	};
	const Case cases[] = {
		{ "a pit on the left", true, false, float(FIGHTER_Y), GO_RIGHT },
		{ "a pit on the right", false, false, float(FIGHTER_Y), GO_LEFT },
		{ "boots go on", true, true, float(FIGHTER_Y), GO_LEFT },
		{ "and rise toward a higher target", false, true, float(FIGHTER_Y - 40), GO_RIGHT | GO_UP },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// The ground covers x 145 to 155, so it ends five pixels to either side of the fighter,
		// while the target stands 80 pixels away.
		Floor(FIGHTER_X - 5, FIGHTER_X + 5);
		Present(sim->stickman1, float(c.toTheLeft ? FIGHTER_X - 80 : FIGHTER_X + 80), c.targetY);
		const int f = PutFighter();
		Record(f).rocketBoots = c.boots;
		Update(f);
		EXPECT_EQ(Record(f).commands, c.commands) << c.name;
	}
}

TEST_F(Fighters, AFighterJumpsAtAWallAndWalksFlatGroundWithoutJumping)
{
	for (const bool wall : { false, true })
	{
		for (const bool toTheLeft : { false, true })
		{
			sim->Clear();
			Floor(60, 240);
			// The wall is one column seven pixels ahead in the walking direction, from y 130 to
			// 149, so it stands directly on the floor.
			if (wall)
				for (int y = FLOOR_Y - 20; y < FLOOR_Y; ++y)
					Put(PT_DMND, toTheLeft ? FIGHTER_X - 7 : FIGHTER_X + 7, y);
			// The target is at the fighter's own height, so GO_UP can't come from a higher target.
			Present(sim->stickman1, float(toTheLeft ? FIGHTER_X - 80 : FIGHTER_X + 80), float(FIGHTER_Y));
			const int f = PutFighter();
			Update(f);
			const unsigned char way = toTheLeft ? GO_LEFT : GO_RIGHT;
			EXPECT_EQ(Record(f).commands, wall ? way | GO_UP : way) << "wall " << wall << " left " << toTheLeft;
		}
	}
}

TEST_F(Fighters, AFighterWalksToItsTargetInWholeFrames)
{
	Floor(60, 240);
	Present(sim->stickman1, 220.0f, float(FIGHTER_Y));
	const int f = PutFighter();
	const float start = sim->parts[f].x;
	StepFrames(*sim, 120);
	ASSERT_EQ(sim->parts[f].type, PT_FIGH);
	// The target is 70 pixels to the right; five pixels of progress is a loose bound that proves
	// the direction without fixing the walking speed.
	EXPECT_GT(sim->parts[f].x, start + 5.0f);
}
}
