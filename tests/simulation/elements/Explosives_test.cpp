// TNT, BOMB, antimatter, DEST and DMG on tiny scenes: what they set off, what they leave
// standing and what their blasts make.
#include <cmath>
#include <iterator>
#include <set>
#include <utility>
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Adds two helpers to the ElementScene fixture. GammaAt walks the particle list rather than the
// position map because a burst stacks dozens of rays on one pixel and the map has a single entry
// per pixel.
class Explosives : public ElementScene
{
protected:
	// Fills the 24 pixels of the 5 x 5 block around (x, y) with typeOf(k), k counting them.
	template<class TypeOf>
	void Surround(int x, int y, TypeOf &&typeOf)
	{
		// The centre uses up no number, so k runs from 0 at (-2, -2) down the first column to 23
		// at (2, 2). Callers rely on this when they index a list with k.
		int k = 0;
		for (int dx = -2; dx <= 2; ++dx)
			for (int dy = -2; dy <= 2; ++dy)
				if (dx || dy)
					Put(typeOf(k++), x + dx, y + dy);
	}

	// The GAMMA particles whose pixel is (x, y).
	int GammaAt(int x, int y) const
	{
		int count = 0;
		for (int k = 0; k <= sim->highestIndex; ++k)
		{
			const ParticleRecord &p = sim->parts[k];
			// Adding 0.5 before the cast rounds to the nearest pixel: 100.4 counts for pixel 100
			// and 100.5 for 101. The comparison adds 0 or 1 to the count.
			count += p.type == PT_GAMMA && int(p.x + 0.5f) == x && int(p.y + 0.5f) == y;
		}
		return count;
	}
};

// --- BANG ---

TEST_F(Explosives, TntLightsAtItsIgnitionTemperatureOrBesideFlameAndSparks)
{
	struct Case
	{
		float temp;
		// 0 stands for no neighbour.
		int neighbour;
		int tmpAfter;
	};
	// 672 and 673 bracket the ignition point. The other rows hold the TNT at 295.15, far below it,
	// so the neighbour alone decides whether it lights.
	const Case cases[] = {
		{ 672.0f, 0, 0 },
		{ 673.0f, 0, 1 },
		{ 295.15f, PT_FIRE, 1 },
		{ 295.15f, PT_PLSM, 1 },
		{ 295.15f, PT_LIGH, 1 },
		{ 295.15f, PT_SPRK, 1 },
		{ 295.15f, PT_WATR, 0 },
		{ 295.15f, PT_EMBR, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int tnt = Put(PT_BANG, 100, 100);
		sim->parts[tnt].temp = c.temp;
		// A spark needs a conductor to live in, so it goes in through PutSpark with METL. The
		// other neighbours are placed directly, on the other diagonal below the TNT.
		if (c.neighbour == PT_SPRK)
			PutSpark(101, 101, PT_METL);
		else if (c.neighbour)
			Put(c.neighbour, 99, 101);
		// Lighting does not use the particle up: the update returns 0 and the change shows in tmp,
		// where 1 means lit.
		EXPECT_EQ(Update(tnt), 0);
		EXPECT_EQ(sim->parts[tnt].tmp, c.tmpAfter) << c.temp << " beside " << c.neighbour;
	}
}

// A lit particle arms its whole connected body at once; the body goes off within the
// next two frames and a separate body beside it stays as it was.
TEST_F(Explosives, LitTntSetsOffItsWholeBodyAndLeavesASeparateOneAlone)
{
	// A block of 40 x 6, with 30 empty columns between it and the separate body that starts at x =
	// 170.
	for (int x = 100; x < 140; ++x)
		for (int y = 200; y < 206; ++y)
			Put(PT_BANG, x, y);
	for (int x = 170; x < 190; ++x)
		for (int y = 200; y < 206; ++y)
			Put(PT_BANG, x, y);
	// An L-shaped arm shows the flood follows the body, not a box.
	for (int y = 206; y < 230; ++y)
		Put(PT_BANG, 100, y);
	// The lit particle is the far end of the arm, so the flood has to climb 24 pixels before it
	// reaches the block checked below.
	sim->parts[ID(sim->pmap[229][100])].tmp = 1;

	StepFrame(*sim);
	for (int x = 100; x < 140; ++x)
	{
		for (int y = 200; y < 206; ++y)
		{
			// A flood that stopped inside the arm would leave these at 0.
			const int tmp = sim->parts[ID(sim->pmap[y][x])].tmp;
			EXPECT_TRUE(tmp == 2 || tmp == 3) << x << "," << y << " tmp " << tmp;
		}
	}
	StepFrames(*sim, 2);
	// The box takes in the arm at x = 100 down to y = 229 as well as the block.
	for (int x = 100; x < 140; ++x)
		for (int y = 200; y < 230; ++y)
			EXPECT_NE(At(*sim, x, y), PT_BANG) << x << "," << y;
	for (int x = 170; x < 190; ++x)
	{
		for (int y = 200; y < 206; ++y)
		{
			// Asserted, not just expected, so that the tmp read next surely belongs to TNT at this
			// pixel.
			ASSERT_EQ(At(*sim, x, y), PT_BANG) << x << "," << y;
			EXPECT_EQ(sim->parts[ID(sim->pmap[y][x])].tmp, 0);
		}
	}
}

TEST_F(Explosives, TntGoingOffLeavesFireSmokeOrAnEmberAtMostAsHotAsTheLimit)
{
	// Collects the type found after every run, PT_NONE included, so that both a missing outcome
	// and an extra one fail the comparison at the end.
	std::set<int> seen;
	int flames = 0, embers = 0, gone = 0;
	constexpr int RUNS = 3000;
	for (int k = 0; k < RUNS; ++k)
	{
		// The pressure of the run before would otherwise carry over and the exact 0.5 expected
		// below would not hold.
		sim->pressure[100 / CELL][100 / CELL] = 0.0f;
		const int tnt = Put(PT_BANG, 100, 100);
		// Odd runs use 5 and even runs -1. Both lie outside the values 0 to 3 that the flood test
		// meets, and both must go off in this one update.
		sim->parts[tnt].tmp = k % 2 ? 5 : -1;
		// Hot enough that the heat of the explosion takes it to the limit, which makes the result
		// exactly 99999 whatever was added.
		sim->parts[tnt].temp = 80000.0f;
		// Going off returns 1, even in the runs where the slot ends up holding fire, smoke or an
		// ember.
		ASSERT_EQ(Update(tnt), 1);
		EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][100 / CELL], 0.5f);
		const ParticleRecord &p = sim->parts[tnt];
		seen.insert(p.type);
		switch (p.type)
		{
		case PT_FIRE:
		case PT_SMKE:
			++flames;
			EXPECT_EQ(p.temp, 99999.0f);
			if (p.type == PT_SMKE)
			{
				// A spread of 50 values, 500 to 549.
				EXPECT_GE(p.life, 500);
				EXPECT_LE(p.life, 549);
			}
			break;
		case PT_EMBR:
			++embers;
			EXPECT_EQ(p.temp, 99999.0f);
			EXPECT_EQ(p.life, 50);
			EXPECT_EQ(p.tmp, 0);
			EXPECT_LE(std::fabs(p.vx), 10.0f);
			EXPECT_LE(std::fabs(p.vy), 10.0f);
			break;
		case PT_NONE:
			++gone;
			break;
		default:
			ADD_FAILURE() << "TNT left " << p.type;
		}
		// Frees the pixel, so the next Put at (100, 100) does not meet the remains of this run.
		sim->RemoveParticle(tnt);
	}
	EXPECT_EQ(seen, (std::set<int>{ PT_NONE, PT_FIRE, PT_SMKE, PT_EMBR }));
	// One in three burns on; two thirds of a fifteenth leave an ember.
	EXPECT_NEAR(flames, RUNS / 3, 100);
	// 3000 x 2 / 45 is 133 embers. Chance alone spreads that count by about 11 and the 1000 flames
	// by about 26, so the margins of 40 and 100 are between three and four times the spread.
	EXPECT_NEAR(embers, RUNS * 2 / 45, 40);
	EXPECT_EQ(flames + embers + gone, RUNS);
}

// --- BOMB ---

TEST_F(Explosives, BombRestingOnWhatItSparesStaysPut)
{
	// The neighbour lies directly below the bomb. EMBR is in this list although a blast makes
	// embers itself, so a bomb is not set off by the embers of another.
	for (int t : { PT_DMND, PT_CLNE, PT_PCLN, PT_BCLN, PT_VIBR, PT_EMBR, PT_BOMB })
	{
		sim->Clear();
		const int bomb = Put(PT_BOMB, 100, 100);
		Put(t, 100, 101);
		EXPECT_EQ(Update(bomb), 0) << t;
		EXPECT_EQ(sim->parts[bomb].type, PT_BOMB) << t;
	}
}

TEST_F(Explosives, BombClearsItsDiscButTheProtectedAndRingsItWithEmbers)
{
	const int cx = 200, cy = 150;
	// Stone fills the rows below the bomb and leaves the rows above empty, so one blast shows both
	// what it replaces and what it fills. The row touching the bomb sets it off. Stone reaches 12
	// away, past the ring's 9, so some must be left standing.
	for (int y = cy + 1; y <= cy + 12; ++y)
		for (int x = cx - 12; x <= cx + 12; ++x)
			Put(PT_STNE, x, y);
	const int spared[] = { PT_DMND, PT_CLNE, PT_PCLN, PT_BCLN, PT_VIBR };
	// The five sit at dx = -4, -2, 0, 2 and 4 with dy = -3. The farthest has a squared distance of
	// 16 + 9 = 25, well inside the disc, so it is their type that saves them.
	for (int k = 0; k < 5; ++k)
		Put(spared[k], cx - 4 + 2 * k, cy - 3);
	const int bomb = Put(PT_BOMB, cx, cy);
	ASSERT_EQ(Update(bomb), 1);
	EXPECT_EQ(CountOf(PT_BOMB), 0);
	for (int k = 0; k < 5; ++k)
		EXPECT_EQ(At(*sim, cx - 4 + 2 * k, cy - 3), spared[k]);
	// A window of 10 covers the disc of radius 8, the ring out to 9 and a margin beyond it.
	for (int dy = -10; dy <= 10; ++dy)
	{
		for (int dx = -10; dx <= 10; ++dx)
		{
			// Squared distances avoid rounding at the rims: (8, 0) gives 64 and is in the disc,
			// (9, 0) gives 81 and is in the ring, (8, 1) gives 65 and is stone outside the blast.
			const int d2 = dx * dx + dy * dy;
			const unsigned r = sim->pmap[cy + dy][cx + dx];
			// Taken before the pixel is known to be occupied, so p means something only after the
			// type checks below have passed.
			const ParticleRecord &p = sim->parts[ID(r)];
			// Skips the five spared pixels, already checked above. Testing the low bit picks even
			// offsets for negative dx too.
			if (dy == -3 && dx >= -4 && dx <= 4 && !(dx & 1))
				continue;
			if (d2 <= 64)
			{
				ASSERT_EQ(TYP(r), PT_EMBR) << dx << "," << dy;
				// The life tells the two kinds of ember apart: 2 inside the disc, 50 in the ring.
				EXPECT_EQ(p.life, 2);
				EXPECT_EQ(p.tmp, 2);
				EXPECT_EQ(p.temp, 99999.0f);
			}
			else if (d2 <= 81 && dy < 1)
			{
				// The ring fills what was empty; the stone below was outside the blast.
				ASSERT_EQ(TYP(r), PT_EMBR) << dx << "," << dy;
				EXPECT_EQ(p.life, 50);
				EXPECT_LE(std::fabs(p.vx), 20.0f);
			}
			else if (d2 > 64 && dy >= 1)
			{
				EXPECT_EQ(TYP(r), PT_STNE) << dx << "," << dy;
			}
		}
	}
	// A loose lower bound, as the test does not fix the exact rise in the bomb's own cell.
	EXPECT_GT(sim->pressure[cy / CELL][cx / CELL], 1.0f);
}

// Beside the field's corner the blast and the ring keep to the field, row 0 and column
// 0 included.
TEST_F(Explosives, BombAtTheEdgeBlastsOnlyInsideTheField)
{
	Put(PT_STNE, 0, 0);
	// Sand touching the bomb on its right. The stone in the corner touches it as well, on the
	// diagonal, and is there to be replaced.
	Put(PT_SAND, 2, 1);
	const int bomb = Put(PT_BOMB, 1, 1);
	ASSERT_EQ(Update(bomb), 1);
	EXPECT_EQ(At(*sim, 0, 0), PT_EMBR);
	// Life 2 marks it as part of the disc: the corner is at squared distance 1 + 1 = 2 from the
	// bomb.
	EXPECT_EQ(sim->parts[ID(sim->pmap[0][0])].life, 2);
	EXPECT_EQ(At(*sim, 1, 1), PT_EMBR);
	// Offset (8, -1) gives 64 + 1 = 65, just past the disc's 64 and within the ring's 81, so this
	// pixel was filled by the ring in row 0.
	EXPECT_EQ(At(*sim, 9, 0), PT_EMBR) << "the ring";
	for (int k = 0; k <= sim->highestIndex; ++k)
	{
		// An empty slot's position says nothing about the field, so it is skipped.
		if (!sim->parts[k].type)
			continue;
		EXPECT_TRUE(InField(int(sim->parts[k].x), int(sim->parts[k].y)));
	}
}

// --- AMTR ---

TEST_F(Explosives, AntimatterAnnihilatesWithOrdinaryMatterIntoGammaRays)
{
	const int amtr = Put(PT_AMTR, 100, 100);
	const int stone = Put(PT_STNE, 101, 100);
	// The update returns 0 although the antimatter is gone afterwards, unlike TNT and bombs, which
	// return 1.
	EXPECT_EQ(Update(amtr), 0);
	EXPECT_EQ(sim->parts[amtr].type, PT_NONE);
	EXPECT_EQ(sim->parts[stone].type, PT_NONE);
	// The rays start on the pixel of the matter that was destroyed, not on that of the antimatter.
	EXPECT_EQ(GammaAt(101, 100), 64);
	for (int k = 0; k <= sim->highestIndex; ++k)
	{
		if (sim->parts[k].type == PT_GAMMA)
		{
			EXPECT_EQ(sim->parts[k].temp, 99999.0f);
		}
	}

	// Between two: the second burst's first ray takes the freed slot and goes with it.
	sim->Clear();
	const int second = Put(PT_AMTR, 100, 100);
	Put(PT_STNE, 99, 100);
	Put(PT_WATR, 101, 100);
	// One update deals with both neighbours: the scan goes on after the first burst.
	Update(second);
	EXPECT_EQ(At(*sim, 99, 100), 0);
	EXPECT_EQ(At(*sim, 101, 100), 0);
	EXPECT_EQ(GammaAt(99, 100), 64);
	EXPECT_EQ(GammaAt(101, 100), 63);
	EXPECT_EQ(sim->parts[second].type, PT_NONE);
}

TEST_F(Explosives, AntimatterLeavesItsExemptNeighboursAlone)
{
	for (int t : { PT_AMTR, PT_PCLN, PT_CLNE, PT_DMND, PT_BHOL, PT_VOID, PT_NBHL, PT_PRTI, PT_PRTO, PT_PHOT,
			 PT_GAMMA })
	{
		sim->Clear();
		const int amtr = Put(PT_AMTR, 100, 100);
		const int other = Put(t, 100, 101);
		EXPECT_EQ(Update(amtr), 0);
		EXPECT_EQ(sim->parts[amtr].type, PT_AMTR) << t;
		EXPECT_EQ(sim->parts[other].type, t);
		// The neighbour placed by the GAMMA case is itself the one ray counted there. In the other
		// cases a single ray would mean a reaction took place.
		EXPECT_EQ(CountOf(PT_GAMMA), t == PT_GAMMA ? 1 : 0) << t;
	}
}

// --- DEST ---

TEST_F(Explosives, DestroyerTearsThroughAllButItsProtectedList)
{
	// A removed solid costs 12 of its life, anything else 4.
	for (const auto &[material, cost] : { std::pair{ PT_STNE, 4 }, std::pair{ PT_METL, 12 } })
	{
		sim->Clear();
		const int dest = Put(PT_DEST, 100, 100);
		Surround(100, 100, [&](int) { return material; });
		// The first touch: a life of 30 to 59 and a jolt of 60 + 80.
		while (!sim->parts[dest].life)
			Update(dest);
		// The loop above may need several updates, since a touch depends on chance. It stops at
		// the first one, before the life can run down.
		const int life = sim->parts[dest].life;
		EXPECT_EQ(sim->pressure[100 / CELL][100 / CELL], 140.0f);
		// The same update may already have removed a neighbour and paid for it. For metal the
		// range then becomes 18 to 47, for stone 26 to 55.
		const int taken = CountOf(material) < 24 ? cost : 0;
		EXPECT_GE(life, 30 - taken) << material;
		EXPECT_LE(life, 59 - taken) << material;
		EXPECT_EQ(sim->parts[dest].temp, 99999.0f);
		// Bounded, so a life that stopped falling fails the check below instead of hanging the
		// test.
		for (int k = 0; k < 300 && sim->parts[dest].life > 1; ++k)
			Update(dest);
		EXPECT_EQ(sim->parts[dest].life, 1) << "never below 1";
	}

	sim->Clear();
	const int calm = Put(PT_DEST, 100, 100);
	const int spared[] = { PT_DEST, PT_BCLN, PT_DMND, PT_CLNE, PT_PCLN, PT_PBCN };
	// 24 pixels over 6 types puts four of each around the destroyer.
	Surround(100, 100, [&](int k) { return spared[k % 6]; });
	// A single update could miss its neighbours by chance, so only a long run without effect shows
	// that they are spared.
	for (int n = 0; n < 300; ++n)
		Update(calm);
	EXPECT_EQ(sim->parts[calm].life, 0);
	EXPECT_EQ(sim->pressure[100 / CELL][100 / CELL], 0.0f);
	// The 24 neighbours and the destroyer in the middle, which the DEST count includes.
	EXPECT_EQ(CountOf(PT_DMND) + CountOf(PT_CLNE) + CountOf(PT_PCLN) + CountOf(PT_PBCN) +
			CountOf(PT_BCLN) + CountOf(PT_DEST),
		25);
}

TEST_F(Explosives, DestroyerTurnsPlutoniumIntoHotNeutronsAndInsulatorIntoPlasma)
{
	for (int t : { PT_PLUT, PT_INSL })
	{
		sim->Clear();
		const int dest = Put(PT_DEST, 100, 100);
		Surround(100, 100, [&](int) { return t; });
		for (int n = 0; n < 40; ++n)
		{
			// Put back before each update so the life neither runs down nor stands at 0, where the
			// next touch would count as the first one again.
			sim->parts[dest].life = 20;
			Update(dest);
		}
		const int product = t == PT_PLUT ? PT_NEUT : PT_PLSM;
		EXPECT_GT(CountOf(product), 3) << t;
		// Neutrons leave the position map, so the destroyer no longer finds them.
		if (t == PT_PLUT)
		{
			// Plutonium and neutrons still add up to the 24 particles placed, so each change was
			// made in place.
			EXPECT_EQ(CountOf(product) + CountOf(t), 24) << "re-created in place, never removed";
		}
		for (int k = 0; k <= sim->highestIndex; ++k)
		{
			if (t == PT_PLUT && sim->parts[k].type == PT_NEUT)
			{
				EXPECT_EQ(sim->parts[k].temp, 99999.0f);
			}
		}
	}
}

// --- DMG ---

TEST_F(Explosives, DmgRestingOnWhatItSparesDoesNotGoOff)
{
	for (int t : { PT_CLNE, PT_DMND, PT_PCLN, PT_BCLN, PT_EMBR, PT_DMG })
	{
		sim->Clear();
		const int dmg = Put(PT_DMG, 100, 100);
		// On the diagonal, still one of the eight pixels that touch the DMG.
		Put(t, 101, 101);
		EXPECT_EQ(Update(dmg), 0) << t;
		EXPECT_EQ(sim->parts[dmg].type, PT_DMG);
	}
}

TEST_F(Explosives, DmgBlastPushesOutwardAndBreaksBrittleMaterials)
{
	const int dmg = Put(PT_DMG, 200, 200);
	// Touches the DMG and sets it off. The pieces placed next are far enough away to act as probes
	// of the blast.
	Put(PT_SAND, 200, 201);
	const int right = Put(PT_DMND, 210, 200);
	const int above = Put(PT_STNE, 200, 180);
	const int diagonal = Put(PT_DMND, 215, 215); // 21.2 away
	const int outside = Put(PT_DMND, 218, 218); // 25.5: (int) 25, still inside
	const int beyond = Put(PT_DMND, 226, 200);
	ASSERT_EQ(Update(dmg), 1);
	EXPECT_EQ(sim->parts[dmg].type, PT_NONE);
	// Equal to the speed of the stone 20 pixels up, so the push does not weaken with distance;
	// only its direction differs.
	EXPECT_FLOAT_EQ(sim->parts[right].vx, 7.0f);
	EXPECT_NEAR(sim->parts[right].vy, 0.0f, 1e-5f);
	EXPECT_NEAR(sim->parts[above].vx, 0.0f, 1e-5f);
	EXPECT_FLOAT_EQ(sim->parts[above].vy, -7.0f);
	EXPECT_EQ(sim->parts[above].type, PT_STNE) << "no pressure transition: pushed, not broken";
	// The push of 7 is split along the unit vector, about 4.95 for each axis at 45 degrees.
	EXPECT_NEAR(sim->parts[diagonal].vx, 7.0f * std::sqrt(0.5f), 1e-4f);
	EXPECT_NE(sim->parts[outside].vx, 0.0f);
	// 26 pixels away is past the reach of 25, so nothing moves it.
	EXPECT_EQ(sim->parts[beyond].vx, 0.0f);
	// The air gets the same outward 7 as the particles, and a pressure of 1, read here in the cell
	// of the diamond on the right. Both grids are indexed row first.
	EXPECT_FLOAT_EQ(sim->velocityX[200 / CELL][210 / CELL], 7.0f);
	EXPECT_FLOAT_EQ(sim->pressure[200 / CELL][210 / CELL], 1.0f);

	struct Case
	{
		int before;
		int after;
		// 0 means the ctype is not checked.
		int ctype;
	};
	// Brittle materials and what they turn into. Tungsten becomes the same BRMT as BMTL does but
	// must keep its origin in ctype. The diamond shows that a material without a broken form stays
	// whole.
	const Case cases[] = {
		{ PT_GLAS, PT_BGLA, 0 },
		{ PT_WOOD, PT_SAWD, 0 },
		{ PT_TUNG, PT_BRMT, PT_TUNG },
		{ PT_BMTL, PT_BRMT, 0 },
		{ PT_COAL, PT_BCOL, 0 },
		{ PT_QRTZ, PT_PQRT, 0 },
		{ PT_BRCK, PT_STNE, 0 }, // its own pressure transition
		{ PT_DMND, PT_DMND, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int bomb = Put(PT_DMG, 200, 200);
		Put(PT_SAND, 199, 200);
		// Offset (5, 3) is about 5.8 pixels away, well inside the blast but not touching the DMG.
		const int target = Put(c.before, 205, 203);
		ASSERT_EQ(Update(bomb), 1);
		EXPECT_EQ(sim->parts[target].type, c.after) << c.before;
		if (c.ctype)
		{
			EXPECT_EQ(sim->parts[target].ctype, c.ctype);
		}
	}
}

// A pressure transition set by a script to no element number falls back to the broken
// forms; one naming a disabled element removes the particle as any change into it does.
TEST_F(Explosives, DmgChecksTheTargetsPressureTransitionBeforeUsingIt)
{
	struct Case
	{
		int transition;
		int after;
	};
	// 600 and -7 name no element and end as BGLA, just as unaltered glass does above. PT_NUM - 1
	// is a number in range whose element is disabled, and PT_SAND is one that can be used.
	const Case cases[] = { { 600, PT_BGLA }, { -7, PT_BGLA }, { PT_NUM - 1, PT_NONE }, { PT_SAND, PT_SAND } };
	for (const Case &c : cases)
	{
		sim->Clear();
		// Copies the whole record, changes one field and sets it back. Doing so in every pass
		// replaces the transition the case before left behind.
		Element glass = sim->elements[PT_GLAS];
		glass.HighPressureTransition = c.transition;
		ASSERT_TRUE(sim->SetElement(PT_GLAS, glass));
		const int bomb = Put(PT_DMG, 200, 200);
		Put(PT_SAND, 199, 200);
		const int pane = Put(PT_GLAS, 205, 203);
		ASSERT_EQ(Update(bomb), 1);
		EXPECT_EQ(sim->parts[pane].type, c.after) << c.transition;
	}
}

// --- graphics ---

TEST_F(Explosives, GraphicsFlareAndKeepWhatDependsOnTheElementAlone)
{
	// A bare record outside the field is enough here: the looks are drawn from the element and the
	// record's fields.
	ParticleRecord p{};
	p.type = PT_BOMB;
	Look bomb = DrawParticle(*sim, p);
	EXPECT_EQ(bomb.pixelMode, PMODE_FLAT | PMODE_FLARE);
	EXPECT_EQ(bomb.cacheable, 1);

	p.type = PT_DMG;
	Look dmg = DrawParticle(*sim, p);
	EXPECT_EQ(dmg.pixelMode, PMODE_FLAT | PMODE_FLARE);
	EXPECT_EQ(dmg.cacheable, 1);

	p.type = PT_AMTR;
	Look amtr = DrawParticle(*sim, p);
	EXPECT_EQ(amtr.pixelMode, PMODE_FLAT);
	EXPECT_EQ(amtr.colR, 0x80);
	EXPECT_EQ(amtr.cacheable, 1);

	p.type = PT_DEST;
	p.life = 0;
	Look idle = DrawParticle(*sim, p);
	EXPECT_EQ(idle.pixelMode, PMODE_FLAT | PMODE_SPARK);
	// The destroyer's look changes with its life, as the two draws here show, so it must not be
	// cached as the three above are.
	EXPECT_EQ(idle.cacheable, 0);
	p.life = 12;
	Look raging = DrawParticle(*sim, p);
	EXPECT_EQ(raging.pixelMode, PMODE_FLAT | PMODE_LFLARE);
}

// --- whole frames ---

// TNT, bombs, antimatter, acid, caustic gas, DEST, DMG and the broken materials over
// sand, water, metal and glass: the field stays consistent after every frame, and the
// same start gives the same frames.
void RunMixedScene(Simulation &sim)
{
	// Reseeds the shared generator on each call, which is what lets two runs in one process repeat
	// each other.
	SeedGenerators();
	// Placement has a generator of its own with a fixed state, so its sequence does not shift when
	// element code draws more or fewer shared numbers.
	RandomGenerator layout;
	layout.s0 = 0x0123456789ABCDEFull;
	layout.s1 = 0x0FEDCBA987654321ull;
	// A floor of tiles 20 pixels wide, every third one glass: x = 40 to 59 gives 2 and is stone,
	// 60 to 79 gives 3 % 3 = 0 and is glass.
	for (int x = 40; x < 560; ++x)
		for (int y = 300; y < 320; ++y)
			sim.CreateParticle(-3, x, y, (x / 20) % 3 ? PT_STNE : PT_GLAS, -1);
	for (int x = 100; x < 160; ++x)
		for (int y = 280; y < 300; ++y)
			sim.CreateParticle(-3, x, y, PT_BANG, -1);
	for (int x = 300; x < 340; ++x)
		for (int y = 280; y < 300; ++y)
			sim.CreateParticle(-3, x, y, x < 320 ? PT_BMTL : PT_METL, -1);
	sim.parts[ID(sim.pmap[290][310])].tmp = 12;
	// Touches the left edge of the TNT block at x = 100 and lights it.
	sim.CreateParticle(-3, 99, 290, PT_FIRE, -1);
	const int kinds[] = { PT_BOMB, PT_AMTR, PT_ACID, PT_CAUS, PT_DEST, PT_DMG, PT_BRMT, PT_BREC, PT_BRCK, PT_SAND,
		PT_WATR, PT_GUNP, PT_GAS, PT_PLUT, PT_INSL, PT_TUNG, PT_WOOD };
	for (int k = 0; k < 4000; ++k)
	{
		// Both ends of the range are included, hence the - 1.
		const int t = kinds[layout.InRange(0, int(std::size(kinds)) - 1)];
		const int i = sim.CreateParticle(-1, layout.InRange(30, 580), layout.InRange(60, 270), t, -1);
		// A placement can fail and give a negative index, so the extra fields are set only when i
		// is valid.
		if (i >= 0 && t == PT_BRMT)
			sim.parts[i].temp = 900.0f;
		if (i >= 0 && t == PT_BRCK)
			sim.parts[i].tmp = 1;
	}
	for (int frame = 0; frame < 120; ++frame)
	{
		// The maps, counts and free list are checked after every single frame, so a failure names
		// the first frame that broke them and stops the run.
		StepFrame(sim);
		// The waters follow their impurity and steam splits by the type field alone.
		ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(sim,
			{ { PT_WATR, PT_DSTW }, { PT_WATR, PT_SLTW }, { PT_DSTW, PT_WATR }, { PT_WTRV, PT_H2 },
				{ PT_WTRV, PT_O2 } }))
			<< "frame " << frame;
	}
}

TEST(DestroyerScenes, MixedSceneStaysConsistentAndRepeatsExactly)
{
	auto sim = MakeSimulation();
	ASSERT_NO_FATAL_FAILURE(RunMixedScene(*sim));
	// 60 x 20 = 1200 were placed, and TNT is not among the scattered kinds.
	EXPECT_LT(CountLive(*sim, PT_BANG), 1200) << "the lit block went off";
	EXPECT_GT(CountLive(*sim, PT_EMBR) + CountLive(*sim, PT_GAMMA) + CountLive(*sim, PT_FIRE), 0);
	// The first simulation is finished but kept for the comparison. Its gravity worker is stopped
	// before the second run begins.
	sim->gravityGrid->StopWorker();
	auto again = MakeSimulation();
	ASSERT_NO_FATAL_FAILURE(RunMixedScene(*again));
	again->gravityGrid->StopWorker();
	EXPECT_TRUE(SameParticles(*sim, *again));
}
}
