// The generic liquid and solid states, salt water, snow, smoke and the colours of the
// Game-of-Life cells.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/GolRules.h"
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/SceneInvariants.h"

namespace
{
// Checks the simpler materials by placing one or two particles around a shared pixel, setting
// their carried element, temperature or salt amount, and updating them one at a time. Where a
// reaction is random, a test either repeats until it happens or counts how often it does over
// thousands of tries and allows a margin. One test instead steps a crowded scene by whole frames
// to check that the bookkeeping still agrees. The drawing tests need no placed particle: they fill
// in a bare record and compare its look.
constexpr int X = 100;
constexpr int Y = 100;

class PlainMaterials : public ElementScene
{
protected:
	// Runs before each test, so the tests that count random events all begin with seeded
	// generators.
	void SetUp() override
	{
		SeedGenerators();
	}
};

TEST_F(PlainMaterials, LiquidFreezesAndSolidMeltsByTheCarriedElementOnly)
{
	struct Case
	{
		int type, carried;
		float temp;
		int after;
		float tempAfter;
	};
	// Freezing includes the limit itself: with PT_NBLE, 0.95 freezes and 0.96 does not. The change
	// also moves the temperature, by +0.5 on freezing and -0.5 on melting, and by +10 for PT_H2.
	// Carried values outside the element table, such as -1, 600 or INT_MIN, must leave the
	// particle untouched.
	const Case cases[] = {
		{ PT_LIQUID, PT_NBLE, 0.95f, PT_SOLID, 1.45f },
		{ PT_LIQUID, PT_NBLE, 0.96f, PT_LIQUID, 0.96f },
		{ PT_LIQUID, PT_H2, 10.0f, PT_SOLID, 20.0f },
		{ PT_LIQUID, PT_WATR, 0.0f, PT_LIQUID, 0.0f }, // no melting point
		{ PT_LIQUID, 0, 0.0f, PT_LIQUID, 0.0f },
		{ PT_LIQUID, -1, 0.0f, PT_LIQUID, 0.0f },
		{ PT_LIQUID, 600, 0.0f, PT_LIQUID, 0.0f },
		{ PT_LIQUID, INT_MIN, 0.0f, PT_LIQUID, 0.0f },
		{ PT_SOLID, PT_NBLE, 1.0f, PT_LIQUID, 0.5f },
		{ PT_SOLID, PT_NBLE, 0.95f, PT_SOLID, 0.95f },
		{ PT_SOLID, 0, 0.01f, PT_LIQUID, 0.01f }, // the empty element melts at 0 K
		{ PT_SOLID, PT_146, 5000.0f, PT_SOLID, 5000.0f }, // disabled
		{ PT_SOLID, 512, 5000.0f, PT_SOLID, 5000.0f },
		{ PT_SOLID, -7, 5000.0f, PT_SOLID, 5000.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int p = Put(c.type, X, Y);
		sim->parts[p].ctype = c.carried;
		sim->parts[p].temp = c.temp;
		// The return value is 0 even in the rows where the state changes, since the particle still
		// exists.
		EXPECT_EQ(Update(p), 0);
		EXPECT_EQ(sim->parts[p].type, c.after) << c.type << " carrying " << c.carried << " at " << c.temp;
		EXPECT_FLOAT_EQ(sim->parts[p].temp, c.tempAfter) << c.type << " carrying " << c.carried;
	}
}

TEST_F(PlainMaterials, SaltWaterMixesWithWaterAndIsWaterOnceDiluted)
{
	const int salty = Put(PT_SLTW, X, Y);
	const int fresh = Put(PT_WATR, X + 1, Y);
	sim->parts[salty].tmp = 400000000;
	sim->parts[fresh].tmp = 200000000;
	int k = 0;
	while (sim->parts[fresh].tmp == 200000000 && k++ < 2000)
		Update(salty);
	// Both sides take the average: (400000000 + 200000000) / 2 = 300000000.
	EXPECT_EQ(sim->parts[fresh].tmp, 300000000);
	EXPECT_EQ(sim->parts[salty].tmp, 300000000);
	EXPECT_EQ(sim->parts[salty].type, PT_WATR) << "at or below 322,122,546 in the same update";
}

TEST_F(PlainMaterials, SaltWaterDissolvesSaltAndMixesWithDistilledWaterFaster)
{
	const int salty = Put(PT_SLTW, X, Y);
	const int grain = Put(PT_SALT, X - 1, Y + 1);
	const int initial = sim->parts[salty].tmp;
	int k = 0;
	while (sim->parts[grain].type == PT_SALT && k++ < 20000)
		Update(salty);
	ASSERT_EQ(sim->parts[grain].type, PT_WATR);
	// Half the old amount plus 1073741824, which is 2 to the power 30. The expected value repeats
	// the float arithmetic because a pure integer sum could round differently.
	EXPECT_EQ(sim->parts[salty].tmp, int(float(initial) * 0.5f + 1073741824.0f));
	EXPECT_EQ(sim->parts[grain].tmp, sim->parts[salty].tmp);

	// Distilled water mixes at 1 in 50, twice as often as plain water at 1 in 100.
	sim->Clear();
	const int s = Put(PT_SLTW, X, Y);
	const int distilled = Put(PT_DSTW, X, Y + 1);
	const int water = Put(PT_WATR, X, Y - 1);
	int mixedDistilled = 0, mixedWater = 0;
	for (int n = 0; n < 20000; ++n)
	{
		// Every round starts from the same amounts, making each update a separate trial. A
		// neighbour's tmp that differs from its starting value afterwards means that it mixed.
		sim->parts[s].tmp = 1000000000;
		sim->parts[distilled].tmp = 0;
		sim->parts[water].tmp = 500000000;
		sim->parts[s].type = PT_SLTW;
		Update(s);
		mixedDistilled += sim->parts[distilled].tmp != 0;
		mixedWater += sim->parts[water].tmp != 500000000;
	}
	// 20000 tries at 1 in 50 give about 400 and at 1 in 100 about 200. The margins leave room for
	// chance.
	EXPECT_NEAR(mixedDistilled, 400, 120);
	EXPECT_NEAR(mixedWater, 200, 80);
}

TEST_F(PlainMaterials, SaltWaterQuenchesFireButNotFireOfWater)
{
	const int s = Put(PT_SLTW, X, Y);
	const int waterFire = Put(PT_FIRE, X + 1, Y);
	sim->parts[waterFire].ctype = PT_WATR;
	Update(s);
	EXPECT_EQ(sim->parts[waterFire].type, PT_FIRE);

	int usedUp = 0;
	constexpr int FIRES = 3000;
	sim->Clear();
	for (int k = 0; k < FIRES; ++k)
	{
		const int water = Put(PT_SLTW, X, Y);
		const int fire = Put(PT_FIRE, X - 1, Y);
		const int result = Update(water);
		EXPECT_EQ(sim->parts[fire].type, 0);
		usedUp += result;
		// A result of 1 must go together with the water being gone, and a result of 0 with it
		// still being there.
		EXPECT_EQ(result == 1, sim->parts[water].type == 0);
		// Water that survived is removed so that the next round can place a new pair on the same
		// pixels.
		if (sim->parts[water].type)
			sim->RemoveParticle(water);
	}
	// 1 in 30.
	EXPECT_NEAR(usedUp, FIRES / 30, 40);
}

TEST_F(PlainMaterials, SnowTurnsToSaltWaterWithSaltAndFrozenWaterSnowKeepsCooling)
{
	const int snow = Put(PT_SNOW, X, Y);
	const int salt = Put(PT_SALT, X, Y + 1);
	int k = 0;
	while (sim->parts[snow].type == PT_SNOW && k++ < 20000)
		Update(snow);
	EXPECT_EQ(sim->parts[snow].type, PT_SLTW);
	EXPECT_EQ(sim->parts[salt].type, PT_SLTW);
	EXPECT_GT(k, 20) << "1 in 333";

	sim->Clear();
	const int cold = Put(PT_SNOW, X, Y);
	sim->parts[cold].ctype = PT_FRZW;
	sim->parts[cold].temp = 1.5f;
	Update(cold);
	// One degree is lost per update, and the second one stops at 0 instead of reaching -0.5.
	EXPECT_FLOAT_EQ(sim->parts[cold].temp, 0.5f);
	Update(cold);
	EXPECT_FLOAT_EQ(sim->parts[cold].temp, 0.0f);
	// Without PT_FRZW as its ctype, the same snow must keep its temperature.
	sim->parts[cold].ctype = 0;
	sim->parts[cold].temp = 200.0f;
	Update(cold);
	EXPECT_FLOAT_EQ(sim->parts[cold].temp, 200.0f);
}

TEST_F(PlainMaterials, MixedSceneKeepsMapsCountsAndFreeListInAgreement)
{
	// Salt water, snow, salt and carried states together: the direct type writes leave
	// their old type in the map until the next rebuild.
	for (int x = 80; x < 120; ++x)
	{
		Put(PT_SLTW, x, 150);
		Put(x % 2 ? PT_SNOW : PT_SALT, x, 148);
		const int l = Put(PT_LIQUID, x, 140);
		sim->parts[l].ctype = PT_NBLE;
		// Two of every three start at 0.5, cold enough to freeze with PT_NBLE, and the rest at 5.0
		// stay above the limit, so both states are present from the start.
		sim->parts[l].temp = x % 3 ? 0.5f : 5.0f;
		const int s = Put(PT_SOLID, x, 130);
		sim->parts[s].ctype = PT_NBLE;
		Put(x % 4 ? PT_WATR : PT_FIRE, x, 152);
	}
	for (int frame = 0; frame < 60; ++frame)
	{
		StepFrame(*sim);
		// The pairs name the type changes for which the map may disagree with the particle for a
		// while.
		ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim,
			{ { PT_LIQUID, PT_SOLID }, { PT_SOLID, PT_LIQUID }, { PT_SLTW, PT_WATR }, { PT_WATR, PT_SLTW },
				{ PT_WATR, PT_DSTW } }))
			<< "frame " << frame;
	}
}

TEST_F(PlainMaterials, SmokeIsASoftGreyHaze)
{
	ParticleRecord p{};
	p.type = PT_SMKE;
	const Look look = DrawParticle(*sim, p);
	EXPECT_EQ(look.pixelMode, FIRE_BLEND);
	EXPECT_EQ(look.colR, 55);
	EXPECT_EQ(look.fireA, 75);
	EXPECT_EQ(look.fireG, 55);
	EXPECT_EQ(look.cacheable, 1);
}

TEST_F(PlainMaterials, LifeCellsAreColouredByTypeAndStage)
{
	struct Case
	{
		int type, stage;
		unsigned colour;
	};
	const unsigned own = 0x0CAC00;
	// Types 0 and 18 take their colour from the table, while 19 to 23 choose by stage. For type
	// 21, stages outside 1 to 4, even INT_MIN, share one colour. Types past either end, such as -1
	// and 24, keep the element's own colour and must not index the table.
	const Case cases[] = {
		{ 0, 0, Element_LIFE::TypeColours[0] },
		{ 18, 7, Element_LIFE::TypeColours[18] },
		{ 19, 2, 0xFF8000 }, { 19, 1, 0xFFFF00 }, { 19, 0, 0xFF0000 },
		{ 20, 2, 0x006432 }, { 20, 1, 0x00FF5A },
		{ 21, 4, 0x000080 }, { 21, 3, 0x000096 }, { 21, 2, 0x0000BE }, { 21, 1, 0x0000E6 }, { 21, 5, 0x000046 },
		{ 21, 0, 0x000046 }, { 21, INT_MIN, 0x000046 },
		{ 22, 2, 0x006400 }, { 22, 0, 0x00FF00 },
		{ 23, 1, 0x969600 }, { 23, 0, 0xFFFF00 },
		{ 24, 0, own }, { -1, 0, own }, { INT_MAX, 1, own },
	};
	// Guards the first row: if the table held zeros, that comparison could pass on plain black.
	EXPECT_NE(Element_LIFE::TypeColours[0], 0u);
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = PT_LIFE;
		p.ctype = c.type;
		p.tmp = c.stage;
		const Look look = DrawParticle(*sim, p);
		// Packs the three channels into one 0xRRGGBB number so that they compare directly with the
		// table.
		const unsigned got = unsigned(look.colR << 16 | look.colG << 8 | look.colB);
		EXPECT_EQ(got, c.colour) << "type " << c.type << " stage " << c.stage;
		EXPECT_EQ(look.pixelMode, PMODE_FLAT);
		EXPECT_EQ(look.cacheable, 0);
	}
}
}
