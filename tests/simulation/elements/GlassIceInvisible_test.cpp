// Glass shattering on a fast change of pressure, ice melting with salt and freezing
// freeze powder into freeze-water ice that cools itself, the invisible wall opening
// beyond its threshold.
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class GlassIceInvisible : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}
};

// --- GLAS ---

TEST_F(GlassIceInvisible, GlassShattersOnAFastChangeOfPressureOnly)
{
	struct Case
	{
		float step; // added to the cell's pressure before each update
		int updates;
		bool shatters;
	};
	// The bound lies at 0.25 and is strict. Twenty steps of 0.2 add up to 4 and still do no harm,
	// so what counts is the change since the last update, not the total.
	const Case cases[] = {
		{ 0.3f, 1, true },
		{ -0.3f, 1, true },
		{ 0.25f, 1, false },
		{ 0.2f, 20, false },
		{ -0.2f, 20, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int glass = Put(PT_GLAS, 100, 100);
		for (int k = 0; k < c.updates; ++k)
		{
			PressureAt(100, 100) += c.step;
			EXPECT_EQ(Update(glass), 0);
		}
		EXPECT_EQ(sim->parts[glass].type, c.shatters ? PT_BGLA : PT_GLAS) << c.step << " x " << c.updates;
	}
}

TEST_F(GlassIceInvisible, NewGlassDoesNotShatterFromThePressureItIsMadeIn)
{
	// The pressure has to be there before the glass is made. If creation did not take it as the
	// starting value, the first update would see a jump of 50 and shatter the pane.
	PressureAt(100, 100) = 50.0f;
	const int glass = sim->CreateParticle(-1, 100, 100, PT_GLAS, -1);
	Update(glass);
	EXPECT_EQ(sim->parts[glass].type, PT_GLAS);
}

// Through whole frames: a blast shatters a pane while the air carries pressure, and not
// while pressure is switched off.
TEST_F(GlassIceInvisible, ABlastShattersAPaneThroughWholeFramesOnlyWithPressureOn)
{
	for (auto [airMode, shatters] : { std::pair{ 0, true }, std::pair{ 1, false } })
	{
		sim->Clear();
		sim->airGrid->airMode = airMode;
		for (int x = 150; x < 160; ++x)
			Put(PT_GLAS, x, 200);
		// Two calm frames first, so that the glass has settled at the old pressure before the jump
		// to 30.
		StepFrames(*sim, 2);
		SetPressureEverywhere(30.0f);
		StepFrames(*sim, 2);
		// One broken pixel out of the ten is enough; how many break is left open.
		EXPECT_EQ(CountOf(PT_BGLA) > 0, shatters) << "air mode " << airMode;
	}
}

// --- ICEI ---

TEST_F(GlassIceInvisible, IceOfFreezeWaterCoolsItselfToZeroKelvinAndOtherIceNever)
{
	struct Case
	{
		int ctype;
		float temp;
		float after;
	};
	// At 0.5 K a full degree would lead to -0.5, so the first case checks the stop at zero. The
	// second shows the normal step of one degree, the third that water ice has none.
	for (const Case c : { Case{ PT_FRZW, 0.5f, 0.0f }, Case{ PT_FRZW, 100.0f, 99.0f }, Case{ PT_WATR, 100.0f, 100.0f } })
	{
		sim->Clear();
		const int ice = Put(PT_ICEI, 100, 100);
		sim->parts[ice].ctype = c.ctype;
		sim->parts[ice].temp = c.temp;
		Update(ice);
		EXPECT_FLOAT_EQ(sim->parts[ice].temp, c.after) << c.ctype << " " << c.temp;
	}
}

TEST_F(GlassIceInvisible, FreezeWaterIceReachesZeroKelvinThroughWholeFrames)
{
	const int ice = Put(PT_ICEI, 200, 200);
	sim->parts[ice].ctype = PT_FRZW;
	sim->parts[ice].temp = 200.0f;
	// At one degree per frame 200 K takes 200 frames; the ten left over show that it stays at zero
	// and does not go below.
	StepFrames(*sim, 210);
	EXPECT_EQ(sim->parts[ice].type, PT_ICEI);
	EXPECT_EQ(sim->parts[ice].temp, 0.0f);
}

TEST_F(GlassIceInvisible, IceMeltsWithSaltOnlyAboveTheFreezingPointOfSaltWater)
{
	for (int salt : { PT_SALT, PT_SLTW })
	{
		sim->Clear();
		const int cold = Put(PT_ICEI, 100, 100);
		sim->parts[cold].temp = 245.15f;
		Put(salt, 101, 100);
		// A copy of the generator's state. Each draw changes the state, so an equal s0 afterwards
		// means that the temperature was tested before any chance was drawn.
		const RandomGenerator before = SharedRandom();
		Update(cold);
		EXPECT_EQ(sim->parts[cold].type, PT_ICEI);
		EXPECT_EQ(SharedRandom().s0, before.s0) << "no chance is drawn for it";

		sim->Clear();
		const int ice = Put(PT_ICEI, 100, 100);
		// Half a degree above the bound, read from the element table so that the test follows a
		// change of that value.
		sim->parts[ice].temp = sim->elements[PT_SLTW].LowTemperature + 0.5f;
		const int s = Put(salt, 99, 101);
		// The melting is a matter of chance, so it gets many tries. A result of 5001 would mean
		// that the ice never changed.
		const int updates = UpdatesUntilNot(ice, PT_ICEI, 5000);
		ASSERT_LE(updates, 5000) << salt;
		EXPECT_EQ(sim->parts[ice].type, PT_SLTW);
		EXPECT_EQ(sim->parts[s].type, PT_SLTW);
	}
}

TEST_F(GlassIceInvisible, IceFreezesEachTouchingFreezePowderIntoFreezeWaterIce)
{
	const int ice = Put(PT_ICEI, 100, 100);
	// One powder at the side and one at a corner, as both count as touching.
	const int powders[] = { Put(PT_FRZZ, 99, 100), Put(PT_FRZZ, 101, 101) };
	// Each freezing is drawn by chance; 3000 updates make a miss of either powder very unlikely.
	for (int k = 0; k < 3000; ++k)
		Update(ice);
	for (int p : powders)
	{
		EXPECT_EQ(sim->parts[p].type, PT_ICEI);
		EXPECT_EQ(sim->parts[p].ctype, PT_FRZW);
	}
	EXPECT_EQ(sim->parts[ice].ctype, PT_WATR) << "the ice itself stays water ice";
}

// --- INVIS ---

TEST_F(GlassIceInvisible, TheInvisibleWallOpensBeyondItsThresholdAndIsTintedOnlyThen)
{
	struct Case
	{
		int threshold;
		float pressure;
		bool open;
	};
	// A threshold of 0 acts as 4, and the bound is strict: 4.0 stays shut, 4.01 opens. The sign of
	// the pressure does not matter, so with 10 the wall is shut at 9.9 and open at both 10.5 and
	// -10.5.
	const Case cases[] = {
		{ 0, 4.0f, false },
		{ 0, -4.0f, false },
		{ 0, 4.01f, true },
		{ 0, -4.01f, true },
		{ -3, 4.5f, true },
		{ 10, 9.9f, false },
		{ 10, 10.5f, true },
		{ 10, -10.5f, true },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int wall = Put(PT_INVIS, 100, 100);
		sim->parts[wall].tmp = c.threshold;
		PressureAt(100, 100) = c.pressure;
		EXPECT_EQ(Update(wall), 0);
		EXPECT_EQ(sim->parts[wall].tmp2, c.open ? 1 : 0) << c.threshold << " at " << c.pressure;
		// Movement has to agree with the tmp2 that the update just set: 2 lets the sand in, 0
		// keeps it out.
		EXPECT_EQ(sim->TestMove(PT_SAND, 100, 100, nullptr, -1), c.open ? 2 : 0) << c.threshold << " at " << c.pressure;

		// Drawn after the update, because the look depends on the state the update leaves in the
		// particle.
		const Look look = DrawParticle(*sim, sim->parts[wall]);
		if (c.open)
		{
			EXPECT_EQ(look.pixelMode, PMODE_BLEND);
			EXPECT_EQ(look.colA, 100);
			EXPECT_EQ(look.colR, 15);
			EXPECT_EQ(look.colG, 0);
			EXPECT_EQ(look.colB, 150);
		}
		else
		{
			EXPECT_EQ(look.pixelMode, PMODE_FLAT);
			EXPECT_EQ(look.colA, 255);
			EXPECT_EQ(look.colR, 0x00);
			EXPECT_EQ(look.colG, 0xCC);
			EXPECT_EQ(look.colB, 0xCC);
		}
	}
}
}
