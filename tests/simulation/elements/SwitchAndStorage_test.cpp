// The switch (SWCH) and the storage cell (STOR): switching, spreading, sparking and
// toggling; taking in, keeping and letting out.
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Each test builds a small scene around (X, Y), usually runs single updates of the particle under
// test, and compares its fields with a table row or fixed values. A switch keeps its state in
// life: 10 and up is on, below that is off or on its way there. A store keeps the element it holds
// in tmp, and that particle's life, tmp and ctype in its own tmp2, pavg0 and pavg1, next to the
// shared temp. Tables clear the scene before each row, so rows do not influence one another. The
// last test runs whole frames instead.
constexpr int X = 100;
constexpr int Y = 100;

class Switch : public ElementScene
{
protected:
	int PutSwitch(int life, int x = X, int y = Y)
	{
		const int s = Put(PT_SWCH, x, y);
		sim->parts[s].life = life;
		return s;
	}

	// The default tmp of 2 is the kind of ray that toggles a switch; a ray of tmp 1 does not.
	void PutRay(int x, int y, int tmp = 2)
	{
		sim->parts[Put(PT_BRAY, x, y)].tmp = tmp;
	}
};

TEST_F(Switch, CountsTowardOnOrOffAndStaysOn)
{
	const int s = PutSwitch(14);
	// Life above 10 loses one per update and then holds at 10, so 14 is back at rest after four
	// updates.
	for (const int expected : { 13, 12, 11, 10, 10, 10 })
	{
		Update(s);
		EXPECT_EQ(sim->parts[s].life, expected);
	}
	// From 2 the life goes 1, 0, and the third update shows that it does not fall below 0.
	sim->parts[s].life = 2;
	Update(s);
	Update(s);
	Update(s);
	EXPECT_EQ(sim->parts[s].life, 0);
}

TEST_F(Switch, OnAndOffSpreadThroughTouchingSwitchesButNotPastAnInsulator)
{
	struct Case
	{
		int life, neighbour;
		bool insulated;
		int after;
	};
	// An off switch copies the life of an on neighbour, 12 or 10. An on switch beside one that is
	// counting down (5) drops to 9 and so starts its own countdown. A neighbour resting at 0 does
	// not turn it off, and one at 9 does not turn it on.
	const Case cases[] = {
		{ 0, 12, false, 12 }, { 0, 10, false, 10 }, { 0, 9, false, 0 }, { 10, 5, false, 9 }, { 12, 5, false, 9 },
		{ 10, 0, false, 10 }, { 0, 12, true, 0 }, { 10, 5, true, 10 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int s = PutSwitch(c.life);
		// Two cells apart, so that the insulator fits on the pixel between them.
		PutSwitch(c.neighbour, X + 2, Y);
		if (c.insulated)
			Put(PT_INSL, X + 1, Y);
		Update(s);
		EXPECT_EQ(sim->parts[s].life, c.after)
			<< c.life << " beside " << c.neighbour << (c.insulated ? " insulated" : "");
	}
}

TEST_F(Switch, AnOnSwitchSparksFromAnySparkButTheSemiconductors)
{
	struct Case
	{
		int carrier, sparkLife, switchLife;
		bool sparks;
	};
	// The last two rows keep the metal spark and lower only the switch's life: at 9, one below on,
	// it already refuses the spark.
	const Case cases[] = { { PT_METL, 3, 10, true }, { PT_PSCN, 3, 10, false }, { PT_NSCN, 3, 10, false },
		{ PT_METL, 3, 9, false }, { PT_METL, 3, 0, false } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int s = PutSwitch(c.switchLife);
		PutSpark(X - 2, Y + 1, c.carrier, c.sparkLife);
		// The update returns 0 even in the row where the switch has become a spark.
		EXPECT_EQ(Update(s), 0);
		EXPECT_EQ(sim->parts[s].type, c.sparks ? PT_SPRK : PT_SWCH) << c.carrier << " " << c.switchLife;
		if (c.sparks)
		{
			// The spark remembers in ctype what it has to turn back into.
			EXPECT_EQ(sim->parts[s].ctype, PT_SWCH);
			EXPECT_EQ(sim->parts[s].life, 4);
		}
	}
}

TEST_F(Switch, CrossedRaysToggleItWhileNothingSitsDiagonallyAbove)
{
	struct Case
	{
		int life;
		bool blocked;
		int rayTmp;
		int after;
	};
	// At 10 the rays turn the switch off to 9; at 0 or 5 they turn it on to 14. At 7 only the
	// countdown acts, 7 to 6, so a switch that was just turned off passes 7 without being turned
	// on again by the same rays.
	const Case cases[] = { { 10, false, 2, 9 }, { 5, false, 2, 14 }, { 0, false, 2, 14 }, { 7, false, 2, 6 },
		{ 10, true, 2, 10 }, { 0, true, 2, 0 }, { 10, false, 1, 10 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int s = PutSwitch(c.life);
		PutRay(X, Y + 1, c.rayTmp);
		PutRay(X - 1, Y, c.rayTmp);
		if (c.blocked)
			Put(PT_GLAS, X + 1, Y - 1);
		Update(s);
		EXPECT_EQ(sim->parts[s].life, c.after) << c.life << (c.blocked ? " blocked" : "") << " tmp " << c.rayTmp;
	}
	// The scene still holds the last row of the table, whose rays have tmp 1. Adding a row after
	// it would change what this line checks.
	EXPECT_FALSE(Element_SWCH::IsToggleRayAt(sim->parts, sim->pmap, X, Y + 1)) << "a ray of tmp 1";
}

TEST_F(Switch, GlowsGreenOnlyWhileOn)
{
	// 9 and 10 lie on either side of the limit between off and on.
	for (const int life : { 0, 9, 10, 14 })
	{
		ParticleRecord p{};
		p.type = PT_SWCH;
		p.life = life;
		const Look look = DrawParticle(*sim, p);
		const bool on = life > 9;
		EXPECT_EQ(look.colG, on ? 217 : 0x3B) << life;
		EXPECT_EQ(look.colR, on ? 17 : 0x10);
		EXPECT_EQ(bool(look.pixelMode & PMODE_GLOW), on);
	}
}

class Storage : public ElementScene
{
protected:
	// A filter of 0 accepts any element that can be stored; a life above 0 makes the store refuse
	// for now.
	int PutStore(int filter = 0, int life = 0)
	{
		const int s = Put(PT_STOR, X, Y);
		sim->parts[s].ctype = filter;
		sim->parts[s].life = life;
		return s;
	}
};

TEST_F(Storage, TakesInOneParticleByItsFilterOnceItsRefractoryLifeHasRunOut)
{
	struct Case
	{
		const char *what;
		int filter, life, type, tmp2;
		bool taken;
	};
	// Metal is refused with tmp2 at 0 and accepted with 1000, the mark that a store puts on solids
	// it lets out.
	const Case cases[] = {
		{ "a powder", 0, 0, PT_DUST, 0, true },
		{ "its filter", PT_WATR, 0, PT_WATR, 0, true },
		{ "not its filter", PT_WATR, 0, PT_DUST, 0, false },
		{ "while refractory", 0, 2, PT_DUST, 0, false },
		{ "a fixed solid", 0, 0, PT_METL, 0, false },
		{ "a loosened solid", 0, 0, PT_METL, 1000, true },
		{ "another store", 0, 0, PT_STOR, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int s = PutStore(c.filter, c.life);
		const int n = Put(c.type, X + 2, Y - 1);
		ParticleRecord &p = sim->parts[n];
		p.tmp2 = c.tmp2;
		// Each field gets a different number, so that a mix-up between the stored fields would
		// show.
		p.life = 33;
		p.tmp = 44;
		p.ctype = 55;
		p.temp = 400.0f;
		Update(s);
		const ParticleRecord &store = sim->parts[s];
		EXPECT_EQ(store.tmp, c.taken ? c.type : 0) << c.what;
		// Taking a particle in frees its slot, so its type reads 0.
		EXPECT_EQ(sim->parts[n].type, c.taken ? 0 : c.type) << c.what;
		if (c.taken)
		{
			EXPECT_EQ(store.tmp2, 33);
			EXPECT_EQ(store.pavg0, 44.0f);
			EXPECT_EQ(store.pavg1, 55.0f);
			EXPECT_EQ(store.temp, 400.0f);
		}
		else
		{
			// A refusal changes nothing but the countdown: 2 becomes 1, and 0 stays 0.
			EXPECT_EQ(store.life, std::max(c.life - 1, 0)) << c.what;
		}
	}
}

TEST_F(Storage, LetsItsContentOutOnAFreshPscnSparkBelowFirst)
{
	const int s = PutStore();
	sim->parts[s].tmp = PT_DUST;
	sim->parts[s].tmp2 = 7;
	// Stored floats are cut towards zero on the way out: 12.9 gives 12 and -3.5 gives -3, not -4.
	sim->parts[s].pavg0 = 12.9f;
	sim->parts[s].pavg1 = -3.5f;
	sim->parts[s].temp = 500.0f;
	PutSpark(X - 2, Y, PT_METL, 3);
	Update(s);
	EXPECT_EQ(sim->parts[s].tmp, PT_DUST) << "only a PSCN spark lets it out";
	PutSpark(X + 2, Y, PT_PSCN, 3);
	Update(s);
	EXPECT_EQ(sim->parts[s].tmp, 0);
	// The life of 10 makes the store refuse for a while, so it does not take its own content
	// straight back in.
	EXPECT_EQ(sim->parts[s].life, 10);
	const ParticleRecord &out = sim->parts[ID(sim->pmap[Y + 1][X])];
	EXPECT_EQ(out.type, PT_DUST);
	EXPECT_EQ(out.life, 7);
	EXPECT_EQ(out.tmp, 12);
	EXPECT_EQ(out.ctype, -3);
	EXPECT_EQ(out.temp, 500.0f);
}

TEST_F(Storage, LetsASolidOutLoosenedAndBadStoredFieldsOutSaturated)
{
	const int s = PutStore();
	sim->parts[s].tmp = PT_METL;
	// Converting NaN or a float beyond the range of int is undefined in C++, so the store has to
	// settle these itself: NaN comes out as 0 and 1e20 as INT_MAX.
	sim->parts[s].pavg0 = std::numeric_limits<float>::quiet_NaN();
	sim->parts[s].pavg1 = 1e20f;
	PutSpark(X, Y - 2, PT_PSCN, 2);
	Update(s);
	const ParticleRecord &out = sim->parts[ID(sim->pmap[Y + 1][X])];
	ASSERT_EQ(out.type, PT_METL);
	EXPECT_EQ(out.tmp2, 1000) << "free to be taken in again";
	EXPECT_EQ(out.tmp, 0);
	EXPECT_EQ(out.ctype, INT_MAX);
}

TEST_F(Storage, WhatItLetsOutTakesFourStoredFieldsAndKeepsTheRestOfItsCreation)
{
	// The stored temp, life, tmp and ctype go over a fresh particle; every other field is
	// what creating the element gives it, but for a solid, which comes out loosened.
	sim->sandEffect = 1;
	constexpr int AS_MADE = INT_MIN; // drawn at random, held to the fresh particle's below
	struct Case
	{
		int type;
		float storedCtype;
		int ctype, tmp2;
		bool moving, tinted;
	};
	const Case cases[] = {
		{ PT_SAND, 3.5f, 3, 0, false, true },
		{ PT_DUST, 3.5f, 3, 0, false, true },
		{ PT_PQRT, 3.5f, 3, AS_MADE, false, true },
		{ PT_SOAP, 3.5f, 3, -1, false, false },
		{ PT_NEUT, 3.5f, 3, 1, true, false },
		{ PT_PHOT, float(0x3FFFFFFF), 0x3FFFFFFF, 0, true, false }, // white light stays white
		{ PT_METL, 3.5f, 3, 1000, false, false },
	};
	for (const Case &c : cases)
	{
		RemoveAll();
		const int s = PutStore();
		ParticleRecord &store = sim->parts[s];
		store.tmp = c.type;
		store.tmp2 = 7;
		store.pavg0 = 12.9f;
		store.pavg1 = c.storedCtype;
		store.temp = 500.0f;
		PutSpark(X + 2, Y, PT_PSCN, 3);
		// The generator's state is copied here and put back before the twin is made, so both
		// creations draw the same numbers. A draw made by the update ahead of the creation would
		// shift them apart.
		const RandomGenerator before = SharedRandom();
		Update(s);
		const int k = Find(c.type);
		ASSERT_GE(k, 0) << c.type;
		const ParticleRecord out = sim->parts[k];
		EXPECT_EQ(out.x, float(X)) << c.type;
		EXPECT_EQ(out.y, float(Y + 1)) << c.type;
		EXPECT_EQ(out.ctype, c.ctype) << c.type;
		if (c.tmp2 != AS_MADE)
		{
			EXPECT_EQ(out.tmp2, c.tmp2) << c.type;
		}
		EXPECT_EQ(out.vx != 0.0f || out.vy != 0.0f, c.moving) << c.type;
		EXPECT_EQ(out.dcolour != 0, c.tinted) << c.type;

		// The same element made elsewhere from the same draws.
		SharedRandom() = before;
		// The twin is made 20 pixels away, clear of the store. Its position and the four stored
		// fields are then overwritten, so whatever still differs comes from the creation.
		ParticleRecord expected = sim->parts[sim->CreateParticle(-1, X + 20, Y + 1, c.type, -1)];
		expected.x = out.x;
		expected.y = out.y;
		expected.temp = 500.0f;
		expected.life = 7;
		expected.tmp = 12;
		expected.ctype = c.ctype;
		if (sim->elements[c.type].Properties & TYPE_SOLID)
			expected.tmp2 = 1000;
		// Comparing bytes also covers fields that the table does not name. It is stricter than ==,
		// since 0.0f and -0.0f differ.
		EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0) << c.type << " differs from its creation";
	}
}

TEST_F(Storage, BoxedInKeepsItsContentAndLife)
{
	const int s = PutStore();
	sim->parts[s].tmp = PT_DUST;
	// All eight pixels around the store are filled; the spark sits outside this ring at X + 2.
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
				Put(PT_GLAS, X + dx, Y + dy);
	PutSpark(X + 2, Y, PT_PSCN, 3);
	Update(s);
	EXPECT_EQ(sim->parts[s].tmp, PT_DUST);
	// The refractory life starts only when something was let out, so a later spark can try again.
	EXPECT_EQ(sim->parts[s].life, 0);
}

TEST_F(Storage, AnElementNumberThatNamesNothingEmptiesIt)
{
	// Used unchecked as an index, -1 or INT_MAX would reach outside the element table.
	for (const int bad : { -1, 512, PT_146, INT_MAX })
	{
		sim->Clear();
		const int s = PutStore();
		sim->parts[s].tmp = bad;
		Update(s);
		EXPECT_EQ(sim->parts[s].tmp, 0) << bad;
	}
}

TEST_F(Storage, GlowsWhenFull)
{
	ParticleRecord p{};
	p.type = PT_STOR;
	Look look = DrawParticle(*sim, p);
	EXPECT_EQ(look.colR, 32);
	EXPECT_EQ(look.colG, 175);
	EXPECT_EQ(look.pixelMode, PMODE_FLAT);
	// Only tmp changes between the two looks, so it alone decides whether the store is drawn as
	// full.
	p.tmp = PT_DUST;
	look = DrawParticle(*sim, p);
	EXPECT_EQ(look.colR, 80);
	EXPECT_EQ(look.colB, 223);
	EXPECT_EQ(look.pixelMode, PMODE_FLAT | PMODE_GLOW);
}

TEST_F(Storage, CarriesAParticleThroughWholeFrames)
{
	// Dust falls onto a store, is kept, and comes out below it when a PSCN spark arrives.
	const int s = PutStore();
	Put(PT_DUST, X, Y - 5);
	StepFrames(*sim, 10);
	ASSERT_EQ(sim->parts[s].tmp, PT_DUST);
	EXPECT_EQ(CountOf(PT_DUST), 0);
	Put(PT_PSCN, X + 1, Y);
	// The spark is made on the pixel of the PSCN, which therefore has to be there first.
	sim->CreateParticle(-2, X + 1, Y, PT_SPRK, -1);
	// Three frames are fewer than the refractory life of 10, so the dust cannot have been taken in
	// again when it is counted.
	StepFrames(*sim, 3);
	EXPECT_EQ(sim->parts[s].tmp, 0);
	EXPECT_EQ(CountOf(PT_DUST), 1);
}
}
