// The powered clones (PCLN, PBCN): what they learn, what they make while on, how they
// are switched, how PBCN breaks loose, and how they glow.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Places one clone at (X, Y), updates it by hand and inspects the pixels around it. A clone's
// ctype is the element it makes, with 0 meaning nothing learnt yet, and its life is its power: 10
// is on, 0 is off, and values between count down. Tests often write life back after an update so
// that the clone stays in the state under test. Behaviour shared by PCLN and PBCN runs in a loop
// over both; the differences in passing power and breaking have tests of their own.
constexpr int X = 100;
constexpr int Y = 100;
constexpr int poweredClones[] = { PT_PCLN, PT_PBCN };

class PoweredClones : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	int PutClone(int type, int ctype, int life)
	{
		const int c = Put(type, X, Y);
		sim->parts[c].ctype = ctype;
		sim->parts[c].life = life;
		return c;
	}

	// Looks in both maps because photons are kept apart from other particles. A neighbouring pixel
	// adds at most 1, so 8 means the surroundings are full.
	int CountAround(int type) const
	{
		int n = 0;
		for (int rx = -1; rx <= 1; ++rx)
			for (int ry = -1; ry <= 1; ++ry)
				n += (rx || ry) && (At(*sim, X + rx, Y + ry) == type || TYP(sim->photons[Y + ry][X + rx]) == type);
		return n;
	}
};

TEST_F(PoweredClones, LearnPhotonFirstLastWinsAndNeverSparksSemiconductorsClonesOrFigures)
{
	struct Neighbour
	{
		int type, dx, dy;
	};
	struct Case
	{
		const char *what;
		std::vector<Neighbour> neighbours;
		int learnt;
	};
	// The scan runs by x and then y, so (1, 1) comes last. In the first case water wins from there
	// although it was placed first, which shows that creation order does not matter.
	const Case cases[] = {
		{ "the last in scan order", { { PT_WATR, 1, 1 }, { PT_SAND, -1, -1 }, { PT_STNE, 0, 1 } }, PT_WATR },
		{ "a photon over what lies under it", { { PT_SAND, 1, 0 }, { PT_PHOT, 1, 0 } }, PT_PHOT },
		{ "semiconductors and clones", { { PT_PSCN, -1, 0 }, { PT_NSCN, 1, 0 }, { PT_CLNE, 0, -1 },
			{ PT_BCLN, 0, 1 }, { PT_PCLN, 1, 1 }, { PT_PBCN, -1, -1 } }, 0 },
	};
	for (const int type : poweredClones)
	{
		for (const Case &c : cases)
		{
			sim->Clear();
			const int clone = PutClone(type, 0, 0);
			for (const Neighbour &n : c.neighbours)
				Put(n.type, X + n.dx, Y + n.dy);
			Update(clone);
			EXPECT_EQ(sim->parts[clone].ctype, c.learnt) << c.what << ", element " << type;
		}
		sim->Clear();
		// The clone is switched on here, so had it learnt the spark it could also have made
		// something.
		const int clone = PutClone(type, 0, 10);
		PutSpark(X + 1, Y, PT_METL);
		Update(clone);
		EXPECT_EQ(sim->parts[clone].ctype, 0) << "a spark is not learnt, element " << type;
		// Clone and sparked metal take slots 0 and 1; a higher index would mean a new particle.
		EXPECT_EQ(sim->highestIndex, 1) << "nothing is made";
	}
}

TEST_F(PoweredClones, MakeNothingWhileOffAndTheirElementWhileOn)
{
	for (const int type : poweredClones)
	{
		for (const int life : { 0, 10 })
		{
			sim->Clear();
			const int clone = PutClone(type, 0, life);
			Put(PT_DUST, X, Y + 1);
			for (int k = 0; k < 100; ++k)
			{
				Update(clone);
				// Holds the power steady, so all 100 updates run in the same state.
				sim->parts[clone].life = life;
			}
			EXPECT_EQ(sim->parts[clone].ctype, PT_DUST);
			// The one grain in the off case is the dust the clone learnt from; when on, the other
			// seven pixels fill as well.
			EXPECT_EQ(CountAround(PT_DUST), life ? 8 : 1) << type << " life " << life;
		}
	}
}

TEST_F(PoweredClones, PhotonsFanOutAwayFromTheClone)
{
	for (const int type : poweredClones)
	{
		sim->Clear();
		const int clone = PutClone(type, PT_PHOT, 10);
		Update(clone);
		ASSERT_EQ(CountAround(PT_PHOT), 8) << type;
		for (int dx = -1; dx <= 1; ++dx)
			for (int dy = -1; dy <= 1; ++dy)
			{
				if (!dx && !dy)
					continue;
				// Photons must be looked up in their own map. Their velocity is three times the
				// offset, so the one at (1, -1) has vx 3 and vy -3.
				const ParticleRecord &p = sim->parts[ID(sim->photons[Y + dy][X + dx])];
				EXPECT_EQ(p.vx, 3.0f * dx);
				EXPECT_EQ(p.vy, 3.0f * dy);
				EXPECT_TRUE(p.flags & FLAG_SKIPMOVE) << "a photon in a later slot waits a frame";
			}
	}
}

TEST_F(PoweredClones, LifeFillsTheBlockWithItsRuleAndLightningComesRarely)
{
	const int clone = PutClone(PT_PCLN, PT_LIFE, 10);
	// For LIFE the clone's ctype is already used to name the element, so the rule is kept in tmp
	// and has to arrive in the ctype of what is made.
	sim->parts[clone].tmp = 3;
	Update(clone);
	EXPECT_EQ(CountAround(PT_LIFE), 8);
	for (int j = 0; j <= sim->highestIndex; ++j)
		if (sim->parts[j].type == PT_LIFE)
		{
			EXPECT_EQ(sim->parts[j].ctype, 3);
		}

	sim->Clear();
	const int lightning = PutClone(PT_PBCN, PT_LIGH, 10);
	int made = 0;
	for (int k = 0; k < 3000; ++k)
	{
		Update(lightning);
		sim->parts[lightning].life = 10;
		for (int j = 0; j <= sim->highestIndex; ++j)
			if (sim->parts[j].type == PT_LIGH)
			{
				++made;
				// Removing each bolt keeps its pixel free and prevents it from being counted again
				// in the next turn.
				sim->RemoveParticle(j);
			}
	}
	// 3000 / 30 turns, 8 of 9 offsets free: about 89.
	EXPECT_GT(made, 55);
	// The limits lie more than three standard deviations, about 9 each, from the expected 89, so
	// ordinary random spread does not fail the test.
	EXPECT_LT(made, 125);
}

TEST_F(PoweredClones, ClonedLavaCarriesTheElementItMeltedFrom)
{
	for (const int type : poweredClones)
	{
		sim->Clear();
		const int clone = PutClone(type, 0, 10);
		const int lava = Put(PT_LAVA, X + 1, Y);
		sim->parts[lava].ctype = PT_IRON;
		Update(clone);
		// The source is removed, so the lava checked below was made by the clone and its ctype
		// comes from what the clone remembered.
		sim->RemoveParticle(lava);
		for (int k = 0; k < 50; ++k)
		{
			sim->parts[clone].life = 10;
			Update(clone);
		}
		int checked = 0;
		for (int j = 0; j <= sim->highestIndex; ++j)
			if (sim->parts[j].type == PT_LAVA)
			{
				EXPECT_EQ(sim->parts[j].ctype, PT_IRON);
				++checked;
			}
		// Guards against an empty loop: with no lava present, none of the checks above would have
		// run.
		EXPECT_GT(checked, 0) << type;
	}
}

TEST_F(PoweredClones, PclnTakesPowerFromSparksAndItsOwnKind)
{
	const int clone = PutClone(PT_PCLN, PT_DMND, 0);
	// The spark sits two pixels away diagonally, the corner of the area in which power is noticed.
	PutSpark(X + 2, Y + 2, PT_PSCN, 3);
	Update(clone);
	EXPECT_EQ(sim->parts[clone].life, 10);

	sim->Clear();
	const int off = PutClone(PT_PCLN, PT_DMND, 0);
	const int on = Put(PT_PCLN, X - 2, Y);
	sim->parts[on].life = 10;
	Update(off);
	EXPECT_EQ(sim->parts[off].life, 10) << "an on neighbour switches it on";
	// 5 is neither on nor off but counting down, and a clone that is on follows such a neighbour
	// by starting its own count at 9.
	sim->parts[on].life = 5;
	Update(off);
	EXPECT_EQ(sim->parts[off].life, 9) << "one switching off pulls it along";
	// Nine updates take 9 down to 0. The neighbour is not updated itself, so its 5 would change
	// only if this clone wrote to it.
	for (int k = 0; k < 9; ++k)
		Update(off);
	EXPECT_EQ(sim->parts[off].life, 0);
	EXPECT_EQ(sim->parts[on].life, 5) << "taking up never changes the neighbour";
}

TEST_F(PoweredClones, PbcnHandsPowerOnAndFollowsOneSwitchingOff)
{
	const int clone = PutClone(PT_PBCN, PT_DMND, 10);
	const int idle = Put(PT_PBCN, X + 2, Y - 2);
	// Three pixels away is out of reach, while (2, -2) is the corner still inside it.
	const int far = Put(PT_PBCN, X + 3, Y);
	Update(clone);
	EXPECT_EQ(sim->parts[idle].life, 10);
	EXPECT_EQ(sim->parts[far].life, 0);

	sim->parts[idle].life = 4;
	Update(clone);
	EXPECT_EQ(sim->parts[clone].life, 9);
	// The count goes on by one per update, 9 and then 8, and the neighbour at 4 is not switched
	// back on.
	Update(clone);
	EXPECT_EQ(sim->parts[clone].life, 8);
}

TEST_F(PoweredClones, PbcnBreaksAbovePressureFourDriftsAndGoes)
{
	const int clone = PutClone(PT_PBCN, PT_DMND, 0);
	// Exactly 4 must not break it; the threshold itself still holds.
	sim->pressure[Y / CELL][X / CELL] = 4.0f;
	sim->velocityX[Y / CELL][X / CELL] = 2.0f;
	Update(clone);
	EXPECT_EQ(sim->parts[clone].tmp2, 0);
	EXPECT_EQ(sim->parts[clone].vx, 0.0f);

	sim->pressure[Y / CELL][X / CELL] = 4.1f;
	Update(clone);
	const int countdown = sim->parts[clone].tmp2;
	// The countdown is drawn from 40 values and has already lost one step in the update that
	// started it, hence 79 to 118.
	EXPECT_GE(countdown, 79);
	EXPECT_LE(countdown, 118);
	// Once loose it takes a tenth of the air's velocity: 2.0 gives 0.2.
	EXPECT_FLOAT_EQ(sim->parts[clone].vx, 0.2f);
	int updates = 1;
	while (sim->parts[clone].type == PT_PBCN && updates < 200)
	{
		EXPECT_EQ(Update(clone), sim->parts[clone].tmp2 == 1 ? 1 : 0);
		++updates;
	}
	EXPECT_EQ(sim->parts[clone].type, 0);
	// One update started the countdown and each later one takes a step, so a countdown of 79 means
	// 80 updates in all.
	EXPECT_EQ(updates, countdown + 1);
}

TEST_F(PoweredClones, GlowBrightensWithPower)
{
	struct Case
	{
		int type, life, r, g;
	};
	// PCLN adds 10 per unit of life to red and green, PBCN 10 to red and 5 to green. Life is held
	// between -65536 and 10 before multiplying, so INT_MIN gives 10 * -65536 = -655360 instead of
	// overflowing.
	const Case cases[] = {
		{ PT_PCLN, 0, 0x3B, 0x3B }, { PT_PCLN, 10, 0x3B + 100, 0x3B + 100 }, { PT_PCLN, INT_MAX, 0x3B + 100, 0x3B + 100 },
		{ PT_PBCN, 5, 0x3B + 50, 0x1D + 25 }, { PT_PBCN, 10, 0x3B + 100, 0x1D + 50 },
		{ PT_PBCN, -3, 0x3B - 30, 0x1D - 15 }, { PT_PBCN, INT_MIN, 0x3B - 655360, 0x1D - 327680 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = c.type;
		p.life = c.life;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, c.r) << c.type << " " << c.life;
		EXPECT_EQ(look.colG, c.g) << c.type << " " << c.life;
		EXPECT_EQ(look.colB, 0x0A);
	}
}
}
