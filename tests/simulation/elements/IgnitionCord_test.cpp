// The ignition cord: what lights it, the embers and flames it throws while it burns, and
// the flame creeping along a cord through whole frames.
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Drives one cord pixel through its states by hand, then lets a row of them burn in whole frames.
// A nonzero tmp marks a lit cord, and life counts its remaining updates down from 3. A cord whose
// life has fallen to 1 lights its neighbours, which lets the flame pass along a row. What a lit
// cord throws is drawn at random, so the generators are seeded before each test and the checks use
// bounds where the draw matters.
class IgnitionCord : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}
};

TEST_F(IgnitionCord, FireSparksPlasmaLightningOrCordAboutToBurnOutLightIt)
{
	struct Case
	{
		int neighbour;
		int life;
		bool lights;
	};
	const Case cases[] = {
		{ PT_FIRE, 100, true },
		{ PT_SPRK, 3, true },
		{ PT_PLSM, 100, true },
		{ PT_LIGH, 10, true },
		{ PT_IGNT, 1, true },
		{ PT_IGNT, 2, false },
		{ PT_IGNT, 3, false },
		{ PT_EMBR, 30, false },
		{ PT_STNE, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int cord = Put(PT_IGNT, 100, 100);
		const int n = c.neighbour == PT_SPRK ? PutSpark(101, 99, PT_METL, c.life) : Put(c.neighbour, 101, 99);
		sim->parts[n].life = c.life;
		// The neighbour may itself be FIRE or EMBR, so it is counted before the update and only a
		// change would show something thrown.
		const int thrown = CountOf(PT_EMBR) + CountOf(PT_FIRE);
		EXPECT_EQ(Update(cord), 0);
		EXPECT_EQ(sim->parts[cord].tmp != 0, c.lights) << c.neighbour << " life " << c.life;
		EXPECT_EQ(sim->parts[cord].life, 3) << "lighting up costs no life";
		EXPECT_EQ(CountOf(PT_EMBR) + CountOf(PT_FIRE), thrown) << "nor throws anything yet";
	}
}

// One a frame, unless the spot drawn is the cord's own pixel.
TEST_F(IgnitionCord, ALitCordThrowsAtMostThreeEmbersOrFlamesOnThreeUpdatesAndIsThenRemoved)
{
	const int cord = Put(PT_IGNT, 200, 200);
	sim->parts[cord].tmp = 1;
	int thrown = 0;
	// Life starts at 3, so the three updates leave 2, 1 and 0.
	for (int life = 2; life >= 0; --life)
	{
		const int before = CountOf(PT_EMBR) + CountOf(PT_FIRE);
		EXPECT_EQ(Update(cord), 0);
		EXPECT_EQ(sim->parts[cord].life, life);
		const int made = CountOf(PT_EMBR) + CountOf(PT_FIRE) - before;
		EXPECT_LE(made, 1);
		thrown += made;
	}
	EXPECT_GE(thrown, 1);
	Update(cord);
	EXPECT_EQ(CountOf(PT_EMBR) + CountOf(PT_FIRE), thrown) << "burnt out, it throws nothing more";
	EXPECT_EQ(sim->parts[cord].life, 0);
	StepFrame(*sim);
	EXPECT_EQ(CountOf(PT_IGNT), 0);
}

TEST_F(IgnitionCord, EmbersStartHotterThanTheCordBelowTheTopOfTheRange)
{
	// The ember gains 126.85 over the cord: 295.15 gives 422. From 99950 the sum would be
	// 100076.85, so it is held at 99999.
	for (auto [cordTemp, emberTemp] : { std::pair{ 295.15f, 422.0f }, std::pair{ 99950.0f, 99999.0f } })
	{
		sim->Clear();
		const int cord = Put(PT_IGNT, 200, 200);
		sim->parts[cord].temp = cordTemp;
		int ember = -1;
		// One update may throw a flame or nothing, so the cord is lit again with full life until
		// an ember turns up.
		for (int k = 0; k < 40 && ember < 0; ++k)
		{
			sim->parts[cord].tmp = 1;
			sim->parts[cord].life = 3;
			Update(cord);
			ember = Find(PT_EMBR);
		}
		ASSERT_GE(ember, 0);
		const ParticleRecord &e = sim->parts[ember];
		EXPECT_FLOAT_EQ(e.temp, emberTemp);
		EXPECT_EQ(e.life, 30);
		EXPECT_EQ(e.tmp, 0);
		EXPECT_GE(e.vx, -10.0f);
		EXPECT_LE(e.vx, 10.0f);
	}
}

TEST_F(IgnitionCord, ABoxedInCordMakesNothingButStillBurnsDown)
{
	const int cord = Put(PT_IGNT, 100, 100);
	// Diamond on the eight surrounding pixels leaves no free spot to throw into.
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
				Put(PT_DMND, 100 + dx, 100 + dy);
	sim->parts[cord].tmp = 1;
	Update(cord);
	EXPECT_EQ(sim->parts[cord].life, 2);
	EXPECT_EQ(CountOf(PT_EMBR) + CountOf(PT_FIRE), 0);
}

// A flame at one end burns the whole cord away, and the far end goes last.
TEST_F(IgnitionCord, TheFlameCreepsAlongACordThroughWholeFrames)
{
	std::vector<int> cord;
	for (int x = 100; x < 140; ++x)
		cord.push_back(Put(PT_IGNT, x, 300));
	sim->parts[cord.front()].tmp = 1;
	int nearGone = -1, farGone = -1;
	for (int frame = 1; frame <= 400 && farGone < 0; ++frame)
	{
		StepFrame(*sim);
		// The slot may already hold another particle, so a changed type counts as gone, not just
		// an empty slot.
		if (nearGone < 0 && sim->parts[cord.front()].type != PT_IGNT)
			nearGone = frame;
		if (sim->parts[cord.back()].type != PT_IGNT)
			farGone = frame;
	}
	ASSERT_GT(nearGone, 0);
	ASSERT_GT(farGone, 0) << "the flame reached the far end";
	// The margin of five frames rules out a row that vanishes almost at once instead of burning
	// along its length.
	EXPECT_GT(farGone, nearGone + 5);
}
}
