// The Newtonian holes, the steam train and the eraser's icon.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "ElementTestSupport.h"
#include "core/PixelImage.h"
#include "simulation/ElementClasses.h"

namespace
{
using Holes = ElementScene;

// Updates single holes to read the mass they add to their gravity cell, then steps whole frames to
// see the force that mass gives; the remaining tests cover the train's smoke and the pixels of an
// icon. A hole's strength is tmp held between 100 and 51200 and divided by 1000, with a minus sign
// for a white hole. So 2000 gives 2.0, while 50 and -7 both give 0.1. The icon tests need no
// simulation, but they own the image that MakeIcon returns.
TEST_F(Holes, EachHoleMovesItsCellsMassByItsClampedStrength)
{
	struct Case
	{
		int type;
		int tmp;
		float mass;
	};
	for (const Case c : { Case{ PT_NBHL, 0, 0.1f }, Case{ PT_NBHL, 50, 0.1f }, Case{ PT_NBHL, 2000, 2.0f },
			 Case{ PT_NBHL, 51200, 51.2f }, Case{ PT_NBHL, 100000, 51.2f }, Case{ PT_NBHL, -7, 0.1f },
			 Case{ PT_NWHL, 0, -0.1f }, Case{ PT_NWHL, 50, -0.1f }, Case{ PT_NWHL, 100000, -51.2f } })
	{
		sim->Clear();
		const int hole = Put(c.type, 101, 102);
		sim->parts[hole].tmp = c.tmp;
		// Update adds to the cell instead of setting it, so the cell must start at 0 for the
		// result to be this hole's share alone.
		sim->mass[102 / CELL][101 / CELL] = 0.0f;
		EXPECT_EQ(Update(hole), 0);
		EXPECT_FLOAT_EQ(sim->mass[102 / CELL][101 / CELL], c.mass) << c.type << " tmp " << c.tmp;
	}
}

TEST_F(Holes, HolesInOneCellAddUp)
{
	const int a = Put(PT_NBHL, 100, 100);
	const int b = Put(PT_NBHL, 101, 100);
	const int w = Put(PT_NWHL, 102, 101);
	sim->parts[w].tmp = 5000;
	sim->mass[25][25] = 0.0f;
	Update(a);
	Update(b);
	EXPECT_FLOAT_EQ(sim->mass[25][25], 0.2f);
	// Pixels 100 to 102 share cell 25, so 5000 / 1000 comes off the 0.2 the black holes left
	// there.
	Update(w);
	EXPECT_FLOAT_EQ(sim->mass[25][25], 0.2f - 5.0f);
}

// Whole frames: with Newtonian gravity on, the field beside a black hole points to it
// and beside a white hole away from it; off, there is no field.
TEST(HolesInFrames, NewtonianGravityPullsTowardABlackHoleAndPushesFromAWhiteOne)
{
	for (const int type : { PT_NBHL, PT_NWHL })
	{
		for (const bool newtonian : { false, true })
		{
			auto sim = MakeSimulation();
			sim->gravityMode = 1;
			const int hole = sim->CreateParticle(-3, 200, 200, type, -1);
			sim->parts[hole].tmp = 50000;
			if (newtonian)
				sim->gravityGrid->StartWorker();
			for (int frame = 0; frame < 4; ++frame)
			{
				if (newtonian)
					WaitForWorker(*sim->gravityGrid);
				StepFrame(*sim);
			}
			// Read three cells to the right of the hole, where a negative x force points back at
			// it.
			const float right = sim->forceX[200 / CELL][200 / CELL + 3];
			if (!newtonian)
				EXPECT_EQ(right, 0.0f) << type;
			else if (type == PT_NBHL)
				EXPECT_LT(right, 0.0f) << "pulled back toward the hole";
			else
				EXPECT_GT(right, 0.0f) << "pushed away from the hole";
			sim->gravityGrid->StopWorker();
		}
	}
}

TEST_F(Holes, SteamTrainPuffsOnlyIntoAFreePixelAbove)
{
	const int free = Put(PT_MORT, 100, 100);
	Update(free);
	EXPECT_EQ(At(*sim, 100, 99), PT_SMKE);

	const int covered = Put(PT_MORT, 120, 100);
	Put(PT_DMND, 120, 99);
	Update(covered);
	// The one puff is the first train's, since the diamond at y = 99 blocks this one.
	EXPECT_EQ(CountOf(PT_SMKE), 1);

	// The top row of updated particles puffs into the margin the pass clears.
	const int top = Put(PT_MORT, 140, 4);
	Update(top);
	EXPECT_EQ(At(*sim, 140, 3), PT_SMKE);
}

TEST(EraserIcon, TheEraserDrawsARedCrossTwoPixelsThick)
{
	EXPECT_EQ(Element_NONE().MenuIconMaker, &Element_NONE::MakeIcon);
	std::unique_ptr<PixelImage> icon(Element_NONE::MakeIcon(0, 26, 14));
	ASSERT_EQ(icon->Width, 26);
	ASSERT_EQ(icon->Height, 14);
	// Row by row, the red columns: the strokes meet in rows 6 and 7 and cross after.
	const std::set<int> red[14] = { {}, {}, {}, { 9, 10, 16, 17 }, { 10, 11, 15, 16 }, { 11, 12, 14, 15 },
		{ 12, 13, 14 }, { 13, 14, 12 }, { 14, 15, 11, 12 }, { 15, 16, 10, 11 }, { 16, 17, 9, 10 }, {}, {}, {} };
	// In rows 3 to 10 one stroke takes columns y + 6 and y + 7, the other 19 - y and 20 - y. Row 6
	// gives 12, 13 and 13, 14, which share column 13.
	for (int y = 0; y < 14; ++y)
		for (int x = 0; x < 26; ++x)
			EXPECT_EQ(icon->Buffer[y * 26 + x], red[y].count(x) ? 0xFE0000u : 0u) << x << "," << y;
}

TEST(EraserIcon, ANarrowIconStaysBlankAndAShortOneIsCutOff)
{
	std::unique_ptr<PixelImage> narrow(Element_NONE::MakeIcon(0, 11, 20));
	for (int k = 0; k < 11 * 20; ++k)
		ASSERT_EQ(narrow->Buffer[k], 0u);

	std::unique_ptr<PixelImage> shallow(Element_NONE::MakeIcon(0, 26, 5));
	int painted = 0;
	for (int k = 0; k < 26 * 5; ++k)
		painted += shallow->Buffer[k] != 0;
	// Each of the two rows that fit has two strokes of two pixels.
	EXPECT_EQ(painted, 8) << "rows 3 and 4 only";
}
}
