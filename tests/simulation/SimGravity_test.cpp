/*
 * Checks a gravity grid that turns a map of cell masses into force fields by Fourier transforms,
 * either directly on the test's thread or in a worker. Masses gathered in one frame go to the
 * worker at the next hand-over, and the resulting forces come back at the one after, so tests wait
 * for the worker before each hand-over to make frame counts repeatable. Walls act through a mask
 * that has to be rebuilt after they change, and a second region fill written here serves as the
 * reference for it.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <thread>
#include <vector>
#include "SimulationTestSupport.h"

namespace
{
// The field of one unit of mass at (my, mx) felt at (y, x), straight from the law the
// grid implements: strength 1.1357911e-5 / d² toward the mass, scaled by the 192 x 306
// points of the unnormalised backward transforms.
void ExpectedForce(int my, int mx, int y, int x, double &fx, double &fy)
{
	const double dx = mx - x;
	const double dy = my - y;
	const double d = std::hypot(dx, dy);
	// Dividing by the cube leaves an inverse square once multiplied by dx or dy. The mass's own
	// cell has d = 0 and must not be asked for. Three cells away the pull is 58752 * 1.1357911e-5
	// / 27 * 3, about 0.0741.
	const double strength = 192.0 * 306.0 * 1.1357911e-5 / (d * d * d);
	fx = strength * dx;
	fy = strength * dy;
}

class SimGravity : public ::testing::Test
{
protected:
	// The grid keeps a pointer to this array; being declared first, the array is destroyed after
	// the grid.
	unsigned char walls[YCELLS][XCELLS] = {};
	GravityGrid grid;

	SimGravity()
	{
		grid.walls = walls;
		grid.Clear();
	}

	// One frame: the hand-over, then the mass the frame's particles gather.
	void Frame(const std::function<void(float (*mass)[XCELLS])> &gather = {})
	{
		// The hand-over comes first, so mass gathered here waits for the next call.
		grid.ExchangeWithWorker();
		if (gather)
			gather(grid.mass.get());
	}

	void GravityWallBox(int y0, int x0, int y1, int x1)
	{
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				if (y == y0 || y == y1 || x == x0 || x == x1)
					walls[y][x] = WL_GRVTY;
		grid.RebuildMask();
	}
};

TEST_F(SimGravity, UnitMassGivesTheInverseSquareField)
{
	// No worker runs here: the test fills the worker's input itself and computes on its own
	// thread.
	grid.workerMass[48][76] = 1.0f;
	ASSERT_TRUE(grid.Compute());
	ASSERT_EQ(grid.changed, 1);
	struct Cell
	{
		int y;
		int x;
	};
	for (const Cell cell : { Cell{ 48, 79 }, Cell{ 48, 73 }, Cell{ 44, 76 }, Cell{ 50, 77 }, Cell{ 40, 90 },
			 Cell{ 0, 0 }, Cell{ 95, 152 }, Cell{ 60, 20 } })
	{
		double fx;
		double fy;
		ExpectedForce(48, 76, cell.y, cell.x, fx, fy);
		EXPECT_NEAR(grid.workerForceX[cell.y][cell.x], fx, 1e-3 * std::fabs(fx) + 2e-6) << cell.y << "," << cell.x;
		EXPECT_NEAR(grid.workerForceY[cell.y][cell.x], fy, 1e-3 * std::fabs(fy) + 2e-6) << cell.y << "," << cell.x;
		EXPECT_NEAR(grid.workerMagnitude[cell.y][cell.x], std::hypot(fx, fy), 1e-3 * std::hypot(fx, fy) + 3e-6);
	}
	EXPECT_NEAR(grid.workerForceX[48][79], -0.0741, 1e-4);
	EXPECT_NEAR(grid.workerForceX[48][76], 0.0, 1e-5) << "the mass's own cell feels no pull from itself";

	// Nothing changed: the next cycle skips the transforms.
	ASSERT_TRUE(grid.Compute());
	EXPECT_EQ(grid.changed, 0);
}

TEST_F(SimGravity, MassOfFrameNIsFeltNoEarlierThanFrameNPlusTwo)
{
	grid.StartWorker();
	WaitForWorker(grid);
	Frame([](float (*mass)[XCELLS]) { mass[48][76] = 1.0f; }); // frame N
	WaitForWorker(grid);
	Frame(); // N + 1: the worker receives the mass
	EXPECT_EQ(grid.forceX[48][79], 0.0f);
	EXPECT_EQ(grid.mass[48][76], 0.0f) << "each frame gathers afresh";
	WaitForWorker(grid);
	Frame(); // N + 2: its field arrives
	EXPECT_NEAR(grid.forceX[48][79], -0.0741, 1e-4);
	// Distance 4 instead of 3 scales the pull by 9 / 16, and row 44 is above the mass, so it is
	// positive.
	EXPECT_NEAR(grid.forceY[44][76], 0.0741 * 9.0 / 16.0, 1e-4);
	grid.StopWorker();
	EXPECT_EQ(grid.enabled, 0);
	EXPECT_EQ(grid.forceX[48][79], 0.0f);
}

TEST_F(SimGravity, ClosedGravityWallBoxShutsGravityOut)
{
	GravityWallBox(30, 50, 60, 90);
	EXPECT_EQ(grid.mask[45][70], 0u);
	EXPECT_EQ(grid.mask[30][60], 0u);
	EXPECT_EQ(grid.mask[20][20], 0xFFFFFFFFu);

	auto insideIsStill = [this] {
		for (int y = 30; y <= 60; ++y)
			for (int x = 50; x <= 90; ++x)
				if (grid.forceX[y][x] != 0.0f || grid.forceY[y][x] != 0.0f)
					return false;
		return true;
	};
	auto fieldIsZero = [this] {
		for (int y = 0; y < YCELLS; ++y)
			for (int x = 0; x < XCELLS; ++x)
				if (grid.forceX[y][x] != 0.0f || grid.forceY[y][x] != 0.0f)
					return false;
		return true;
	};

	grid.StartWorker();
	// Four frames outlast the two-frame delay, so a leak from the box would show by the third.
	for (int frame = 0; frame < 4; ++frame)
	{
		WaitForWorker(grid);
		Frame([](float (*mass)[XCELLS]) { mass[45][70] = 50.0f; });
		EXPECT_TRUE(fieldIsZero()) << "mass inside the box attracts nothing, frame " << frame;
	}
	// A second mass at column 40, outside the box, makes a real field, so a still inside is no
	// longer the trivial case.
	for (int frame = 0; frame < 4; ++frame)
	{
		WaitForWorker(grid);
		Frame([](float (*mass)[XCELLS]) {
			mass[45][70] = 50.0f;
			mass[45][40] = 50.0f;
		});
		EXPECT_TRUE(insideIsStill()) << "frame " << frame;
	}
	EXPECT_GT(grid.forceX[45][30], 0.01f) << "outside the box the outer mass pulls";
	grid.StopWorker();
}

TEST_F(SimGravity, AMaskRebuiltAfterTheHandOverIsStillApplied)
{
	grid.StartWorker();
	for (int frame = 0; frame < 3; ++frame)
	{
		WaitForWorker(grid);
		Frame([](float (*mass)[XCELLS]) { mass[45][70] = 50.0f; });
	}
	ASSERT_NE(grid.forceX[45][30], 0.0f);
	// As in a frame: the walls change, the hand-over copies them, and only then is the
	// mask rebuilt.
	for (int y = 30; y <= 60; ++y)
		for (int x = 50; x <= 90; ++x)
			if (y == 30 || y == 60 || x == 50 || x == 90)
				walls[y][x] = WL_GRVTY;
	WaitForWorker(grid);
	Frame([](float (*mass)[XCELLS]) { mass[45][70] = 50.0f; });
	// The mass is equal in every frame, so the new mask alone has to cause a fresh computation.
	// GravityWallBox would not do for this test, because it rebuilds the mask at once.
	grid.RebuildMask();
	for (int frame = 0; frame < 4; ++frame)
	{
		WaitForWorker(grid);
		Frame([](float (*mass)[XCELLS]) { mass[45][70] = 50.0f; });
	}
	EXPECT_EQ(grid.forceX[45][30], 0.0f) << "the boxed mass no longer pulls from outside";
	grid.StopWorker();
}

TEST_F(SimGravity, StopAndRestartKeepTheTransformsAndStartFromZero)
{
	grid.StartWorker();
	for (int frame = 0; frame < 3; ++frame)
	{
		WaitForWorker(grid);
		Frame([](float (*mass)[XCELLS]) { mass[10][10] = 3.0f; });
	}
	const float before = grid.forceX[10][14];
	ASSERT_NE(before, 0.0f);
	const float *buffers = grid.massPadded;
	grid.StopWorker();
	EXPECT_TRUE(grid.fftReady);
	EXPECT_EQ(grid.forceX[10][14], 0.0f);
	EXPECT_EQ(grid.mass[10][10], 0.0f);

	grid.StartWorker();
	grid.StartWorker(); // a restart while running stops the old worker first
	EXPECT_EQ(grid.forceX[10][14], 0.0f);
	for (int frame = 0; frame < 3; ++frame)
	{
		WaitForWorker(grid);
		Frame([](float (*mass)[XCELLS]) { mass[10][10] = 3.0f; });
	}
	EXPECT_EQ(grid.massPadded, buffers);
	EXPECT_FLOAT_EQ(grid.forceX[10][14], before);
	EXPECT_FALSE(grid.Compute()) << "the running worker owns the buffers";
}

TEST_F(SimGravity, DestroyingASimulationJoinsItsWorker)
{
	// Nothing is asserted: each simulation is destroyed at the end of its round with the worker
	// started, and the test passes if that returns.
	for (int round = 0; round < 2; ++round)
	{
		auto sim = MakeSimulation();
		sim->gravityGrid->StartWorker();
		sim->gravityGrid->ExchangeWithWorker();
	}
}

// The region fill as a recursive scan line with one cell map per region; the grid's
// own fill must label the same cells open.
class ReferenceMask
{
public:
	// Starts a fill from each cell not yet reached, and keeps every region with its own open flag,
	// since that is known only when the fill is done. Wall cells belong to no region and keep 0.
	explicit ReferenceMask(const unsigned char (&walls)[YCELLS][XCELLS]) : walls(walls)
	{
		std::vector<std::pair<std::vector<char>, bool>> regions;
		for (int x = 0; x < XCELLS; ++x)
		{
			for (int y = 0; y < YCELLS; ++y)
			{
				if (walls[y][x] == WL_GRVTY || visited[y][x])
					continue;
				region.assign(YCELLS * XCELLS, 0);
				open = false;
				Fill(x, y);
				regions.emplace_back(region, open);
			}
		}
		for (auto &row : mask)
			for (auto &cell : row)
				cell = 0;
		for (const auto &[cells, isOpen] : regions)
			for (int k = 0; k < YCELLS * XCELLS; ++k)
				if (cells[k])
					mask[k / XCELLS][k % XCELLS] = isOpen ? 0xFFFFFFFFu : 0u;
	}

	std::uint32_t mask[YCELLS][XCELLS];

private:
	const unsigned char (&walls)[YCELLS][XCELLS];
	bool visited[YCELLS][XCELLS] = {};
	std::vector<char> region;
	bool open = false;

	bool Free(int x, int y) const
	{
		return !visited[y][x] && walls[y][x] != WL_GRVTY;
	}

	// Widens the start cell to a full free span in its row, marks it, then recurses into free
	// cells above and below. Marking before recursing is what ends the recursion, as Free rejects
	// visited cells.
	void Fill(int x, int y)
	{
		if (x == 0 || x == XCELLS - 1 || y == 0 || y == YCELLS - 1)
			open = true;
		int x1 = x;
		// The bound is tested before Free, which indexes the arrays unchecked.
		while (x1 - 1 >= 0 && Free(x1 - 1, y))
			--x1;
		int x2 = x;
		while (x2 + 1 < XCELLS && Free(x2 + 1, y))
			++x2;
		for (int k = x1; k <= x2; ++k)
		{
			visited[y][k] = true;
			region[y * XCELLS + k] = 1;
		}
		if (y > 0)
		{
			for (int k = x1; k <= x2; ++k)
				if (Free(k, y - 1))
					Fill(k, y - 1);
		}
		if (y > YCELLS - 2)
			return;
		for (int k = x1; k <= x2; ++k)
			if (Free(k, y + 1))
				Fill(k, y + 1);
	}
};

TEST_F(SimGravity, MaskLabelsTheRegionsAsTheRegionFillDoes)
{
	for (unsigned seed : { 1u, 2u, 3u, 4u })
	{
		std::mt19937 generator(seed);
		// Wall density runs from 0.35 for seed 1 to 0.5 for seed 4.
		std::bernoulli_distribution wall(0.3 + 0.05 * seed);
		// About a quarter of the other cells get WL_WALL, which must not bound a region.
		for (auto &row : walls)
			for (auto &cell : row)
				cell = wall(generator) ? WL_GRVTY : (generator() % 4 == 0 ? WL_WALL : 0);
		// A closed box among the random walls.
		std::memset(walls[40] + 40, WL_GRVTY, 20);
		std::memset(walls[50] + 40, WL_GRVTY, 20);
		// The inside, 9 rows by 18 columns, is cleared of random walls so the count below has a
		// sure minimum of 162.
		for (int y = 40; y <= 50; ++y)
		{
			walls[y][40] = WL_GRVTY;
			walls[y][59] = WL_GRVTY;
			for (int x = 41; x < 59; ++x)
				if (y > 40 && y < 50)
					walls[y][x] = 0;
		}
		grid.RebuildMask();
		const auto reference = std::make_unique<ReferenceMask>(walls);
		int closed = 0;
		for (int y = 0; y < YCELLS; ++y)
		{
			for (int x = 0; x < XCELLS; ++x)
			{
				ASSERT_EQ(grid.mask[y][x], reference->mask[y][x]) << "seed " << seed << " at " << y << "," << x;
				closed += grid.mask[y][x] == 0 && walls[y][x] != WL_GRVTY;
			}
		}
		EXPECT_GE(closed, 9 * 18) << "the box at least is shut";
	}
}

TEST_F(SimGravity, EmptyWallMapLeavesEveryCellOpen)
{
	grid.RebuildMask();
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			ASSERT_EQ(grid.mask[y][x], 0xFFFFFFFFu);
}

TEST(SimGravityResample, SamplesBilinearlyWithClampedNeighbours)
{
	const float source[2 * 2] = { 0.0f, 1.0f, 2.0f, 3.0f };
	float destination[4 * 4];
	// Steps are half a source cell: entry (1, 1) is the mean of all four values, 1.5, and the last
	// column and row, at position 1.5, clamp to the edge value.
	GravityGrid::Resample(source, 2, 2, destination, 4, 4);
	const float expected[4 * 4] = { 0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.5f, 2.0f, 2.0f, 2.0f, 2.5f, 3.0f, 3.0f, 2.0f,
		2.5f, 3.0f, 3.0f };
	for (int k = 0; k < 16; ++k)
		EXPECT_FLOAT_EQ(destination[k], expected[k]) << k;
	EXPECT_THROW(GravityGrid::Resample(source, 0, 2, destination, 4, 4), std::invalid_argument);
}
}
