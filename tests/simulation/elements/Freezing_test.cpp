// Fog, freeze powder and freeze water on tiny scenes: fog freezing on solids unless
// charged, the powder making freeze water, freeze water spreading and freezing into ice
// that remembers it.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/private/FrozenWaterCooling.h"

namespace
{
// Drives fog, freeze powder and freeze water one update at a time beside chosen neighbours until
// they change or a limit runs out. The three form a chain: powder turns water into freeze water,
// which passes itself on to more water and then becomes ice whose ctype remembers it, and that
// ctype decides whether the ice keeps cooling. Disabling the product of a step checks that a
// failed change still leaves the maps, counts and free list in agreement.
class Freezing : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// Updates particle i while it is of type t, at most n times; whether it changed.
	bool ChangesWithin(int i, int t, int n)
	{
		// UpdatesUntilNot gives a number above n when the type never changed, so the comparison
		// tells the two outcomes apart.
		return UpdatesUntilNot(i, t, n) <= n;
	}
};

// --- FOG ---

TEST_F(Freezing, FogFreezesOnSolidsUnlessChargedOrBesideClonesOnly)
{
	struct Case
	{
		const char *name;
		int neighbour;
		int life;
		bool freezes;
	};
	const Case cases[] = {
		{ "on metal", PT_METL, 0, true },
		{ "charged", PT_METL, 5, false },
		{ "beside a clone", PT_CLNE, 0, false },
		{ "beside a powered clone", PT_PCLN, 0, false },
		{ "beside a gas", PT_GAS, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int fog = Put(PT_FOG, 100, 100);
		sim->parts[fog].life = c.life;
		Put(c.neighbour, 101, 101);
		// Freezing may take many updates, so 300 are allowed; the charged fog and the harmless
		// neighbours must last through them all.
		EXPECT_EQ(ChangesWithin(fog, PT_FOG, 300), c.freezes) << c.name;
		EXPECT_EQ(sim->parts[fog].type, c.freezes ? PT_RIME : PT_FOG) << c.name;
	}
}

TEST_F(Freezing, SparksChargeFog)
{
	const int fog = Put(PT_FOG, 100, 100);
	PutSpark(101, 100, PT_METL);
	PutSpark(99, 100, PT_METL);
	int before = 0;
	for (int k = 0; k < 20; ++k)
	{
		Update(fog);
		const int gained = sim->parts[fog].life - before;
		EXPECT_GE(gained, 0);
		// Each of the two sparks adds at most 19 in an update, so 38 is the ceiling. The lower
		// bound shows that updating never drains the charge.
		EXPECT_LE(gained, 2 * 19);
		before = sim->parts[fog].life;
	}
	EXPECT_GT(before, 0);
	EXPECT_EQ(sim->parts[fog].type, PT_FOG);
}

TEST_F(Freezing, FogWhoseRimeCannotBeMadeIsGoneAndNoSparkChargesItsSlot)
{
	sim->elements[PT_RIME].Enabled = 0;
	const int fog = Put(PT_FOG, 100, 100);
	Put(PT_METL, 99, 100);      // scanned first
	const int spark = Put(PT_METL, 101, 100); // scanned after the freeze
	// False means the metal was changed and still exists; true would mean it was removed.
	ASSERT_FALSE(sim->ChangeType(spark, 101, 100, PT_SPRK));
	sim->parts[spark].life = 4;
	int k = 0;
	while (k < 500 && sim->parts[fog].type == PT_FOG)
	{
		// The spark keeps charging the fog, and charged fog doesn't freeze, so the charge is wiped
		// before each try.
		sim->parts[fog].life = 0;
		Update(fog);
		++k;
	}
	EXPECT_EQ(CountOf(PT_FOG), 0);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

// --- FRZZ ---

TEST_F(Freezing, FreezePowderTurnsOneWaterIntoFreezeWaterAndIsUsedUp)
{
	const int powder = Put(PT_FRZZ, 100, 100);
	const int waters[] = { Put(PT_WATR, 99, 100), Put(PT_WATR, 101, 100), Put(PT_WATR, 100, 101) };
	int k = 0;
	int result = 0;
	while (k < 500 && !result)
	{
		result = Update(powder);
		++k;
	}
	EXPECT_EQ(result, 1);
	EXPECT_EQ(CountOf(PT_FRZZ), 0);
	EXPECT_EQ(CountOf(PT_FRZW), 1);
	// Two waters are left over, so the powder stops at the first one it converts.
	EXPECT_EQ(CountOf(PT_WATR), 2);
	for (int w : waters)
		if (sim->parts[w].type == PT_FRZW)
		{
			// Freeze water made by the powder starts at life 100, at which it doesn't freeze yet.
			EXPECT_EQ(sim->parts[w].life, 100);
		}

	sim->Clear();
	const int dry = Put(PT_FRZZ, 100, 100);
	Put(PT_SAND, 101, 100);
	EXPECT_FALSE(ChangesWithin(dry, PT_FRZZ, 300)) << "without water it stays";
}

TEST_F(Freezing, FreezePowderWhoseFreezeWaterCannotBeMadeLeavesNoBrokenSlot)
{
	sim->elements[PT_FRZW].Enabled = 0;
	const int powder = Put(PT_FRZZ, 100, 100);
	Put(PT_WATR, 101, 100);
	int k = 0;
	while (k < 500 && !Update(powder))
		++k;
	// The water is lost and the powder is used up even though nothing could be made from them.
	EXPECT_EQ(CountOf(PT_WATR), 0);
	EXPECT_EQ(CountOf(PT_FRZZ), 0);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

// --- FRZW ---

TEST_F(Freezing, FreezeWaterSpreadsThroughWaterKeepingItsLife)
{
	const int freezeWater = Put(PT_FRZW, 100, 100);
	const int water = Put(PT_WATR, 101, 100);
	// A life of 7 differs from the 100 that the powder gives, so it shows that water converted by
	// spreading keeps its own.
	sim->parts[water].life = 7;
	int k = 0;
	while (k < 500 && sim->parts[water].type == PT_WATR)
	{
		sim->parts[freezeWater].life = 100; // fresh: it does not freeze
		Update(freezeWater);
		++k;
	}
	EXPECT_EQ(sim->parts[water].type, PT_FRZW);
	EXPECT_EQ(sim->parts[water].life, 7);
}

TEST_F(Freezing, FreezeWaterFreezesByItsLifeIntoColderIceOfFreezeWater)
{
	struct Case
	{
		int life;
		float temp;
		int updates;
		bool freezes;
		float iceTemp;
	};
	// 120 less 200 would be -80, so the ice stops at 0, while 500 becomes 300. Lives of 100 and
	// 1000 must hold out through all 3000 updates, but INT_MIN has to freeze in its single one.
	const Case cases[] = {
		{ 100, 120.0f, 3000, false, 0.0f },
		{ 1000, 120.0f, 3000, false, 0.0f },
		{ 0, 120.0f, 3000, true, 0.0f },  // never below 0 K
		{ 0, 500.0f, 3000, true, 300.0f }, // 200 K colder
		{ INT_MIN, 500.0f, 1, true, 300.0f }, // a sure chance, without overflow
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int w = Put(PT_FRZW, 100, 100);
		int k = 0;
		while (k < c.updates && sim->parts[w].type == PT_FRZW)
		{
			// Life and temperature are restored before each try, so all tries start from the same
			// input.
			sim->parts[w].life = c.life;
			sim->parts[w].temp = c.temp;
			Update(w);
			++k;
		}
		EXPECT_EQ(sim->parts[w].type == PT_ICEI, c.freezes) << c.life;
		if (c.freezes)
		{
			EXPECT_EQ(sim->parts[w].ctype, PT_FRZW);
			EXPECT_FLOAT_EQ(sim->parts[w].temp, c.iceTemp) << c.life;
		}
	}
}

TEST_F(Freezing, FreezeWaterWhoseIceCannotBeMadeLeavesNoBrokenSlot)
{
	sim->elements[PT_ICEI].Enabled = 0;
	const int w = Put(PT_FRZW, 100, 100);
	// The lowest life makes freezing certain, so one update is enough to reach the failing change.
	sim->parts[w].life = INT_MIN;
	EXPECT_EQ(Update(w), 1);
	EXPECT_EQ(CountOf(PT_FRZW), 0);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

TEST_F(Freezing, OnlyWhatFreezeWaterMadeKeepsCooling)
{
	struct Case
	{
		int ctype;
		float temp;
		float after;
	};
	// One call takes off one degree, from 100 to 99, but stops at zero, so 0.5 becomes 0. Ice that
	// came from plain water keeps its temperature.
	const Case cases[] = { { PT_FRZW, 100.0f, 99.0f }, { PT_FRZW, 0.5f, 0.0f }, { PT_WATR, 100.0f, 100.0f } };
	for (const Case &c : cases)
	{
		ParticleRecord ice{};
		ice.type = PT_ICEI;
		ice.ctype = c.ctype;
		ice.temp = c.temp;
		CoolIfFrozenWater(ice);
		EXPECT_FLOAT_EQ(ice.temp, c.after) << c.ctype << " at " << c.temp;
	}
}
}
