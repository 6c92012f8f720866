// The spark: conduction along wires, the pairing of carriers and neighbours, the special
// neighbours, electrode arcs, the carriers' own steps and the semiconductors' cooling.
#include <gtest/gtest.h>
#include "simulation/ElementClasses.h"
#include "simulation/FrameTestSupport.h"

namespace
{
// Places sparks and neighbours by hand and runs the spark's update on them, with whole frames
// where timing or heat matters. A spark is a particle of type SPRK whose ctype names the conductor
// it rides on and whose life counts down to its end. Most cases put the neighbour at (101, 100),
// one pixel from a spark at (100, 100).
class Spark : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	void SetUp() override
	{
		SeedGenerators();
	}

	int Put(int x, int y, int type, float temp = 295.15f)
	{
		const int i = sim->CreateParticle(-3, x, y, type, -1);
		EXPECT_GE(i, 0) << type;
		sim->parts[i].temp = temp;
		return i;
	}

	// A spark carried by `carrier`, written directly as the spark update would leave it.
	int PutSpark(int x, int y, int carrier, int life, float temp = 295.15f)
	{
		// A carrier that can't be created by itself, such as a disabled one or a spark, starts as
		// metal; its number still goes into ctype below.
		const int i = Put(x, y, carrier == PT_SPRK || !sim->IsEnabledElement(carrier) ? PT_METL : carrier, temp);
		ParticleRecord &p = sim->parts[i];
		p.type = PT_SPRK;
		p.ctype = carrier;
		p.life = life;
		// The map packs the type together with the index, so it has to be rewritten with the type,
		// or lookups would still find the carrier.
		sim->pmap[y][x] = PMAP(i, PT_SPRK);
		return i;
	}

	// Runs the spark's own function alone, without the air, heat and movement of a whole frame.
	// The coordinates are the particle's position rounded to the nearest pixel.
	int Update(int i)
	{
		const ParticleRecord &p = sim->parts[i];
		return Element_SPRK::Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), 0, 0, sim->parts, sim->pmap);
	}

	bool Sparked(int i) const
	{
		return sim->parts[i].type == PT_SPRK;
	}
};

TEST_F(Spark, RunsTheWholeLengthOfAWireThenRestsAndCarriesAnother)
{
	constexpr int FIRST = 100;
	constexpr int LAST = 160;
	constexpr int ROW = 100;
	for (int x = FIRST; x <= LAST; ++x)
		Put(x, ROW, PT_METL);
	// The second run works only if the first left every pixel rested, since metal still in its
	// refractory life takes no spark.
	for (int run = 0; run < 2; ++run)
	{
		ASSERT_GE(sim->CreateParticle(-1, FIRST, ROW, PT_SPRK, -1), 0);
		// A pixel is a spark for a few frames only, so the sightings are gathered over the run.
		// The array is indexed by x itself.
		bool reached[LAST + 1] = {};
		for (int frame = 0; frame < 60; ++frame)
		{
			StepFrame(*sim);
			for (int x = FIRST; x <= LAST; ++x)
				reached[x] = reached[x] || At(*sim, x, ROW) == PT_SPRK;
		}
		for (int x = FIRST; x <= LAST; ++x)
			EXPECT_TRUE(reached[x]) << "run " << run << ", pixel " << x;
		EXPECT_EQ(CountLive(*sim, PT_SPRK), 0) << "run " << run;
		for (int x = FIRST; x <= LAST; ++x)
		{
			// This has to stop on failure, because the next line follows the map entry to a
			// particle and an empty entry would lead to the wrong one.
			ASSERT_EQ(At(*sim, x, ROW), PT_METL) << x;
			EXPECT_EQ(sim->parts[ID(sim->pmap[ROW][x])].life, 0) << x;
		}
	}
}

// A pass two pixels along a row: INSL midway stops it, a gap does not.
TEST_F(Spark, AnInsulatorMidwayStopsAPass)
{
	// A spark reaches two pixels, so the far metal is in range in both cases. With PT_NONE, which
	// is 0, the middle stays empty.
	for (int middle : { PT_INSL, PT_NONE })
	{
		sim->Clear();
		const int spark = PutSpark(100, 100, PT_METL, 3);
		if (middle)
			Put(101, 100, middle);
		const int far = Put(102, 100, PT_METL);
		Update(spark);
		EXPECT_EQ(Sparked(far), middle == PT_NONE) << middle;
	}
}

TEST_F(Spark, CornersOfTheBlockPassOnlyForSwitches)
{
	struct Case
	{
		int carrier;
		bool passes;
	};
	// The reach is a block of two pixels each way. Its corner at (102, 102) is left out for
	// ordinary carriers, while (102, 101) beside it is within reach of both.
	for (const Case &c : { Case{ PT_METL, false }, Case{ PT_SWCH, true } })
	{
		sim->Clear();
		const int spark = PutSpark(100, 100, c.carrier, 3);
		const int corner = Put(102, 102, PT_METL);
		const int edge = Put(102, 101, PT_METL);
		Update(spark);
		EXPECT_EQ(Sparked(corner), c.passes) << c.carrier;
		EXPECT_TRUE(Sparked(edge)) << c.carrier;
	}
}

// Who passes to whom: the spark's carrier and temperature, the neighbour and its
// temperature, the spark's life; what the neighbour ends as.
TEST_F(Spark, PairingOfCarrierAndNeighbour)
{
	struct Case
	{
		int carrier;
		float sparkTemp;
		int life;
		int neighbour;
		float neighbourTemp;
		bool sparked;
		int sparkLife; // of the neighbour when sparked
		float endTemp; // the neighbour's temperature afterwards, 0 to skip
	};
	// In the first row a metal spark of life 3 turns cold metal into a spark of life 4 and warms
	// it by 10 K, to 305.15. Metal next to NTCT, PTCT or INWR passes nothing and heats them to 473
	// K instead. A spark of life 4 is too fresh to pass on, and water waits for a life below 3,
	// then sparks for longer.
	const Case cases[] = {
		{ PT_METL, 295.15f, 3, PT_METL, 295.15f, true, 4, 305.15f },
		{ PT_METL, 295.15f, 3, PT_PSCN, 295.15f, true, 4, 305.15f },
		{ PT_NSCN, 295.15f, 3, PT_PSCN, 295.15f, false, 0, 0 },
		{ PT_NSCN, 295.15f, 3, PT_NSCN, 295.15f, true, 4, 0 },
		{ PT_METL, 295.15f, 3, PT_NTCT, 295.15f, false, 0, 473.0f },
		{ PT_METL, 295.15f, 3, PT_PTCT, 295.15f, false, 0, 473.0f },
		{ PT_PSCN, 295.15f, 3, PT_NTCT, 400.0f, true, 4, 0 },
		{ PT_PSCN, 295.15f, 3, PT_NTCT, 295.15f, false, 0, 0 },
		{ PT_NSCN, 295.15f, 3, PT_NTCT, 295.15f, true, 4, 0 },
		{ PT_PSCN, 295.15f, 3, PT_PTCT, 295.15f, true, 4, 0 },
		{ PT_PSCN, 295.15f, 3, PT_PTCT, 400.0f, false, 0, 0 },
		{ PT_NTCT, 295.15f, 3, PT_PSCN, 295.15f, true, 4, 0 },
		{ PT_NTCT, 400.0f, 3, PT_NSCN, 295.15f, true, 4, 0 },
		{ PT_NTCT, 300.0f, 3, PT_NSCN, 295.15f, false, 0, 0 },
		{ PT_NTCT, 400.0f, 3, PT_METL, 295.15f, false, 0, 0 },
		{ PT_PTCT, 300.0f, 3, PT_NSCN, 295.15f, true, 4, 0 },
		{ PT_PTCT, 400.0f, 3, PT_NSCN, 295.15f, false, 0, 0 },
		{ PT_INWR, 295.15f, 3, PT_METL, 295.15f, false, 0, 0 },
		{ PT_INWR, 295.15f, 3, PT_PSCN, 295.15f, true, 4, 0 },
		{ PT_METL, 295.15f, 3, PT_INWR, 295.15f, false, 0, 473.0f },
		{ PT_PSCN, 295.15f, 3, PT_INWR, 295.15f, true, 4, 0 },
		{ PT_INST, 295.15f, 3, PT_NSCN, 295.15f, true, 4, 0 },
		{ PT_INST, 295.15f, 3, PT_METL, 295.15f, false, 0, 0 },
		{ PT_METL, 295.15f, 3, PT_INST, 295.15f, false, 0, 0 },
		{ PT_METL, 295.15f, 3, PT_QRTZ, 295.15f, false, 0, 0 },
		{ PT_METL, 295.15f, 3, PT_QRTZ, 100.0f, true, 4, 0 },
		{ PT_DUST, 295.15f, 3, PT_QRTZ, 100.0f, false, 0, 0 },
		{ PT_ETRD, 295.15f, 3, PT_METL, 295.15f, true, 4, 0 },
		{ PT_ETRD, 295.15f, 3, PT_IRON, 295.15f, false, 0, 0 },
		{ PT_ETRD, 295.15f, 2, PT_WATR, 295.15f, false, 0, 0 },
		{ PT_SWCH, 295.15f, 3, PT_METL, 295.15f, true, 4, 0 },
		{ PT_SWCH, 295.15f, 3, PT_PSCN, 295.15f, false, 0, 0 },
		{ PT_METL, 295.15f, 3, PT_NBLE, 295.15f, true, 4, 305.15f },
		{ PT_METL, 295.15f, 3, PT_WATR, 295.15f, false, 0, 0 },
		{ PT_METL, 295.15f, 2, PT_WATR, 295.15f, true, 6, 0 },
		{ PT_METL, 295.15f, 2, PT_SLTW, 295.15f, true, 5, 0 },
		{ PT_METL, 295.15f, 4, PT_METL, 295.15f, false, 0, 0 },
		{ PT_METL, 295.15f, 3, PT_DMND, 295.15f, false, 0, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// The carrier's temperature matters for NTCT and PTCT. Towards NSCN, NTCT passes at 400 K
		// but not at 300 K, and PTCT the other way round; towards PSCN, NTCT passes even when
		// cool.
		const int spark = PutSpark(100, 100, c.carrier, c.life, c.sparkTemp);
		// The neighbour's temperature decides for the same two when they receive from PSCN: NTCT
		// takes the spark at 400 K and PTCT at 295.15 K. Quartz takes it from metal at 100 K but
		// not at room temperature.
		const int n = Put(101, 100, c.neighbour, c.neighbourTemp);
		Update(spark);
		const ParticleRecord &part = sim->parts[n];
		const std::string which = sim->elements[c.carrier].Name + " to " + sim->elements[c.neighbour].Name;
		EXPECT_EQ(Sparked(n), c.sparked) << which;
		if (c.sparked)
		{
			// The new spark has to remember what it was, because ctype is what it turns back into.
			EXPECT_EQ(part.ctype, c.neighbour) << which;
			EXPECT_EQ(part.life, c.sparkLife) << which;
		}
		if (c.endTemp > 0)
		{
			EXPECT_FLOAT_EQ(part.temp, c.endTemp) << which;
		}
	}
}

TEST_F(Spark, PscnSparksAWholeInstBodyAtOnce)
{
	const int spark = PutSpark(100, 100, PT_PSCN, 3);
	for (int x = 101; x <= 130; ++x)
		Put(x, 100, PT_INST);
	// One update has to reach all 30 pixels, although an ordinary pass goes no further than two.
	Update(spark);
	for (int x = 101; x <= 130; ++x)
		EXPECT_EQ(At(*sim, x, 100), PT_SPRK) << x;
}

TEST_F(Spark, AQuartzUnderPressureConducts)
{
	const int spark = PutSpark(100, 100, PT_METL, 3);
	const int quartz = Put(101, 100, PT_QRTZ);
	// Quartz at this temperature refuses the spark in the pairing table, so it is the pressure
	// that lets it through. Both pixels lie in the same cell.
	sim->pressure[100 / CELL][101 / CELL] = 8.5f;
	Update(spark);
	EXPECT_TRUE(Sparked(quartz));
}

// The neighbours with rules of their own: powered devices, switches, sprayers, liquid
// crystal, EMP and other sparks.
TEST_F(Spark, SpecialNeighbours)
{
	struct Case
	{
		const char *what;
		int carrier;
		int life;
		int neighbour;
		int neighbourLife;
		int neighbourCtype;
		int neighbourTmp;
		int endType;
		int endLife;
		int endCtype;
		int endTmp;
	};
	// Powered devices are fully on at a life of 10. PSCN sets that value, and NSCN takes it to 9,
	// from where it runs down. They react to spark lives of 3 and 1 but not 4, while a sprayer
	// fires at exactly 3. Liquid crystal keeps its state in tmp instead, set to 2 when darkened
	// and 1 when clearing.
	const Case cases[] = {
		{ "PSCN powers a heat switch", PT_PSCN, 3, PT_HSWC, 0, 0, 0, PT_HSWC, 10, 0, 0 },
		{ "NSCN starts switching it off", PT_NSCN, 3, PT_HSWC, 10, 0, 0, PT_HSWC, 9, 0, 0 },
		{ "a fresh spark does nothing", PT_PSCN, 4, PT_PUMP, 0, 0, 0, PT_PUMP, 0, 0, 0 },
		{ "PSCN powers a pump", PT_PSCN, 1, PT_PUMP, 0, 0, 0, PT_PUMP, 10, 0, 0 },
		{ "METL leaves a clone alone", PT_METL, 3, PT_PBCN, 0, 0, 0, PT_PBCN, 0, 0, 0 },
		{ "PSCN turns a switch on", PT_PSCN, 3, PT_SWCH, 5, 0, 0, PT_SWCH, 10, 0, 0 },
		{ "NSCN turns a switch off", PT_NSCN, 3, PT_SWCH, 10, 7, 0, PT_SWCH, 9, 0, 0 },
		{ "PSCN at life 3 fires a sprayer", PT_PSCN, 3, PT_ASPR, 0, 0, 0, PT_SPRK, 3, PT_ASPR, 0 },
		{ "only at life 3", PT_PSCN, 2, PT_ASPR, 0, 0, 0, PT_ASPR, 0, 0, 0 },
		{ "NSCN turns a sparked switch back", PT_NSCN, 3, PT_SPRK, 2, PT_SWCH, 0, PT_SWCH, 9, 0, 0 },
		{ "NSCN at life 3 turns a firing sprayer back", PT_NSCN, 3, PT_SPRK, 3, PT_ASPR, 0, PT_ASPR, 0, 0, 0 },
		{ "PSCN darkens liquid crystal", PT_PSCN, 3, PT_LCRY, 0, 0, 0, PT_LCRY, 0, 0, 2 },
		{ "NSCN clears it", PT_NSCN, 3, PT_LCRY, 0, 0, 3, PT_LCRY, 0, 0, 1 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int spark = PutSpark(100, 100, c.carrier, c.life);
		// A sparked neighbour is built from metal and then rewritten, as in PutSpark; the table
		// supplies its ctype.
		const int n = Put(101, 100, c.neighbour == PT_SPRK ? PT_METL : c.neighbour);
		ParticleRecord &part = sim->parts[n];
		if (c.neighbour == PT_SPRK)
		{
			part.type = PT_SPRK;
			sim->pmap[100][101] = PMAP(n, PT_SPRK);
		}
		part.life = c.neighbourLife;
		part.ctype = c.neighbourCtype;
		part.tmp = c.neighbourTmp;
		Update(spark);
		EXPECT_EQ(part.type, c.endType) << c.what;
		EXPECT_EQ(part.life, c.endLife) << c.what;
		// Fields a rule should leave alone are checked too. The switch turned off starts with a
		// ctype of 7 and has to end with 0.
		EXPECT_EQ(part.ctype, c.endCtype) << c.what;
		EXPECT_EQ(part.tmp, c.endTmp) << c.what;
	}
}

TEST_F(Spark, LiquidCrystalListensOnlyWithinThreePixels)
{
	const int spark = PutSpark(100, 100, PT_PSCN, 3);
	// Two pixels away is already too far for liquid crystal, though metal at that distance takes a
	// spark.
	const int crystal = Put(102, 100, PT_LCRY);
	Update(spark);
	EXPECT_EQ(sim->parts[crystal].tmp, 0);
}

TEST_F(Spark, AnIdleEmpRaisesTheTriggerCountAndTheCappedFlash)
{
	for (int flash : { 0, 39 })
	{
		sim->Clear();
		// The trigger count is set by hand so that the expected 1 belongs to this pass alone.
		sim->empTrigger = 0;
		sim->empFlash = flash;
		const int spark = PutSpark(100, 100, PT_METL, 2);
		const int emp = Put(101, 100, PT_EMP);
		const int busy = Put(99, 100, PT_EMP);
		// A charge with life left is still busy, so two neighbours raise the count by one, not
		// two.
		sim->parts[busy].life = 5;
		Update(spark);
		EXPECT_EQ(sim->empTrigger, 1);
		// The flash grows by 3 up to 40: from 0 it becomes 3, and from 39 it becomes 40 instead of
		// 42.
		EXPECT_EQ(sim->empFlash, std::min(flash + 3, 40));
		EXPECT_EQ(sim->parts[emp].life, 220);
		EXPECT_EQ(sim->parts[busy].life, 5);
	}
}

// With no life left the spark becomes its carrier again, which then rests for a while before it
// can conduct. Water rests for 64, salt water for 54, a switch for 14 and metal for 4.
TEST_F(Spark, EndsAsItsCarrierWithARefractoryLife)
{
	struct Case
	{
		int carrier;
		int becomes;
		int life;
	};
	// Disabling gold makes it a carrier that can't come back. Like carrier 0 and the out-of-table
	// 600, it falls back to metal.
	sim->elements[PT_GOLD].Enabled = 0;
	const Case cases[] = {
		{ PT_METL, PT_METL, 4 }, { PT_WATR, PT_WATR, 64 }, { PT_SLTW, PT_SLTW, 54 }, { PT_SWCH, PT_SWCH, 14 },
		{ 0, PT_METL, 4 }, { 600, PT_METL, 4 }, { PT_GOLD, PT_METL, 4 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int spark = PutSpark(100, 100, c.carrier, 0, 350.0f);
		EXPECT_EQ(Update(spark), 0);
		EXPECT_EQ(sim->parts[spark].type, c.becomes) << c.carrier;
		EXPECT_EQ(sim->parts[spark].life, c.life) << c.carrier;
		EXPECT_EQ(sim->parts[spark].ctype, 0) << c.carrier;
		// The map entry has to change along with the particle, or neighbours would go on seeing a
		// spark there.
		EXPECT_EQ(At(*sim, 100, 100), c.becomes) << c.carrier;
	}
	// Water and the silicon come back at room temperature.
	sim->Clear();
	const int water = PutSpark(100, 100, PT_WATR, 0, 350.0f);
	Update(water);
	EXPECT_FLOAT_EQ(sim->parts[water].temp, 295.15f);
}

TEST_F(Spark, ASparkOnASparkRemovesItself)
{
	const int spark = PutSpark(100, 100, PT_SPRK, 2);
	// Returning 1 tells the caller that the particle is gone; compare the 0 returned when a spark
	// turns back into its carrier.
	EXPECT_EQ(Update(spark), 1);
	EXPECT_EQ(sim->parts[spark].type, 0);
	EXPECT_EQ(sim->pmap[100][100], 0u);
}

TEST_F(Spark, TwoIdleElectrodesArcButNeverThroughAnInsulator)
{
	for (bool insulated : { false, true })
	{
		sim->Clear();
		// Marks the list of electrodes stale, so the search can't go by the electrodes of the
		// previous pass.
		sim->etrdListValid = false;
		const int spark = PutSpark(100, 100, PT_ETRD, 1);
		const int far = Put(110, 100, PT_ETRD);
		if (insulated)
			Put(105, 100, PT_INSL);
		Update(spark);
		if (insulated)
		{
			EXPECT_EQ(CountLive(*sim, PT_PLSM), 0);
			EXPECT_EQ(sim->parts[spark].type, PT_SPRK);
			EXPECT_EQ(sim->parts[far].type, PT_ETRD);
			continue;
		}
		// The arc fills the pixels strictly between the electrodes, x from 101 to 109.
		EXPECT_EQ(CountLive(*sim, PT_PLSM), 9);
		// The electrode that started the arc goes back to rest for 20, and the spark moves to the
		// far one with a life of 9.
		EXPECT_EQ(sim->parts[spark].type, PT_ETRD);
		EXPECT_EQ(sim->parts[spark].life, 20);
		EXPECT_EQ(sim->parts[far].type, PT_SPRK);
		EXPECT_EQ(sim->parts[far].ctype, PT_ETRD);
		EXPECT_EQ(sim->parts[far].life, 9);
	}
}

TEST_F(Spark, TheArcsFarElectrodeHandsOnAtLifeFive)
{
	// The far electrode of an arc starts at 9 and counts down to this 5. It then sparks its
	// neighbour and rests in the same update, although an ordinary spark passes nothing on at a
	// life as high as 4.
	const int spark = PutSpark(100, 100, PT_ETRD, 5);
	const int metal = Put(101, 100, PT_METL);
	Update(spark);
	EXPECT_EQ(sim->parts[spark].type, PT_ETRD);
	EXPECT_EQ(sim->parts[spark].life, 20);
	EXPECT_TRUE(Sparked(metal));
}

TEST_F(Spark, NobleGasIonisesOnItsLastFrameUnlessHeldBack)
{
	for (int tmp : { 0, 1 })
	{
		sim->Clear();
		const int spark = PutSpark(100, 100, PT_NBLE, 1, 6000.0f);
		// A tmp of 1 holds the gas back, so it stays a spark even on its last frame at 6000 K.
		sim->parts[spark].tmp = tmp;
		// Ionising adds 1 to the pressure of the cell, so the value is read before the update.
		const float before = sim->pressure[100 / CELL][100 / CELL];
		Update(spark);
		const ParticleRecord &p = sim->parts[spark];
		if (tmp)
		{
			EXPECT_EQ(p.type, PT_SPRK);
			continue;
		}
		EXPECT_EQ(p.type, PT_PLSM);
		EXPECT_EQ(p.ctype, PT_NBLE);
		EXPECT_EQ(p.tmp & 4, 4);
		// The plasma ends cooler than the 6000 K the spark had.
		EXPECT_FLOAT_EQ(p.temp, 3500.0f);
		EXPECT_GE(p.life, 50);
		EXPECT_LE(p.life, 199);
		EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][100 / CELL], before + 1.0f);
	}
}

TEST_F(Spark, TeslaCoilsThrowLightningOnlyAboveSizeFour)
{
	for (int size : { 4, 40 })
	{
		sim->Clear();
		const int spark = PutSpark(100, 100, PT_TESC, 3);
		int bolts = 0;
		// Lightning comes by chance, so up to 200 updates are given. At size 4 all of them run and
		// none may throw a bolt.
		for (int k = 0; k < 200 && !bolts; ++k)
		{
			// The coil's size is kept in tmp. Size, life and temperature are put back each round
			// so that every try starts from the same state.
			sim->parts[spark].tmp = size;
			sim->parts[spark].life = 3;
			sim->parts[spark].temp = 295.15f;
			Update(spark);
			bolts = CountLive(*sim, PT_LIGH);
		}
		EXPECT_EQ(bolts > 0, size > 4) << size;
	}
}

TEST_F(Spark, SparkedIronSplitsWaterIntoOxygenAndHydrogen)
{
	const int spark = PutSpark(100, 100, PT_IRON, 3);
	const int water = Put(100, 101, PT_WATR);
	// Splitting is a rare draw, and another draw picks the gas, so either one is accepted.
	for (int k = 0; k < 2000 && sim->parts[water].type == PT_WATR; ++k)
	{
		sim->parts[spark].life = 3;
		Update(spark);
	}
	EXPECT_TRUE(sim->parts[water].type == PT_O2 || sim->parts[water].type == PT_H2);
}

// The warming of freshly sparked metal follows the legacy heat switch, over whole frames.
TEST_F(Spark, SparkedMetalWarmsOnlyWithoutLegacyHeat)
{
	for (int legacy : { 0, 1 })
	{
		sim->Clear();
		sim->legacyMode = legacy;
		// The two pixels touch, so the spark started on one passes to the other.
		const int a = Put(100, 100, PT_METL);
		const int b = Put(101, 100, PT_METL);
		ASSERT_GE(sim->CreateParticle(-1, 100, 100, PT_SPRK, -1), 0);
		StepFrames(*sim, 12);
		EXPECT_EQ(CountLive(*sim, PT_SPRK), 0);
		// Heat flows between the two pixels but their sum is kept, so the sum is what gets
		// compared. The 20 K are two of the 10 K steps seen in the pairing table.
		EXPECT_NEAR(sim->parts[a].temp + sim->parts[b].temp, 2 * 295.15f + (legacy ? 0.0f : 20.0f), 0.01f)
			<< "legacy " << legacy;
	}
}

// The cooling rule of the semiconductors, on them and on the sparks they carry.
TEST_F(Spark, SemiconductorsAndTheirSparksCool)
{
	struct Case
	{
		int type;
		int carrier;
		float temp;
		float after;
	};
	// Anything above 295 K loses 2.5 K per update, so 295.1 falls to 292.6, while exactly 295
	// stays. A spark cools by the same rule when NTCT or PTCT carries it.
	const Case cases[] = {
		{ PT_NTCT, 0, 295.0f, 295.0f }, { PT_NTCT, 0, 295.1f, 292.6f }, { PT_PTCT, 0, 300.0f, 297.5f },
		{ PT_SPRK, PT_NTCT, 400.0f, 397.5f }, { PT_SPRK, PT_PTCT, 400.0f, 397.5f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int i = c.type == PT_SPRK ? PutSpark(100, 100, c.carrier, 2, c.temp) : Put(100, 100, c.type, c.temp);
		ParticleRecord &p = sim->parts[i];
		// Going through the element table runs whichever update belongs to the type, the
		// semiconductor's own or the spark's.
		EXPECT_EQ(sim->elements[p.type].Update(sim.get(), i, 100, 100, 8, 8, sim->parts, sim->pmap), 0);
		EXPECT_FLOAT_EQ(p.temp, c.after) << c.type << " " << c.carrier;
		if (c.type == PT_NTCT && c.after < 295.0f)
		{
			// At 292.6 K it is below the limit, so a second update takes nothing more.
			sim->elements[p.type].Update(sim.get(), i, 100, 100, 8, 8, sim->parts, sim->pmap);
			EXPECT_FLOAT_EQ(p.temp, c.after) << "stays";
		}
	}
	// In a whole frame too.
	sim->Clear();
	// It stands alone, so no heat passes to a neighbour and the whole change comes from the
	// cooling rule.
	const int lone = Put(100, 100, PT_NTCT, 400.0f);
	StepFrame(*sim);
	EXPECT_FLOAT_EQ(sim->parts[lone].temp, 397.5f);
}

TEST_F(Spark, DrawsWithASparkFireAndIsCached)
{
	int mode = PMODE_FLAT, a = 255, r = 255, g = 255, b = 128, fa = 0, fr = 0, fg = 0, fb = 0;
	ParticleRecord part{};
	// No simulation is passed, so the drawing can't depend on one. The returned 1 lets the result
	// be cached.
	EXPECT_EQ(Element_SPRK::Graphics(nullptr, &part, 0, 0, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 1);
	EXPECT_EQ(mode, PMODE_FLAT | FIRE_SPARK);
	EXPECT_EQ(fa, 60);
	// The glow takes half of each colour, rounded down: 255 gives 127 and 128 gives 64.
	EXPECT_EQ(fr, 127);
	EXPECT_EQ(fg, 127);
	EXPECT_EQ(fb, 64);
}

TEST_F(Spark, TheSameSceneRunTwiceGivesTheSameParticles)
{
	auto run = [](Simulation &s) {
		// Both runs draw from the same generators, so each has to seed them first; otherwise the
		// second would start where the first stopped.
		SeedGenerators();
		for (int x = 50; x < 250; ++x)
		{
			s.CreateParticle(-3, x, 100, PT_METL, -1);
			s.CreateParticle(-3, x, 140, x % 3 ? PT_WATR : PT_IRON, -1);
		}
		for (int y = 100; y <= 140; ++y)
			s.CreateParticle(-3, 150, y, y % 5 ? PT_METL : PT_NTCT, -1);
		s.CreateParticle(-3, 60, 120, PT_ETRD, -1);
		s.CreateParticle(-3, 70, 120, PT_ETRD, -1);
		s.CreateParticle(-3, 61, 120, PT_METL, -1);
		for (int x = 300; x < 340; ++x)
			s.CreateParticle(-3, x, 200, PT_PIPE, -1);
		for (int k = 0; k < 40; ++k)
			s.CreateParticle(-1, 400 + k % 8, 100 + k / 8, PT_SOAP, -1);
		// Soap turns into film under pressure, which brings its links into the comparison.
		s.pressure[100 / CELL][400 / CELL] = 2.0f;
		// The sparks come last because they need a conductor already lying at their pixel.
		s.CreateParticle(-1, 50, 100, PT_SPRK, -1);
		s.CreateParticle(-1, 60, 120, PT_SPRK, -1);
		StepFrames(s, 150);
	};
	auto other = MakeSimulation();
	run(*sim);
	run(*other);
	EXPECT_TRUE(SameParticles(*sim, *other));
}
}
