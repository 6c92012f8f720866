// The clones (CLNE, BCLN) and the converter (CONV): what they learn from what touches
// them, what they make of it, and the element numbers they refuse.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/Simulation.h"

namespace
{
// Puts one clone or converter at a fixed pixel, gives it neighbours or writes its fields directly,
// and updates it alone, then reads the element it stored in ctype and the particles around it.
// Learning is checked after a single turn, while making particles is random and gets many turns.
// The tables for clones run on both clone types and expect the same of each. Only the tests of
// breaking run whole frames, as they need the air or the countdown of life.
struct Neighbour
{
	// The offsets count from the learner; 0, 0 is the learner's own pixel, where the photon cases
	// put theirs.
	int type, dx, dy;
};

// Neighbours are placed in list order, which matters where two share a pixel: the photon comes
// after the sand it covers. An expected 0 means the learner found nothing it accepts and its ctype
// stayed empty.
struct LearnCase
{
	const char *what;
	std::vector<Neighbour> neighbours;
	int learnt;
};

// The converter tests build on this class too, so the helpers take the learner as standing at (X,
// Y) and leave that pixel out when they fill or count.
class Clones : public ElementScene
{
protected:
	static constexpr int X = 100;
	static constexpr int Y = 100;

	// A figure enters the map only at the next rebuild (its spawn point stands there
	// until then): this puts it there at once.
	void PutInMap(int type, int x, int y)
	{
		const int i = Put(type, x, y);
		if (type == PT_STKM || type == PT_STKM2)
			sim->pmap[y][x] = PMAP(i, type);
	}

	// What the learner at (X, Y) takes after one turn among these neighbours.
	int LearntFrom(int learner, const std::vector<Neighbour> &neighbours)
	{
		for (const Neighbour &n : neighbours)
			PutInMap(n.type, X + n.dx, Y + n.dy);
		// All neighbours are in place before this one turn, so the learner's scan decides between
		// them.
		Update(learner);
		return sim->parts[learner].ctype;
	}

	// An empty field for the next case.
	void Fresh()
	{
		sim->Clear();
	}

	// Fills the eight pixels around (X, Y) so nothing more can be made there.
	void Surround(int type)
	{
		for (int rx = -1; rx <= 1; ++rx)
			for (int ry = -1; ry <= 1; ++ry)
				if (rx || ry)
					Put(type, X + rx, Y + ry);
	}

	// Counts pixels and not particles, so the result lies between 0 and 8.
	int CountAround(int type)
	{
		int n = 0;
		for (int rx = -1; rx <= 1; ++rx)
			for (int ry = -1; ry <= 1; ++ry)
				n += (rx || ry) && At(*sim, X + rx, Y + ry) == type;
		return n;
	}
};

constexpr int cloneTypes[] = { PT_CLNE, PT_BCLN };

TEST_F(Clones, LearnTheLastElementInScanOrderButNeverAnotherCloneOrAFigure)
{
	// In the second case water is placed first and still wins, because (1, 1) is the last offset
	// scanned; the order of placing does not decide.
	const LearnCase cases[] = {
		{ "water", { { PT_WATR, 1, 0 } }, PT_WATR },
		{ "the last column and row win", { { PT_WATR, 1, 1 }, { PT_SAND, -1, -1 }, { PT_STNE, 0, 1 } }, PT_WATR },
		{ "a photon on the clone itself", { { PT_PHOT, 0, 0 } }, PT_PHOT },
		{ "a photon before what lies under it", { { PT_SAND, 1, 0 }, { PT_PHOT, 1, 0 } }, PT_PHOT },
		{ "clones and figures", { { PT_CLNE, -1, 0 }, { PT_PCLN, 0, -1 }, { PT_BCLN, 1, 0 }, { PT_PBCN, 1, 1 },
			{ PT_STKM, -1, 1 }, { PT_STKM2, 0, 1 } }, 0 },
	};
	for (int cloneType : cloneTypes)
	{
		for (const LearnCase &c : cases)
		{
			Fresh();
			const int clone = Put(cloneType, X, Y);
			EXPECT_EQ(LearntFrom(clone, c.neighbours), c.learnt) << c.what << ", element " << cloneType;
		}
	}
}

TEST_F(Clones, ProduceTheirElementIntoFreeNeighbouringPixelsOnly)
{
	for (int cloneType : cloneTypes)
	{
		Fresh();
		const int clone = Put(cloneType, X, Y);
		Put(PT_WATR, X + 1, Y);
		Update(clone);
		ASSERT_EQ(sim->parts[clone].ctype, PT_WATR);
		for (int k = 0; k < 200; ++k)
			Update(clone);
		// The water it learnt from is one of the eight, so the clone has filled the other seven.
		EXPECT_EQ(CountAround(PT_WATR), 8) << cloneType;

		Fresh();
		const int boxed = Put(cloneType, X, Y);
		sim->parts[boxed].ctype = PT_WATR;
		Surround(PT_DMND);
		// Nothing is removed during the loop, so no slot falls free below this index and an
		// unchanged value means that nothing was made.
		const int before = sim->highestIndex;
		for (int k = 0; k < 100; ++k)
			Update(boxed);
		EXPECT_EQ(sim->highestIndex, before) << cloneType;
		EXPECT_EQ(sim->parts[boxed].type, cloneType);
		EXPECT_EQ(sim->parts[boxed].ctype, PT_WATR);
	}
}

TEST_F(Clones, LavaCarriesWhatItIsMoltenFromOnlyWhenThatMeltsIntoLava)
{
	// IRON melts into lava; DMND never does; the others are not elements at all or disabled.
	struct Case
	{
		int tmp;
		int carried;
	};
	const Case cases[] = { { PT_IRON, PT_IRON }, { PT_DMND, 0 }, { 0, 0 }, { -1, 0 }, { 512, 0 }, { 100000, 0 },
		{ PT_146, 0 } };
	for (int cloneType : cloneTypes)
	{
		Fresh();
		const int clone = Put(cloneType, X, Y);
		const int lava = Put(PT_LAVA, X + 1, Y);
		sim->parts[lava].ctype = PT_IRON;
		Update(clone);
		ASSERT_EQ(sim->parts[clone].ctype, PT_LAVA);
		// The clone keeps two things: the element in ctype and, for lava, what the lava was molten
		// from in tmp.
		EXPECT_EQ(sim->parts[clone].tmp, PT_IRON);
		// With the source gone, the search below cannot mistake it for lava the clone made.
		sim->RemoveParticle(lava);
		for (const Case &c : cases)
		{
			// Only tmp changes between cases; ctype stays LAVA, so a bad tmp must not stop the
			// cloning, only leave the new lava's ctype at 0.
			sim->parts[clone].tmp = c.tmp;
			int made = -1;
			// A turn may make nothing, so up to 100 are tried, ending at the first that yields
			// lava.
			for (int k = 0; k < 100 && made < 0; ++k)
			{
				const int highest = sim->highestIndex;
				Update(clone);
				// All slots are searched and not just those above the old end, since new lava may
				// take the slot of one removed before.
				for (int j = 0; j <= sim->highestIndex; ++j)
					if (j != clone && sim->parts[j].type == PT_LAVA && (j > highest || made < 0))
						made = j;
			}
			ASSERT_GE(made, 0) << c.tmp;
			EXPECT_EQ(sim->parts[made].ctype, c.carried) << "tmp " << c.tmp << ", element " << cloneType;
			sim->RemoveParticle(made);
		}
	}
}

TEST_F(Clones, AnElementNumberThatNamesNothingMakesTheCloneLearnInstead)
{
	// LIFE takes its rule from tmp, and 24 is past the table.
	struct Case
	{
		int ctype, tmp;
	};
	// The first five fail by the element number alone. The two with LIFE name a real element and
	// fail by the rule in tmp, above the table and below it.
	const Case cases[] = { { -5, 0 }, { 512, 0 }, { 1 << 20, 0 }, { PT_146, 0 }, { 300, 0 }, { PT_LIFE, 24 },
		{ PT_LIFE, -1 } };
	for (int cloneType : cloneTypes)
	{
		for (const Case &c : cases)
		{
			Fresh();
			const int clone = Put(cloneType, X, Y);
			Put(PT_SAND, X, Y + 1);
			sim->parts[clone].ctype = c.ctype;
			sim->parts[clone].tmp = c.tmp;
			const int before = sim->highestIndex;
			// One turn must both drop the bad number and learn the sand; the check on highestIndex
			// shows that it made nothing on the way.
			Update(clone);
			EXPECT_EQ(sim->parts[clone].ctype, PT_SAND) << c.ctype << "/" << c.tmp;
			EXPECT_EQ(sim->highestIndex, before) << "nothing made from " << c.ctype;
		}
	}
}

TEST_F(Clones, ALifeCloneMakesCellsOfItsRule)
{
	const int clone = Put(PT_CLNE, X, Y);
	sim->parts[clone].ctype = PT_LIFE;
	sim->parts[clone].tmp = 3;
	for (int k = 0; k < 50; ++k)
		Update(clone);
	// Without this the loop below would pass with no cells to look at.
	ASSERT_GT(CountAround(PT_LIFE), 0);
	for (int j = 0; j <= sim->highestIndex; ++j)
		if (sim->parts[j].type == PT_LIFE)
		{
			// The rule moves from the clone's tmp to the cell's ctype.
			EXPECT_EQ(sim->parts[j].ctype, 3);
		}
}

TEST_F(Clones, LightningIsClonedAboutOnceInThirtyTurns)
{
	const int clone = Put(PT_CLNE, X, Y);
	sim->parts[clone].ctype = PT_LIGH;
	int made = 0;
	for (int k = 0; k < 3000; ++k)
	{
		Update(clone);
		for (int j = 0; j <= sim->highestIndex; ++j)
		{
			if (sim->parts[j].type == PT_LIGH)
			{
				++made;
				// Taken away at once, so that the pixels stay free and each turn has the same
				// chance.
				sim->RemoveParticle(j);
			}
		}
	}
	// 8 of 9 offsets are free: about 89 expected.
	EXPECT_GT(made, 55);
	// 3000 / 30 * 8 / 9 is about 89 with a standard deviation near 9, so both limits lie more than
	// three deviations away and chance alone will hardly fail the test.
	EXPECT_LT(made, 125);
}

TEST_F(Clones, ABreakableCloneHoldsUntilThePressureIsAboveFourThenDriftsAndDies)
{
	const int clone = Put(PT_BCLN, X, Y);
	sim->parts[clone].ctype = PT_WATR;
	// A reference to the row of air cells, so the writes below reach the simulation itself.
	float(&pressure)[XCELLS] = sim->pressure[Y / CELL];
	// Exactly 4 must still hold: the clone neither gets a life nor takes up the air's velocity.
	pressure[X / CELL] = 4.0f;
	sim->velocityX[Y / CELL][X / CELL] = 2.0f;
	Update(clone);
	EXPECT_EQ(sim->parts[clone].life, 0);
	EXPECT_EQ(sim->parts[clone].vx, 0.0f);

	pressure[X / CELL] = 4.1f;
	Update(clone);
	EXPECT_GE(sim->parts[clone].life, 80);
	EXPECT_LE(sim->parts[clone].life, 119);
	// A tenth of the air's velocity of 2, gained in the single update since it broke.
	EXPECT_FLOAT_EQ(sim->parts[clone].vx, 0.2f);
	EXPECT_GT(CountAround(PT_WATR), 0) << "it clones while loose";

	// Loose, it counts its life down through whole frames and is gone at the end.
	sim->parts[clone].life = 3;
	StepFrames(*sim, 4);
	// Asks only that the slot no longer holds the clone, because water made meanwhile could have
	// taken it over.
	EXPECT_NE(sim->parts[clone].type, PT_BCLN);
}

TEST_F(Clones, ABreakableCloneIsBrokenByABurstTheAirCarriesToIt)
{
	// A burst of pressure a few cells away: the air brings it over, with the air switched
	// off it stays where it was made.
	for (int airMode : { 0, 4 })
	{
		Fresh();
		sim->airGrid->airMode = airMode;
		const int clone = Put(PT_BCLN, X, Y);
		// The burst starts two cells to the right, so the clone's own cell gets no pressure from
		// this loop and only moving air can break it.
		for (int cy = Y / CELL - 2; cy <= Y / CELL + 2; ++cy)
			for (int cx = X / CELL + 2; cx <= X / CELL + 6; ++cx)
				sim->pressure[cy][cx] = 200.0f;
		StepFrames(*sim, 30);
		// Within 30 frames a broken clone may still be counting down its life or be gone already;
		// either counts as broken.
		EXPECT_EQ(sim->parts[clone].life != 0 || sim->parts[clone].type != PT_BCLN, airMode == 0)
			<< "air mode " << airMode;
	}
	sim->airGrid->airMode = 0;
}

class Converter : public Clones
{
protected:
	// ctype is the element to convert into, with the rule of LIFE in the bits above PMAPBITS. tmp
	// limits the conversion to one element, and tmp2 of 1 changes the type in place. The defaults
	// convert whatever is allowed and create it afresh.
	int MakeConverter(int ctype, int tmp = 0, int tmp2 = 0)
	{
		const int conv = Put(PT_CONV, X, Y);
		sim->parts[conv].ctype = ctype;
		sim->parts[conv].tmp = tmp;
		sim->parts[conv].tmp2 = tmp2;
		return conv;
	}
};

TEST_F(Converter, LearnsWhatLiesBesideItButNotAPhotonOnItself)
{
	// Two answers differ from the clones: a photon on the converter itself is not learnt, and sand
	// under a photon wins over the photon.
	const LearnCase cases[] = {
		{ "the last in scan order", { { PT_WATR, 1, 1 }, { PT_SAND, -1, 0 } }, PT_WATR },
		{ "a photon on itself", { { PT_PHOT, 0, 0 } }, 0 },
		{ "a photon on a free pixel", { { PT_PHOT, 1, 0 } }, PT_PHOT },
		{ "what lies under a photon", { { PT_SAND, 1, 0 }, { PT_PHOT, 1, 0 } }, PT_SAND },
		{ "clones, figures and converters", { { PT_CLNE, -1, 0 }, { PT_PCLN, 0, -1 }, { PT_BCLN, 1, 0 },
			{ PT_PBCN, 1, 1 }, { PT_STKM, -1, 1 }, { PT_STKM2, 0, 1 }, { PT_CONV, 1, -1 } }, 0 },
	};
	for (const LearnCase &c : cases)
	{
		Fresh();
		const int conv = MakeConverter(0);
		EXPECT_EQ(LearntFrom(conv, c.neighbours), c.learnt) << c.what;
	}

	Fresh();
	const int conv = MakeConverter(0);
	const int life = Put(PT_LIFE, X + 1, Y);
	sim->parts[life].ctype = 5;
	Update(conv);
	// The converter packs the rule into ctype along with the element, where a clone keeps it in
	// tmp.
	EXPECT_EQ(sim->parts[conv].ctype, (5 << PMAPBITS) | PT_LIFE) << "LIFE keeps its rule";
}

TEST_F(Converter, ConvertsEverythingAroundItButDiamondConvertersAndItsOwnElement)
{
	const int conv = MakeConverter(PT_SAND);
	const int water = Put(PT_WATR, X - 1, Y);
	const int photon = Put(PT_PHOT, X, Y);
	const int diamond = Put(PT_DMND, X + 1, Y);
	const int other = Put(PT_CONV, X, Y + 1);
	const int sand = Put(PT_SAND, X + 1, Y + 1);
	// An unusual temperature as a marker: had the sand been made again, it would have lost it.
	sim->parts[sand].temp = 500.0f;
	Update(conv);
	EXPECT_EQ(sim->parts[water].type, PT_SAND);
	EXPECT_EQ(sim->parts[photon].type, PT_SAND) << "a photon on the converter itself is converted";
	EXPECT_EQ(sim->parts[diamond].type, PT_DMND);
	EXPECT_EQ(sim->parts[other].type, PT_CONV);
	EXPECT_EQ(sim->parts[sand].temp, 500.0f) << "its own element is left as it is";
	EXPECT_EQ(sim->parts[conv].type, PT_CONV);
}

TEST_F(Converter, ARestrictionConvertsOnlyItsElementAndOneThatNamesNothingRestrictsNothing)
{
	const int conv = MakeConverter(PT_STNE, PT_SAND);
	const int water = Put(PT_WATR, X - 1, Y);
	const int sand = Put(PT_SAND, X + 1, Y);
	// The sand goes in before the photon on the same pixel, so the converter has to look past the
	// photon to find the element it is limited to.
	const int hidden = Put(PT_SAND, X, Y - 1);
	Put(PT_PHOT, X, Y - 1);
	Update(conv);
	EXPECT_EQ(sim->parts[water].type, PT_WATR);
	EXPECT_EQ(sim->parts[sand].type, PT_STNE);
	EXPECT_EQ(sim->parts[hidden].type, PT_STNE) << "a photon of another element does not hide the sand";

	for (int restriction : { -1, 512, 100000, PT_146, 300 })
	{
		Fresh();
		const int open = MakeConverter(PT_STNE, restriction);
		const int w = Put(PT_WATR, X - 1, Y);
		Update(open);
		// Water is converted although the restriction does not name it, so a number without a
		// usable element counts as no restriction.
		EXPECT_EQ(sim->parts[w].type, PT_STNE) << restriction;
	}
}

TEST_F(Converter, ChangeOfTypeModeKeepsTheTemperatureAndRecreationStartsAfresh)
{
	for (int tmp2 : { 1, 0 })
	{
		Fresh();
		const int conv = MakeConverter(PT_STNE, 0, tmp2);
		const int water = Put(PT_WATR, X + 1, Y);
		sim->parts[water].temp = 350.0f;
		// Also a marker: both modes must clear it, so keeping the temperature does not mean
		// keeping the other fields.
		sim->parts[water].ctype = PT_SALT;
		Update(conv);
		ASSERT_EQ(sim->parts[water].type, PT_STNE);
		EXPECT_EQ(sim->parts[water].temp, tmp2 == 1 ? 350.0f : sim->elements[PT_STNE].Temperature);
		EXPECT_EQ(sim->parts[water].ctype, 0);
	}
}

TEST_F(Converter, AConverterOfLifeHandsOnTheRuleAndRefusesOneBeyondTheTable)
{
	const int conv = MakeConverter((7 << PMAPBITS) | PT_LIFE);
	const int water = Put(PT_WATR, X + 1, Y);
	Update(conv);
	ASSERT_EQ(sim->parts[water].type, PT_LIFE);
	EXPECT_EQ(sim->parts[water].ctype, 7);

	// A negative word stays below the table's end: it still converts, into LIFE of no rule.
	Fresh();
	// Put together as unsigned because the top bit does not fit a positive int; the low bits still
	// say LIFE.
	const int negative = MakeConverter(int(0x80000000u | PT_LIFE));
	const int drop = Put(PT_WATR, X, Y + 1);
	Update(negative);
	EXPECT_EQ(sim->parts[drop].type, PT_LIFE);

	// Not an element, disabled, itself, or a rule past the table: it learns instead.
	for (int ctype : { 0, -1, PT_146, 300, int(PT_CONV), (24 << PMAPBITS) | PT_LIFE })
	{
		Fresh();
		const int c = MakeConverter(ctype);
		const int w = Put(PT_WATR, X + 1, Y);
		Update(c);
		// The water must survive the turn in which it is learnt; a converter with a bad ctype
		// learns first and converts nothing yet.
		EXPECT_EQ(sim->parts[w].type, PT_WATR) << ctype;
		EXPECT_EQ(sim->parts[c].ctype, PT_WATR) << ctype;
	}
}
}
