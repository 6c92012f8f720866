// Hydrogen turning diesel into water under pressure and catching fire from flame, plasma
// and lava; the generic gas drawn with its glow.
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class Gases : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}
};

TEST_F(Gases, HydrogenTurnsDieselIntoWaterOnlyAbovePressureEightHotOrCold)
{
	struct Case
	{
		float pressure;
		float temp;
		bool reacts;
	};
	for (const Case c : { Case{ 8.0f, 295.15f, false }, Case{ 8.01f, 295.15f, true }, Case{ 20.0f, 5000.0f, true } })
	{
		sim->Clear();
		const int h = Put(PT_H2, 100, 100);
		sim->parts[h].temp = c.temp;
		const int diesel = Put(PT_DESL, 102, 101); // two pixels away
		sim->pressure[100 / CELL][100 / CELL] = c.pressure;
		EXPECT_EQ(Update(h), c.reacts ? 1 : 0) << c.pressure;
		EXPECT_EQ(sim->parts[h].type, c.reacts ? PT_OIL : PT_H2) << c.pressure;
		EXPECT_EQ(sim->parts[diesel].type, c.reacts ? PT_WATR : PT_DESL) << c.pressure;
	}
}

// Each neighbour is tried for diesel and then for flame before the scan goes on: a flame
// earlier in the scan wins over diesel later, pressure or not.
TEST_F(Gases, TheFirstNeighbourInScanOrderDecidesEvenUnderPressure)
{
	const int h = Put(PT_H2, 100, 100);
	const int fire = Put(PT_FIRE, 99, 100); // column x - 1 comes first
	const int diesel = Put(PT_DESL, 101, 100);
	sim->pressure[100 / CELL][100 / CELL] = 10.0f;
	EXPECT_EQ(Update(h), 1);
	EXPECT_EQ(sim->parts[h].type, PT_FIRE);
	EXPECT_EQ(sim->parts[fire].type, PT_FIRE);
	EXPECT_EQ(sim->parts[diesel].type, PT_DESL);
}

TEST_F(Gases, HydrogenCatchesFireBelowFourThousandKelvinExceptFromOxygenPlasmaOrMetalLava)
{
	struct Case
	{
		int neighbour;
		int tmp;
		int ctype;
		float temp;
		bool ignites;
		float flameTemp; // what a touching flame is heated to, 0: untouched
	};
	const Case cases[] = {
		{ PT_FIRE, 0, 0, 295.15f, true, 2473.15f },
		{ PT_FIRE, 2, 0, 295.15f, true, 3473.0f },
		{ PT_FIRE, 0, 0, 4000.0f, false, 0.0f },
		{ PT_PLSM, 0, 0, 295.15f, true, 0.0f },
		{ PT_PLSM, 4, 0, 295.15f, false, 0.0f },
		{ PT_LAVA, 0, PT_STNE, 3999.0f, true, 0.0f },
		{ PT_LAVA, 0, PT_BMTL, 295.15f, false, 0.0f },
		{ PT_STNE, 0, 0, 295.15f, false, 0.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int h = Put(PT_H2, 100, 100);
		sim->parts[h].temp = c.temp;
		const int n = Put(c.neighbour, 98, 102);
		sim->parts[n].tmp = c.tmp;
		sim->parts[n].ctype = c.ctype;
		const float neighbourTemp = sim->parts[n].temp;
		EXPECT_EQ(Update(h), c.ignites ? 1 : 0) << c.neighbour << " tmp " << c.tmp;
		const ParticleRecord &self = sim->parts[h];
		EXPECT_EQ(self.type, c.ignites ? PT_FIRE : PT_H2) << c.neighbour << " tmp " << c.tmp;
		if (c.ignites)
		{
			const float fireTemp = sim->elements[PT_FIRE].Temperature;
			EXPECT_EQ(self.tmp & 1, 1);
			EXPECT_GE(self.temp, fireTemp);
			EXPECT_LE(self.temp, fireTemp + 99.0f);
		}
		if (c.flameTemp > 0.0f)
		{
			EXPECT_FLOAT_EQ(sim->parts[n].temp, c.flameTemp);
			EXPECT_EQ(sim->parts[n].tmp & 1, 1);
		}
		else
			EXPECT_EQ(sim->parts[n].temp, neighbourTemp) << c.neighbour;
	}
}

TEST_F(Gases, TheGenericGasGlowsInTheColourItStartsWith)
{
	ParticleRecord gas{};
	gas.type = PT_GASEOUS;
	const Look look = DrawParticle(*sim, gas);
	EXPECT_EQ(look.pixelMode, 0x10088);
	EXPECT_EQ(look.colR, 0x50);
	EXPECT_EQ(look.colG, 0x70);
	EXPECT_EQ(look.colB, 0xFF);
	EXPECT_EQ(look.fireA, 255);
	EXPECT_EQ(look.fireR, 255);
	EXPECT_EQ(look.fireG, 200);
	EXPECT_EQ(look.fireB, 220);
	EXPECT_EQ(look.cacheable, 0);
}
}
