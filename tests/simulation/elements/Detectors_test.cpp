// The detector, the force emitter and the frame on tiny scenes: what a detector sees and
// sparks, the light it passes down filter lines, and the lines a force emitter pushes.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Builds tiny scenes, runs an update of the detector or force emitter and checks the neighbours. A
// detector's life carries a sighting from one update to the next: the update first sparks
// conductors nearby if life was set, then looks around and sets it again. Tests about sparking can
// therefore set life to 1 by hand, and those about seeing read it afterwards. The force emitter
// works from the sparks beside it, each pushing the line on its opposite side. Frames are only
// drawn, from a record outside the field.
class Detectors : public ElementScene
{
protected:
	int PutDetector(int x, int y, int ctype, int range = 2)
	{
		const int d = Put(PT_DTEC, x, y);
		sim->parts[d].ctype = ctype;
		sim->parts[d].tmp2 = range;
		return d;
	}

	int PutPhoton(int x, int y, int ctype)
	{
		const int p = Put(PT_PHOT, x, y);
		sim->parts[p].ctype = ctype;
		return p;
	}
};

// --- DTEC ---

TEST_F(Detectors, ARangeAboveTheLongestIsStoredBackAndANegativeOneSeesNothing)
{
	const int far = PutDetector(100, 100, PT_METL, 40);
	Update(far);
	EXPECT_EQ(sim->parts[far].tmp2, 25);

	sim->Clear();
	const int blind = PutDetector(100, 100, PT_METL, -1);
	const int metal = Put(PT_METL, 101, 100);
	Update(blind);
	EXPECT_EQ(sim->parts[blind].life, 0) << "sees nothing";
	// Set by hand to show that sparking does not depend on the range: a detector that sees nothing
	// still reaches the metal beside it.
	sim->parts[blind].life = 1;
	Update(blind);
	EXPECT_EQ(sim->parts[metal].type, PT_SPRK) << "but still sparks what it saw";
}

TEST_F(Detectors, WhatItSeesItSparksInTheNextFrameAndFromThenOnInEveryFrame)
{
	const int d = PutDetector(100, 100, PT_METL, 5);
	const int near = Put(PT_METL, 101, 100);
	const int seen = Put(PT_METL, 105, 100); // in range, out of the sparks' reach
	Update(d);
	EXPECT_EQ(sim->parts[d].life, 1);
	EXPECT_EQ(sim->parts[near].type, PT_METL) << "nothing is sparked in the frame it is seen";

	// Sparking comes before looking. In the other order the first update would already have
	// sparked the near metal.
	Update(d);
	const ParticleRecord &spark = sim->parts[near];
	EXPECT_EQ(spark.type, PT_SPRK);
	EXPECT_EQ(spark.ctype, PT_METL);
	EXPECT_EQ(spark.life, 4);
	EXPECT_EQ(sim->parts[seen].type, PT_METL);
	EXPECT_EQ(sim->parts[d].life, 1) << "the metal still in range is seen again";
}

TEST_F(Detectors, SparksOnlyIdleConductorsItMaySparkAndNoneBehindAnInsulator)
{
	struct Case
	{
		int type;
		int life;
		bool insulated;
		bool sparked;
	};
	// The refusals have different grounds: METL with life 3 is not idle, five types are refused
	// even at life 0, and the last METL is idle but stands behind the insulator at x = 101.
	const Case cases[] = {
		{ PT_METL, 0, false, true }, { PT_PSCN, 0, false, true }, { PT_METL, 3, false, false },
		{ PT_WATR, 0, false, false }, { PT_SLTW, 0, false, false }, { PT_NTCT, 0, false, false },
		{ PT_PTCT, 0, false, false }, { PT_INWR, 0, false, false }, { PT_METL, 0, true, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// There is no DMND to see, so whatever is sparked comes from the life set by hand.
		const int d = PutDetector(100, 100, PT_DMND);
		sim->parts[d].life = 1;
		if (c.insulated)
			Put(PT_INSL, 101, 100);
		const int n = Put(c.type, 102, 100);
		sim->parts[n].life = c.life;
		Update(d);
		EXPECT_EQ(sim->parts[n].type == PT_SPRK, c.sparked) << c.type << " life " << c.life;
	}
}

TEST_F(Detectors, ASparkThatCannotBeMadeLeavesTheRemovedConductorAlone)
{
	// With SPRK disabled the change of type removes the conductor. The detector must then not
	// write spark data into the freed slot, and must go on to the second conductor.
	sim->elements[PT_SPRK].Enabled = 0;
	const int d = PutDetector(100, 100, PT_DMND);
	sim->parts[d].life = 1;
	Put(PT_METL, 101, 100);
	Put(PT_METL, 99, 101);
	Update(d);
	EXPECT_EQ(CountOf(PT_METL), 0);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

TEST_F(Detectors, ALifeDetectorWithARuleSeesOnlyThatRule)
{
	const int d = PutDetector(100, 100, PT_LIFE);
	sim->parts[d].tmp = 3;
	const int life = Put(PT_LIFE, 102, 100);
	sim->parts[life].ctype = 5;
	Update(d);
	EXPECT_EQ(sim->parts[d].life, 0);
	sim->parts[life].ctype = 3;
	Update(d);
	EXPECT_EQ(sim->parts[d].life, 1);
	sim->parts[d].tmp = 0;
	// Cleared so that the last check cannot pass on the earlier sighting.
	sim->parts[d].life = 0;
	sim->parts[life].ctype = 5;
	Update(d);
	EXPECT_EQ(sim->parts[d].life, 1) << "without a rule every LIFE counts";
}

TEST_F(Detectors, LightItSeesColoursTheFilterLinesBesideIt)
{
	const int d = PutDetector(100, 100, PT_DMND, 5);
	// The scan goes column by column, so x = 97 comes before x = 104. Row by row, the photon at y
	// = 98 would come first and 0x111 would win.
	PutPhoton(97, 103, 0x111);
	PutPhoton(104, 98, 0x222); // later in the scan: its colour wins
	const int line[] = { Put(PT_FILT, 99, 100), Put(PT_FILT, 98, 100), Put(PT_FILT, 97, 100) };
	// x = 96 is empty, so the line that colours 99, 98 and 97 ends there. The filter two below the
	// detector has no filter in between and stays uncoloured too.
	const int beyondGap = Put(PT_FILT, 95, 100);
	const int diagonal[] = { Put(PT_FILT, 101, 101), Put(PT_FILT, 102, 102) };
	const int notBeside = Put(PT_FILT, 100, 102);
	Update(d);
	for (int f : line)
		EXPECT_EQ(sim->parts[f].ctype, 0x222);
	for (int f : diagonal)
		EXPECT_EQ(sim->parts[f].ctype, 0x222);
	EXPECT_EQ(sim->parts[beyondGap].ctype, 0);
	EXPECT_EQ(sim->parts[notBeside].ctype, 0);
	EXPECT_EQ(sim->parts[d].life, 0);
}

TEST_F(Detectors, ABeamOfRayModeTwoIsNoLight)
{
	for (const int mode : { 0, 2 })
	{
		sim->Clear();
		const int d = PutDetector(100, 100, PT_DMND);
		const int beam = Put(PT_BRAY, 102, 102);
		sim->parts[beam].ctype = 0x3F;
		sim->parts[beam].tmp = mode;
		const int filter = Put(PT_FILT, 99, 100);
		Update(d);
		EXPECT_EQ(sim->parts[filter].ctype, mode == 2 ? 0 : 0x3F) << "BRAY tmp " << mode;
	}
}

// --- FRAY ---

class ForceEmitter : public ElementScene
{
protected:
	// A FRAY at (100, 100) at temp, sparked from its left, with dust to its right.
	int Emitter(float temp, int tmp)
	{
		const int f = Put(PT_FRAY, 100, 100);
		sim->parts[f].temp = temp;
		sim->parts[f].tmp = tmp;
		PutSpark(99, 100, PT_METL);
		return f;
	}
};

TEST_F(ForceEmitter, HotPushesAndColdPullsTheLineAwayFromTheSpark)
{
	struct Case
	{
		float temp;
		int tmp;
		int cells;
		float push;
	};
	// The push is a tenth of the temperature in Celsius: 373.15 K is 100 degrees and gives 10,
	// 293.15 K is 20 degrees and gives 2. A tmp of 3 reaches 4 cells; zero or less reaches 11.
	const Case cases[] = {
		{ 373.15f, 0, 11, 10.0f },
		{ 173.15f, 0, 11, -10.0f },
		{ 373.15f, 3, 4, 10.0f },
		{ 293.15f, -5, 11, 2.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int f = Emitter(c.temp, c.tmp);
		int dust[13];
		for (int k = 0; k < 13; ++k)
			dust[k] = Put(PT_DUST, 101 + k, 100);
		Update(f);
		for (int k = 0; k < 13; ++k)
		{
			EXPECT_NEAR(sim->parts[dust[k]].vx, k < c.cells ? c.push : 0.0f, 1e-4f)
				<< "temp " << c.temp << " tmp " << c.tmp << " cell " << k;
			EXPECT_EQ(sim->parts[dust[k]].vy, 0.0f);
		}
	}
}

TEST_F(ForceEmitter, ASparkFromAnyOfTheEightSidesPushesTheLineOnTheFarSide)
{
	for (int dy = -1; dy <= 1; ++dy)
		for (int dx = -1; dx <= 1; ++dx)
		{
			if (!dx && !dy)
				continue;
			RemoveAll();
			const int f = Put(PT_FRAY, 100, 100);
			sim->parts[f].temp = 373.15f;
			PutSpark(100 + dx, 100 + dy, PT_METL);
			// Eleven cells are pushed straight away from the spark; the twelfth is not.
			int dust[12];
			for (int k = 0; k < 12; ++k)
				dust[k] = Put(PT_DUST, 100 - (k + 1) * dx, 100 - (k + 1) * dy);
			Update(f);
			for (int k = 0; k < 12; ++k)
			{
				const float push = k < 11 ? 10.0f : 0.0f;
				// A diagonal push gets the full 10 on both axes, with no scaling for the longer
				// way.
				EXPECT_FLOAT_EQ(sim->parts[dust[k]].vx, -dx * push) << dx << "," << dy << " cell " << k;
				EXPECT_FLOAT_EQ(sim->parts[dust[k]].vy, -dy * push) << dx << "," << dy << " cell " << k;
			}
		}
}

TEST_F(ForceEmitter, SolidsStayButTheWalkGoesOnPastThemAndPhotonsArePushed)
{
	const int f = Emitter(373.15f, 0);
	const int metal = Put(PT_METL, 102, 100);
	const int dust = Put(PT_DUST, 104, 100);
	const int photon = Put(PT_PHOT, 106, 100);
	// A photon may already be moving when made, so the push is measured against this speed.
	const float photonVx = sim->parts[photon].vx;
	Update(f);
	EXPECT_EQ(sim->parts[metal].vx, 0.0f);
	EXPECT_FLOAT_EQ(sim->parts[dust].vx, 10.0f);
	EXPECT_FLOAT_EQ(sim->parts[photon].vx, photonVx + 10.0f);
}

TEST_F(ForceEmitter, EachSparkPushesItsOwnLineAndAHugeLengthStopsAtTheEdge)
{
	const int f = Put(PT_FRAY, 20, 100);
	sim->parts[f].temp = 373.15f;
	// Adding anything to this length would overflow an int, so the edge of the field has to end
	// the walk. Column 0 is still pushed.
	sim->parts[f].tmp = INT_MAX;
	PutSpark(21, 100, PT_METL); // pushes leftward to the edge
	PutSpark(20, 99, PT_METL);  // pushes downward
	const int edge = Put(PT_DUST, 0, 100);
	const int below = Put(PT_DUST, 20, 130);
	Update(f);
	EXPECT_FLOAT_EQ(sim->parts[edge].vx, -10.0f);
	EXPECT_FLOAT_EQ(sim->parts[below].vy, 10.0f);
}

// --- FRME ---

TEST_F(Detectors, AMarkedFrameIsDrawnLighter)
{
	ParticleRecord frame{};
	frame.type = PT_FRME;
	const Look plain = DrawParticle(*sim, frame);
	EXPECT_EQ((plain.colR << 16) | (plain.colG << 8) | plain.colB, 0x999988);
	// The mark adds 0x1E to each channel: 0x99 becomes 0xB7 and 0x88 becomes 0xA6.
	frame.tmp = 1;
	const Look marked = DrawParticle(*sim, frame);
	EXPECT_EQ((marked.colR << 16) | (marked.colG << 8) | marked.colB, 0xB7B7A6);
	EXPECT_EQ(marked.cacheable, 0);
}
}
