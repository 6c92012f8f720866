// Plant drinking, burning, breathing, growing vines and keeping its scorch.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
// Places a plant beside one other material at a time, runs its update and checks the particles
// that result. Because most reactions happen by chance, the tests repeat the update until the
// expected change shows, under an upper limit that turns a missing reaction into a failed
// expectation instead of an endless loop. Most tests go through the fixture's Update, while the
// vine test calls the element directly to choose the surrounding space itself. The last test
// bypasses the scene and draws altered copies of a plant's record.
class Plant : public ElementScene
{
protected:
	// Rounds the position to the nearest pixel by adding 0.5 before truncating, and passes
	// surroundSpace as given, so a test can claim no free room even where the scene has some.
	int Grow(int i, int surroundSpace)
	{
		const ParticleRecord &p = sim->parts[i];
		return Element_PLNT::Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), surroundSpace, 0, sim->parts,
			sim->pmap);
	}
};

TEST_F(Plant, PlantDrinksWaterIntoMorePlantWithNoBreathPending)
{
	const int plant = Put(PT_PLNT, 100, 100);
	const int water = Put(PT_WATR, 101, 100);
	sim->parts[water].life = 30;
	int k = 0;
	while (sim->parts[water].type == PT_WATR && k++ < 2000)
		Update(plant);
	EXPECT_EQ(sim->parts[water].type, PT_PLNT);
	EXPECT_EQ(sim->parts[water].life, 0);
	EXPECT_EQ(At(*sim, 101, 100), PT_PLNT);
}

TEST_F(Plant, PlantBurnsFromLava)
{
	const int plant = Put(PT_PLNT, 100, 100);
	Put(PT_LAVA, 99, 101);
	EXPECT_LT(UpdatesUntilNot(plant, PT_PLNT, 2000), 2000);
	EXPECT_EQ(sim->parts[plant].type, PT_FIRE);
	EXPECT_EQ(sim->parts[plant].life, 4);
}

TEST_F(Plant, PlantBurntByADisabledFireIsGoneAndLeftAlone)
{
	Element fire = sim->elements[PT_FIRE];
	fire.Enabled = 0;
	ASSERT_TRUE(sim->SetElement(PT_FIRE, fire));
	const int plant = Put(PT_PLNT, 100, 100);
	Put(PT_LAVA, 99, 101);
	int result = 0;
	for (int k = 0; k < 2000 && sim->parts[plant].type == PT_PLNT; ++k)
		result = Update(plant);
	// The loop ends as soon as the type changes, so result still holds the return value of the
	// update that removed the plant.
	EXPECT_EQ(result, 1);
	EXPECT_EQ(sim->parts[plant].type, 0);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

TEST_F(Plant, PlantBreathesInSmokeAndLaterBreathesOutOxygen)
{
	const int plant = Put(PT_PLNT, 100, 100);
	const int smoke = Put(PT_SMKE, 100, 99);
	// Fills one of the eight neighbours. With the smoke gone by then, 8 - 1 = 7 pixels remain for
	// the oxygen.
	Put(PT_DMND, 101, 101);
	int k = 0;
	while (sim->parts[smoke].type == PT_SMKE && k++ < 2000)
		Update(plant);
	ASSERT_EQ(sim->parts[smoke].type, 0) << "the smoke is taken in";
	EXPECT_GE(sim->parts[plant].life, 60);
	EXPECT_LE(sim->parts[plant].life, 119);
	EXPECT_EQ(CountOf(PT_O2), 0);

	// The engine counts the breath down; at 2 it comes out into every free neighbour.
	sim->parts[plant].life = 3;
	Update(plant);
	EXPECT_EQ(CountOf(PT_O2), 0);
	sim->parts[plant].life = 2;
	Update(plant);
	EXPECT_EQ(CountOf(PT_O2), 7) << "all but the diamond's pixel";
	EXPECT_EQ(sim->parts[plant].life, 0);
}

TEST_F(Plant, OnlyPlantGrownFromVinesGrowsVinesOnWoodAndOnlyWithRoom)
{
	struct Case
	{
		int tmp;
		int surroundSpace;
		bool grows;
	};
	for (const Case c : { Case{ 1, 5, true }, Case{ 0, 5, false }, Case{ 2, 5, false }, Case{ 1, 0, false } })
	{
		sim->Clear();
		const int plant = Put(PT_PLNT, 100, 100);
		Put(PT_WOOD, 101, 100);
		sim->parts[plant].tmp = c.tmp;
		sim->parts[plant].temp = 301.0f;
		// Growth is random, so the three cases that must not grow get the same 400 tries as the
		// one that must.
		for (int k = 0; k < 400; ++k)
			Grow(plant, c.surroundSpace);
		const int vine = Find(PT_VINE);
		EXPECT_EQ(vine >= 0, c.grows) << "tmp " << c.tmp << ", space " << c.surroundSpace;
		if (vine >= 0)
		{
			EXPECT_FLOAT_EQ(sim->parts[vine].temp, 301.0f);
		}
	}
}

TEST_F(Plant, PlantKeepsItsHottestAndIsDrawnScorchedOrCold)
{
	const int plant = Put(PT_PLNT, 100, 100);
	sim->parts[plant].temp = 500.7f;
	Update(plant);
	// The cooler second update must not lower the record: 500.7 was stored truncated as 500 and
	// stays there.
	sim->parts[plant].temp = 295.0f;
	Update(plant);
	EXPECT_EQ(sim->parts[plant].tmp2, 500);

	struct Case
	{
		float temp;
		int tmp2;
		int r;
		int g;
		int b;
	};
	// Its own colour is 0x0CAC00.
	for (const Case c : { Case{ 295.15f, 0, 12, 172, 0 }, Case{ 500.0f, 0, 52, 72, 40 }, Case{ 295.0f, 500, 52, 72, 40 },
			 Case{ 2000.0f, 0, 70, 70, 70 }, Case{ 200.0f, 0, 12, 190, 48 }, Case{ 0.0f, 0, 12, 240, 182 } })
	{
		ParticleRecord part = sim->parts[plant];
		part.temp = c.temp;
		part.tmp2 = c.tmp2;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, c.r) << c.temp << " / " << c.tmp2;
		EXPECT_EQ(look.colG, c.g) << c.temp << " / " << c.tmp2;
		EXPECT_EQ(look.colB, c.b) << c.temp << " / " << c.tmp2;
		EXPECT_EQ(look.pixelMode, PMODE_FLAT);
	}
}
}
