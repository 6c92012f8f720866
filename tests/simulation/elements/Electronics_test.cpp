// The battery, the subframe spark, the accelerator and decelerator and the delay, on tiny
// scenes; sparks are written straight into the field.
#include <climits>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class Electronics : public ElementScene
{
protected:
	// Updates of a DLAY after a PSCN spark touched it until the NSCN beside it is sparked;
	// -1 when it is not within maxUpdates.
	int DelayFrames(float temp, int maxUpdates)
	{
		sim->Clear();
		const int delay = Put(PT_DLAY, 100, 100);
		sim->parts[delay].temp = temp;
		const int spark = PutSpark(99, 100, PT_PSCN);
		const int nscn = Put(PT_NSCN, 101, 100);
		Update(delay);
		sim->RemoveParticle(spark);
		for (int k = 1; k <= maxUpdates; ++k)
		{
			Update(delay);
			if (sim->parts[nscn].type == PT_SPRK)
				return k;
		}
		return -1;
	}
};

// --- BTRY ---

TEST_F(Electronics, BatterySparksTheIdleConductorsInItsReach)
{
	struct Case
	{
		int type;
		int dx, dy;
		int life;
		bool sparked;
	};
	const Case cases[] = {
		{ PT_METL, 1, 0, 0, true },
		{ PT_METL, 2, 1, 0, true },
		{ PT_PSCN, 0, -2, 0, true },
		{ PT_METL, 2, 2, 0, false }, // a corner of the 5 x 5 block
		{ PT_METL, 3, 0, 0, false },
		{ PT_METL, 1, 0, 5, false }, // not idle
		{ PT_WATR, 1, 0, 0, false },
		{ PT_SLTW, 1, 0, 0, false },
		{ PT_NTCT, 1, 0, 0, false },
		{ PT_PTCT, 1, 0, 0, false },
		{ PT_INWR, 1, 0, 0, false },
		{ PT_STNE, 1, 0, 0, false }, // no conductor
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int battery = Put(PT_BTRY, 100, 100);
		const int n = Put(c.type, 100 + c.dx, 100 + c.dy);
		sim->parts[n].life = c.life;
		Update(battery);
		const ParticleRecord &p = sim->parts[n];
		EXPECT_EQ(p.type == PT_SPRK, c.sparked) << c.type << " at " << c.dx << "," << c.dy;
		if (c.sparked)
		{
			EXPECT_EQ(p.ctype, c.type);
			EXPECT_EQ(p.life, 4);
			EXPECT_EQ(TYP(sim->pmap[100 + c.dy][100 + c.dx]), PT_SPRK);
		}
	}
}

TEST_F(Electronics, BatteryDoesNotSparkThroughInsulation)
{
	const int battery = Put(PT_BTRY, 100, 100);
	const int shielded = Put(PT_METL, 102, 100);
	Put(PT_INSL, 101, 100);
	const int open = Put(PT_METL, 98, 100);
	Update(battery);
	EXPECT_EQ(sim->parts[shielded].type, PT_METL);
	EXPECT_EQ(sim->parts[open].type, PT_SPRK);
}

// Through whole frames with the spark element's own rules: the spark runs down, the
// metal rests, and the battery sparks it again as soon as it is idle.
TEST_F(Electronics, BatterySparksAgainOnceTheSparkHasRunDown)
{
	SeedGenerators();
	Put(PT_BTRY, 100, 100);
	const int metl = Put(PT_METL, 101, 100);
	int sparks = 0;
	int previous = PT_METL;
	for (int frame = 0; frame < 30; ++frame)
	{
		StepFrame(*sim);
		const int now = sim->parts[metl].type;
		sparks += now == PT_SPRK && previous != PT_SPRK;
		previous = now;
	}
	EXPECT_GE(sparks, 3);
}

// --- ASPR ---

TEST_F(Electronics, SubframeSparkBecomesAFreshSparkUnlessDormant)
{
	const int dormant = Put(PT_ASPR, 100, 100);
	sim->parts[dormant].tmp2 = 1;
	const int live = Put(PT_ASPR, 110, 100);
	sim->parts[live].tmp = 2;
	for (int round = 0; round < 2; ++round)
	{
		Update(dormant);
		Update(live);
		EXPECT_EQ(sim->parts[dormant].type, PT_ASPR);
		const ParticleRecord &s = sim->parts[live];
		EXPECT_EQ(s.type, PT_SPRK);
		EXPECT_EQ(s.ctype, PT_ASPR);
		EXPECT_EQ(s.life, 3);
		EXPECT_EQ(s.tmp, 2) << "the ray mode is kept";
		EXPECT_EQ(TYP(sim->pmap[100][110]), PT_ASPR) << "the map shows it until its rebuild";
		// The spark runs down and turns back into its ctype: it sparks again.
		sim->parts[live].life = 0;
		sim->ChangeType(live, 110, 100, PT_ASPR);
	}
}

// Through whole frames with the spark element's own rules: a spark carried by ASPR does
// not age, so it stays a fresh spark that fires the emitter beside it, until it is
// ended; then the ASPR sparks itself again.
TEST_F(Electronics, SubframeSparkStaysFreshAndSparksAgainWhenEnded)
{
	SeedGenerators();
	const int aspr = Put(PT_ASPR, 100, 100);
	sim->parts[aspr].tmp = 2; // a plain ray from ARAY
	const int aray = Put(PT_ARAY, 101, 100);
	for (int frame = 0; frame < 4; ++frame)
	{
		StepFrame(*sim);
		ASSERT_EQ(sim->parts[aspr].type, PT_SPRK) << frame;
		EXPECT_EQ(sim->parts[aspr].life, 3);
		EXPECT_EQ(sim->parts[aspr].ctype, PT_ASPR);
	}
	EXPECT_EQ(sim->parts[aray].type, PT_ARAY);
	EXPECT_EQ(TYP(sim->pmap[100][102]), PT_BRAY) << "the ray left the emitter, away from the spark";

	sim->parts[aspr].life = 0; // as a tool might end it
	StepFrame(*sim);
	EXPECT_EQ(sim->parts[aspr].type, PT_ASPR);
	StepFrame(*sim);
	EXPECT_EQ(sim->parts[aspr].type, PT_SPRK);
	EXPECT_EQ(sim->parts[aspr].life, 3);
}

// --- ACEL and DCEL ---

TEST_F(Electronics, AcceleratorsScaleMovingNeighboursByTheirStrength)
{
	struct Case
	{
		int type;
		int life;
		float factor;
	};
	const Case cases[] = {
		{ PT_ACEL, 0, 1.1f },
		{ PT_ACEL, 500, 6.0f },
		{ PT_ACEL, 1000, 11.0f },
		{ PT_ACEL, 5000, 11.0f },
		{ PT_ACEL, -5, 1.0f },
		{ PT_DCEL, 0, 0.9090909f },
		{ PT_DCEL, 50, 0.5f },
		{ PT_DCEL, 200, 0.0f },
		{ PT_DCEL, -5, 1.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int pusher = Put(c.type, 100, 100);
		sim->parts[pusher].life = c.life;
		const int water = Put(PT_WATR, 99, 100);
		const int gas = Put(PT_GAS, 100, 101);
		const int photon = Put(PT_PHOT, 101, 100);
		const int solid = Put(PT_METL, 100, 99);
		for (int n : { water, gas, photon, solid })
		{
			sim->parts[n].vx = 1.0f;
			sim->parts[n].vy = -2.0f;
		}
		Update(pusher);
		for (int n : { water, gas, photon })
		{
			EXPECT_FLOAT_EQ(sim->parts[n].vx, 1.0f * c.factor) << c.type << " life " << c.life;
			EXPECT_FLOAT_EQ(sim->parts[n].vy, -2.0f * c.factor);
		}
		EXPECT_EQ(sim->parts[solid].vx, 1.0f) << "solids are never pushed";
		EXPECT_EQ(sim->parts[pusher].tmp, 1);
	}
	EXPECT_EQ(0.9090909f, std::nextafter(float(1.0 / 1.1), 0.0f));
}

TEST_F(Electronics, AcceleratorsGlowOnlyWhileTheyPushSomething)
{
	for (int type : { PT_ACEL, PT_DCEL })
	{
		sim->Clear();
		const int pusher = Put(type, 100, 100);
		const int solid = Put(PT_METL, 101, 100);
		Update(pusher);
		EXPECT_EQ(sim->parts[pusher].tmp, 0) << "a solid neighbour does not light it";
		EXPECT_EQ(DrawParticle(*sim, sim->parts[pusher]).pixelMode, PMODE_FLAT);
		sim->RemoveParticle(solid);
		Put(PT_SAND, 101, 100);
		Update(pusher);
		const Look look = DrawParticle(*sim, sim->parts[pusher]);
		EXPECT_EQ(look.pixelMode, PMODE_FLAT | PMODE_GLOW) << type;
		EXPECT_EQ(look.cacheable, 0);
	}
}

// --- DLAY ---

TEST_F(Electronics, DelayPassesAPscnSparkToNscnAfterItsTemperaturesDelay)
{
	struct Case
	{
		float temp;
		int frames;
	};
	for (const Case c : { Case{ 277.15f, 4 }, Case{ 300.0f, 27 }, Case{ 200.0f, 1 }, Case{ 274.15f, 1 },
			 Case{ 373.15f, 100 } })
		EXPECT_EQ(DelayFrames(c.temp, 200), c.frames) << c.temp;
}

TEST_F(Electronics, DelayStartsOnlyOnAPscnSparkOfFreshLifeAndNotThroughInsulation)
{
	struct Case
	{
		int carrier;
		int sparkLife;
		bool insulated;
		int life;
	};
	const Case cases[] = {
		{ PT_PSCN, 1, false, 4 },
		{ PT_PSCN, 3, false, 4 },
		{ PT_PSCN, 4, false, 0 },
		{ PT_PSCN, 0, false, 0 },
		{ PT_METL, 3, false, 0 },
		{ PT_PSCN, 3, true, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int delay = Put(PT_DLAY, 100, 100);
		PutSpark(98, 100, c.carrier, c.sparkLife);
		if (c.insulated)
			Put(PT_INSL, 99, 100);
		Update(delay);
		EXPECT_EQ(sim->parts[delay].life, c.life) << c.carrier << " " << c.sparkLife << " " << c.insulated;
	}
}

TEST_F(Electronics, DelaysInContactPassTheirCountOnAndInsulationBlocksTheOutput)
{
	const int a = Put(PT_DLAY, 100, 100);
	const int b = Put(PT_DLAY, 101, 100);
	sim->parts[a].life = 10;
	Update(a);
	// a counted down to 9 and gave b its count, one more for the later index.
	EXPECT_EQ(sim->parts[a].life, 9);
	EXPECT_EQ(sim->parts[b].life, b > a ? 10 : 9);
	sim->parts[a].life = 0;
	Update(a);
	EXPECT_EQ(sim->parts[a].life, sim->parts[b].life - (b > a ? 1 : 0));

	sim->Clear();
	const int delay = Put(PT_DLAY, 100, 100);
	const int nscn = Put(PT_NSCN, 102, 100);
	Put(PT_INSL, 101, 100);
	sim->parts[delay].life = 1;
	Update(delay);
	EXPECT_EQ(sim->parts[nscn].type, PT_NSCN);
}

TEST_F(Electronics, DelaySceneRunsThroughWholeFrames)
{
	SeedGenerators();
	// The NSCN lies beyond any spark's own reach from the PSCN: only the delay links them.
	Put(PT_PSCN, 98, 100);
	Put(PT_DLAY, 100, 100);
	const int nscn = Put(PT_NSCN, 102, 100);
	ASSERT_GE(sim->CreateParticle(-1, 98, 100, PT_SPRK, -1), 0);
	int frames = 0;
	while (sim->parts[nscn].type != PT_SPRK && frames < 20)
	{
		StepFrame(*sim);
		++frames;
	}
	// The spark reaches life 3 in the first frame's rebuild; four frames of delay follow.
	EXPECT_EQ(frames, 5);
}

TEST_F(Electronics, DelayGraphicsBrightenByTheShareOfTheDelayLeft)
{
	struct Case
	{
		int life;
		float temp;
		int d;
	};
	const Case cases[] = {
		{ 0, 277.15f, 0 },
		{ 2, 277.15f, 50 },
		{ 4, 277.15f, 100 },
		// Never updated and colder than the update allows: the same share, however cold.
		{ 1, 273.65f, 200 },
		{ 1, 250.0f, -4 },
		{ 2, 200.0f, -2 },
		// At 273.15 K the divisor all but vanishes: held to the range; no number adds nothing.
		{ 2, 273.15f, -(1 << 16) },
		{ 0, 273.15f, 0 },
		{ 2, NAN, 0 },
		{ 2, INFINITY, 0 },
		{ INT_MAX, 274.15f, 1 << 16 },
		{ -3, 300.0f, -11 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = PT_DLAY;
		p.life = c.life;
		p.temp = c.temp;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, 0x75 + c.d) << c.life << " " << c.temp;
		EXPECT_EQ(look.colG, 0x35 + c.d);
		EXPECT_EQ(look.colB, 0x90 + c.d);
	}
}
}
