// WATR's salinity and chemistry, WTRV's reactions and the fire the waters make beside rubidium,
// called directly on tiny scenes.
#include <gtest/gtest.h>
#include "simulation/ElementClasses.h"
#include "simulation/SimulationTestSupport.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Places a water and at most a few neighbours, then calls its update until something changes or a
// bound shows that it will not. The salinity of WATR is in tmp; it decides which water the
// particle becomes, and dissolving salt raises it. Fire made from water carries PT_WATR in ctype,
// which the rubidium test expects and the fire test relies on. Steam uses ctype as well, to mark
// that a flame heated it.
class ElementWater : public ElementScene
{
protected:
	// Takes the position first and the type last, the reverse of Put.
	int Make(int x, int y, int type) { return Put(type, x, y); }
};

TEST_F(ElementWater, SalinityDecidesTheKindOfWater)
{
	struct Case
	{
		int salinity;
		int becomes;
	};
	// The pairs sit on both sides of each limit: up to 64424510 the water is distilled, and from
	// 322122547 it is salt water. Fresh water starts at 0x6666666, which is 107374182, and so
	// stays WATR.
	const Case cases[] = {
		{ 0x6666666, PT_WATR }, { 0, PT_DSTW }, { 64424510, PT_DSTW }, { 64424511, PT_WATR },
		{ 322122546, PT_WATR }, { 322122547, PT_SLTW },
	};
	for (const Case &c : cases)
	{
		const int i = Make(100, 100, PT_WATR);
		EXPECT_EQ(sim->parts[i].tmp, 0x6666666);
		sim->parts[i].tmp = c.salinity;
		EXPECT_EQ(Update(i), 0);
		EXPECT_EQ(sim->parts[i].type, c.becomes) << c.salinity;
		sim->RemoveParticle(i);
	}
}

TEST_F(ElementWater, DissolvingSaltSharesTheRaisedSalinity)
{
	const int water = Make(100, 100, PT_WATR);
	const int salt = Make(101, 100, PT_SALT);
	ASSERT_LE(UpdatesUntilNot(water, PT_WATR, 2000), 2000);
	EXPECT_EQ(sim->parts[salt].type, PT_WATR);
	// The value fits half the sum of 107374182 and 2147483647, taken in float. Floats of that size
	// are 256 apart, so 2254857829 becomes 2254857728, and half of it is 1127428864. Changing the
	// arithmetic to int or double would change this number.
	EXPECT_EQ(sim->parts[salt].tmp, 1127428864);
	EXPECT_EQ(sim->parts[water].tmp, 1127428864);
	EXPECT_EQ(sim->parts[water].type, PT_SLTW);
}

TEST_F(ElementWater, EndlessSaltSaturatesTheSalinityInsteadOfOverflowing)
{
	const int water = Make(100, 100, PT_WATR);
	for (int k = 0; k < 20000 && sim->parts[water].tmp != 2147483647; ++k)
	{
		// The dissolved salt has become water, so it is taken away and new salt is put in its
		// place. The pixel map is indexed by y, then x.
		if (TYP(sim->pmap[100][101]) != PT_SALT)
		{
			if (sim->pmap[100][101])
				sim->RemoveParticle(ID(sim->pmap[100][101]));
			Make(101, 100, PT_SALT);
		}
		// The water turns into SLTW as soon as it is salty enough. Setting the type back keeps the
		// WATR update running on a rising salinity; an overflow would show as a negative value.
		sim->parts[water].type = PT_WATR;
		Update(water);
		ASSERT_GT(sim->parts[water].tmp, 0);
	}
	EXPECT_EQ(sim->parts[water].tmp, 2147483647);
}

TEST_F(ElementWater, WaterPutsOutFireButNotTheFireItBecame)
{
	const int water = Make(100, 100, PT_WATR);
	const int fire = Make(101, 100, PT_FIRE);
	const int ownFire = Make(100, 101, PT_FIRE);
	// This marks the fire as made from water. The water must leave it burning through 300 updates,
	// while the unmarked fire is gone after one.
	sim->parts[ownFire].ctype = PT_WATR;
	Update(water);
	EXPECT_EQ(sim->parts[fire].type, 0);
	for (int k = 0; k < 300 && sim->parts[water].type == PT_WATR; ++k)
		Update(water);
	EXPECT_EQ(sim->parts[ownFire].type, PT_FIRE);
}

TEST_F(ElementWater, RubidiumIgnitesWarmWaterAndColdWaterOnlyInLegacyMode)
{
	struct Case
	{
		int type;
		float temp;
		int legacy;
		bool ignites;
	};
	const Case cases[] = {
		{ PT_WATR, 290.0f, 0, true }, { PT_WATR, 280.0f, 0, false }, { PT_WATR, 280.0f, 1, true },
		{ PT_WTRV, 400.0f, 0, true }, { PT_WTRV, 400.0f, 1, false },
		{ PT_SLTW, 290.0f, 0, true }, { PT_SLTW, 280.0f, 0, false }, { PT_SLTW, 280.0f, 1, true },
		{ PT_CBNW, 290.0f, 0, true }, { PT_CBNW, 280.0f, 0, false },
	};
	for (const Case &c : cases)
	{
		// Each case gets a simulation of its own. After the swap, s holds the previous one and
		// frees it at the end of the pass, so no legacy setting or particle carries over.
		auto s = MakeSimulation();
		sim.swap(s);
		sim->legacyMode = c.legacy;
		const int i = Make(100, 100, c.type);
		Make(101, 100, PT_RBDM);
		// Carbonated water under pressure keeps its gas, so only the metal can change it.
		PressureAt(100, 100) = 4.0f;
		sim->parts[i].temp = c.temp;
		const bool ignited = UpdatesUntilNot(i, c.type, 2000) <= 2000;
		EXPECT_EQ(ignited, c.ignites) << c.type << " at " << c.temp << " legacy " << c.legacy;
		if (ignited)
		{
			EXPECT_EQ(sim->parts[i].type, PT_FIRE);
			EXPECT_EQ(sim->parts[i].life, 4);
			EXPECT_EQ(sim->parts[i].ctype, PT_WATR);
		}
	}
}

TEST_F(ElementWater, VeryHotSteamSplitsIntoHydrogenOrOxygen)
{
	const int steady = Make(100, 100, PT_WTRV);
	// Exactly 4000 K must not split the steam, while 4000.5 K below always does: the limit is
	// strict.
	sim->parts[steady].temp = 4000.0f;
	Update(steady);
	EXPECT_EQ(sim->parts[steady].type, PT_WTRV);

	int hydrogen = 0;
	for (int k = 0; k < 40; ++k)
	{
		const int i = Make(200, 200, PT_WTRV);
		sim->parts[i].temp = 4000.5f;
		sim->parts[i].ctype = PT_STNE;
		Update(i);
		ASSERT_TRUE(sim->parts[i].type == PT_H2 || sim->parts[i].type == PT_O2);
		EXPECT_EQ(sim->parts[i].ctype, 0);
		hydrogen += sim->parts[i].type == PT_H2;
		sim->RemoveParticle(i);
	}
	// An even chance would give about 20 of 40. The wide bounds only make sure that both gases
	// turn up regularly.
	EXPECT_GT(hydrogen, 5);
	EXPECT_LT(hydrogen, 35);
}

TEST_F(ElementWater, FlameHeatedSteamCoolsSlowly)
{
	const int flame = Make(100, 100, PT_WTRV);
	sim->parts[flame].temp = 2000.0f;
	sim->parts[flame].ctype = PT_FIRE;
	const int plain = Make(200, 100, PT_WTRV);
	sim->parts[plain].temp = 2000.0f;
	Update(flame);
	Update(plain);
	// One update takes 2 K from the marked steam. The plain steam keeps its heat, so the loss
	// comes from the mark alone.
	EXPECT_FLOAT_EQ(sim->parts[flame].temp, 1998.0f);
	EXPECT_FLOAT_EQ(sim->parts[plain].temp, 2000.0f);
}
}
