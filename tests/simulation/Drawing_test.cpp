/*
 * Checks how the simulation draws particles as lines, brush stamps, boxes and arcs, and how it
 * deletes, replaces and clears them. Tests on the fixture act on a new Simulation, then read back
 * the live particles, the two pixel maps or the returned values. The brush line tests compare the
 * pixels with the points WalkLine visits, shifted by 100, so the order of drawing is checked as
 * well as the shape. Several tests build on pixels, limits and frame counts left by their earlier
 * steps, so those steps can't be reordered freely.
 */
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/BrushShape.h"
#include "simulation/LineWalk.h"

namespace
{
using Points = std::vector<std::pair<int, int>>;

class SimDrawing : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// The pixel of every live particle, in slot order: slots are taken in creation
	// order, so this is the order in which the pixels were drawn.
	Points DrawnPixels() const
	{
		Points drawn;
		// highestIndex is itself a slot that may be in use, so the loop includes it. Type 0 marks
		// a free slot.
		for (int i = 0; i <= sim->highestIndex; ++i)
		{
			if (sim->parts[i].type)
				drawn.emplace_back(int(sim->parts[i].x), int(sim->parts[i].y));
		}
		return drawn;
	}

	int TypeAt(int x, int y) const
	{
		return TYP(sim->pmap[y][x]);
	}

	// Photons have a map of their own, so one pixel can hold a photon and another particle at
	// once.
	int PhotonAt(int x, int y) const
	{
		return TYP(sim->photons[y][x]);
	}
};

Points Walk(int x1, int y1, int x2, int y2, bool extra)
{
	Points stamps;
	WalkLine(x1, y1, x2, y2, extra, [&](int x, int y) { stamps.emplace_back(x, y); });
	return stamps;
}

TEST(SimDrawingLineWalk, StampsInTheFixedOrder)
{
	// With extra, a step changes x or y but never both: 10 steps along x and 5 along y give 16
	// points. Without it there is one point per column, 11 in all.
	const Points fourConnected = { { 0, 0 }, { 0, -1 }, { 1, -1 }, { 2, -1 }, { 2, -2 }, { 3, -2 }, { 4, -2 },
		{ 4, -3 }, { 5, -3 }, { 6, -3 }, { 6, -4 }, { 7, -4 }, { 8, -4 }, { 8, -5 }, { 9, -5 }, { 10, -5 } };
	const Points eightConnected = { { 0, 0 }, { 1, -1 }, { 2, -1 }, { 3, -2 }, { 4, -2 }, { 5, -3 }, { 6, -3 },
		{ 7, -4 }, { 8, -4 }, { 9, -5 }, { 10, -5 } };
	EXPECT_EQ(Walk(0, 0, 10, -5, true), fourConnected);
	EXPECT_EQ(Walk(0, 0, 10, -5, false), eightConnected);
	// Walked from its far end the line is swapped and comes out the same.
	EXPECT_EQ(Walk(10, -5, 0, 0, false), eightConnected);
	EXPECT_EQ(Walk(7, 3, 7, 3, true), (Points{ { 7, 3 } }));
	// Steep lines step along y.
	EXPECT_EQ(Walk(0, 0, 1, 3, false), (Points{ { 0, 0 }, { 0, 1 }, { 1, 2 }, { 1, 3 } }));
	// Far-off script coordinates do not overflow.
	EXPECT_EQ(Walk(2147483647, 0, 2147483646, 0, false).size(), 2u);
}

TEST_F(SimDrawing, OnePixelBrushLinesAreFourConnectedAndLargerOnesNot)
{
	BrushShape dot(0, 0);
	sim->PaintParticleLine(100, 100, 110, 95, PT_DUST, &dot, 0);
	Points expected;
	for (auto [x, y] : Walk(0, 0, 10, -5, true))
		expected.emplace_back(100 + x, 100 + y);
	EXPECT_EQ(DrawnPixels(), expected);

	// A brush of radius 1 whose mask only holds its centre shows where it was stamped.
	sim->Clear();
	BrushShape centre(1, 1);
	// The mask is null until it is built, so this has to come before the fill. Radius 1 gives 3 *
	// 3 = 9 entries, and index 4 is row 1, column 1.
	centre.BuildMask();
	std::fill(centre.mask.get(), centre.mask.get() + 9, 0);
	centre.mask[4] = 255;
	sim->PaintParticleLine(100, 100, 110, 95, PT_DUST, &centre, 0);
	expected.clear();
	for (auto [x, y] : Walk(0, 0, 10, -5, false))
		expected.emplace_back(100 + x, 100 + y);
	EXPECT_EQ(DrawnPixels(), expected);

	sim->Clear();
	sim->PaintParticleLine(50, 50, 50, 50, PT_DUST, &dot, 0);
	EXPECT_EQ(DrawnPixels(), (Points{ { 50, 50 } }));
}

TEST_F(SimDrawing, BrushStampsBottomRowFirstAndBuildsItsMask)
{
	BrushShape square(1, 1);
	ASSERT_FALSE(square.mask);
	EXPECT_EQ(sim->PaintParticles(20, 20, PT_DUST, &square, 0), 0);
	EXPECT_TRUE(square.mask);
	EXPECT_EQ(DrawnPixels(), (Points{ { 19, 21 }, { 20, 21 }, { 21, 21 }, { 19, 20 }, { 20, 20 }, { 21, 20 },
								 { 19, 19 }, { 20, 19 }, { 21, 19 } }));
	EXPECT_EQ(sim->PaintParticles(20, 20, PT_DUST, nullptr, 0), 0);

	// At the corner only the pixels inside the field are drawn.
	sim->Clear();
	// Row 384 and column -1 of the 3 by 3 stamp fall outside, so 4 pixels remain.
	sim->PaintParticles(0, 383, PT_DUST, &square, 0);
	EXPECT_EQ(DrawnPixels(), (Points{ { 0, 383 }, { 1, 383 }, { 0, 382 }, { 1, 382 } }));
}

TEST_F(SimDrawing, PerPixelRuleForDeleteReplaceAndSpecificDelete)
{
	// Sets up four situations, the last being the empty pixel at x = 13, and does so afresh for
	// each case because the calls change them.
	auto reset = [&] {
		sim->Clear();
		sim->CreateParticle(-3, 10, 10, PT_DUST, -1);
		sim->CreateParticle(-3, 11, 10, PT_PHOT, -1); // a photon alone
		sim->CreateParticle(-3, 12, 10, PT_DUST, -1); // a photon over DUST
		sim->CreateParticle(-3, 12, 10, PT_PHOT, -1);
	};
	struct Case
	{
		const char *what;
		int type;
		int flags;
		int replaceElement;
		int at10, at11Photon, at12, at12Photon, at13;
	};
	// Flags 0 draw plainly, 1 replace, 2 delete the chosen element; type 0 deletes. For "replace
	// DUST only", the DUST at 10 becomes SAND, the lone photon at 11 stays, the pixel at 12 loses
	// its photon but keeps its DUST, and 13 stays empty because replacing fills no empty pixel.
	const Case cases[] = {
		{ "plain delete", 0, 0, 0, 0, 0, PT_DUST, 0, 0 },
		{ "specific delete of nothing is plain delete", 0, 2, PT_SAND, 0, 0, PT_DUST, 0, 0 },
		{ "replace-mode delete skips a photon alone", 0, 1, 0, 0, PT_PHOT, PT_DUST, 0, 0 },
		{ "replace-mode delete of another element", 0, 1, PT_SAND, PT_DUST, PT_PHOT, PT_DUST, PT_PHOT, 0 },
		{ "replace anything", PT_SAND, 1, 0, PT_SAND, PT_PHOT, PT_DUST, 0, 0 },
		{ "replace DUST only", PT_SAND, 1, PT_DUST, PT_SAND, PT_PHOT, PT_DUST, 0, 0 },
		{ "replace PHOT only", PT_SAND, 1, PT_PHOT, PT_DUST, PT_PHOT, PT_DUST, 0, 0 },
		{ "specific delete of DUST", PT_SAND, 2, PT_DUST, 0, PT_PHOT, PT_DUST, 0, 0 },
		{ "specific delete of PHOT", PT_SAND, 2, PT_PHOT, PT_DUST, 0, PT_DUST, 0, 0 },
		{ "plain creation", PT_SAND, 0, 0, PT_DUST, PT_PHOT, PT_DUST, PT_PHOT, PT_SAND },
	};
	for (const Case &c : cases)
	{
		reset();
		// The element to replace or delete is state of the simulation, not an argument, so it must
		// be set before the calls.
		sim->replaceElement = c.replaceElement;
		for (int x = 10; x <= 13; ++x)
			sim->BrushPlaceParticle(x, 10, c.type, c.flags);
		EXPECT_EQ(TypeAt(10, 10), c.at10) << c.what;
		EXPECT_EQ(PhotonAt(11, 10), c.at11Photon) << c.what;
		EXPECT_EQ(TypeAt(12, 10), c.at12) << c.what;
		EXPECT_EQ(PhotonAt(12, 10), c.at12Photon) << c.what;
		EXPECT_EQ(TypeAt(13, 10), c.at13) << c.what;
	}
}

TEST_F(SimDrawing, RefusedPlainCreationIsReported)
{
	EXPECT_EQ(sim->BrushPlaceParticle(5, 5, PT_DUST, 0), 0);
	EXPECT_EQ(sim->BrushPlaceParticle(5, 5, PT_DUST, 0), 1) << "occupied";
	EXPECT_EQ(sim->BrushPlaceParticle(-1, 5, PT_DUST, 0), 1) << "outside";
	EXPECT_EQ(sim->BrushPlaceParticle(5, 5, PT_SAND, 1), 0) << "replacing reports nothing";
	// Flags -1 stand for the simulation's replace flags.
	sim->replaceFlags = 1;
	// The pixel holds SAND from the step before, so plain creation would return 1 here; 0 and the
	// DUST show that replacing was used.
	EXPECT_EQ(sim->BrushPlaceParticle(5, 5, PT_DUST, -1), 0);
	EXPECT_EQ(TypeAt(5, 5), PT_DUST);
}

TEST_F(SimDrawing, LightningIsRateLimited)
{
	BrushShape brush(4, 4);
	EXPECT_EQ(sim->PaintParticles(100, 100, PT_LIGH, &brush, 0), 0);
	ASSERT_EQ(CountLive(*sim, PT_LIGH), 1);
	// The life fits the sum of the radii, 4 + 4 = 8, with a cap: the 50 by 50 brush below gives
	// 55, not 100.
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][100])].life, 8);
	// A bolt of life 8 blocks others in its own frame and the next. The second frame is free
	// again, and life 55 blocks for 13 frames; both waits fit a quarter of the life, rounded down.
	EXPECT_EQ(sim->PaintParticles(200, 100, PT_LIGH, &brush, 0), 1);
	sim->frameCount++;
	EXPECT_EQ(sim->PaintParticles(200, 100, PT_LIGH, &brush, 0), 1);
	sim->frameCount++;
	EXPECT_EQ(sim->PaintParticles(200, 100, PT_LIGH, &brush, 0), 0);
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 2);

	BrushShape big(50, 50);
	sim->frameCount += 2;
	sim->PaintParticles(300, 100, PT_LIGH, &big, 0);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][300])].life, 55);
	EXPECT_EQ(sim->lightningLimit, sim->frameCount + 13);

	// The brush-less radius gives the same single bolt.
	sim->frameCount += 13;
	EXPECT_EQ(sim->PaintParticlesRadius(400, 100, 3, 5, PT_LIGH, 0), 1);
	EXPECT_EQ(TYP(sim->pmap[100][400]), PT_LIGH);
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 4);
	// The limit holds this bolt back, yet the call returns 1 as it did for the one drawn, so the
	// unchanged count of 4 is what shows it.
	EXPECT_EQ(sim->PaintParticlesRadius(400, 200, 3, 5, PT_LIGH, 0), 1);
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 4);

	// A box fills every pixel while the limit allows.
	sim->Clear();
	sim->lightningLimit = 0;
	sim->FillParticleBox(10, 10, 14, 12, PT_LIGH, 0);
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 15);
	// A LIGH value that carries a variant is an ordinary element.
	sim->lightningLimit = sim->frameCount + 100;
	// The variant sits above the nine type bits, so the limit set just before doesn't apply and
	// the whole brush is stamped: 9 * 9 = 81.
	sim->PaintParticles(100, 100, PT_LIGH | 3 << 9, &brush, 0);
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 15 + 81);
}

TEST_F(SimDrawing, TeslaPowerFromTheBrush)
{
	BrushShape one(1, 1);
	sim->PaintParticles(100, 100, PT_TESC, &one, 0);
	// Without a variant the expected numbers fit 4 * (rx + ry) + 7: radii 1 and 1 give 15, 2 and 1
	// give 19, and a box gives 7, as for radii of 0. A variant, 20 below, is taken as it is.
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][100])].tmp, 15);
	sim->PaintParticles(200, 100, PT_TESC | 20 << 9, &one, 0);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][200])].tmp, 20);
	sim->FillParticleBox(300, 100, 301, 101, PT_TESC, 0);
	EXPECT_EQ(sim->parts[ID(sim->pmap[101][301])].tmp, 7);
	sim->PaintParticlesRadius(400, 100, 2, 1, PT_TESC, 0);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][400])].tmp, 19);
}

TEST_F(SimDrawing, BoxesRunBottomUpAndStayInTheField)
{
	sim->FillParticleBox(12, 21, 10, 20, PT_DUST, 0);
	EXPECT_EQ(DrawnPixels(), (Points{ { 10, 21 }, { 11, 21 }, { 12, 21 }, { 10, 20 }, { 11, 20 }, { 12, 20 } }));
	sim->Clear();
	sim->FillParticleBox(-1000000000, -5, 1000000000, 2, PT_DUST, 0);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 3 * XRES);
	sim->FillParticleBox(0, 0, 611, 383, 0, 0);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 0);
}

TEST_F(SimDrawing, RadiusReportsRefusals)
{
	// For DUST the result runs opposite to PaintParticles: 1 means nothing was refused, 0 that
	// some pixel was.
	EXPECT_EQ(sim->PaintParticlesRadius(50, 50, 1, 1, PT_DUST, 0), 1);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 9);
	EXPECT_EQ(sim->PaintParticlesRadius(50, 50, 0, 0, PT_DUST, 0), 0) << "occupied";
	// Column -1 is refused and makes the result 0, but the columns inside are still drawn.
	EXPECT_EQ(sim->PaintParticlesRadius(0, 50, 1, 0, PT_SAND, 0), 0) << "reaches outside";
	EXPECT_EQ(TYP(sim->pmap[50][1]), PT_SAND);
	// A negative radius covers no pixels, so nothing is refused and the count stays at 9.
	EXPECT_EQ(sim->PaintParticlesRadius(100, 50, 1, -1, PT_DUST, 0), 1);
	EXPECT_EQ(sim->PaintParticlesRadius(100, 50, -1, 1, PT_DUST, 0), 1);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 9);
	EXPECT_EQ(sim->PaintParticlesRadius(-10, 50, 1, 1, 0, 0), 1) << "deleting refuses nothing";
}

TEST_F(SimDrawing, CreateParticleLineIsFourConnected)
{
	sim->CreateParticleLine(100, 100, 110, 95, PT_DUST);
	Points expected;
	for (auto [x, y] : Walk(0, 0, 10, -5, true))
		expected.emplace_back(100 + x, 100 + y);
	EXPECT_EQ(DrawnPixels(), expected);
}

TEST_F(SimDrawing, ArcRefusesBadArgumentsAndEndsAtItsEnd)
{
	sim->CreateArc(10, 10, 50, 10, -1, 5, PT_DUST);
	sim->CreateArc(10, 10, 50, 10, -7, 5, PT_DUST);
	sim->CreateArc(10, 10, 50, 10, 3, 0, PT_DUST);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 0);

	// A variance of 1 displaces nothing.
	sim->CreateArc(10, 10, 50, 10, 3, 1, PT_DUST);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 41);
	sim->Clear();
	sim->CreateArc(10, 100, 200, 150, 6, 20, PT_DUST);
	EXPECT_EQ(TypeAt(10, 100), PT_DUST);
	EXPECT_EQ(TypeAt(200, 150), PT_DUST);
}

TEST_F(SimDrawing, ClearRectBoundaries)
{
	const int inside = sim->CreateParticle(-3, 10, 10, PT_DUST, -1);
	const int outside = sim->CreateParticle(-3, 11, 10, PT_DUST, -1);
	// The edge is inclusive: 10.5 still belongs to a rectangle ending at pixel 10, while 10.51
	// doesn't.
	sim->parts[inside].x = sim->parts[inside].y = 10.5f;
	sim->parts[outside].x = 10.51f;
	sim->parts[outside].y = 10.0f;
	// The positions were changed by hand, so the maps are rebuilt to agree with them.
	sim->RebuildMaps(false);
	// Walls are kept per cell of 4 pixels: pixel 10 lies in cell 10 / 4 = 2, which loses its wall
	// and charge, while cell 3 starts at pixel 12 and is untouched.
	sim->walls[2][2] = WL_WALL;
	sim->electricWalls[2][2] = 5;
	sim->walls[2][3] = WL_WALL;
	sim->signs.emplace_back(U"here", 10, 10, Sign::Left);
	sim->signs.emplace_back(U"", 10, 10, Sign::Left);
	sim->signs.emplace_back(U"there", 11, 10, Sign::Left);
	// The last two arguments are the extent beyond the first pixel, so 0, 0 still covers pixel 10,
	// 10.
	sim->ClearRect(10, 10, 0, 0);
	EXPECT_EQ(sim->parts[inside].type, 0);
	EXPECT_EQ(sim->parts[outside].type, PT_DUST);
	EXPECT_EQ(sim->walls[2][2], 0);
	EXPECT_EQ(sim->electricWalls[2][2], 0);
	EXPECT_EQ(sim->walls[2][3], WL_WALL);
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[0].text, U"");
	EXPECT_EQ(sim->signs[1].text, U"there");
	EXPECT_FALSE(sim->gravityMaskDirty);

	// The whole field, as the script's clearRect (0, 0, 612, 384) asks for it.
	sim->FillParticleBox(0, 0, 611, 383, PT_DUST, 0);
	sim->walls[95][152] = WL_GRVTY;
	sim->walls[0][0] = WL_FAN;
	sim->ClearRect(0, 0, 611, 383);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 0);
	EXPECT_EQ(sim->walls[95][152], 0);
	EXPECT_EQ(sim->walls[0][0], 0);
	EXPECT_TRUE(sim->gravityMaskDirty);
	EXPECT_EQ(sim->signs.size(), 1u) << "the sign without text stays";
}
}
