// Wood charring, vines growing into plant, yeast growing and dying.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
using Organics = ElementScene;

// Puts wood, vines and yeast into a scene and updates chosen particles by index, then checks the
// return value, type and fields left behind. Particles nearby are not updated themselves, so a
// change traces back to the one that was stepped. Behaviour that depends on chance is judged by
// counts over many trials or by update limits far beyond the expected wait. The last test runs
// whole frames instead, so every particle takes part.
TEST_F(Organics, WoodRemembersItsHottestAboveFourHundredAndFifty)
{
	const int wood = Put(PT_WOOD, 100, 100);
	struct Step
	{
		float temp;
		int tmp;
	};
	// The steps share one particle, so their order matters: 400 leaves tmp at 0, 1000.6 is stored
	// truncated as 1000, cooling to 300 keeps that 1000, and 1200 replaces it.
	for (const Step s : { Step{ 400.0f, 0 }, Step{ 1000.6f, 1000 }, Step{ 300.0f, 1000 }, Step{ 1200.0f, 1200 } })
	{
		sim->parts[wood].temp = s.temp;
		EXPECT_EQ(Update(wood), 0);
		EXPECT_EQ(sim->parts[wood].tmp, s.tmp) << s.temp;
	}
}

TEST_F(Organics, WoodIsDrawnCharredByItsHottestAndFrostedWhenCold)
{
	struct Case
	{
		int tmp;
		float temp;
		int r;
		int g;
		int b;
	};
	// Its own colour is 0xC0A040; the darkening stops at 172, 140 and 44.
	for (const Case c : { Case{ 0, 295.15f, 192, 160, 64 }, Case{ 0, 500.0f, 159, 135, 59 },
			 Case{ 1000, 295.0f, 20, 20, 34 }, Case{ 2000, 0.0f, 20, 20, 20 }, Case{ 0, 200.0f, 178, 178, 112 },
			 Case{ 0, 0.0f, 152, 200, 214 } })
	{
		ParticleRecord part{};
		part.type = PT_WOOD;
		part.tmp = c.tmp;
		part.temp = c.temp;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, c.r) << c.tmp << " / " << c.temp;
		EXPECT_EQ(look.colG, c.g) << c.tmp << " / " << c.temp;
		EXPECT_EQ(look.colB, c.b) << c.tmp << " / " << c.temp;
		EXPECT_EQ(look.pixelMode, PMODE_FLAT);
	}
}

TEST_F(Organics, AVineGrowsANewTipAndLeavesPlantOrStops)
{
	int grew = 0;
	int stopped = 0;
	int rested = 0;
	constexpr int trials = 300;
	for (int k = 0; k < trials; ++k)
	{
		RemoveAll();
		const int vine = Put(PT_VINE, 100, 100);
		sim->parts[vine].temp = 400.0f;
		EXPECT_EQ(Update(vine), 0);
		const ParticleRecord &p = sim->parts[vine];
		// The type of p has to be tested too: a vine that rested also leaves a count of one, but
		// that one is the original and not a new tip.
		if (CountOf(PT_VINE) == 1 && p.type == PT_PLNT)
		{
			++grew;
			const ParticleRecord &tip = sim->parts[Find(PT_VINE)];
			EXPECT_FLOAT_EQ(tip.temp, 400.0f);
			EXPECT_EQ(tip.tmp, 1);
		}
		else if (p.type == PT_PLNT)
			++stopped;
		else
			++rested;
		if (p.type == PT_PLNT)
		{
			EXPECT_EQ(p.tmp, 1) << "plant grown from vines grows vines";
			EXPECT_EQ(p.tmp2, 400) << "and keeps its scorch";
		}
	}
	// Both offsets come from one draw and share its bits: (0, 0) comes 1 time in 6.
	EXPECT_NEAR(grew, trials * 14 / 15 * 5 / 6, 30);
	// 300 / 15 gives 20 stops, and the 5 in 6 chance of a usable offset brings that to 16.
	EXPECT_NEAR(stopped, trials / 15 * 5 / 6, 12);
	EXPECT_NEAR(rested, trials / 6, 20);
}

TEST_F(Organics, AVineWithNoRoomOnlyStops)
{
	const int vine = Put(PT_VINE, 100, 100);
	// Fills all eight surrounding cells, so no offset leads to a free one and the count of vines
	// can never rise.
	for (int x = 99; x <= 101; ++x)
		for (int y = 99; y <= 101; ++y)
			if (x != 100 || y != 100)
				Put(PT_DMND, x, y);
	EXPECT_LT(UpdatesUntilNot(vine, PT_VINE, 2000), 2000);
	EXPECT_EQ(sim->parts[vine].type, PT_PLNT);
	EXPECT_EQ(CountOf(PT_VINE), 0);
}

TEST_F(Organics, AVineBecomingADisabledPlantIsGoneAndLeftAlone)
{
	Element plant = sim->elements[PT_PLNT];
	plant.Enabled = 0;
	ASSERT_TRUE(sim->SetElement(PT_PLNT, plant));
	const int vine = Put(PT_VINE, 100, 100);
	int result = 0;
	// Stops as soon as the slot is no longer a vine, so result keeps the return value of the very
	// update that removed it.
	for (int k = 0; k < 100 && sim->parts[vine].type == PT_VINE; ++k)
		result = Update(vine);
	EXPECT_EQ(sim->parts[vine].type, 0);
	EXPECT_EQ(result, 1);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

TEST_F(Organics, YeastGrowsOnlyInsideItsTemperatures)
{
	// 303 and 317 are exact as floats, so these cases show that both limits are themselves
	// excluded. New yeast is not updated; only the first particle has to multiply.
	for (const float temp : { 303.0f, 303.5f, 310.0f, 316.9f, 317.0f, 295.15f })
	{
		sim->Clear();
		const int yeast = Put(PT_YEST, 100, 100);
		sim->parts[yeast].temp = temp;
		for (int k = 0; k < 50; ++k)
			Update(yeast);
		const bool grows = temp > 303.0f && temp < 317.0f;
		EXPECT_EQ(CountOf(PT_YEST) > 1, grows) << temp;
	}
}

TEST_F(Organics, YeastDiesBesideDeadYeastButNeverInLegacyHeat)
{
	for (const int legacy : { 0, 1 })
	{
		sim->Clear();
		sim->legacyMode = legacy;
		const int yeast = Put(PT_YEST, 100, 100);
		Put(PT_DYST, 99, 100);
		int updates = 0;
		while (sim->parts[yeast].type == PT_YEST && updates < 300)
		{
			Update(yeast);
			++updates;
		}
		EXPECT_EQ(sim->parts[yeast].type, legacy ? PT_YEST : PT_DYST);
		if (!legacy)
		{
			// At 1 in 6, surviving 100 updates has a chance of about one in eighty million.
			EXPECT_LT(updates, 100) << "1 in 6 a frame";
		}
	}
	// The loop ends with legacy heat on, under which the yeast below would never die.
	sim->legacyMode = 0;

	Element dead = sim->elements[PT_DYST];
	dead.Enabled = 0;
	ASSERT_TRUE(sim->SetElement(PT_DYST, dead));
	sim->Clear();
	const int yeast = Put(PT_YEST, 100, 100);
	// Placed as yeast and turned into dead yeast by hand, as that element is disabled by now. The
	// map entry packs the type beside the index, so it must be rewritten together with the
	// particle's type.
	const int dyst = Put(PT_YEST, 101, 100);
	sim->parts[dyst].type = PT_DYST;
	sim->pmap[100][101] = PMAP(dyst, PT_DYST);
	int result = 0;
	for (int k = 0; k < 300 && sim->parts[yeast].type == PT_YEST; ++k)
		result = Update(yeast);
	EXPECT_EQ(sim->parts[yeast].type, 0) << "dying into a disabled element removes it";
	EXPECT_EQ(result, 1);
}

// Whole frames, legacy heat off and on.
TEST(OrganicsInFrames, YeastAmongDeadYeastDiesOnlyWithoutLegacyHeat)
{
	for (const int legacy : { 0, 1 })
	{
		auto sim = MakeSimulation();
		sim->legacyMode = legacy;
		// A floor one row below, five cells wider at each end, to hold the row of yeast up while
		// whole frames run.
		for (int x = 90; x <= 110; ++x)
			sim->CreateParticle(-1, x, 301, PT_DMND, -1);
		for (int x = 95; x <= 105; ++x)
			sim->CreateParticle(-1, x, 300, x == 100 ? PT_YEST : PT_DYST, -1);
		StepFrames(*sim, 60);
		// Exactly 1 under legacy heat means that the yeast has neither died nor multiplied.
		EXPECT_EQ(CountLive(*sim, PT_YEST), legacy ? 1 : 0) << "legacy " << legacy;
	}
}
}
