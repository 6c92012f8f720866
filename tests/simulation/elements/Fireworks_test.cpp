// Fireworks, fuses and embers on tiny scenes: what sets a rocket off, which way it flies,
// what its burst leaves, how fuses burn and crumble, what puts an ember out, and how
// embers are drawn.
#include <climits>
#include <cmath>
#include <set>
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Follows rockets, fuses and embers through their states by updating single particles directly and
// reading their fields back. FIRW keeps its stage in tmp (1 in flight, 2 about to burst), while
// FWRK shows a launch by a nonzero life; both end in a burst that ExpectBurst measures. Fuses
// count down life when burning and tmp when crumbling. Steps that depend on chance are repeated up
// to a limit, and the drawing tests use records that were never placed in the simulation.
class Fireworks : public ElementScene
{
protected:
	void SetUp() override
	{
		// Launches, bursts and ignition draw random numbers, so seeding before each test makes a
		// failure repeatable.
		SeedGenerators();
	}

	// Calls the element's update function directly, so the caller chooses the surrounding space
	// instead of having it counted from the map. The position is rounded to the nearest pixel.
	int UpdateWithSpace(int i, int surroundSpace)
	{
		const ParticleRecord &p = sim->parts[i];
		return sim->elements[p.type].Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), surroundSpace, 0,
			sim->parts, sim->pmap);
	}

	static float Speed(const ParticleRecord &p)
	{
		return std::hypot(p.vx, p.vy);
	}

	// The embers of one burst at (x, y): all of one colour, lying on the rocket's pixel,
	// flying 2 to 4.95 apart from half the rocket's velocity.
	void ExpectBurst(int x, int y, float rocketVx, float rocketVy, std::set<int> &colours)
	{
		int embers = 0;
		// highestIndex is itself a valid slot, hence the inclusive bound.
		for (int k = 0; k <= sim->highestIndex; ++k)
		{
			const ParticleRecord &e = sim->parts[k];
			if (e.type != PT_EMBR)
				continue;
			++embers;
			// The set belongs to the caller, who checks afterwards that it holds a single colour.
			colours.insert(e.ctype);
			EXPECT_EQ(int(e.x + 0.5f), x);
			EXPECT_EQ(int(e.y + 0.5f), y);
			EXPECT_EQ(e.tmp, 1);
			EXPECT_GE(e.life, 70);
			EXPECT_LE(e.life, 109);
			EXPECT_GE(e.temp, 5750.0f);
			EXPECT_LE(e.temp, 6249.0f);
			// Half the rocket's velocity is taken off first, leaving the ember's own speed. For a
			// rocket at (1, -6) the embers spread around (0.5, -3).
			const float spread = std::hypot(e.vx - 0.5f * rocketVx, e.vy - 0.5f * rocketVy);
			EXPECT_GE(spread, 2.0f - 1e-4f);
			EXPECT_LE(spread, 4.95f + 1e-4f);
		}
		EXPECT_EQ(embers, 40);
		// An exact pressure of 8 means the cell must start at zero and hold just one burst.
		EXPECT_FLOAT_EQ(CellPressure(sim.get(), x, y), 8.0f);
	}
};

// --- the rainbow ---

TEST_F(Fireworks, TheRainbowRunsThroughItsAnchorsInStraightLines)
{
	const unsigned char *table = Element_FIRW::ColourTable();
	struct Anchor
	{
		int entry, r, g, b;
	};
	// Each entry is three bytes, so entry 40 starts at byte 120. The last stretch runs from 160 to
	// 199 and is one step shorter than the others.
	const Anchor anchors[] = { { 0, 255, 0, 255 }, { 40, 1, 0, 255 }, { 80, 0, 254, 255 }, { 120, 0, 255, 0 },
		{ 160, 255, 253, 0 }, { 199, 255, 0, 0 } };
	for (const Anchor &a : anchors)
	{
		EXPECT_EQ(table[3 * a.entry], a.r) << a.entry;
		EXPECT_EQ(table[3 * a.entry + 1], a.g) << a.entry;
		EXPECT_EQ(table[3 * a.entry + 2], a.b) << a.entry;
	}
	for (std::size_t n = 0; n + 1 < std::size(anchors); ++n)
	{
		const Anchor &from = anchors[n];
		const Anchor &to = anchors[n + 1];
		for (int e = from.entry; e <= to.entry; ++e)
		{
			// Entry 60 lies halfway between anchors 40 and 80, giving red 0.5, green 127 and blue
			// 255. The tolerance of 0.5 accepts a red of either 0 or 1, so the rounding direction
			// is left open.
			const double share = double(e - from.entry) / (to.entry - from.entry);
			EXPECT_NEAR(table[3 * e], from.r + (to.r - from.r) * share, 0.5) << e;
			EXPECT_NEAR(table[3 * e + 1], from.g + (to.g - from.g) * share, 0.5) << e;
			EXPECT_NEAR(table[3 * e + 2], from.b + (to.b - from.b) * share, 0.5) << e;
		}
	}
}

// --- FIRW ---

TEST_F(Fireworks, OnlyFireThunderOrPlasmaSetsARocketOff)
{
	struct Case
	{
		int neighbour;
		bool lifts;
	};
	const Case cases[] = { { PT_FIRE, true }, { PT_THDR, true }, { PT_PLSM, true }, { PT_LAVA, false },
		{ PT_DUST, false }, { PT_EMBR, false } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int rocket = Put(PT_FIRW, 100, 100);
		Put(c.neighbour, 101, 101);
		Update(rocket);
		// tmp becomes 1 at launch, so comparing with 1 covers both the lifting and the non-lifting
		// neighbours.
		EXPECT_EQ(sim->parts[rocket].tmp == 1, c.lifts) << c.neighbour;
	}
}

TEST_F(Fireworks, ARocketFliesAgainstGravityOrAnyWayWithoutIt)
{
	for (const int mode : { 0, 1 })
	{
		sim->Clear();
		sim->gravityMode = mode;
		const int rocket = Put(PT_FIRW, 100, 100);
		Put(PT_FIRE, 99, 100);
		Update(rocket);
		const ParticleRecord &r = sim->parts[rocket];
		ASSERT_EQ(r.tmp, 1) << mode;
		EXPECT_GE(r.life, 20);
		EXPECT_LE(r.life, 29);
		// The launch speed is tied to the flight time: a life of 20 gives 8 pixels per frame and a
		// life of 29 gives 9.8.
		EXPECT_NEAR(Speed(r), 0.2f * float(r.life + 20), 1e-4f) << "gravity mode " << mode;
		// Under mode 1 the direction is random, so only the speed can be checked there.
		if (mode == 0)
		{
			EXPECT_FLOAT_EQ(r.vx, 0.0f);
			EXPECT_LT(r.vy, 0.0f) << "upward";
		}
	}
}

TEST_F(Fireworks, InWholeFramesARocketFliesAgainstEachGravityMode)
{
	struct Case
	{
		int mode;
		int x, y;
		int awayX, awayY; // the way it must have gone, 0 where the mode does not say
	};
	const Case cases[] = {
		{ 0, 300, 200, 0, -1 }, // straight up
		{ 2, 100, 192, -1, 0 }, // away from the centre
		{ 1, 300, 200, 0, 0 },  // any way, but away
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		sim->gravityMode = c.mode;
		const int rocket = Put(PT_FIRW, c.x, c.y);
		Put(PT_FIRE, c.x + 1, c.y + 1);
		// Six frames end well inside a flight whose life starts at 20 or more, so the rocket must
		// still be flying when its distance is measured.
		StepFrames(*sim, 6);
		ASSERT_EQ(sim->parts[rocket].type, PT_FIRW) << c.mode;
		ASSERT_EQ(sim->parts[rocket].tmp, 1) << c.mode;
		const float dx = sim->parts[rocket].x - float(c.x);
		const float dy = sim->parts[rocket].y - float(c.y);
		EXPECT_GT(std::hypot(dx, dy), 10.0f) << "gravity mode " << c.mode;
		if (c.awayX)
		{
			// Multiplying by the expected sign turns a move the right way positive: a dx of -30
			// with awayX -1 gives 30.
			EXPECT_GT(dx * float(c.awayX), 10.0f) << "gravity mode " << c.mode;
		}
		if (c.awayY)
		{
			EXPECT_GT(dy * float(c.awayY), 10.0f) << "gravity mode " << c.mode;
		}
	}
}

TEST_F(Fireworks, WithoutAnyPullNothingLaunches)
{
	sim->gravityMode = 1;
	for (const int type : { PT_FIRW, PT_FWRK })
	{
		sim->Clear();
		// With no gravity on the element there is no pull to fly against, so a launch would have
		// no speed or direction to take.
		sim->elements[type].Gravity = 0.0f;
		const int rocket = Put(type, 100, 100);
		Put(PT_FIRE, 99, 100);
		sim->parts[rocket].ctype = 1; // primes FWRK
		UpdateWithSpace(rocket, 1);
		const ParticleRecord &r = sim->parts[rocket];
		EXPECT_EQ(r.type, type);
		// The two rockets mark a launch in different fields, so each is checked in its own.
		EXPECT_EQ(type == PT_FIRW ? r.tmp : r.life, 0) << type;
		EXPECT_EQ(r.vx, 0.0f);
		EXPECT_EQ(r.vy, 0.0f);
	}
}

TEST_F(Fireworks, ASpentRocketBurstsInItsNextUpdateIntoEmbersOfOneRainbowColour)
{
	const int rocket = Put(PT_FIRW, 100, 100);
	// r stays bound to the slot, so it shows the state after each update until the burst frees it.
	ParticleRecord &r = sim->parts[rocket];
	r.tmp = 1;
	r.life = 3;
	r.flags = FLAG_STAGNANT;
	Update(rocket);
	EXPECT_EQ(r.tmp, 1);
	EXPECT_EQ(r.flags & FLAG_STAGNANT, 0u) << "a rocket in flight never settles";
	// The end of flight takes two updates: the first, at life 0, moves tmp from 1 to 2, and the
	// second bursts. The velocity and decoration set in between are what the burst must pass on.
	r.life = 0;
	Update(rocket);
	EXPECT_EQ(r.tmp, 2);
	r.vx = 1.0f;
	r.vy = -6.0f;
	r.dcolour = 0xFF102030u;
	// A return of 1 means the rocket is gone. Its slot may now hold an ember, so r must not be
	// read as the rocket any more.
	EXPECT_EQ(Update(rocket), 1);
	EXPECT_EQ(CountOf(PT_FIRW), 0);
	std::set<int> colours;
	ExpectBurst(100, 100, 1.0f, -6.0f, colours);
	ASSERT_EQ(colours.size(), 1u);
	const int c = *colours.begin();
	const unsigned char *table = Element_FIRW::ColourTable();
	bool inTable = false;
	// Packs an entry as 0xRRGGBB, the form in which the ember carries its colour in ctype.
	for (int e = 0; e < 200; ++e)
		inTable |= (table[3 * e] << 16 | table[3 * e + 1] << 8 | table[3 * e + 2]) == c;
	EXPECT_TRUE(inTable) << std::hex << c;
	EXPECT_EQ(sim->parts[Find(PT_EMBR)].dcolour, 0xFF102030u);
}

TEST_F(Fireworks, FireworksAreDrawnGlowingOnceLaunched)
{
	ParticleRecord rocket{};
	rocket.type = PT_FIRW;
	EXPECT_EQ(DrawParticle(*sim, rocket).pixelMode, PMODE_FLAT);
	rocket.tmp = 1;
	EXPECT_EQ(DrawParticle(*sim, rocket).pixelMode, PMODE_FLAT | PMODE_GLOW);
}

// --- FWRK ---

TEST_F(Fireworks, AnOldRocketLaunchesByHeatWithRoomAroundIt)
{
	struct Case
	{
		float temp;
		int surroundSpace;
		bool mayLaunch;
	};
	const Case cases[] = { { 400.0f, 1, false }, { 99999.0f, 0, false }, { 99999.0f, 1, true } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int rocket = Put(PT_FWRK, 100, 100);
		sim->parts[rocket].temp = c.temp;
		int k = 0;
		// Launching is a matter of chance, so the hot rocket gets up to 3000 tries. The other two
		// cases use them all up, which shows that neither too little heat nor a lack of space ever
		// let one go here.
		while (k < 3000 && !sim->parts[rocket].life)
		{
			UpdateWithSpace(rocket, c.surroundSpace);
			++k;
		}
		EXPECT_EQ(sim->parts[rocket].life != 0, c.mayLaunch) << c.temp << " " << c.surroundSpace;
	}
}

TEST_F(Fireworks, APrimedRocketLaunchesAtOnceUnlessTheWayUpIsBlocked)
{
	const int rocket = Put(PT_FWRK, 100, 100);
	sim->parts[rocket].ctype = 1;
	const int lid = Put(PT_DMND, 100, 99);
	// A surrounding space of 0 would hold back a rocket launching by heat, so the later launch
	// shows that a primed one doesn't need it.
	UpdateWithSpace(rocket, 0);
	EXPECT_EQ(sim->parts[rocket].life, 0);
	// The blocked try must not use up the priming, or removing the lid would come too late.
	EXPECT_EQ(sim->parts[rocket].ctype, 1);

	sim->RemoveParticle(lid);
	UpdateWithSpace(rocket, 0);
	const ParticleRecord &r = sim->parts[rocket];
	EXPECT_GE(r.life, 18);
	EXPECT_LE(r.life, 27);
	EXPECT_EQ(r.ctype, 0);
	EXPECT_LT(r.vy, 0.0f);
	// 15 against gravity, a fifth faster or slower and turned a little.
	EXPECT_GE(Speed(r), 15.0f * 0.8f - 0.1f);
	// The bounds work out to 11.9 and 18.18; the small slack beyond the fifth leaves room for the
	// turn.
	EXPECT_LE(Speed(r), 15.0f * 1.2f * 1.01f);
}

TEST_F(Fireworks, AnOldRocketCountsDownOnlyByItsLifeAndBurstsNearTheEnd)
{
	struct Case
	{
		int life;
		int after;
	};
	// The update leaves 30 and 44 as they are, so counting down is not its job. From 45 up the
	// life is reset to 0, and a negative life is left alone.
	const Case cases[] = { { 30, 30 }, { 44, 44 }, { 45, 0 }, { 100, 0 }, { -3, -3 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int rocket = Put(PT_FWRK, 100, 100);
		sim->parts[rocket].life = c.life;
		EXPECT_EQ(UpdateWithSpace(rocket, 1), 0);
		EXPECT_EQ(sim->parts[rocket].life, c.after) << c.life;
	}
	for (const int life : { 1, 2 })
	{
		sim->Clear();
		const int rocket = Put(PT_FWRK, 100, 100);
		sim->parts[rocket].life = life;
		EXPECT_EQ(UpdateWithSpace(rocket, 1), 1);
		std::set<int> colours;
		// The rocket was at rest, so the embers' whole speed is their own.
		ExpectBurst(100, 100, 0.0f, 0.0f, colours);
		ASSERT_EQ(colours.size(), 1u);
		const int c = *colours.begin();
		// The shifts pick out red, green and blue in turn; none may fall below 11.
		for (const int shift : { 16, 8, 0 })
			EXPECT_GE((c >> shift) & 0xFF, 11) << std::hex << c;
	}
}

// --- FUSE and FSEP ---

TEST_F(Fireworks, ASparkedFuseBurnsDownIntoPlasma)
{
	const int fuse = Put(PT_FUSE, 100, 100);
	EXPECT_EQ(sim->parts[fuse].life, 50);
	PutSpark(102, 100, PT_METL);
	Update(fuse);
	// The spark is two pixels away and still lights the fuse in one update, dropping life from 50
	// straight to 39.
	EXPECT_EQ(sim->parts[fuse].life, 39);
	// One update for each life from 39 down to 0, with the change to plasma in the one that finds
	// 0: 40 in all.
	EXPECT_EQ(UpdatesUntilNot(fuse, PT_FUSE, 100), 40);
	EXPECT_EQ(sim->parts[fuse].type, PT_PLSM);
	EXPECT_EQ(sim->parts[fuse].life, 50);
}

TEST_F(Fireworks, AHotFuseCatchesOnlyWithSomethingBesideIt)
{
	for (const bool neighbour : { false, true })
	{
		for (const int type : { PT_FUSE, PT_FSEP })
		{
			sim->Clear();
			const int fuse = Put(type, 100, 100);
			sim->parts[fuse].temp = 1000.0f;
			if (neighbour)
				Put(PT_DMND, 101, 102);
			int k = 0;
			// A life below 40 means burning. Catching by heat is a matter of chance, so up to 500
			// updates are allowed, and without a neighbour all of them must pass with no fire.
			while (k < 500 && sim->parts[fuse].life >= 40)
			{
				Update(fuse);
				++k;
			}
			EXPECT_EQ(sim->parts[fuse].life < 40, neighbour) << type << " neighbour " << neighbour;
		}
	}
}

TEST_F(Fireworks, AFuseUnderPressureCrumblesIntoPowder)
{
	const int fuse = Put(PT_FUSE, 100, 100);
	CellPressure(sim.get(), 100, 100) = 3.0f;
	Update(fuse);
	// Crumbling has its own countdown in tmp, which again starts at 39 and takes 40 more updates.
	EXPECT_EQ(sim->parts[fuse].tmp, 39);
	EXPECT_EQ(sim->parts[fuse].life, 50) << "crumbling is not burning";
	EXPECT_EQ(UpdatesUntilNot(fuse, PT_FUSE, 100), 40);
	EXPECT_EQ(sim->parts[fuse].type, PT_FSEP);
	// The powder starts with a full life of 50, so it isn't burning yet.
	EXPECT_EQ(sim->parts[fuse].life, 50);
}

TEST_F(Fireworks, BurningPowderEndsAsPlasma)
{
	const int powder = Put(PT_FSEP, 100, 100);
	PutSpark(101, 100, PT_METL);
	int k = 0;
	// Unlike the solid fuse, the powder may need several updates to catch, so the loop stops at
	// the first burning life, which must be exactly 39.
	while (k < 500 && sim->parts[powder].life >= 40)
	{
		Update(powder);
		++k;
	}
	ASSERT_EQ(sim->parts[powder].life, 39);
	EXPECT_EQ(UpdatesUntilNot(powder, PT_FSEP, 100), 40);
	EXPECT_EQ(sim->parts[powder].type, PT_PLSM);
}

TEST_F(Fireworks, AFuseWhosePlasmaCannotBeMadeStaysConsistent)
{
	sim->elements[PT_PLSM].Enabled = 0;
	const int fuse = Put(PT_FUSE, 100, 100);
	// A life of 0 puts the fuse at its last step at once, where creating the plasma fails.
	sim->parts[fuse].life = 0;
	EXPECT_EQ(Update(fuse), 1);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

// --- EMBR ---

TEST_F(Fireworks, AnEmberDiesOnPowdersLiquidsAndSolidsButNotWhereSparksSettle)
{
	struct Case
	{
		int neighbour;
		bool dies;
	};
	const Case cases[] = { { PT_SAND, true }, { PT_WATR, true }, { PT_METL, true }, { PT_BOMB, false },
		{ PT_EMBR, false }, { PT_GAS, false }, { PT_PHOT, false } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int ember = Put(PT_EMBR, 100, 100);
		Put(c.neighbour, 99, 101);
		EXPECT_EQ(Update(ember), c.dies ? 1 : 0) << c.neighbour;
		// With an ember as neighbour two embers must remain, otherwise one; the neighbour is
		// counted but never updated.
		EXPECT_EQ(CountOf(PT_EMBR) == (c.neighbour == PT_EMBR ? 2 : 1), !c.dies) << c.neighbour;
	}
}

TEST_F(Fireworks, EmbersAreDrawnByKindColourAndDecoration)
{
	struct Case
	{
		const char *name;
		int tmp, ctype, life;
		unsigned dcolour;
		bool decorations;
		DrawnLook look;
	};
	const int glow = FIRE_ADD | PMODE_BLEND | PMODE_GLOW;
	const int spark = PMODE_ADD | PMODE_SPARK;
	const int flat = FIRE_ADD | PMODE_FLAT;
	// A spark's alpha is four times its life, capped at 255: 50 gives 200 and 64 gives 255. Dim
	// colours scale until the largest channel is 60, so 16, 32, 48 times 1.25 become 20, 40, 60.
	// The decoration has alpha 128, so red is 128 * 255 / 256 = 127 and blue 127 * 255 / 256 =
	// 126, both rounded down.
	const Case cases[] = {
		{ "a dim colour is raised to 60", 0, 0x000010, 50, 0, true, { spark, 200, 0, 0, 60, 0 } },
		{ "its channels scale alike", 0, 0x102030, 50, 0, true, { spark, 200, 20, 40, 60, 0 } },
		{ "a bright colour stays", 0, 0x80FF01, 64, 0, true, { spark, 255, 0x80, 0xFF, 0x01, 0 } },
		{ "a plain ember in the element colour", 0, 0, 10, 0, true, { spark, 40, 0xFF, 0xF2, 0x88, 0 } },
		{ "a firework ember glows and fades", 1, 0, 40, 0, true, { glow, 220, 255, 255, 255, 100 } },
		{ "a flat bright ember", 2, 0x0000FF, 40, 0, true, { flat, 255, 0, 0, 255, 255 } },
		{ "decoration blends in", 2, 0x0000FF, 40, 0x80FF0000u, true, { flat, 255, 127, 0, 126, 255 } },
		{ "not while decorations are off", 2, 0x0000FF, 40, 0x80FF0000u, false, { flat, 255, 0, 0, 255, 255 } },
	};
	for (const Case &c : cases)
	{
		ParticleRecord ember{};
		ember.type = PT_EMBR;
		ember.tmp = c.tmp;
		ember.ctype = c.ctype;
		ember.life = c.life;
		ember.dcolour = c.dcolour;
		RendererHooks hooks;
		hooks.sim = sim.get();
		hooks.decorationsOn = c.decorations;
		Look look;
		// Graphics changes the colour in place, so it is preset to the element colour that the
		// plain ember must come back with.
		look.colR = 0xFF;
		look.colG = 0xF2;
		look.colB = 0x88;
		look.cacheable = Element_EMBR::Graphics(RendererHandle(hooks), &ember, 0, 0, &look.pixelMode, &look.colA,
			&look.colR, &look.colG, &look.colB, &look.fireA, &look.fireR, &look.fireG, &look.fireB);
		ExpectLook(look, c.look, c.name);
	}
}

TEST_F(Fireworks, AnEmberLifeAScriptSetAnywhereDrawsWithoutOverflow)
{
	for (const int life : { INT_MAX, INT_MIN })
	{
		ParticleRecord ember{};
		ember.type = PT_EMBR;
		ember.tmp = 1;
		ember.life = life;
		const Look look = DrawParticle(*sim, ember);
		// The alphas are not limited to 255 here. Scaling these lives carelessly could overflow
		// and flip the sign, so the largest must land above 255 and the smallest must not.
		EXPECT_EQ(look.fireA > 255, life > 0);
		EXPECT_EQ(look.colA > 255, life > 0);
	}
}
}
