// The electromagnetic pulse: what one discharge of n pulses does to the active
// electronics over the field, its glow, and its place after the frame.
#include <climits>
#include <cstring>
#include <vector>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Enough pulses that every chance of a discharge is all but sure.
constexpr int MANY = 20000;

// Calls Discharge with a chosen number of pulses and checks what became of the electronics around
// a source. A source that flashes breaks and heats what is in its reach; a spark on METL does not
// flash, yet still affects arrays, switches and delays. Many tests use enough pulses to make the
// chances near certain, while one sends single pulses thousands of times and checks the
// frequencies. In a running frame the count comes from empTrigger, which AfterFrame spends and
// clears.
class EmpDischarge : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	int TypeOf(int i) const
	{
		return sim->parts[i].type;
	}
};

TEST_F(EmpDischarge, WithoutSparksNothingChanges)
{
	Put(PT_METL, 100, 100);
	Put(PT_ARAY, 101, 100);
	Put(PT_DLAY, 102, 100);
	const int off = Put(PT_SWCH, 103, 100);
	sim->parts[off].life = 0;
	const int resting = Put(PT_SWCH, 104, 100);
	sim->parts[resting].life = 10;
	Put(PT_WIRE, 105, 100); // ctype 0: no current
	std::vector<ParticleRecord> before(sim->parts, sim->parts + NUM_PARTS);
	const RandomGenerator generator = SharedRandom();
	EXPECT_EQ(Element_EMP::Discharge(sim.get(), MANY), 0);
	EXPECT_EQ(std::memcmp(before.data(), sim->parts, sizeof(sim->parts)), 0);
	EXPECT_EQ(SharedRandom().s0, generator.s0) << "no particle took part, so nothing was drawn";
}

TEST_F(EmpDischarge, FlashingSparkBreaksAndHeatsWhatIsInReachAndNothingBeyond)
{
	const int spark = PutSpark(100, 100, PT_PSCN);
	const int metlFar = Put(PT_METL, 103, 100); // the reach is x - 2 .. x + 3
	// The reach is lopsided across: x = 103 is in, x = 97 is out. Downwards it takes in the array
	// at y = 102 but not the metal at 103.
	const int metlBehind = Put(PT_METL, 97, 100);
	const int metlBelow = Put(PT_METL, 100, 103);
	const int bmtl = Put(PT_BMTL, 101, 101);
	const int wifi = Put(PT_WIFI, 99, 99);
	const int aray = Put(PT_ARAY, 102, 102);
	const int swch = Put(PT_SWCH, 98, 101);
	const int dlay = Put(PT_DLAY, 98, 98);
	const int arayFar = Put(PT_ARAY, 104, 100);
	Element_EMP::Discharge(sim.get(), MANY);

	EXPECT_TRUE(TypeOf(spark) == PT_BREC || TypeOf(spark) == PT_NTCT) << TypeOf(spark);
	// Heat stops at ten hits however many pulses there are: 295.15 + 30,000 here, and 295.15 +
	// 20,000 for the switch below.
	EXPECT_FLOAT_EQ(sim->parts[spark].temp, 295.15f + 10 * 3000.0f) << "at most ten hits";
	EXPECT_EQ(TypeOf(metlFar), PT_BRMT) << "weakened and broken in one discharge";
	EXPECT_GT(sim->parts[metlFar].temp, 1295.0f);
	EXPECT_EQ(TypeOf(bmtl), PT_BRMT);
	EXPECT_EQ(TypeOf(wifi), PT_BREC);
	EXPECT_EQ(TypeOf(aray), PT_BREC);
	EXPECT_FLOAT_EQ(sim->parts[aray].temp, 295.15f + 1000.0f);
	EXPECT_EQ(TypeOf(swch), PT_BREC);
	EXPECT_FLOAT_EQ(sim->parts[swch].temp, 295.15f + 10 * 2000.0f);
	// A delay is given a temperature from 0 to 255 degrees Celsius, 273.15 to 528.15 K, rather
	// than added heat.
	EXPECT_GE(sim->parts[dlay].temp, 273.15f);
	EXPECT_LE(sim->parts[dlay].temp, 528.15f);
	for (int untouched : { metlBehind, metlBelow })
	{
		EXPECT_EQ(TypeOf(untouched), PT_METL);
		EXPECT_FLOAT_EQ(sim->parts[untouched].temp, 295.15f);
	}
	EXPECT_EQ(TypeOf(arayFar), PT_ARAY);
}

TEST_F(EmpDischarge, HeatNeverPassesTheTopOfTheRange)
{
	const int spark = PutSpark(100, 100, PT_INST);
	// Ten hits of 3,000, as above, would take 90,000 to 120,000, so the limit has to cut in.
	sim->parts[spark].temp = 90000.0f;
	Element_EMP::Discharge(sim.get(), MANY);
	EXPECT_FLOAT_EQ(sim->parts[spark].temp, 99999.0f);
}

TEST_F(EmpDischarge, SparkOnMetalIsNotFlashingYetSetsOffArraysSwitchesAndDelays)
{
	const int spark = PutSpark(100, 100, PT_METL);
	const int metl = Put(PT_METL, 101, 100);
	const int aray = Put(PT_ARAY, 99, 100);
	const int swch = Put(PT_SWCH, 100, 101);
	const int dlay = Put(PT_DLAY, 100, 99);
	// Well above 528.15, so passing the check below proves that the temperature was replaced.
	sim->parts[dlay].temp = 1000.0f;
	Element_EMP::Discharge(sim.get(), MANY);
	EXPECT_EQ(TypeOf(spark), PT_SPRK);
	EXPECT_FLOAT_EQ(sim->parts[spark].temp, 295.15f);
	EXPECT_EQ(TypeOf(metl), PT_METL);
	EXPECT_FLOAT_EQ(sim->parts[metl].temp, 295.15f);
	EXPECT_EQ(TypeOf(aray), PT_BREC);
	EXPECT_EQ(TypeOf(swch), PT_BREC);
	EXPECT_LE(sim->parts[dlay].temp, 528.15f);
}

TEST_F(EmpDischarge, SwitchesAndWiresFlashOnlyWhileCarryingCurrent)
{
	struct Case
	{
		int type;
		int life;
		int ctype;
		bool flashes;
	};
	// A switch flashes at life 5 but at neither end, 0 or 10. A wire flashes with ctype 1, while 0
	// and -1 count as no current.
	const Case cases[] = {
		{ PT_SWCH, 5, 0, true },
		{ PT_SWCH, 0, 0, false },
		{ PT_SWCH, 10, 0, false },
		{ PT_WIRE, 0, 1, true },
		{ PT_WIRE, 0, 0, false },
		{ PT_WIRE, 0, -1, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int source = Put(c.type, 100, 100);
		sim->parts[source].life = c.life;
		sim->parts[source].ctype = c.ctype;
		const int metl = Put(PT_METL, 101, 100);
		Element_EMP::Discharge(sim.get(), MANY);
		EXPECT_EQ(TypeOf(metl) == PT_BRMT, c.flashes) << c.type << " life " << c.life << " ctype " << c.ctype;
	}
}

// One pulse at a time, over many seeded discharges: a pulse can weaken METL into BMTL but
// never break it on into BRMT in the same discharge.
TEST_F(EmpDischarge, SinglePulsesWeakenMetalAtTheirChanceAndNeverBreakItAtOnce)
{
	const int spark = PutSpark(100, 100, PT_PSCN);
	const int metl = Put(PT_METL, 101, 100);
	int weakened = 0;
	int sourceBroken = 0;
	constexpr int RUNS = 6000;
	for (int k = 0; k < RUNS; ++k)
	{
		// Both temperatures are put back so that heat does not build up over the 6,000 runs.
		sim->parts[spark].temp = 295.15f;
		sim->parts[metl].temp = 295.15f;
		Element_EMP::Discharge(sim.get(), 1);
		ASSERT_NE(TypeOf(metl), PT_BRMT) << "run " << k;
		weakened += TypeOf(metl) == PT_BMTL;
		sourceBroken += TypeOf(spark) != PT_SPRK;
		// Undone before the next run; metal left as BMTL would be counted again and could then
		// break into BRMT.
		if (TypeOf(metl) != PT_METL)
			sim->ChangeType(metl, 101, 100, PT_METL);
		if (TypeOf(spark) != PT_SPRK)
			sim->ChangeType(spark, 100, 100, PT_SPRK);
	}
	// Expected RUNS / 300 = 20 and RUNS / 48 = 125.
	EXPECT_GE(weakened, 5);
	// The spread of a count near 20 is about 4.5 and of one near 125 about 11, so both ranges
	// leave more than three spreads on either side.
	EXPECT_LE(weakened, 45);
	EXPECT_GE(sourceBroken, 80);
	EXPECT_LE(sourceBroken, 180);
}

TEST_F(EmpDischarge, AfterFrameDischargesTheFramesPulsesAndClearsTheCount)
{
	const int spark = PutSpark(100, 100, PT_PSCN);
	const int aray = Put(PT_ARAY, 101, 100);
	sim->empTrigger = MANY;
	sim->AfterFrame();
	EXPECT_EQ(sim->empTrigger, 0);
	EXPECT_EQ(TypeOf(aray), PT_BREC);
	EXPECT_NE(TypeOf(spark), PT_SPRK);
	const float temp = sim->parts[spark].temp;
	sim->AfterFrame();
	EXPECT_EQ(sim->parts[spark].temp, temp) << "no count, no discharge";
}

TEST_F(EmpDischarge, GraphicsGlowWhileTheLifeRunsDown)
{
	struct Case
	{
		int life;
		int r, g, b;
	};
	// Red and green are one and a half times the life and blue is 200 less the life: 220 gives 330
	// and -20. Life is held within 65536 either way, which gives 98304 at the top. At life 0 the
	// plain colour stays. Nothing is cut to the range 0 to 255 here.
	const Case cases[] = {
		{ 220, 330, 330, -20 },
		{ 0, 0x66, 0xAA, 0xFF },
		{ 10, 15, 15, 190 },
		{ INT_MAX, 98304, 98304, 200 - 65536 },
		{ INT_MIN, -98304, -98304, 200 + 65536 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = PT_EMP;
		p.life = c.life;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, c.r) << c.life;
		EXPECT_EQ(look.colG, c.g);
		EXPECT_EQ(look.colB, c.b);
		EXPECT_EQ(look.pixelMode, PMODE_FLAT);
	}
}
}
