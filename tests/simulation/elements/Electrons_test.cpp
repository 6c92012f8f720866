// Electrons and exotic matter on tiny scenes: what an electron does to what it meets,
// and exotic matter's counter, charge, pressure, sharing and changes; and how both are
// drawn.
#include <climits>
#include <cmath>
#include <limits>
#include "simulation/ElementClasses.h"
#include "simulation/FrameSupport.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Drives single element updates and graphics calls for electrons and exotic matter on nearly empty
// scenes and compares particles, return values and cell pressure with expected numbers. A test
// lays particles with the Put helpers, overwrites the fields that matter, calls Update on one slot
// and then reads that slot and its neighbours. No whole frame is stepped, so neighbours change
// only through that one slot's update. Outcomes left to chance are retried in bounded loops. The
// exotic matter fixture derives from the electron one and so shares its seeding.
class Electrons : public ElementScene
{
protected:
	// Runs before each test body, so the retry loops and random results below do not depend on
	// which tests ran earlier.
	void SetUp() override
	{
		SeedGenerators();
	}

	int PutElectron(int x, int y, float temp = 495.15f)
	{
		const int e = Put(PT_ELEC, x, y);
		sim->parts[e].temp = temp;
		return e;
	}

	// Looks only at the slot's type: a slot freed and then reused for another element also counts
	// as not alive.
	bool Alive(int i, int type) const
	{
		return sim->parts[i].type == type;
	}
};

// --- ELEC ---

TEST_F(Electrons, WhatAnElectronDoesToWhatItMeets)
{
	struct Case
	{
		const char *name;
		int type;
		int tmp2;
		int life;
		float electronTemp;
		bool usedUp;
		// PT_O2 or PT_H2 are both accepted for -1, as a split may leave either in the water's
		// slot.
		int becomes; // -1: O2 or H2
	};
	const Case cases[] = {
		{ "metal is sparked", PT_METL, 0, 0, 495.15f, true, PT_SPRK },
		{ "noble gas is sparked", PT_NBLE, 0, 0, 495.15f, true, PT_SPRK },
		{ "but not by a hot electron", PT_NBLE, 0, 0, 2500.0f, false, PT_NBLE },
		{ "water splits", PT_WATR, 0, 0, 495.15f, true, -1 },
		{ "distilled water splits", PT_DSTW, 0, 0, 495.15f, true, -1 },
		{ "salt water splits", PT_SLTW, 0, 0, 495.15f, true, -1 },
		{ "soda water splits", PT_CBNW, 0, 0, 495.15f, true, -1 },
		{ "a neutron becomes hydrogen", PT_NEUT, 0, 0, 495.15f, true, PT_H2 },
		{ "a proton becomes hydrogen", PT_PROT, 0, 0, 495.15f, true, PT_H2 },
		{ "but not one marked by bit 0", PT_PROT, 1, 0, 495.15f, false, PT_PROT },
		{ "deuterium gains one", PT_DEUT, 0, 10, 495.15f, true, PT_DEUT },
		{ "liquid crystal is set", PT_LCRY, 0, 0, 495.15f, false, PT_LCRY },
		{ "exotic matter is charged", PT_EXOT, 50, 3, 495.15f, false, PT_EXOT },
		{ "dust is passed by", PT_DUST, 0, 0, 495.15f, false, PT_DUST },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int e = PutElectron(100, 100, c.electronTemp);
		// The offset of (2, 1) checks that the electron reaches past the pixels it touches.
		const int n = Put(c.type, 102, 101);
		sim->parts[n].tmp2 = c.tmp2;
		sim->parts[n].life = c.life;
		// The update returns 1 when the electron is gone, so the return value and the slot's type
		// must agree.
		const int result = Update(e);
		EXPECT_EQ(result, c.usedUp ? 1 : 0) << c.name;
		EXPECT_EQ(Alive(e, PT_ELEC), !c.usedUp) << c.name;
		const ParticleRecord &after = sim->parts[n];
		if (c.becomes == -1)
			EXPECT_TRUE(after.type == PT_O2 || after.type == PT_H2) << c.name << ": " << after.type;
		else
			EXPECT_EQ(after.type, c.becomes) << c.name;
		switch (c.type)
		{
		case PT_NEUT:
		case PT_PROT:
			// The marked proton shares this label but is not used up, so its fields are not held
			// to the values of new hydrogen.
			if (c.usedUp)
			{
				EXPECT_EQ(after.life, 0) << c.name;
				EXPECT_EQ(after.ctype, 0) << c.name;
			}
			break;
		case PT_DEUT:
			// The table's life of 10 gains one, and the temperature drops to 0 whatever it was.
			EXPECT_EQ(after.life, 11);
			EXPECT_EQ(after.temp, 0.0f);
			break;
		case PT_LCRY:
			EXPECT_GE(after.tmp2, 5);
			EXPECT_LE(after.tmp2, 9);
			break;
		case PT_EXOT:
			// One pass adds 5 to the charge, 50 to 55, and lifts the life from 3 to 1000.
			EXPECT_EQ(after.tmp2, 55);
			EXPECT_EQ(after.life, 1000);
			break;
		}
	}
}

TEST_F(Electrons, AnElectronStopsAtTheFirstThingThatUsesItUp)
{
	const int e = PutElectron(100, 100);
	const int neutron = Put(PT_NEUT, 99, 100); // earlier in the scan
	// Would be sparked if the scan went on after the neutron, so it must still be plain metal at
	// the end.
	const int metal = Put(PT_METL, 101, 100);
	Update(e);
	EXPECT_EQ(sim->parts[neutron].type, PT_H2);
	EXPECT_EQ(sim->parts[metal].type, PT_METL);
	EXPECT_FALSE(Alive(e, PT_ELEC));
}

TEST_F(Electrons, AnElectronSparksWhatItLiesOn)
{
	// Both particles share one pixel, so this fails if the scan leaves out the electron's own
	// position.
	const int metal = Put(PT_METL, 100, 100);
	const int e = PutElectron(100, 100);
	Update(e);
	EXPECT_EQ(sim->parts[metal].type, PT_SPRK);
	EXPECT_FALSE(Alive(e, PT_ELEC));
}

TEST_F(Electrons, ALoneGlassGivesEightEmbersAndStays)
{
	const int e = PutElectron(100, 100, 1000.0f);
	const int glass = Put(PT_GLAS, 102, 100);
	EXPECT_EQ(Update(e), 1);
	EXPECT_EQ(sim->parts[glass].type, PT_GLAS);
	// The 3 x 3 block round the glass has nine pixels; without the centre, eight are left, all
	// free in this scene.
	EXPECT_EQ(CountOf(PT_EMBR), 8) << "the glass pixel itself takes none";
	for (int k = 0; k <= sim->highestIndex; ++k)
	{
		const ParticleRecord &ember = sim->parts[k];
		if (ember.type != PT_EMBR)
			continue;
		EXPECT_EQ(ember.tmp, 0);
		EXPECT_EQ(ember.life, 50);
		// 800 is 0.8 of the electron's 1000, so the embers take their heat from the electron and
		// not from the glass.
		EXPECT_FLOAT_EQ(ember.temp, 800.0f);
		EXPECT_LE(std::fabs(ember.vx), 10.0f);
		EXPECT_LE(std::fabs(ember.vy), 10.0f);
		EXPECT_LE(std::abs(int(ember.x) - 102), 1);
		EXPECT_LE(std::abs(int(ember.y) - 100), 1);
	}
}

TEST_F(Electrons, ANeutronWhoseHydrogenCannotBeMadeLeavesNoBrokenSlot)
{
	// Makes the creation of the replacement hydrogen fail after the electron has already met the
	// neutron.
	sim->elements[PT_H2].Enabled = 0;
	const int e = PutElectron(100, 100);
	Put(PT_NEUT, 101, 100);
	// The electron is spent and the neutron gone even though nothing took its place.
	EXPECT_EQ(Update(e), 1);
	EXPECT_EQ(CountOf(PT_NEUT), 0);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

TEST_F(Electrons, ElectronsAreDrawnWithAGlowOfTheirColour)
{
	ParticleRecord electron{};
	electron.type = PT_ELEC;
	const Look look = DrawParticle(*sim, electron);
	EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_ADD);
	EXPECT_EQ(look.fireA, 70);
	// Packs the three channels into one 0xRRGGBB number, so a single comparison covers them all.
	EXPECT_EQ((look.fireR << 16) | (look.fireG << 8) | look.fireB, 0xDFEFFF);
	EXPECT_EQ((look.colR << 16) | (look.colG << 8) | look.colB, 0xDFEFFF);
}

// --- EXOT ---

class ExoticMatter : public Electrons
{
protected:
	// The defaults are quiet ones: a charge of 1 adds no pressure, and a life of 1000 is too low
	// for copying neighbours.
	int PutExotic(int x, int y, int tmp2 = 1, int life = 1000)
	{
		const int e = Put(PT_EXOT, x, y);
		sim->parts[e].tmp2 = tmp2;
		sim->parts[e].life = life;
		return e;
	}

	// A reference into the cell over (100, 100), used both to set the pressure before an update
	// and to read it afterwards; the particle under test must lie at that pixel.
	float &Pressure()
	{
		return CellPressure(sim.get(), 100, 100);
	}
};

TEST_F(ExoticMatter, ItsCounterRunsDownAndStartsOver)
{
	struct Case
	{
		int before, after;
	};
	// One is taken off and a result outside 1 to 250 becomes 250: 1 falls to 0 and restarts, 251
	// falls to 250 and stays, 252 falls to 251 and is held. The int limits must end there too.
	const Case cases[] = { { 244, 243 }, { 2, 1 }, { 1, 250 }, { 251, 250 }, { 252, 250 }, { INT_MIN, 250 },
		{ INT_MAX, 250 } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int e = PutExotic(100, 100);
		EXPECT_EQ(sim->parts[e].tmp, 244) << "as made";
		sim->parts[e].tmp = c.before;
		Update(e);
		EXPECT_EQ(sim->parts[e].tmp, c.after) << c.before;
	}
}

TEST_F(ExoticMatter, ItsChargeFallsRaisesThePressureAndTurnsItIntoWarp)
{
	struct Case
	{
		const char *name;
		int tmp2, life;
		float pressure, temp;
		int becomes;
		int charge;
		float pressureAfter;
	};
	// The charge first drops by one, then adds pressure only up to life 1000: 50 gives 49 *
	// 0.00000625. Overcharge sets 10000 and makes warp only at life 1000 or less, while heat with
	// pressure sets 6000 and wins when both apply, as the row with 7000, 1200 and 9500 shows.
	const Case cases[] = {
		{ "charge raises the pressure", 50, 1000, 0.0f, 293.15f, PT_EXOT, 49, 49 * 0.00000625f },
		{ "but not above life 1000", 50, 1001, 0.0f, 293.15f, PT_EXOT, 49, 0.0f },
		{ "the charge never stays below 1", 1, 1000, 0.0f, 293.15f, PT_EXOT, 1, 0.0f },
		{ "nor does a charge a script set", INT_MIN, 1000, 0.0f, 293.15f, PT_EXOT, 1, 0.0f },
		{ "hot and compressed with charge", 300, 1200, 201.0f, 9500.0f, PT_WARP, 6000, 201.0f },
		{ "compressed but not hot", 300, 1200, 201.0f, 8000.0f, PT_EXOT, 299, 201.0f },
		{ "overcharged", 7000, 1000, 0.0f, 293.15f, PT_WARP, 10000, 0.0f },
		{ "overcharged but inert", 7000, 1200, 0.0f, 293.15f, PT_EXOT, 10000, 0.0f },
		{ "overcharged, inert, hot and compressed", 7000, 1200, 201.0f, 9500.0f, PT_WARP, 6000, 201.0f },
		{ "a charge a script set past int", INT_MAX, 1000, 0.0f, 293.15f, PT_WARP, 10000, 0.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int e = PutExotic(100, 100, c.tmp2, c.life);
		sim->parts[e].temp = c.temp;
		Pressure() = c.pressure;
		Update(e);
		EXPECT_EQ(sim->parts[e].type, c.becomes) << c.name;
		EXPECT_EQ(sim->parts[e].tmp2, c.charge) << c.name;
		// The tolerance is below 0.00000625, the share of a single unit, so a charge of 1 that
		// still added pressure would fail.
		EXPECT_NEAR(Pressure(), c.pressureAfter, 1e-6f) << c.name;
	}
}

TEST_F(ExoticMatter, ChargeEvensOutWithLessChargedExoticMatterButNoneBelowZero)
{
	struct Case
	{
		int own, others;
		int ownAfter;
		int raised; // how many neighbours gained
	};
	// A move is half the difference but at least one: 300 against 100 moves 100, and 301 against
	// 300 moves 1.
	const Case cases[] = {
		{ 301, 100, 200, 1 },  // 300 after its own decrement, 100 moves
		{ 302, 300, 300, 1 },  // a difference of one moves one
		{ 101, 0, 100, 0 },    // a charge of 100 or less is not shared
		{ 301, -5, 300, 0 },   // a negative charge is skipped
		{ 301, 400, 300, 0 },  // more charged neighbours take none
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int e = PutExotic(100, 100, c.own);
		// Fills all 24 other pixels of the 5 x 5 block, so whichever neighbour the update picks is
		// exotic matter with the same charge.
		std::vector<int> others;
		for (int dx = -2; dx <= 2; ++dx)
			for (int dy = -2; dy <= 2; ++dy)
				if (dx || dy)
					others.push_back(PutExotic(100 + dx, 100 + dy, c.others));
		Update(e);
		EXPECT_EQ(sim->parts[e].tmp2, c.ownAfter) << c.own << " beside " << c.others;
		// One update gives to a single neighbour: at 200 it still exceeds the other 23 at 100, yet
		// they gain nothing.
		int raised = 0;
		for (int o : others)
			raised += sim->parts[o].tmp2 > c.others;
		EXPECT_EQ(raised, c.raised) << c.own << " beside " << c.others;
		if (raised)
			for (int o : others)
				if (sim->parts[o].tmp2 > c.others)
				{
					// Charge is moved, not made: the neighbour's gain of 200 - 100 equals the loss
					// of 301 - 1 - 200.
					EXPECT_EQ(sim->parts[o].tmp2 - c.others, c.own - 1 - c.ownAfter);
				}
	}
}

TEST_F(ExoticMatter, CopiesItsNeighboursOnlyInTheTopOfItsCycleWhenPastLife1337)
{
	struct Case
	{
		int neighbour;
		int tmp;
		int life;
		bool copies;
	};
	// Each refused row differs from the first in one value. Life 1337 itself is refused, so the
	// limit must be exceeded.
	const Case cases[] = { { PT_SAND, 247, 1400, true }, { PT_SAND, 245, 1400, false }, { PT_SAND, 247, 1337, false },
		{ PT_DMND, 247, 1400, false }, { PT_CLNE, 247, 1400, false }, { PT_BREC, 247, 1400, false },
		{ PT_WARP, 247, 1400, false } };
	for (const Case &c : cases)
	{
		sim->Clear();
		const int e = PutExotic(100, 100, 1, c.life);
		// Put leaves the counter at 244, below the copying range, so it has to be set by hand.
		sim->parts[e].tmp = c.tmp;
		Put(c.neighbour, 101, 100);
		EXPECT_EQ(Update(e), c.copies ? 1 : 0) << c.neighbour << " tmp " << c.tmp << " life " << c.life;
		EXPECT_EQ(sim->parts[e].type, c.copies ? c.neighbour : PT_EXOT) << c.neighbour;
	}
}

TEST_F(ExoticMatter, WhatItsNeighboursHandOn)
{
	// Charged warp adds charge now and then.
	const int e = PutExotic(100, 100);
	const int warp = Put(PT_WARP, 101, 100);
	sim->parts[warp].tmp2 = 3000;
	bool gained = false;
	for (int k = 0; k < 2000 && !gained; ++k)
	{
		// Reset each round, since the charge would otherwise run down and the sum below would no
		// longer fit.
		sim->parts[e].tmp2 = 50;
		Update(e);
		// 50 less its own decrement of 1, plus 100 from the warp, is 149.
		gained = sim->parts[e].tmp2 == 149;
	}
	EXPECT_TRUE(gained);

	// A proton-touched neighbour passes the mark on, and a life of 1500 now and then.
	sim->Clear();
	const int self = PutExotic(100, 100);
	const int marked = PutExotic(102, 100);
	sim->parts[marked].ctype = PT_PROT;
	sim->parts[marked].life = 1500;
	bool handed = false;
	for (int k = 0; k < 30000 && !handed; ++k)
	{
		// Set back each round so that 1500 can only have come from the neighbour, which is never
		// updated here.
		sim->parts[self].life = 1000;
		sim->parts[self].temp = 293.15f; // proton matter cools on toward cold flame
		Update(self);
		// Checked from the first round on: the mark passes at once, while the life passes by
		// chance.
		EXPECT_EQ(sim->parts[self].ctype, PT_PROT);
		handed = sim->parts[self].life == 1500;
	}
	EXPECT_TRUE(handed);
}

TEST_F(ExoticMatter, MoltenTitaniumOrGoldBecomesVibraniumAndUsesTheMatterUp)
{
	// Lava already holding vibranium uses the matter up as well, though its ctype then has nothing
	// to change to.
	for (const int metal : { PT_TTAN, PT_GOLD, PT_VIBR })
	{
		sim->Clear();
		const int e = PutExotic(100, 100);
		const int lava = Put(PT_LAVA, 101, 101);
		sim->parts[lava].ctype = metal;
		int k = 0;
		// If the tries run out, the exotic matter is still there and the count below fails.
		while (k < 20000 && sim->parts[e].type == PT_EXOT)
		{
			Update(e);
			++k;
		}
		EXPECT_EQ(CountOf(PT_EXOT), 0) << metal;
		EXPECT_EQ(sim->parts[lava].ctype, PT_VIBR) << metal;
	}
}

TEST_F(ExoticMatter, ColdMatterStopsAndDrawsTheAirInAndProtonMatterCoolsIntoColdFlame)
{
	const int e = PutExotic(100, 100);
	sim->parts[e].temp = 200.0f;
	sim->parts[e].vx = 3.0f;
	sim->parts[e].vy = -2.0f;
	Update(e);
	EXPECT_EQ(sim->parts[e].vx, 0.0f);
	EXPECT_EQ(sim->parts[e].vy, 0.0f);
	EXPECT_FLOAT_EQ(Pressure(), -0.01f);
	// From 244 the cold takes one more than the usual step: 244 - 1 - 1.
	EXPECT_EQ(sim->parts[e].tmp, 242);

	sim->Clear();
	const int p = PutExotic(100, 100);
	sim->parts[p].ctype = PT_PROT;
	sim->parts[p].temp = 55.0f;
	// The helper would return 21 if it never changed, so 7 means the seventh update made the cold
	// flame.
	EXPECT_EQ(UpdatesUntilNot(p, PT_EXOT, 20), 7);
	EXPECT_EQ(sim->parts[p].type, PT_CFLM);
}

TEST_F(ExoticMatter, IsDrawnByItsLifeTemperatureCycleAndCharge)
{
	struct Case
	{
		const char *name;
		int life, tmp, tmp2;
		float temp;
		DrawnLook look;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// The mode shared by every row but the flashing one.
	const int glow = PMODE_FLAT | FIRE_ADD | PMODE_BLUR;
	// Alpha and fire strength are a sixth of tmp, cut to a whole number: 100 gives 16 and 170
	// gives 28. Channels such as -6 and -58 are expected as they come, since the graphics function
	// does not clamp them.
	const Case cases[] = {
		{ "inert: grey by temperature and cycle", 1200, 100, 1, 293.15f, { glow, 16, 66, 66, 66, 16 } },
		{ "a NaN temperature counts as 0", 1200, 0, 1, nan, { glow, 0, 44, 44, 44, 0 } },
		{ "a huge temperature saturates", 1200, 30, 1, 1e30f, { glow, 5, 198, 198, 198, 5 } },
		{ "uncharged: coloured by temperature", 1000, 170, 1, 293.15f, { glow, 28, -6, 80, 222, 28 } },
		{ "hotter", 1000, 60, 1, 5000.0f, { glow, 10, 31, 152, -58, 10 } },
		{ "charged past 1000 it always flashes", 1000, 60, 2000, 0.0f,
			{ PMODE_FLAT | PMODE_FLARE, 255, 140, 38, 252, 100, true } },
	};
	for (const Case &c : cases)
	{
		// Drawn from a bare record that is never put in the field, so NaN and huge temperatures
		// reach the graphics function unchanged.
		ParticleRecord exotic{};
		exotic.type = PT_EXOT;
		exotic.life = c.life;
		exotic.tmp = c.tmp;
		exotic.tmp2 = c.tmp2;
		exotic.temp = c.temp;
		ExpectLook(DrawParticle(*sim, exotic), c.look, c.name);
	}
}
}
