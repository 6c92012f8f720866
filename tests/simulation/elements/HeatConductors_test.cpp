// The rapid heat conductor and the heat switch: HEAC evening out what it reaches, never
// through an insulator or a switch that is off; the switch's power, its filter mode and
// its glow.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class HeatConductors : public ElementScene
{
protected:
	int PutAt(int type, int x, int y, float temp)
	{
		const int n = Put(type, x, y);
		sim->parts[n].temp = temp;
		return n;
	}
};

TEST_F(HeatConductors, HeacAloneKeepsItsTemperature)
{
	const int heac = PutAt(PT_HEAC, 100, 100, 321.0f);
	Update(heac);
	EXPECT_FLOAT_EQ(sim->parts[heac].temp, 321.0f);
}

TEST_F(HeatConductors, HeacEvensOutTheProbePointsItReaches)
{
	const int heac = PutAt(PT_HEAC, 100, 100, 300.0f);
	const int right = PutAt(PT_STNE, 104, 100, 500.0f);
	const int corner = PutAt(PT_STNE, 96, 96, 100.0f);
	const int photon = PutAt(PT_PHOT, 100, 104, 700.0f);
	const int between = PutAt(PT_STNE, 102, 100, 900.0f); // on no probe point
	const int insulator = PutAt(PT_INSL, 100, 96, 900.0f); // conducts nothing
	Update(heac);
	const float mean = (300.0f + 500.0f + 100.0f + 700.0f) / 4.0f;
	for (const int n : { heac, right, corner, photon })
		EXPECT_FLOAT_EQ(sim->parts[n].temp, mean) << n;
	EXPECT_FLOAT_EQ(sim->parts[between].temp, 900.0f);
	EXPECT_FLOAT_EQ(sim->parts[insulator].temp, 900.0f);
}

TEST_F(HeatConductors, HeacNeverReachesThroughInsulationOrASwitchThatIsOff)
{
	struct Case
	{
		int type;
		int life;
		bool shared;
	};
	const Case cases[] = {
		{ PT_INSL, 0, false },
		{ PT_HSWC, 0, false },
		{ PT_HSWC, 9, false },
		{ PT_HSWC, 10, true },
		{ PT_STNE, 0, true },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int heac = PutAt(PT_HEAC, 100, 100, 300.0f);
		const int far = PutAt(PT_HEAC, 104, 100, 500.0f);
		const int between = PutAt(c.type, 102, 100, 300.0f);
		sim->parts[between].life = c.life;
		Update(heac);
		EXPECT_FLOAT_EQ(sim->parts[far].temp, c.shared ? 400.0f : 500.0f) << c.type << " " << c.life;
	}

	// An on switch on a probe point joins the average; an off one is left as it is.
	for (const int life : { 10, 0 })
	{
		sim->Clear();
		const int heac = PutAt(PT_HEAC, 100, 100, 300.0f);
		const int sw = PutAt(PT_HSWC, 100, 104, 500.0f);
		sim->parts[sw].life = life;
		Update(heac);
		EXPECT_FLOAT_EQ(sim->parts[sw].temp, life == 10 ? 400.0f : 500.0f);
		EXPECT_FLOAT_EQ(sim->parts[heac].temp, life == 10 ? 400.0f : 300.0f);
	}
}

TEST_F(HeatConductors, HeacLineTestLeavesNoDiagonalGap)
{
	// One insulator beside the diagonal blocks it both ways; an energy particle never does.
	Put(PT_INSL, 100, 101);
	EXPECT_TRUE(Element_HEAC::InsulatorOnLine(sim.get(), 100, 100, 104, 104));
	EXPECT_TRUE(Element_HEAC::InsulatorOnLine(sim.get(), 104, 104, 100, 100));
	EXPECT_FALSE(Element_HEAC::InsulatorOnLine(sim.get(), 100, 100, 96, 104));
	Put(PT_PHOT, 110, 110);
	EXPECT_FALSE(Element_HEAC::InsulatorOnLine(sim.get(), 108, 108, 112, 112));
	// The end points count too.
	EXPECT_TRUE(Element_HEAC::InsulatorOnLine(sim.get(), 100, 97, 100, 101));
}

TEST_F(HeatConductors, HeacAtTheEdgeUsesOnlyThePointsInTheField)
{
	const int heac = PutAt(PT_HEAC, 2, 100, 300.0f);
	const int inside = PutAt(PT_STNE, 6, 100, 500.0f);
	Update(heac);
	EXPECT_FLOAT_EQ(sim->parts[inside].temp, 400.0f);
}

TEST_F(HeatConductors, SwitchCountsDownWhileNotOnAndHandsItsPowerOn)
{
	const int sw = Put(PT_HSWC, 100, 100);
	sim->parts[sw].life = 5;
	const int off = Put(PT_HSWC, 102, 100);
	Update(sw);
	EXPECT_EQ(sim->parts[sw].life, 4);
	EXPECT_EQ(sim->parts[off].life, 0) << "a switch that is not on hands nothing on";

	sim->parts[sw].life = 10;
	Update(sw);
	EXPECT_EQ(sim->parts[off].life, 10);

	// A neighbour switching off pulls it along, and then it runs down to off.
	sim->parts[off].life = 5;
	Update(sw);
	EXPECT_EQ(sim->parts[sw].life, 9);
	EXPECT_EQ(UpdatesUntilNot(sw, PT_HSWC, 20), 21);
	EXPECT_EQ(sim->parts[sw].life, 0);
}

TEST_F(HeatConductors, SwitchInFilterModeTakesTheTemperatureAFiltCarries)
{
	struct Case
	{
		int tmp;
		int life;
		int ctype;
		int dx; // of the filter
		float temp;
	};
	const Case cases[] = {
		{ 1, 10, 0x10000000 + 373, 1, 373.0f },
		{ 1, 10, 0x10000000 + 99999, 1, 99999.0f },
		{ 1, 10, 0x10000000 + 100000, 1, 295.15f },
		{ 1, 10, 0x0FFFFFFF, 1, 295.15f },
		{ 1, 10, 0x10000000 + 373, 2, 295.15f }, // out of reach
		{ 0, 10, 0x10000000 + 373, 1, 295.15f }, // not in filter mode
		{ 1, 9, 0x10000000 + 373, 1, 295.15f }, // not on
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int sw = Put(PT_HSWC, 100, 100);
		sim->parts[sw].tmp = c.tmp;
		sim->parts[sw].life = c.life;
		sim->parts[sw].temp = 295.15f;
		sim->parts[Put(PT_FILT, 100 + c.dx, 100)].ctype = c.ctype;
		Update(sw);
		EXPECT_FLOAT_EQ(sim->parts[sw].temp, c.temp) << std::hex << c.ctype;
	}
}

TEST_F(HeatConductors, SwitchGlowsRedderByItsPower)
{
	struct Case
	{
		int life;
		int red;
	};
	const Case cases[] = {
		{ 0, 0x3B }, { 5, 0x3B + 95 }, { 10, 0x3B + 190 }, { 5000, 0x3B + 190 }, { INT_MIN, 0x3B - 19 * 65536 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord part = sim->parts[Put(PT_HSWC, 100, 100)];
		part.life = c.life;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(look.colR, c.red) << c.life;
		EXPECT_EQ(look.colG, 0x0A);
		EXPECT_EQ(look.cacheable, 0);
	}
}

// Through whole frames a PSCN spark switches the switch on, and only then does heat
// cross it.
TEST_F(HeatConductors, SwitchPassesHeatOnlyOnceSparkedOn)
{
	SeedGenerators();
	const int left = PutAt(PT_HEAC, 100, 100, 1000.0f);
	const int sw = Put(PT_HSWC, 102, 100);
	const int right = PutAt(PT_HEAC, 104, 100, 300.0f);
	StepFrames(*sim, 5);
	EXPECT_FLOAT_EQ(sim->parts[left].temp, 1000.0f);
	EXPECT_FLOAT_EQ(sim->parts[right].temp, 300.0f);

	const int pscn = Put(PT_PSCN, 102, 101);
	sim->CreateParticle(-1, 102, 101, PT_SPRK, -1);
	ASSERT_EQ(sim->parts[pscn].type, PT_SPRK);
	StepFrames(*sim, 3);
	EXPECT_EQ(sim->parts[sw].life, 10);
	EXPECT_LT(sim->parts[left].temp, 1000.0f);
	EXPECT_GT(sim->parts[right].temp, 300.0f);
}
}

// HEAC evens out in every heat mode: with and without legacy heat and ambient heat.
TEST_F(HeatConductors, HeacEvensOutWhateverTheHeatModes)
{
	for (const int legacy : { 0, 1 })
	{
		for (const int ambient : { 0, 1 })
		{
			sim = MakeSimulation();
			sim->legacyMode = legacy;
			sim->ambientHeat = ambient;
			const int a = PutAt(PT_HEAC, 100, 100, 300.0f);
			const int b = PutAt(PT_HEAC, 104, 100, 700.0f);
			StepFrame(*sim);
			EXPECT_NEAR(sim->parts[a].temp, sim->parts[b].temp, 1.0f) << legacy << " " << ambient;
			EXPECT_NEAR(sim->parts[a].temp, 500.0f, 50.0f) << legacy << " " << ambient;
		}
	}
}

// The update walks its nine lines from one table; over scenes of scattered insulators,
// off switches and conductors it reaches exactly the points the line test leaves open.
TEST_F(HeatConductors, HeacReachesWhatTheLineTestLeavesOpen)
{
	RandomGenerator layout;
	layout.s0 = 0x9E3779B97F4A7C15ull;
	layout.s1 = 0xBF58476D1CE4E5B9ull;
	const int kinds[] = { PT_INSL, PT_HSWC, PT_STNE, PT_STNE, 0, 0, 0 };
	for (int scene = 0; scene < 300; ++scene)
	{
		sim->Clear();
		const int heac = PutAt(PT_HEAC, 100, 100, 1000.0f);
		for (int y = 96; y <= 104; ++y)
			for (int x = 96; x <= 104; ++x)
				if ((x != 100 || y != 100) && layout.Trial(1, 2))
					if (const int t = kinds[layout.InRange(0, 6)])
						PutAt(t, x, y, 0.0f);
		int open = 0;
		for (int dx = -4; dx <= 4; dx += 4)
			for (int dy = -4; dy <= 4; dy += 4)
			{
				const unsigned r = sim->pmap[100 + dy][100 + dx];
				if (r && TYP(r) != PT_INSL && TYP(r) != PT_HSWC &&
					!Element_HEAC::InsulatorOnLine(sim.get(), 100, 100, 100 + dx, 100 + dy))
					++open;
			}
		Update(heac);
		// Every reached particle was at 0 K but the HEAC itself.
		ASSERT_FLOAT_EQ(sim->parts[heac].temp, 1000.0f / float(open)) << scene;
	}
}
