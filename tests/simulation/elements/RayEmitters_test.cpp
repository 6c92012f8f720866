// ARAY and its BRAY ray points, the particle ray CRAY and the duplicator DRAY, on tiny
// scenes fired by sparks written straight into the field.
#include <climits>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
constexpr int ROW = 100;
constexpr int EMITTER_X = 100;

// Scenes share one layout: the emitter stands at EMITTER_X on ROW, a spark next to it sets the
// direction, and whatever the ray or beam should meet lies on the opposite side. With the spark at
// EMITTER_X - 1 the effect runs to the right, so the helpers measure one row of the particle map
// after a direct Update of the emitter.
class RayEmitters : public ElementScene
{
protected:
	// Most scenes lie on one row.
	int Put(int type, int x, int y = ROW)
	{
		// The qualified name is needed: this Put hides the base one, so a plain Put(type, x, y)
		// would call itself without end.
		return ElementScene::Put(type, x, y);
	}

	void PutLine(int type, int x1, int x2, int y = ROW)
	{
		for (int x = x1; x <= x2; ++x)
			Put(type, x, y);
	}

	// Looks in pmap alone. Photons are kept in a map of their own, so tests about them read
	// sim->photons. The pointer leads into sim->parts, so it shows later changes to that particle
	// too.
	const ParticleRecord *At(int x, int y = ROW) const
	{
		// A map entry packs the particle's index with other bits, which is why ID() is needed; an
		// entry of 0 means an empty cell.
		const unsigned r = sim->pmap[y][x];
		return r ? &sim->parts[ID(r)] : nullptr;
	}

	int TypeAt(int x, int y = ROW) const
	{
		const ParticleRecord *p = At(x, y);
		return p ? p->type : 0;
	}

	// The number of particles of the type on the row from x1 to x2.
	int CountOnRow(int type, int x1, int x2, int y = ROW) const
	{
		int n = 0;
		// Both ends count. When x2 is below x1 the loop does not run and the result is 0, which
		// the beam test relies on for a first particle at distance 1.
		for (int x = x1; x <= x2; ++x)
			n += TypeAt(x, y) == type;
		return n;
	}
};

// --- ARAY ---

TEST_F(RayEmitters, RayRunsAwayFromAFreshSparkToTheFieldEdge)
{
	const int aray = Put(PT_ARAY, EMITTER_X, ROW);
	sim->parts[aray].temp = 400.0f;
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	Update(aray);
	// The cells from EMITTER_X + 1 to XRES - 1 number XRES - 1 - EMITTER_X, so equality means
	// there is no hole anywhere along the ray.
	EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 1, XRES - 1), XRES - 1 - EMITTER_X);
	EXPECT_EQ(CountOnRow(PT_BRAY, 0, EMITTER_X - 1), 0) << "only away from the spark";
	const ParticleRecord &last = *At(XRES - 1);
	EXPECT_EQ(last.tmp, 0);
	EXPECT_EQ(last.ctype, 0);
	EXPECT_EQ(last.life, 30);
	EXPECT_FLOAT_EQ(last.temp, 400.0f);
}

TEST_F(RayEmitters, OnlyAFreshSparkFiresAnArmedEmitter)
{
	struct Case
	{
		int sparkLife;
		int emitterLife;
		bool fires;
	};
	// Life 3 is the one spark life here that fires; 4, 2 and 1 lie on both sides of it. The last
	// case keeps the good spark but gives the emitter a life of 1, which holds back ARAY and DRAY.
	for (const Case c : { Case{ 3, 0, true }, Case{ 4, 0, false }, Case{ 2, 0, false }, Case{ 1, 0, false },
			 Case{ 3, 1, false } })
	{
		for (int type : { PT_ARAY, PT_CRAY, PT_DRAY })
		{
			// A CRAY's life is what it hands its particles, not a lock.
			if (type == PT_CRAY && c.emitterLife)
				continue;
			sim->Clear();
			const int emitter = Put(type, EMITTER_X, ROW);
			sim->parts[emitter].life = c.emitterLife;
			// Without a ctype a CRAY has nothing to emit, and without a particle behind it a DRAY
			// has nothing to copy, so neither could show that it fired.
			if (type == PT_CRAY)
				sim->parts[emitter].ctype = PT_DUST;
			if (type == PT_DRAY)
				Put(PT_SAND, EMITTER_X + 1);
			PutSpark(EMITTER_X - 1, ROW, PT_METL, c.sparkLife);
			Update(emitter);
			// One sum serves the three emitters, as each makes a different type. Sand is counted
			// from EMITTER_X + 2 because the grain at EMITTER_X + 1 is the duplicator's source and
			// is there even when nothing fires.
			const int made = CountOnRow(PT_BRAY, EMITTER_X + 1, XRES - 1) +
				CountOnRow(PT_DUST, EMITTER_X + 1, XRES - 1) + CountOnRow(PT_SAND, EMITTER_X + 2, XRES - 1);
			EXPECT_EQ(made > 0, c.fires) << type << " spark life " << c.sparkLife << " emitter life " << c.emitterLife;
		}
	}
}

TEST_F(RayEmitters, PlainRayTurnsAnOldPointLongLivedOnlyBeyondItsFirstCell)
{
	const int aray = Put(PT_ARAY, EMITTER_X, ROW);
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	const int near = Put(PT_BRAY, EMITTER_X + 1);
	const int far = Put(PT_BRAY, EMITTER_X + 1, ROW + 10);
	Update(aray);
	EXPECT_EQ(sim->parts[near].tmp, 0) << "at distance 0 the ray only stops";
	EXPECT_EQ(sim->parts[near].life, 30);
	EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 2, XRES - 1), 0);

	// The second ray runs ten rows lower, clear of the points and the spark of the first.
	const int aray2 = Put(PT_ARAY, EMITTER_X, ROW + 10);
	PutSpark(EMITTER_X - 1, ROW + 10, PT_METL);
	// Left in place, this point would stop the second ray at distance 0, just as the near one
	// stopped the first.
	sim->RemoveParticle(far);
	const int old = Put(PT_BRAY, EMITTER_X + 4, ROW + 10);
	Update(aray2);
	// The old point lies at distance 3, counting the cell next to the emitter as 0. It changes to
	// tmp 1 with life 1020 and still ends the ray: three new points before it, none after.
	EXPECT_EQ(sim->parts[old].tmp, 1);
	EXPECT_EQ(sim->parts[old].life, 1020);
	EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 1, EMITTER_X + 3, ROW + 10), 3);
	EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 5, XRES - 1, ROW + 10), 0);
}

TEST_F(RayEmitters, ErasingRayShortensPointsPassesStoresAndStopsUnsparked)
{
	const int aray = Put(PT_ARAY, EMITTER_X, ROW);
	// The spark's ctype selects the kind of ray: PSCN gives the erasing one, INST the passing one
	// and METL the plain one in these tests.
	PutSpark(EMITTER_X - 1, ROW, PT_PSCN);
	const int point = Put(PT_BRAY, EMITTER_X + 3);
	const int store = Put(PT_STOR, EMITTER_X + 4);
	sim->parts[store].tmp = PT_WATR;
	sim->parts[store].life = 5;
	const int filt = Put(PT_FILT, EMITTER_X + 5);
	Put(PT_INWR, EMITTER_X + 6);
	const int metl = Put(PT_METL, EMITTER_X + 8);
	Update(aray);
	EXPECT_EQ(sim->parts[point].tmp, 2);
	EXPECT_EQ(sim->parts[point].life, 1);
	EXPECT_EQ(sim->parts[store].tmp, 0) << "the stored particle is discarded";
	EXPECT_EQ(sim->parts[store].life, 0);
	EXPECT_EQ(sim->parts[filt].life, 2);
	// A point laid here shows that the ray went through the old point, the store, the filter and
	// the INWR before it. Laid points get life 2, while a point that was already there is cut to
	// life 1.
	const ParticleRecord &laid = *At(EMITTER_X + 7);
	EXPECT_EQ(laid.type, PT_BRAY);
	EXPECT_EQ(laid.tmp, 2);
	EXPECT_EQ(laid.life, 2);
	EXPECT_EQ(sim->parts[metl].type, PT_METL) << "an erasing ray sparks nothing";
	EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 9, XRES - 1), 0);
}

TEST_F(RayEmitters, ErasingRayBlackensThePointsBeyondABlackFilterOnly)
{
	// The second colour is the control: with dcolour 0 the same filter must leave the points
	// beyond it undecorated, so the blackening comes from the colour and not from passing a
	// filter.
	for (const unsigned filterColour : { 0xFF000000u, 0u })
	{
		sim->Clear();
		const int aray = Put(PT_ARAY, EMITTER_X, ROW);
		PutSpark(EMITTER_X - 1, ROW, PT_PSCN);
		const int filt = Put(PT_FILT, EMITTER_X + 2);
		sim->parts[filt].dcolour = filterColour;
		const int point = Put(PT_BRAY, EMITTER_X + 4);
		Update(aray);
		EXPECT_EQ(At(EMITTER_X + 1)->dcolour, 0u) << "before the filter";
		EXPECT_EQ(At(EMITTER_X + 3)->dcolour, filterColour) << "laid beyond it";
		EXPECT_EQ(sim->parts[point].dcolour, filterColour) << "reached beyond it";
		EXPECT_EQ(sim->parts[point].tmp, 2);
	}
}

TEST_F(RayEmitters, PassingRaySparksALineOfConductorsAndAPlainRayOnlyTheFirst)
{
	for (const bool passing : { true, false })
	{
		sim->Clear();
		const int aray = Put(PT_ARAY, EMITTER_X, ROW);
		// Either ray sparks the conductor it meets first. The passing one carries on through the
		// other three until the stone at EMITTER_X + 7 ends it, so 4 sparks against 1.
		PutSpark(EMITTER_X - 1, ROW, passing ? PT_INST : PT_METL);
		PutLine(PT_METL, EMITTER_X + 3, EMITTER_X + 6);
		Put(PT_STNE, EMITTER_X + 7);
		Update(aray);
		EXPECT_EQ(CountOnRow(PT_SPRK, EMITTER_X + 3, EMITTER_X + 6), passing ? 4 : 1) << passing;
		EXPECT_EQ(TypeAt(EMITTER_X + 7), PT_STNE);
		EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 8, XRES - 1), 0) << passing;
	}
}

TEST_F(RayEmitters, FiltersColourTheRayOrStopItWhenTheSetEmpties)
{
	struct Case
	{
		int mode;
		unsigned dcolour;
		bool goesOn;
		int colourAfter;
		int filterLife;
	};
	// The ray arrives with an empty set, 0. Mode 0 replaces it with the filter's 0x3E; mode 1
	// gives 0 & 0x3E = 0 and ends the ray; mode 6 also leaves 0, yet the ray goes on. So an empty
	// set alone does not stop a ray: the filter's operation has to produce it.
	const Case cases[] = {
		{ 0, 0, true, 0x3E, 4 }, // set colour
		{ 6, 0, true, 0, 4 }, // no effect, still lit
		{ 1, 0, false, 0, 0 }, // AND of the empty set: nothing left, the filter stays dark
		{ 0, 0xFF000000u, true, 0x3E, 4 }, // a black filter blackens what follows
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int aray = Put(PT_ARAY, EMITTER_X, ROW);
		PutSpark(EMITTER_X - 1, ROW, PT_METL);
		const int filt = Put(PT_FILT, EMITTER_X + 3);
		sim->parts[filt].tmp = c.mode;
		sim->parts[filt].ctype = 0x3E;
		sim->parts[filt].dcolour = c.dcolour;
		Update(aray);
		EXPECT_EQ(At(EMITTER_X + 2)->ctype, 0) << "before the filter the ray is uncoloured";
		EXPECT_EQ(sim->parts[filt].life, c.filterLife) << c.mode;
		if (!c.goesOn)
		{
			EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 4, XRES - 1), 0) << c.mode;
			continue;
		}
		const ParticleRecord &after = *At(EMITTER_X + 4);
		EXPECT_EQ(after.ctype, c.colourAfter) << c.mode;
		EXPECT_EQ(after.dcolour, c.dcolour) << c.mode;
		EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 4, XRES - 1), XRES - 4 - EMITTER_X);
	}
}

TEST_F(RayEmitters, RayEmptiesAStoreIntoTheFirstFreeCellAroundIt)
{
	const int aray = Put(PT_ARAY, EMITTER_X, ROW);
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	const int sx = EMITTER_X + 3;
	// The row below is taken except its left cell: that is the first free one.
	Put(PT_DMND, sx, ROW + 1);
	Put(PT_DMND, sx + 1, ROW + 1);
	const int store = Put(PT_STOR, sx);
	ParticleRecord &s = sim->parts[store];
	s.tmp = PT_DUST | (1 << PMAPBITS); // bits above the element number are not part of it
	// A store keeps its content in its own fields: tmp names the element, tmp2 comes back as the
	// released particle's life, temp as its temp, pavg0 as its tmp and pavg1 as its ctype.
	s.tmp2 = 77;
	s.temp = 500.0f;
	s.pavg0 = NAN;
	s.pavg1 = 1e20f;
	Update(aray);
	const ParticleRecord *released = At(sx - 1, ROW + 1);
	ASSERT_NE(released, nullptr);
	EXPECT_EQ(released->type, PT_DUST);
	EXPECT_EQ(released->life, 77);
	EXPECT_FLOAT_EQ(released->temp, 500.0f);
	EXPECT_EQ(released->tmp, 0) << "NaN converts to 0";
	// 1e20 is far above INT_MAX, and a plain C++ cast of NaN or of a float outside the range of
	// int is undefined, so both values need an explicit rule when they are turned into integers.
	EXPECT_EQ(released->ctype, INT_MAX) << "too large a float saturates";
	EXPECT_EQ(s.tmp, 0);
	EXPECT_EQ(s.life, 10);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 1) << "exactly one particle";

	// A store holding nothing lights up; one whose number names no element keeps it.
	for (const int held : { 0, 1 << PMAPBITS })
	{
		// The new ray starts afresh: the old points next to the emitter would stop it.
		for (int x = EMITTER_X + 1; x < sx; ++x)
			sim->RemoveParticle(ID(sim->pmap[ROW][x]));
		// With 1 << PMAPBITS the element bits are 0 although tmp is not, so nothing can be
		// released: tmp stays as it was and life stays 0. A tmp of 0 gives life 10, the same as
		// after a release.
		s.tmp = held;
		s.life = 0;
		// Sets the spark back to the life that fires, so the same emitter can be triggered again
		// without building a new scene.
		sim->parts[ID(sim->pmap[ROW][EMITTER_X - 1])].life = 3;
		Update(aray);
		EXPECT_EQ(s.tmp, held);
		EXPECT_EQ(s.life, held ? 0 : 10);
		EXPECT_EQ(CountLive(*sim, PT_DUST), 1);
	}
}

TEST_F(RayEmitters, RayReachesTheEdgeOrTheSolidBorderThroughWholeFrames)
{
	for (const int edge : { 0, 1 })
	{
		sim->Clear();
		sim->ApplyEdgeMode(edge);
		SeedGenerators();
		Put(PT_ARAY, EMITTER_X, ROW);
		// A conductor sparked now counts its life down to 3 in the next frame's rebuild.
		Put(PT_METL, EMITTER_X - 1, ROW);
		// Creating PT_SPRK with the first argument -1 on the metal turns it into a spark. The
		// assertion stops the test here if that fails, as the counts below would then say nothing
		// about the edge.
		ASSERT_GE(sim->CreateParticle(-1, EMITTER_X - 1, ROW, PT_SPRK, -1), 0);
		StepFrame(*sim);
		// The border's wall cells refuse the ray points; without walls the ray lays them
		// to the last pixel, as the direct update shows above.
		const int lastInside = XRES - 1 - CELL;
		EXPECT_EQ(CountOnRow(PT_BRAY, EMITTER_X + 1, lastInside), lastInside - EMITTER_X) << edge;
		if (edge == 1)
		{
			EXPECT_EQ(CountOnRow(PT_BRAY, XRES - CELL, XRES - 1), 0);
		}
	}
}

TEST_F(RayEmitters, RayPointGraphicsFadeByModeAndColourBySet)
{
	struct Case
	{
		int tmp;
		int life;
		int ctype;
		int alpha;
		int r, g, b;
	};
	// The alphas fit three fades. With tmp 0 it is 7 per unit of life, capped: 10 gives 70, 40
	// gives 255. With tmp 1 it is a quarter of life, so 1020 starts at 255 and 100 gives 25. With
	// tmp 2, life 1 gives 100 and 3 reaches the cap. For INT_MIN the expected value is 7 times -(1
	// << 20): life is bounded before the multiplication, which would otherwise overflow.
	const Case cases[] = {
		{ 2, 3, 0, 255, 255, 150, 50 },
		{ 2, 1, 0x3E, 100, 255, 150, 50 }, // an erasing point is never coloured
		{ 0, 10, 0, 70, 255, 255, 255 },
		{ 0, 40, 0, 255, 255, 255, 255 },
		{ 0, 10, 0x1, 70, 0, 0, 312 },
		{ 0, 10, 0x3FFFFFFF, 70, 192, 192, 192 },
		{ 1, 1020, 0, 255, 255, 255, 255 },
		{ 1, 100, 0, 25, 255, 255, 255 },
		{ 7, 1, 0x1, 255, 255, 255, 255 },
		{ 0, INT_MIN, 0, -(7 << 20), 255, 255, 255 },
		{ 2, INT_MAX, 0, 255, 255, 150, 50 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = PT_BRAY;
		p.tmp = c.tmp;
		p.life = c.life;
		p.ctype = c.ctype;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colA, c.alpha) << c.tmp << " " << c.life;
		// Channels may pass 255 here: the set 0x1 gives a blue of 312, where
		// Element_CRAY::WavelengthColour caps the same set at 0xFF.
		EXPECT_EQ(look.colR, c.r) << c.tmp << " " << c.life;
		EXPECT_EQ(look.colG, c.g);
		EXPECT_EQ(look.colB, c.b);
		EXPECT_EQ(look.pixelMode, PMODE_BLEND | PMODE_GLOW);
		EXPECT_EQ(look.cacheable, 0);
	}
}

// --- CRAY ---

TEST_F(RayEmitters, UnsetEmitterLearnsWhatItTouchesButNotTheElectronics)
{
	const int cray = Put(PT_CRAY, EMITTER_X, ROW);
	Put(PT_PSCN, EMITTER_X - 1, ROW - 1);
	Put(PT_INST, EMITTER_X - 1, ROW);
	Put(PT_METL, EMITTER_X - 1, ROW + 1);
	Put(PT_CRAY, EMITTER_X, ROW - 1);
	PutSpark(EMITTER_X + 1, ROW - 1, PT_METL);
	Update(cray);
	EXPECT_EQ(sim->parts[cray].ctype, 0);

	// The photon can share the emitter's cell because it does not take up the particle map, so the
	// scan has to look at the photon map as well, and at its own cell.
	const int photon = Put(PT_PHOT, EMITTER_X, ROW);
	sim->parts[photon].temp = 1234.0f;
	Update(cray);
	EXPECT_EQ(sim->parts[cray].ctype, PT_PHOT) << "a photon lying on the emitter is seen";
	EXPECT_FLOAT_EQ(sim->parts[cray].temp, 1234.0f);

	// The last match in scan order (columns, then rows) wins; so does a ctype of no element.
	sim->parts[cray].ctype = PT_NUM; // the empty element with a variant: nothing to emit
	Put(PT_WATR, EMITTER_X + 1, ROW);
	// The photon is still on the emitter and matches too. The water is in the column to the right,
	// which is scanned later, so it overwrites the photon as ctype.
	Update(cray);
	EXPECT_EQ(sim->parts[cray].ctype, PT_WATR);
}

TEST_F(RayEmitters, BeamMakesUpToTmpParticlesAfterSkippingTmp2Cells)
{
	struct Case
	{
		int tmp;
		int tmp2;
		int first; // distance of the first particle, 0 for none
		int count;
	};
	// A tmp of 0 stands for 255 particles. Skipping 5 cells puts the first particle at distance 6.
	// In the last case, adding INT_MAX to the emitter's position would overflow an int, so the
	// skip must be bounded before it becomes a coordinate.
	const Case cases[] = {
		{ 3, 0, 1, 3 },
		{ 0, 0, 1, 255 },
		{ 2, 5, 6, 2 },
		{ 2, XRES, 0, 0 }, // the first cell lies outside
		{ 2, INT_MAX, 0, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int cray = Put(PT_CRAY, EMITTER_X, ROW);
		ParticleRecord &e = sim->parts[cray];
		e.ctype = PT_DUST;
		e.tmp = c.tmp;
		e.tmp2 = c.tmp2;
		e.life = 9;
		e.temp = 333.0f;
		PutSpark(EMITTER_X - 1, ROW, PT_METL);
		Update(cray);
		EXPECT_EQ(CountLive(*sim, PT_DUST), c.count) << c.tmp << " " << c.tmp2;
		if (!c.first)
			continue;
		// For a first distance of 1 this range is empty and gives 0; for 6 it checks the five
		// skipped cells.
		EXPECT_EQ(CountOnRow(PT_DUST, EMITTER_X + 1, EMITTER_X + c.first - 1), 0);
		const ParticleRecord &made = *At(EMITTER_X + c.first);
		EXPECT_EQ(made.type, PT_DUST);
		EXPECT_EQ(made.life, 9);
		EXPECT_FLOAT_EQ(made.temp, 333.0f);
	}
}

TEST_F(RayEmitters, BeamTakesTheVariantAndEndsAtAWallThatStopsItsType)
{
	const int cray = Put(PT_CRAY, EMITTER_X, ROW);
	sim->parts[cray].ctype = PT_LIFE | (3 << PMAPBITS);
	// More than the cells before the wall, at most 11, so it is the wall and not the count that
	// ends the beam.
	sim->parts[cray].tmp = 50;
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	WallBox(*sim, EMITTER_X + 12, ROW, EMITTER_X + 12, ROW, WL_WALL);
	// Walls fill whole cells of CELL pixels, so the blocked stretch starts at the cell's first
	// pixel, which may lie left of the pixel asked for.
	const int wallStart = (EMITTER_X + 12) / CELL * CELL;
	Update(cray);
	EXPECT_EQ(CountOnRow(PT_LIFE, EMITTER_X + 1, wallStart - 1), wallStart - 1 - EMITTER_X);
	EXPECT_EQ(CountOnRow(PT_LIFE, wallStart, XRES - 1), 0);
	EXPECT_EQ(At(EMITTER_X + 1)->ctype, 3) << "the Game-of-Life rule rides above the element number";
}

TEST_F(RayEmitters, DestroyingBeamRemovesUpToTmpAndNeverDiamond)
{
	struct Case
	{
		int carrier;
		int sparkTmp;
		int diamondAt; // 0: none
		int removed;
		int made;
	};
	// In the second case the beam removes the grain at distance 1 and ends at the diamond at
	// distance 2, so one of the allowed three is removed. The two ASPR cases differ in the spark's
	// tmp alone: 0 just removes, 3 also puts the CRAY's dust in the emptied cells.
	const Case cases[] = {
		{ PT_PSCN, 0, 0, 3, 0 },
		{ PT_PSCN, 0, 2, 1, 0 },
		{ PT_ASPR, 0, 0, 3, 0 },
		{ PT_ASPR, 3, 0, 3, 3 }, // each removed particle is replaced
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int cray = Put(PT_CRAY, EMITTER_X, ROW);
		sim->parts[cray].ctype = PT_DUST;
		sim->parts[cray].tmp = 3;
		PutSpark(EMITTER_X - 1, ROW, c.carrier, 3, c.sparkTmp);
		PutLine(PT_SAND, EMITTER_X + 1, EMITTER_X + 10);
		if (c.diamondAt)
		{
			// The grain has to go first, since the line of sand already fills the cell meant for
			// the diamond.
			sim->RemoveParticle(ID(sim->pmap[ROW][EMITTER_X + c.diamondAt]));
			Put(PT_DMND, EMITTER_X + c.diamondAt);
		}
		Update(cray);
		const int sand = 10 - (c.diamondAt ? 1 : 0);
		EXPECT_EQ(CountLive(*sim, PT_SAND), sand - c.removed) << c.carrier << " " << c.sparkTmp;
		EXPECT_EQ(CountLive(*sim, PT_DUST), c.made);
		if (c.diamondAt)
		{
			EXPECT_EQ(TypeAt(EMITTER_X + c.diamondAt), PT_DMND);
		}
	}
}

// A wire's spark fires diagonally too, and its beam overwrites: it goes on past what it
// cannot replace.
TEST_F(RayEmitters, WireSparkFiresADiagonalBeamThatGoesOnPastWhatItMeets)
{
	const int cray = Put(PT_CRAY, EMITTER_X, ROW);
	sim->parts[cray].ctype = PT_DUST;
	sim->parts[cray].tmp = 3;
	// The spark is up and to the left, so the beam goes down and to the right. The sand at step 2
	// takes none of the tmp of 3: dust lands at steps 1, 3 and 4.
	PutSpark(EMITTER_X - 1, ROW - 1, PT_INWR);
	const int sand = Put(PT_SAND, EMITTER_X + 2, ROW + 2);
	Update(cray);
	EXPECT_EQ(TypeAt(EMITTER_X + 1, ROW + 1), PT_DUST);
	EXPECT_EQ(sim->parts[sand].type, PT_SAND);
	EXPECT_EQ(TypeAt(EMITTER_X + 3, ROW + 3), PT_DUST);
	EXPECT_EQ(TypeAt(EMITTER_X + 4, ROW + 4), PT_DUST);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 3);
}

TEST_F(RayEmitters, BeamIsTintedByTheFiltersItPasses)
{
	const int cray = Put(PT_CRAY, EMITTER_X, ROW);
	sim->parts[cray].ctype = PT_DUST;
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	// Made without a variant, a filter's mode is -1: set them.
	const int setColour = Put(PT_FILT, EMITTER_X + 2);
	sim->parts[setColour].ctype = 0x3E;
	sim->parts[setColour].tmp = 0;
	const int black = Put(PT_FILT, EMITTER_X + 4);
	sim->parts[black].dcolour = 0xFF000000u;
	sim->parts[black].tmp = 0;
	const int clearing = Put(PT_FILT, EMITTER_X + 6);
	sim->parts[clearing].tmp = 1;
	Put(PT_CRAY, EMITTER_X + 8); // beams pass other emitters
	Update(cray);
	EXPECT_EQ(At(EMITTER_X + 1)->dcolour, 0u);
	// Every filter changes the tint for the cells after it: 0x3E as a colour, then the black
	// decoration in its place, then mode 1, which removes the tint. Unlike a plain ARAY ray, the
	// beam is not stopped by that last filter.
	EXPECT_EQ(At(EMITTER_X + 3)->dcolour, Element_CRAY::WavelengthColour(0x3E));
	EXPECT_EQ(At(EMITTER_X + 5)->dcolour, 0xFF000000u);
	EXPECT_EQ(At(EMITTER_X + 7)->dcolour, 0u);
	EXPECT_EQ(TypeAt(EMITTER_X + 9), PT_DUST);
	for (int f : { setColour, black, clearing })
		EXPECT_EQ(sim->parts[f].life, 4);
}

TEST_F(RayEmitters, WavelengthColourCapsEachChannel)
{
	EXPECT_EQ(Element_CRAY::WavelengthColour(0x3FFFFFFF), 0xFFC0C0C0u);
	EXPECT_EQ(Element_CRAY::WavelengthColour(0x1), 0xFF0000FFu);
	// An empty set gives opaque black, which is not the same as a dcolour of 0, the value of an
	// untinted particle.
	EXPECT_EQ(Element_CRAY::WavelengthColour(0), 0xFF000000u);
	EXPECT_EQ(Element_CRAY::WavelengthColour(0x20000000), 0xFFFF0000u);
}

// --- DRAY ---

TEST_F(RayEmitters, DuplicatorCopiesTheLineBehindItBeyondTheGap)
{
	struct Case
	{
		int tmp;
		int tmp2;
		int ctype;
		int copyStart; // distance from the duplicator of the copy's first cell
		int copies; // of SAND
	};
	// A cell at distance d is copied to d + length + gap. With tmp 4 and no gap, the grain at 2
	// goes to 6. With the diamond at 6 as end mark the length is 5, so a gap of 1 starts the copy
	// at 7. With no gap it starts at 6, where the diamond refuses the first grain and two are
	// left.
	const Case cases[] = {
		{ 0, 0, 0, 4, 3 }, // up to the first gap, copied onto the gap itself
		{ 0, 2, 0, 6, 3 },
		{ 4, 0, 0, 5, 3 }, // four cells to the four right after them
		{ -3, 1, PT_DMND, 7, 3 }, // stored as 0: up to the ctype's particle, a gap of 1
		{ 0, -2, PT_DMND, 6, 2 }, // stored as 0: the copy starts on the mark, which refuses it
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int dray = Put(PT_DRAY, EMITTER_X, ROW);
		sim->parts[dray].tmp = c.tmp;
		sim->parts[dray].tmp2 = c.tmp2;
		sim->parts[dray].ctype = c.ctype;
		PutSpark(EMITTER_X - 1, ROW, PT_METL);
		PutLine(PT_SAND, EMITTER_X + 1, EMITTER_X + 3);
		// Marks the middle grain, so that its copy can be told from a freshly made grain and its
		// place in the line checked.
		sim->parts[ID(sim->pmap[ROW][EMITTER_X + 2])].tmp = 42;
		if (c.ctype)
			Put(c.ctype, EMITTER_X + 6); // the end mark, after a gap of two
		Update(dray);
		EXPECT_EQ(sim->parts[dray].tmp, std::max(c.tmp, 0));
		EXPECT_EQ(sim->parts[dray].tmp2, std::max(c.tmp2, 0));
		EXPECT_EQ(CountLive(*sim, PT_SAND) - 3, c.copies) << c.tmp << " " << c.tmp2;
		EXPECT_EQ(CountOnRow(PT_SAND, EMITTER_X + c.copyStart, EMITTER_X + c.copyStart + 2), c.copies);
		const ParticleRecord *middle = At(EMITTER_X + c.copyStart + 1);
		ASSERT_NE(middle, nullptr);
		EXPECT_EQ(middle->tmp, 42) << "the whole record is copied";
		// The position must be that of the new cell: copied along with the rest of the record, it
		// would put the duplicate on top of its source.
		EXPECT_EQ(middle->x, float(EMITTER_X + c.copyStart + 1));
	}
}

TEST_F(RayEmitters, DuplicatorWaitsWhileItsLifeRunsAndIgnoresDiagonalWireSparks)
{
	const int dray = Put(PT_DRAY, EMITTER_X, ROW);
	sim->parts[dray].life = 2;
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	PutLine(PT_SAND, EMITTER_X + 1, EMITTER_X + 2);
	Update(dray);
	EXPECT_EQ(CountLive(*sim, PT_SAND), 2);

	sim->parts[dray].life = 0;
	// The straight spark must go, or it would fire the duplicator now that its life is 0, and the
	// diagonal one would not be tested.
	sim->RemoveParticle(ID(sim->pmap[ROW][EMITTER_X - 1]));
	PutSpark(EMITTER_X - 1, ROW - 1, PT_INWR);
	Update(dray);
	EXPECT_EQ(CountLive(*sim, PT_SAND), 2);
}

TEST_F(RayEmitters, CopiedSparksStaySparksAndPhotonLinesCopyPhotons)
{
	const int dray = Put(PT_DRAY, EMITTER_X, ROW);
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	PutSpark(EMITTER_X + 1, ROW, PT_PSCN, 2); // not fresh: it fires nothing itself
	Update(dray);
	const ParticleRecord *copy = At(EMITTER_X + 2);
	ASSERT_NE(copy, nullptr);
	// A spark's ctype names the conductor it sits on, so type, ctype and life have to arrive
	// together for the copy to be a PSCN spark in the same phase.
	EXPECT_EQ(copy->type, PT_SPRK);
	EXPECT_EQ(copy->life, 2);
	EXPECT_EQ(copy->ctype, PT_PSCN);

	sim->Clear();
	const int dray2 = Put(PT_DRAY, EMITTER_X, ROW);
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	Put(PT_PHOT, EMITTER_X + 1);
	Put(PT_PHOT, EMITTER_X + 2);
	Update(dray2);
	// Two sources and two copies. The copies are looked up at distances 3 and 4 in the photon map,
	// because the particle map does not show them.
	EXPECT_EQ(CountLive(*sim, PT_PHOT), 4);
	EXPECT_NE(sim->photons[ROW][EMITTER_X + 3], 0u);
	EXPECT_NE(sim->photons[ROW][EMITTER_X + 4], 0u);
}

TEST_F(RayEmitters, CopiedFighterKeepsTheRecordItsCreationClaimed)
{
	const int dray = Put(PT_DRAY, EMITTER_X, ROW);
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	const int fighter = Put(PT_FIGH, EMITTER_X + 1);
	sim->RebuildMaps(false); // a fighter enters the map at the next rebuild
	ASSERT_EQ(sim->parts[fighter].tmp, 0);
	Update(dray);
	sim->RebuildMaps(false);
	const ParticleRecord *copy = At(EMITTER_X + 2);
	ASSERT_NE(copy, nullptr);
	ASSERT_EQ(copy->type, PT_FIGH);
	// A fighter's tmp is its index in sim->fighters. The source holds 0, so a plain copy of the
	// record would give both particles entry 0, and removing one would release the entry the other
	// still uses.
	EXPECT_EQ(copy->tmp, 1);
	EXPECT_EQ(sim->fighterCount, 2);
	sim->RemoveParticle(fighter);
	EXPECT_EQ(sim->fighterCount, 1);
	EXPECT_TRUE(sim->fighters[1].present) << "the copy's record stays in use";
}

TEST_F(RayEmitters, CopiedSoapStartsUnlinkedAndLeavesTheSourceChainWhole)
{
	const int dray = Put(PT_DRAY, EMITTER_X, ROW);
	PutSpark(EMITTER_X - 1, ROW, PT_METL);
	const int a = Put(PT_SOAP, EMITTER_X + 1);
	const int b = Put(PT_SOAP, EMITTER_X + 2);
	// a's forward link to b, b's backward link to a.
	sim->parts[a].ctype = 1 | 2;
	sim->parts[a].tmp = b;
	sim->parts[b].ctype = 1 | 4;
	sim->parts[b].tmp2 = a;
	sim->parts[dray].tmp = 2;
	Update(dray);
	for (int x : { EMITTER_X + 3, EMITTER_X + 4 })
	{
		const ParticleRecord *copy = At(x);
		ASSERT_NE(copy, nullptr);
		EXPECT_EQ(copy->type, PT_SOAP);
		EXPECT_EQ(copy->ctype, 1) << "a film without links";
	}
	// Removing the copies is the real check: if they had kept links to a or b, their removal could
	// undo links in the source chain.
	sim->RemoveParticle(ID(sim->pmap[ROW][EMITTER_X + 3]));
	sim->RemoveParticle(ID(sim->pmap[ROW][EMITTER_X + 4]));
	EXPECT_EQ(sim->parts[a].ctype, 1 | 2);
	EXPECT_EQ(sim->parts[b].ctype, 1 | 4);
}

TEST_F(RayEmitters, SameSceneFromTheSameGeneratorGivesTheSameParticles)
{
	auto run = [](Simulation &s) {
		// Seeding inside the run gives both simulations the same random sequence; seeded once
		// outside, the second run would carry on where the first left off.
		SeedGenerators();
		auto put = [&](int type, int x, int y) { return s.CreateParticle(-3, x, y, type, -1); };
		put(PT_ARAY, 100, 100);
		put(PT_CRAY, 100, 120);
		put(PT_DRAY, 100, 140);
		s.parts[ID(s.pmap[120][100])].ctype = PT_DUST;
		for (int y : { 100, 120, 140 })
		{
			put(PT_METL, 99, y);
			s.CreateParticle(-1, 99, y, PT_SPRK, -1);
			put(PT_FILT, 104, y);
			put(PT_SAND, 110, y + 8);
		}
		s.parts[ID(s.pmap[100][104])].tmp = 9; // scattering draws from the generator
		StepFrames(s, 5);
	};
	auto other = MakeSimulation();
	run(*sim);
	run(*other);
	EXPECT_TRUE(SameParticles(*sim, *other));
	// Guards against an empty success: two scenes in which no emitter fired would compare equal as
	// well.
	EXPECT_GT(CountLive(*sim, PT_BRAY), 100);
}
}
