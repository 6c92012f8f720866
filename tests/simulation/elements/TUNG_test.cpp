// Tungsten glowing towards its melting point, breaking, burning and melting.
#include <cmath>
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
using Tungsten = ElementScene;

// A single tungsten particle is given a temperature and a pressure, then drawn or updated, to see
// how it glows, breaks, burns and melts. The glow depends on its distance from the element's
// melting point, and breaking on the difference between the pressure it last recorded and the
// present one. Burning and melting are random, so Try repeats one update many times and the tests
// put bounds on the tallies. The last test disables both melting products and checks that the
// particle's slot is released properly.
TEST_F(Tungsten, ItGlowsOverTheLast1500KelvinBelowItsMeltingPoint)
{
	struct Case
	{
		float meltingPoint;
		float temp;
		int fireR; // -1: no glow
		int fireG;
		int fireB;
	};
	// With melting at 3695 K the glow starts at 2195 K. At 2945 K it is 750 of 1500 K in, so 258,
	// 156, 112 are half of the full 516, 312, 224, which 9000 K does not exceed. Melting at 2000 K
	// moves the range down, and 1250 K is halfway again.
	for (const Case c : { Case{ 3695.0f, 295.15f, -1, 0, 0 }, Case{ 3695.0f, 2195.0f, -1, 0, 0 },
			 Case{ 3695.0f, 2945.0f, 258, 156, 112 }, Case{ 3695.0f, 3695.0f, 516, 312, 224 },
			 Case{ 3695.0f, 9000.0f, 516, 312, 224 }, Case{ 2000.0f, 1250.0f, 258, 156, 112 },
			 Case{ 3695.0f, std::nanf(""), -1, 0, 0 } })
	{
		Element tung = sim->elements[PT_TUNG];
		tung.HighTemperature = c.meltingPoint;
		ASSERT_TRUE(sim->SetElement(PT_TUNG, tung));
		ParticleRecord part{};
		part.type = PT_TUNG;
		part.temp = c.temp;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.cacheable, 0);
		if (c.fireR < 0)
		{
			EXPECT_EQ(look.pixelMode, PMODE_FLAT) << c.temp;
			EXPECT_EQ(look.fireA, 0);
			EXPECT_EQ(look.colR, 0x50);
			continue;
		}
		EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_ADD) << c.temp;
		EXPECT_EQ(look.fireA, 30);
		EXPECT_NEAR(look.fireR, c.fireR, 1) << c.temp;
		EXPECT_NEAR(look.fireG, c.fireG, 1);
		EXPECT_NEAR(look.fireB, c.fireB, 1);
		// The sums are not cut at 255: in full glow red is 80 + 516 = 596.
		EXPECT_EQ(look.colR, 0x50 + look.fireR);
		EXPECT_EQ(look.colG, 0x50 + look.fireG);
		EXPECT_EQ(look.colB, 0x50 + look.fireB);
	}
}

TEST_F(Tungsten, APressureJumpAboveFiveBreaksIt)
{
	struct Case
	{
		float jump;
		bool breaks;
	};
	// Exactly 5 holds in both directions; the size of the jump counts, not its sign.
	for (const Case c : { Case{ 5.0f, false }, Case{ 5.01f, true }, Case{ -5.0f, false }, Case{ -6.0f, true },
			 Case{ 0.0f, false } })
	{
		sim->Clear();
		// Set before Put, because the new particle records this pressure as its starting point;
		// the change below is then the jump that its update sees.
		sim->pressure[25][25] = 1.0f;
		const int tung = Put(PT_TUNG, 100, 100);
		sim->pressure[25][25] = 1.0f + c.jump;
		EXPECT_EQ(Update(tung), c.breaks ? 1 : 0) << c.jump;
		EXPECT_EQ(sim->parts[tung].type, c.breaks ? PT_BRMT : PT_TUNG) << c.jump;
		if (c.breaks)
		{
			EXPECT_EQ(sim->parts[tung].ctype, PT_TUNG);
		}
		EXPECT_FLOAT_EQ(sim->parts[tung].pavg0, 1.0f);
		EXPECT_FLOAT_EQ(sim->parts[tung].pavg1, 1.0f + c.jump);
	}
}

// What one update of a hot tungsten beside oxygen (or not) led to.
struct Outcomes
{
	// Each trial adds to exactly one counter, so together they equal the number of trials.
	int broken = 0;
	int lava = 0;
	int fire = 0;
	int thrown = 0;
	int unchanged = 0;
};

class HotTungsten : public Tungsten
{
protected:
	// Runs one update per trial on a fresh particle and sorts the result by the type left in its
	// slot. A particle that is still tungsten needs a closer look, since an outburst does not
	// change its type.
	Outcomes Try(float temp, bool oxygen, int trials)
	{
		Outcomes seen;
		for (int k = 0; k < trials; ++k)
		{
			RemoveAll();
			// The last trial left 10 or 60 in this cell. The particle has to start from 0 for the
			// rise to 10 to exceed the breaking limit of 5.
			sim->pressure[25][25] = 0.0f;
			const int tung = Put(PT_TUNG, 100, 100);
			if (oxygen)
				Put(PT_O2, 99, 101);
			ParticleRecord &p = sim->parts[tung];
			p.temp = temp;
			// A jump that breaks it whenever the stress test runs.
			sim->pressure[25][25] = 10.0f;
			const int result = Update(tung);
			if (p.type == PT_BRMT)
				++seen.broken;
			else if (p.type == PT_LAVA)
			{
				EXPECT_EQ(p.ctype, PT_TUNG);
				++seen.lava;
			}
			else if (p.type == PT_FIRE)
			{
				EXPECT_LE(p.life, 499);
				++seen.fire;
			}
			else if (p.vx != 0.0f || p.vy != 0.0f || sim->pressure[25][25] == 60.0f)
			{
				// An outburst is recognised by its velocity or by the pressure, 10 + 50 = 60; the
				// pressure still tells when both velocity components are 0.
				EXPECT_EQ(result, 1) << "an outburst keeps the particle yet says 1";
				EXPECT_FLOAT_EQ(sim->pressure[25][25], 60.0f);
				if (oxygen && temp > 2400.0f)
				{
					// Burning starts far below this, at 2500 K for example, so a temperature of
					// 3895 to 4494 K shows that the outburst set it.
					EXPECT_GE(p.temp, 3695.0f + 200.0f);
					EXPECT_LE(p.temp, 3695.0f + 799.0f);
				}
				++seen.thrown;
			}
			else
				++seen.unchanged;
		}
		return seen;
	}
};

TEST_F(HotTungsten, ItBurnsInOxygenOnlyAbove2400Kelvin)
{
	const Outcomes burning = Try(2500.0f, true, 400);
	EXPECT_EQ(burning.broken, 0) << "burning metal is not stress-tested";
	EXPECT_GT(burning.lava, 360);
	EXPECT_LT(burning.thrown, 25);
	// The sum leaves no room for unchanged particles: above 2400 K, oxygen acts in each trial.
	EXPECT_EQ(burning.lava + burning.fire + burning.thrown, 400);

	const Outcomes cool = Try(2300.0f, true, 50);
	EXPECT_EQ(cool.broken, 50) << "below 2400 K oxygen does not count";
}

TEST_F(HotTungsten, AboveItsMeltingPointItMeltsOrBurstsOneFrameInTwenty)
{
	// One in twenty makes about 50 of 1000; the bounds of 25 and 80 leave room for chance.
	const Outcomes melting = Try(4000.0f, false, 1000);
	const int changed = melting.lava + melting.fire + melting.thrown;
	EXPECT_GT(changed, 25);
	EXPECT_LT(changed, 80);
	EXPECT_EQ(melting.broken, 1000 - changed) << "otherwise the stress test runs";
}

TEST_F(Tungsten, TungstenMeltingIntoADisabledElementIsGoneAndLeftAlone)
{
	// Both are disabled because melting may pick either one.
	for (const int type : { PT_LAVA, PT_FIRE })
	{
		Element record = sim->elements[type];
		record.Enabled = 0;
		ASSERT_TRUE(sim->SetElement(type, record));
	}
	const int tung = Put(PT_TUNG, 100, 100);
	int result = 0;
	for (int k = 0; k < 20000 && sim->parts[tung].type == PT_TUNG; ++k)
	{
		// Outbursts leave the particle as tungsten but alter its heat and speed, so both are reset
		// before the next try.
		sim->parts[tung].temp = 5000.0f;
		sim->parts[tung].vx = sim->parts[tung].vy = 0.0f;
		result = Update(tung);
	}
	ASSERT_EQ(sim->parts[tung].type, 0);
	EXPECT_EQ(result, 1);
	// Releasing the slot twice, or writing to it after its release, would leave the maps, counts
	// or free list in disagreement.
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}
}
