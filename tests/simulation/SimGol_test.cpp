#include <set>
#include <utility>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"

namespace
{
using Cells = std::set<std::pair<int, int>>;

// Type numbers of the types used below (the LIFE particle's ctype).
constexpr int GOL = 0, HLIF = 1, DANI = 4, MYST = 18, LOTE = 19;

class SimGol : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Life(int x, int y, int type)
	{
		const int i = sim->CreateParticle(-3, x, y, PT_LIFE, type);
		EXPECT_GE(i, 0);
		return i;
	}

	void Place(const Cells &cells, int type = GOL)
	{
		for (auto [x, y] : cells)
			Life(x, y, type);
	}

	Cells Alive() const
	{
		Cells cells;
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				if (TYP(sim->pmap[y][x]) == PT_LIFE)
					cells.insert({ x, y });
		return cells;
	}

	int TypeAt(int x, int y) const
	{
		const unsigned r = sim->pmap[y][x];
		return TYP(r) == PT_LIFE ? sim->parts[ID(r)].ctype : -1;
	}

	void ExpectRecordsClear() const
	{
		for (int y = 0; y < YRES; ++y)
			for (int x = 0; x < XRES; ++x)
				ASSERT_EQ(sim->golNeighbours[y][x].total, 0) << x << "," << y;
	}
};

TEST_F(SimGol, RuleRowsFollowTheTypes)
{
	const GolRuleTable &rules = sim->golRules;
	EXPECT_EQ(rules[0], (std::array<int, 10>{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 2 }));
	EXPECT_EQ(rules[GOL + 1], (std::array<int, 10>{ 0, 0, 1, 3, 0, 0, 0, 0, 0, 2 }));
	EXPECT_EQ(rules[MYST + 1], (std::array<int, 10>{ 1, 0, 0, 2, 2, 3, 1, 1, 3, 2 }));
	EXPECT_EQ(rules[LOTE + 1], (std::array<int, 10>{ 0, 0, 0, 3, 1, 1, 0, 2, 1, 4 }));
	EXPECT_EQ(rules[13][9], 2) << "SEED survives with nothing";
	EXPECT_EQ(rules[13][2], 2);
	EXPECT_EQ(rules[22][9], 6) << "STAR";
	EXPECT_EQ(CreateLegacyGolIdList(),
		(std::array<int, GOL_TYPES>{ 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 134, 135, 136, 137, 138, 139,
			140, 142, 143, 144, 145, 146 }));
}

TEST_F(SimGol, BlockStaysAndBlinkerTurns)
{
	const Cells block = { { 50, 50 }, { 51, 50 }, { 50, 51 }, { 51, 51 } };
	const Cells across = { { 100, 100 }, { 101, 100 }, { 102, 100 } };
	const Cells down = { { 101, 99 }, { 101, 100 }, { 101, 101 } };
	Place(block);
	Place(across);
	Cells expectedAcross = block, expectedDown = block;
	expectedAcross.insert(across.begin(), across.end());
	expectedDown.insert(down.begin(), down.end());
	for (int generation = 1; generation <= 6; ++generation)
	{
		sim->StepGameOfLife();
		EXPECT_EQ(Alive(), generation % 2 ? expectedDown : expectedAcross) << "generation " << generation;
	}
	ExpectRecordsClear();
	EXPECT_EQ(sim->golStepCounter, 0);
}

TEST_F(SimGol, NeighboursWrapAroundTheInnerArea)
{
	// A blinker across the seam: columns 606, 607 and, wrapped, 4.
	Place({ { 606, 200 }, { 607, 200 }, { 4, 200 } });
	sim->StepGameOfLife();
	EXPECT_EQ(Alive(), (Cells{ { 607, 199 }, { 607, 200 }, { 607, 201 } }));
	// And one across the top and bottom rows.
	sim->Clear();
	Place({ { 300, 379 }, { 300, 4 }, { 300, 5 } });
	sim->StepGameOfLife();
	EXPECT_EQ(Alive(), (Cells{ { 299, 4 }, { 300, 4 }, { 301, 4 } }));
}

TEST_F(SimGol, BirthNeedsTheRuleAndHalfTheNeighbours)
{
	// Three GOL and one HLIF around (200, 200): total 4, GOL is not born with 4 and
	// HLIF holds less than half.
	Place({ { 199, 199 }, { 200, 199 }, { 201, 199 } }, GOL);
	Life(199, 201, HLIF);
	// Three DANI and three HLIF around (300, 200): both may be born with 6; HLIF has the
	// smaller type number.
	Place({ { 299, 199 }, { 300, 199 }, { 301, 199 } }, DANI);
	Place({ { 299, 201 }, { 300, 201 }, { 301, 201 } }, HLIF);
	sim->StepGameOfLife();
	EXPECT_EQ(TypeAt(200, 200), -1);
	EXPECT_EQ(TypeAt(300, 200), HLIF);
	ExpectRecordsClear();
}

TEST_F(SimGol, DecayingTypesCountDown)
{
	// A lone LOTE cell loses its survival condition: tmp 2, then 1, then it is gone.
	const int i = Life(100, 100, LOTE);
	EXPECT_EQ(sim->parts[i].tmp, 3);
	sim->StepGameOfLife();
	EXPECT_EQ(sim->parts[i].tmp, 2);
	sim->StepGameOfLife();
	EXPECT_EQ(sim->parts[i].tmp, 1);
	sim->StepGameOfLife();
	EXPECT_EQ(TypeAt(100, 100), -1);

	// A MYST cell survives with no neighbour at all.
	const int myst = Life(200, 100, MYST);
	// A tmp above the full state counts down to it, then behaves as full (GOL: dies alone).
	const int high = Life(300, 100, GOL);
	sim->parts[high].tmp = 3;
	// A ctype that names no type is removed.
	const int bad = Life(400, 100, GOL);
	sim->parts[bad].ctype = 30;
	sim->StepGameOfLife();
	EXPECT_EQ(TypeAt(200, 100), MYST);
	EXPECT_EQ(sim->parts[myst].tmp, 1);
	EXPECT_EQ(sim->parts[high].tmp, 2);
	EXPECT_EQ(TypeAt(400, 100), -1);
	sim->StepGameOfLife();
	EXPECT_EQ(sim->parts[high].tmp, 1);
	EXPECT_EQ(TypeAt(300, 100), GOL);
	sim->StepGameOfLife();
	EXPECT_EQ(TypeAt(300, 100), -1);
	ExpectRecordsClear();
}

TEST_F(SimGol, CellsOutsideTheAreaAreLeftAlone)
{
	// LIFE on the border strip neither counts nor changes.
	const Cells edge = { { 2, 50 }, { 3, 50 }, { 3, 51 } };
	Place(edge);
	sim->StepGameOfLife();
	EXPECT_EQ(Alive(), edge);
	ExpectRecordsClear();
}
}
