/*
 * Checks a particle flood fill that creates, deletes or replaces a connected region, by counting
 * live particles and reading the particle map and walls afterwards. The fixture's helpers put down
 * particles and closed rings of wall cells so that a region has a known size in pixels. Since the
 * fill returns 1 for a refused start as well as for a finished one, the return value alone proves
 * little and the tests check the field too.
 */
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"

namespace
{
class SimFloodFill : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Create(int x, int y, int type)
	{
		const int i = sim->CreateParticle(-3, x, y, type, -1);
		EXPECT_GE(i, 0) << type << " at " << x << "," << y;
		return i;
	}

	int Fill(int x, int y, int type, int boundary = -1, int flags = -1)
	{
		return sim->FloodFillParticles(x, y, type, boundary, flags);
	}

	int Count(int type) const
	{
		return CountLive(*sim, type);
	}

	// Wall cells around the cells (left .. right, top .. bottom), inclusive.
	void WallRing(int left, int top, int right, int bottom, int wall)
	{
		// The ring lies one cell outside the given range, so the range must keep a cell clear of
		// the map's edge.
		for (int cx = left - 1; cx <= right + 1; ++cx)
			sim->walls[top - 1][cx] = sim->walls[bottom + 1][cx] = (unsigned char)wall;
		for (int cy = top - 1; cy <= bottom + 1; ++cy)
			sim->walls[cy][left - 1] = sim->walls[cy][right + 1] = (unsigned char)wall;
	}
};

TEST_F(SimFloodFill, RefusedStartsChangeNothing)
{
	Create(50, 50, PT_STNE);
	sim->walls[20][20] = WL_WALL;
	EXPECT_EQ(Fill(2, 100, PT_SAND), 1) << "outside the drawing border";
	EXPECT_EQ(Fill(100, 381, PT_SAND), 1);
	EXPECT_EQ(Fill(50, 50, PT_SAND), 1) << "occupied";
	// Cells are 4 pixels wide, so (81, 81) falls in cell (20, 20).
	EXPECT_EQ(Fill(81, 81, PT_SAND), 1) << "inside a wall that blocks it";
	EXPECT_EQ(Fill(100, 100, PT_SPRK), 1);
	EXPECT_EQ(Fill(100, 100, PT_SAND, PT_WATR), 1) << "no WATR there";
	EXPECT_EQ(Fill(50, 50, PT_SAND, 0), 1) << "not empty";
	EXPECT_EQ(Fill(-1, 50, PT_SAND, 0), 1);
	EXPECT_EQ(Fill(100, 100, PT_SAND, 600), 1) << "names no element";
	EXPECT_EQ(Count(PT_SAND), 0);
}

TEST_F(SimFloodFill, FillStaysInsideWallsAndTheBorder)
{
	// An enclosure of WALL cells around the cells 11 .. 19 (pixels 44 .. 79).
	WallRing(11, 11, 19, 19, WL_WALL);
	EXPECT_EQ(Fill(50, 60, PT_SAND), 1);
	EXPECT_EQ(Count(PT_SAND), 36 * 36);
	for (int y = 0; y < YRES; ++y)
		for (int x = 0; x < XRES; ++x)
		{
			if (TYP(sim->pmap[y][x]) == PT_SAND)
			{
				ASSERT_TRUE(x >= 44 && x <= 79 && y >= 44 && y <= 79) << x << "," << y;
			}
		}

	// From the corner of the drawing area the fill never reaches column or row 3.
	sim->Clear();
	// Cells 0 to 9 stay free in the corner, pixels 0 to 39; the fill leaves out the first four,
	// which again makes 36 a side.
	for (int c = 0; c <= 10; ++c)
		sim->walls[c][10] = sim->walls[10][c] = WL_WALL;
	EXPECT_EQ(Fill(4, 4, PT_WATR), 1);
	EXPECT_EQ(Count(PT_WATR), 36 * 36) << "x and y 4 .. 39";
	for (int k = 0; k < 45; ++k)
	{
		EXPECT_EQ(sim->pmap[k][3], 0u);
		EXPECT_EQ(sim->pmap[3][k], 0u);
	}
	// A wall that lets the element through is no boundary: LIQD cells pass liquids.
	sim->Clear();
	WallRing(11, 11, 12, 12, WL_WALL);
	sim->walls[11][11] = WL_LIQD;
	EXPECT_EQ(Fill(46, 46, PT_WATR), 1);
	// Two by two cells are 8 * 8 = 64 pixels, the LIQD cell's 16 among them; powder below gets 64
	// - 16 = 48.
	EXPECT_EQ(Count(PT_WATR), 64);
	sim->Clear();
	WallRing(11, 11, 12, 12, WL_WALL);
	sim->walls[11][11] = WL_LIQD;
	EXPECT_EQ(Fill(46, 46, PT_SAND), 1) << "the start lies in the LIQD cell";
	EXPECT_EQ(Fill(50, 50, PT_SAND), 1);
	EXPECT_EQ(Count(PT_SAND), 48) << "the LIQD cell stops powder";
}

TEST_F(SimFloodFill, DeletingTakesTheTouchedBodyOnly)
{
	// An L of SAND with a photon on it, a SAND pixel touching only by a corner, and a
	// STNE pixel inside the L's reach.
	for (int x = 100; x <= 110; ++x)
		Create(x, 100, PT_SAND);
	for (int y = 101; y <= 110; ++y)
		Create(100, y, PT_SAND);
	const int photon = Create(105, 100, PT_PHOT);
	const int corner = Create(111, 101, PT_SAND);
	Create(101, 101, PT_STNE);
	EXPECT_EQ(Fill(100, 110, 0), 1);
	// The 21 grains of the L are gone, also those beyond the photon's pixel. The corner grain
	// touches (110, 100) only diagonally, and the fill spreads by sides alone.
	EXPECT_EQ(Count(PT_SAND), 1);
	EXPECT_EQ(sim->parts[corner].type, PT_SAND);
	EXPECT_EQ(sim->parts[photon].type, PT_PHOT) << "photons on top of the body stay";
	EXPECT_EQ(Count(PT_STNE), 1);

	// Started on the photon, the photons' layer is the body.
	EXPECT_EQ(Fill(105, 100, 0), 1);
	EXPECT_EQ(Count(PT_PHOT), 0);
}

TEST_F(SimFloodFill, DeletingWhereOnlyAWallIsErasesTheWall)
{
	for (int cx = 5; cx <= 8; ++cx)
		sim->walls[5][cx] = WL_WALL;
	const int result = Fill(22, 22, 0);
	EXPECT_EQ(result, 1);
	for (int cx = 5; cx <= 8; ++cx)
		EXPECT_EQ(sim->walls[5][cx], 0);
	EXPECT_EQ(Fill(200, 200, 0), -1) << "neither particle nor wall";
	EXPECT_EQ(Fill(700, 200, 0), 1) << "outside the field";
}

TEST_F(SimFloodFill, RegionsThatStayMatchingRunOutOfRoom)
{
	for (int y = 100; y < 110; ++y)
		for (int x = 100; x < 110; ++x)
			Create(x, y, PT_SAND);
	// With flags 0 nothing is created over the sand, so the pixels still match the boundary type
	// and the fill ends by running out of room, reported as -1.
	EXPECT_EQ(Fill(105, 105, PT_WATR, PT_SAND, 0), -1);
	EXPECT_EQ(Count(PT_SAND), 100) << "plain creation leaves the sand as it was";
	EXPECT_EQ(Fill(300, 300, 0, 0, 0), -1) << "deleting empty space leaves it empty";
}

TEST_F(SimFloodFill, LightningRespectsTheLimit)
{
	WallRing(11, 11, 12, 12, WL_WALL);
	sim->lightningLimit = sim->frameCount + 5;
	EXPECT_EQ(Fill(46, 46, PT_LIGH), 1);
	EXPECT_EQ(Count(PT_LIGH), 0);
	// A limit equal to the current frame already lets lightning through; one ahead of it stops
	// creation, though the fill still returns 1.
	sim->lightningLimit = sim->frameCount;
	EXPECT_EQ(Fill(46, 46, PT_LIGH), 1);
	EXPECT_EQ(Count(PT_LIGH), 64);
	EXPECT_EQ(sim->parts[ID(sim->pmap[46][46])].life, 0) << "variant 0";

	sim->Clear();
	WallRing(11, 11, 12, 12, WL_WALL);
	EXPECT_EQ(Fill(46, 46, PT_TESC), 1);
	EXPECT_EQ(sim->parts[ID(sim->pmap[50][50])].tmp, 7);
	sim->Clear();
	WallRing(11, 11, 12, 12, WL_WALL);
	// The variant travels above the type's PMAPBITS bits and ends up in tmp; without one the fill
	// above gave 7.
	EXPECT_EQ(Fill(46, 46, PT_TESC | (20 << PMAPBITS)), 1);
	EXPECT_EQ(sim->parts[ID(sim->pmap[50][50])].tmp, 20) << "a given variant is kept";
}

TEST_F(SimFloodFill, ReplaceModeTurnsABody)
{
	for (int y = 100; y < 105; ++y)
		for (int x = 100; x < 105; ++x)
			Create(x, y, PT_SAND);
	Create(105, 100, PT_STNE);
	// Flags 1 replaces in place, so each pixel stops matching once turned and the fill ends,
	// unlike the flags 0 case.
	EXPECT_EQ(Fill(102, 102, PT_WATR, PT_SAND, 1), 1);
	EXPECT_EQ(Count(PT_SAND), 0);
	EXPECT_EQ(Count(PT_WATR), 25);
	EXPECT_EQ(Count(PT_STNE), 1);
}
}
