// Quartz and its powder: shattering under fast pressure changes, taking up salt, growing
// crystals and sharing salt, and each pixel's own shade.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class Quartz : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// The quartz update on any particle: the powder's record installs it separately.
	int QuartzUpdate(int i)
	{
		const ParticleRecord &p = sim->parts[i];
		return Element_QRTZ::Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), 0, 0, sim->parts, sim->pmap);
	}

	float &PressureAt(int x, int y)
	{
		return sim->pressure[y / CELL][x / CELL];
	}

	// Every neighbour of (x, y) filled with particles of the type.
	void Surround(int x, int y, int type)
	{
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
				if (dx || dy)
					Put(type, x + dx, y + dy);
	}
};

TEST_F(Quartz, ShattersWhenItsCellsPressureMovesFasterThanItsTemperatureAllows)
{
	struct Case
	{
		float temp;
		float change;
		bool shatters;
	};
	for (const Case c : { Case{ 295.15f, 14.7f, false }, Case{ 295.15f, 14.8f, true }, Case{ 295.15f, -14.8f, true },
			 Case{ 100.0f, 4.9f, false }, Case{ 100.0f, 5.1f, true }, Case{ 100.0f, -5.1f, true } })
	{
		sim->Clear();
		PressureAt(100, 100) = 0.0f;
		const int q = Put(PT_QRTZ, 100, 100);
		sim->parts[q].temp = c.temp;
		sim->parts[q].tmp = -1;
		PressureAt(100, 100) = c.change;
		EXPECT_EQ(Update(q), 0);
		EXPECT_EQ(sim->parts[q].type, c.shatters ? PT_PQRT : PT_QRTZ) << c.temp << " " << c.change;
		EXPECT_EQ(sim->parts[q].life, c.shatters ? 5 : 0);
		EXPECT_FLOAT_EQ(sim->parts[q].pavg1, c.change);
	}
}

TEST_F(Quartz, DoesNotShatterInItsFirstFrameAtAnyPressure)
{
	PressureAt(100, 100) = 200.0f;
	const int q = Put(PT_QRTZ, 100, 100);
	sim->parts[q].temp = 10.0f;
	Update(q);
	EXPECT_EQ(sim->parts[q].type, PT_QRTZ);
}

TEST_F(Quartz, PowderNeverShattersAndItsLifeIsHeldToFive)
{
	const int q = Put(PT_PQRT, 100, 100);
	sim->parts[q].life = 400;
	sim->parts[q].tmp = -1;
	PressureAt(100, 100) = 200.0f;
	QuartzUpdate(q);
	EXPECT_EQ(sim->parts[q].type, PT_PQRT);
	EXPECT_EQ(sim->parts[q].life, 5);
}

TEST_F(Quartz, SoaksUpTouchingSaltWaterOneGrainAtATime)
{
	const int q = Put(PT_QRTZ, 100, 100);
	sim->parts[q].life = 5; // not growing, so all it takes up stays in tmp
	Surround(100, 100, PT_SLTW);
	for (int k = 0; k < 2000; ++k)
	{
		Update(q);
		sim->parts[q].life = 5;
	}
	const int soaked = 8 - CountOf(PT_SLTW);
	// Each of the eight has a chance of 1 in 500 a frame: about 4 in 2000 frames each.
	EXPECT_GE(soaked, 4);
	EXPECT_EQ(sim->parts[q].tmp, soaked);
}

TEST_F(Quartz, SpentCrystalNeitherTakesUpSaltNorGrowsButStillShatters)
{
	const int q = Put(PT_QRTZ, 100, 100);
	sim->parts[q].tmp = -1;
	sim->parts[q].tmp2 = 7;
	Put(PT_SLTW, 101, 100);
	for (int k = 0; k < 3000; ++k)
		Update(q);
	EXPECT_EQ(CountOf(PT_SLTW), 1);
	EXPECT_EQ(CountOf(PT_QRTZ), 1);
	PressureAt(100, 100) = 100.0f;
	Update(q);
	EXPECT_EQ(sim->parts[q].type, PT_PQRT);
	EXPECT_EQ(sim->parts[q].tmp2, 7);
}

TEST_F(Quartz, GrowsAtMostOneCrystalAnUpdateOnlyAtRestAndWithLifeSpent)
{
	struct Case
	{
		float vx;
		int life;
		int crystals;
	};
	for (const Case c : { Case{ 0.0f, 0, 1 }, Case{ 0.44f, 0, 1 }, Case{ 0.45f, 0, 0 }, Case{ 0.0f, 1, 0 } })
	{
		sim->Clear();
		const int q = Put(PT_QRTZ, 100, 100);
		sim->parts[q].tmp = 50;
		sim->parts[q].tmp2 = 3;
		sim->parts[q].temp = 400.0f;
		sim->parts[q].vx = c.vx;
		sim->parts[q].life = c.life;
		Update(q);
		EXPECT_EQ(CountOf(PT_QRTZ) - 1, c.crystals) << c.vx << " " << c.life;
		EXPECT_EQ(sim->parts[q].tmp, 50 - c.crystals);
		const int grown = Find(PT_QRTZ);
		if (c.crystals && grown != q)
		{
			EXPECT_FLOAT_EQ(sim->parts[grown].temp, 400.0f);
			EXPECT_EQ(sim->parts[grown].tmp2, 3);
		}
	}
}

TEST_F(Quartz, OnlyACrystalThatGrowsWithItsLastSaltIsSometimesSpentByIt)
{
	// Half the new crystals are spent, and of the others one in 15 spends its parent:
	// one growth in 30, but only once the salt is gone.
	constexpr int trials = 3000;
	for (const int salt : { 1, 2 })
	{
		int growths = 0, spent = 0;
		for (int k = 0; k < trials; ++k)
		{
			RemoveAll();
			const int q = Put(PT_QRTZ, 100, 100);
			sim->parts[q].tmp = salt;
			Update(q);
			if (CountOf(PT_QRTZ) != 2)
				continue;
			++growths;
			spent += sim->parts[q].tmp == -1;
		}
		ASSERT_GT(growths, trials * 9 / 10) << salt;
		if (salt == 1)
		{
			// About 100 of 3000, give or take 10: a band of five of those either way.
			EXPECT_GE(spent, growths / 30 - 50) << growths;
			EXPECT_LE(spent, growths / 30 + 50) << growths;
		}
		else
		{
			EXPECT_EQ(spent, 0);
		}
	}
}

TEST_F(Quartz, GivesPoorerQuartzHalfTheDifferenceAndNeverASpentOne)
{
	struct Case
	{
		int mine;
		int theirs;
		int mineAfter;
		int theirsAfter;
	};
	// Boxed in by salt-free quartz of the given salt, so nothing grows and every attempt
	// looks at a neighbour.
	for (const Case c : { Case{ 10, 2, 6, 6 }, Case{ 10, 9, 9, 10 }, Case{ 10, 10, 10, 10 }, Case{ 10, -1, 10, -1 },
			 Case{ INT_MAX, 0, INT_MAX - INT_MAX / 2, INT_MAX / 2 } })
	{
		sim->Clear();
		for (int dx = -2; dx <= 2; ++dx)
			for (int dy = -2; dy <= 2; ++dy)
				if (dx || dy)
					sim->parts[Put(PT_QRTZ, 100 + dx, 100 + dy)].tmp = c.theirs;
		const int q = Put(PT_QRTZ, 100, 100);
		sim->parts[q].tmp = c.mine;
		Update(q);
		EXPECT_EQ(sim->parts[q].tmp, c.mineAfter) << c.mine << " " << c.theirs;
		int changed = 0;
		for (int n = 0; n <= sim->highestIndex; ++n)
			if (n != q && sim->parts[n].type == PT_QRTZ && sim->parts[n].tmp != c.theirs)
			{
				++changed;
				EXPECT_EQ(sim->parts[n].tmp, c.theirsAfter);
			}
		EXPECT_EQ(changed, c.mine == c.mineAfter ? 0 : 1) << "one share ends the update";
	}
}

TEST_F(Quartz, PowderThatGrowsACrystalTurnsQuartz)
{
	const int q = Put(PT_PQRT, 100, 100);
	sim->parts[q].tmp = 3;
	EXPECT_EQ(QuartzUpdate(q), 0);
	EXPECT_EQ(sim->parts[q].type, PT_QRTZ);
	EXPECT_EQ(CountOf(PT_QRTZ), 2);
	EXPECT_EQ(sim->parts[q].tmp, 2);
}

TEST_F(Quartz, EachPixelIsDrawnInItsOwnShade)
{
	struct Case
	{
		int tmp2;
		int offset;
	};
	for (const Case c : { Case{ 0, -80 }, Case{ 5, 0 }, Case{ 10, 80 }, Case{ INT_MAX, (65536 - 5) * 16 },
			 Case{ INT_MIN, (-65536 - 5) * 16 } })
	{
		ParticleRecord p{};
		p.type = PT_QRTZ;
		p.tmp2 = c.tmp2;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, 0xAA + c.offset) << c.tmp2;
		EXPECT_EQ(look.colG, 0xDD + c.offset);
		EXPECT_EQ(look.colB, 0xDD + c.offset);
		EXPECT_EQ(look.cacheable, 0);
	}
}
}
