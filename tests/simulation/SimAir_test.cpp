/*
 * Runs the air grid on its own, without whole simulation frames, by writing its maps directly and
 * calling its steps. UpdateFlow moves pressure and velocity, UpdateAmbientHeat spreads heat and
 * adds lift, and MarkParticleBlocking fills the two blocking maps from the particles. Tests that
 * need an exact answer compare snapshots of the maps; the others check single cells or the largest
 * pressure. Maps are indexed row first, in cells of 4 pixels.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>
#include "SimulationTestSupport.h"

namespace
{
class SimAir : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
	// Refers into sim, so it must stay declared after it: members are initialised in the order of
	// declaration.
	AirGrid &air = *sim->airGrid;

	// Every map of the grid, byte for byte.
	std::vector<unsigned char> Snapshot() const
	{
		std::vector<unsigned char> bytes;
		// Taking the map by reference keeps its array type, so sizeof covers the whole map and not
		// a pointer.
		auto add = [&bytes](const auto &map) {
			const auto *begin = reinterpret_cast<const unsigned char *>(&map);
			bytes.insert(bytes.end(), begin, begin + sizeof(map));
		};
		add(air.velocityX);
		add(air.nextVelocityX);
		add(air.velocityY);
		add(air.nextVelocityY);
		add(air.pressure);
		add(air.nextPressure);
		add(air.ambientHeatMap);
		add(air.nextAmbientHeatMap);
		add(air.airBlockMap);
		add(air.heatBlockMap);
		return bytes;
	}

	// The fixed seed makes a failure repeatable. Only the current maps are filled, with ambient
	// heat between 260 and 340; the next and blocking maps are left as they were.
	void FillRandomly(unsigned seed)
	{
		std::mt19937 generator(seed);
		std::uniform_real_distribution<float> value(-40.0f, 40.0f);
		for (int y = 0; y < YCELLS; ++y)
		{
			for (int x = 0; x < XCELLS; ++x)
			{
				air.velocityX[y][x] = value(generator);
				air.velocityY[y][x] = value(generator);
				air.pressure[y][x] = value(generator);
				air.ambientHeatMap[y][x] = 300.0f + value(generator);
			}
		}
	}

	// Covers 2 * radius + 1 cells each way, so radius 2 sets 5 by 5. There is no bounds check: the
	// block must fit inside the grid.
	void SetPressureBlock(int cy, int cx, int radius, float value)
	{
		for (int y = cy - radius; y <= cy + radius; ++y)
			for (int x = cx - radius; x <= cx + radius; ++x)
				air.pressure[y][x] = value;
	}

	float MaxAbsPressure() const
	{
		float largest = 0.0f;
		for (const auto &row : air.pressure)
			for (float p : row)
				largest = std::max(largest, std::fabs(p));
		return largest;
	}
};

TEST_F(SimAir, ModeFourLeavesEveryMapUnchanged)
{
	FillRandomly(7);
	// A blocked cell and a running fan give the step something to act on. The same setup in mode 0
	// must change the maps, which shows that the comparison can fail.
	air.airBlockMap[40][40] = 1;
	sim->walls[10][10] = WL_FAN;
	sim->fanVx[10][10] = 3.0f;
	air.airMode = 4;
	const std::vector<unsigned char> before = Snapshot();
	for (int step = 0; step < 3; ++step)
		air.UpdateFlow();
	EXPECT_TRUE(Snapshot() == before);

	air.airMode = 0;
	air.UpdateFlow();
	EXPECT_FALSE(Snapshot() == before);
}

TEST_F(SimAir, InvertTwiceRestoresTheMapsBitForBit)
{
	FillRandomly(11);
	// Zeros and NaN need care: 0.0 equals -0.0 in a comparison, hence signbit, and NaN differs
	// even from itself, hence the comparison of bytes.
	air.pressure[5][5] = 0.0f;
	air.velocityX[6][6] = -0.0f;
	air.velocityY[7][7] = std::nanf("");
	const std::vector<unsigned char> before = Snapshot();

	const float sample = air.pressure[20][30];
	air.Invert();
	EXPECT_TRUE(std::signbit(air.pressure[5][5]));
	EXPECT_FALSE(std::signbit(air.velocityX[6][6]));
	EXPECT_EQ(air.pressure[20][30], -sample);
	air.Invert();
	EXPECT_TRUE(Snapshot() == before);
}

TEST_F(SimAir, PressurePulseSpreadsAndDecays)
{
	SetPressureBlock(48, 76, 2, 100.0f);
	for (int step = 0; step < 10; ++step)
		air.UpdateFlow();
	EXPECT_GT(std::fabs(air.pressure[48][86]), 0.01f) << "ten cells away after ten steps";
	EXPECT_LT(air.pressure[48][76], 100.0f);

	// The peak is taken over the whole grid every 100 steps, so a wave that merely moves elsewhere
	// does not pass for decay.
	float previousPeak = MaxAbsPressure();
	for (int round = 0; round < 5; ++round)
	{
		for (int step = 0; step < 100; ++step)
			air.UpdateFlow();
		const float peak = MaxAbsPressure();
		EXPECT_LT(peak, previousPeak) << "round " << round;
		previousPeak = peak;
	}
	EXPECT_LT(previousPeak, 0.01f);
}

// The ring is marked both as wall and in the blocking map. After 500 steps the inside may drift by
// 0.5, but outside must be exactly 0, so even a tiny leak fails. The ring's own cells are not
// checked.
TEST_F(SimAir, ClosedWallBoxHoldsItsPressure)
{
	for (int y = 30; y <= 60; ++y)
	{
		for (int x = 50; x <= 90; ++x)
		{
			if (y == 30 || y == 60 || x == 50 || x == 90)
			{
				sim->walls[y][x] = WL_WALL;
				air.airBlockMap[y][x] = 1;
			}
			else
			{
				air.pressure[y][x] = 50.0f;
			}
		}
	}
	for (int step = 0; step < 500; ++step)
		air.UpdateFlow();
	for (int y = 0; y < YCELLS; ++y)
	{
		for (int x = 0; x < XCELLS; ++x)
		{
			const bool inside = y > 30 && y < 60 && x > 50 && x < 90;
			const bool ring = !inside && y >= 30 && y <= 60 && x >= 50 && x <= 90;
			if (inside)
			{
				ASSERT_NEAR(air.pressure[y][x], 50.0f, 0.5f) << y << "," << x;
			}
			else if (!ring)
			{
				ASSERT_EQ(air.pressure[y][x], 0.0f) << y << "," << x;
			}
		}
	}
}

// Mode 1 drops pressure, mode 2 velocity and mode 3 both. The checks only ask whether anything is
// left, as the values change as they spread.
TEST_F(SimAir, AirModesSwitchOffTheirParts)
{
	struct Case
	{
		int mode;
		bool pressureKept;
		bool velocityKept;
	};
	for (const Case c : { Case{ 0, true, true }, Case{ 1, false, true }, Case{ 2, true, false },
			 Case{ 3, false, false } })
	{
		air.ClearFlow();
		SetPressureBlock(48, 76, 2, 100.0f);
		air.velocityX[20][20] = 5.0f;
		air.airMode = c.mode;
		air.UpdateFlow();
		air.UpdateFlow();
		EXPECT_EQ(MaxAbsPressure() > 0.0f, c.pressureKept) << "mode " << c.mode;
		EXPECT_EQ(air.velocityX[20][20] != 0.0f, c.velocityKept) << "mode " << c.mode;
	}
}

// The comparison is made after the step, so it also needs UpdateFlow to leave the ambient heat
// itself unchanged.
TEST_F(SimAir, FlowStepRecordsTheAmbientHeatBeforeTheFrame)
{
	FillRandomly(3);
	air.UpdateFlow();
	EXPECT_EQ(std::memcmp(sim->previousHeat, air.ambientHeatMap, sizeof(sim->previousHeat)), 0);
}

TEST_F(SimAir, FanWallBlowsItsVelocity)
{
	sim->walls[40][40] = WL_FAN;
	sim->fanVx[40][40] = 2.0f;
	sim->fanVy[40][40] = -1.0f;
	air.UpdateFlow();
	EXPECT_FLOAT_EQ(air.velocityX[40][40], 2.0f);
	EXPECT_FLOAT_EQ(air.velocityY[40][40], -1.0f);
	EXPECT_EQ(air.velocityX[40][41], 0.0f);
}

// The cell at row 40 is 100 degrees above the ambient 295.15. Row 41, just below it, gets -100 *
// 0.00002 = -0.002, and negative is upwards because rows count down the screen.
TEST_F(SimAir, WarmAirRisesOnlyUnderVerticalGravity)
{
	for (int mode : { 0, 1, 2 })
	{
		// Both resets are needed in each round, or the lift from mode 0 would still be there in
		// modes 1 and 2.
		air.ClearFlow();
		air.ResetAmbientHeat();
		air.ambientHeatMap[40][76] = 395.15f;
		sim->gravityMode = mode;
		air.UpdateAmbientHeat();
		if (mode == 0)
			EXPECT_NEAR(air.velocityY[41][76], -100.0f * 0.00002f, 1e-7f);
		else
			EXPECT_EQ(air.velocityY[41][76], 0.0f) << "gravity mode " << mode;
		EXPECT_EQ(air.velocityY[39][76], 0.0f) << "the cell above a colder one feels nothing";
	}
}

TEST_F(SimAir, AmbientHeatSpreadsButNotThroughHeatBlockedCells)
{
	air.ResetAmbientHeat();
	// A closed ring of heat-blocked cells, with the hot cell five columns to its left. Heat must
	// reach column 99, next to the ring, while the inside stays at 295.15.
	for (int y = 20; y <= 30; ++y)
		for (int x = 100; x <= 110; ++x)
			if (y == 20 || y == 30 || x == 100 || x == 110)
				air.heatBlockMap[y][x] = 8;
	air.ambientHeatMap[25][95] = 1295.15f;
	air.ambientHeatMap[10][0] = 1000.0f;
	air.UpdateAmbientHeat();
	EXPECT_GT(air.ambientHeatMap[25][96], 295.2f);
	EXPECT_LT(air.ambientHeatMap[25][95], 1295.15f);
	EXPECT_FLOAT_EQ(air.ambientHeatMap[10][0], air.ambientAirTemperature) << "the border is held";
	for (int step = 0; step < 40; ++step)
		air.UpdateAmbientHeat();
	EXPECT_GT(air.ambientHeatMap[25][99], 295.2f);
	for (int y = 21; y < 30; ++y)
		for (int x = 101; x < 110; ++x)
			ASSERT_NEAR(air.ambientHeatMap[y][x], 295.15f, 1e-3f) << y << "," << x;
}

TEST_F(SimAir, ParticlesMarkTheirBlockingAfterALoad)
{
	// Writes the record straight into the array, without creation, so no blocking is marked on the
	// way. The first particle takes slot 0 and later ones follow highestIndex, which must move
	// along with them.
	auto place = [&](int type, int x, int y, int life) {
		const int i = sim->highestIndex + (sim->parts[0].type ? 1 : 0);
		sim->parts[i] = ParticleRecord{};
		sim->parts[i].type = type;
		sim->parts[i].x = float(x);
		sim->parts[i].y = float(y);
		sim->parts[i].life = life;
		sim->highestIndex = i;
	};
	place(PT_TTAN, 40, 40, 0);
	// HeatConduct 0 always counts, HSWC off (life not 10) counts without a draw; ten of
	// them stop at the blocking bit.
	sim->elements[PT_DMND].HeatConduct = 0;
	// Pixels 81 and 82 both fall in cell 20, so the six and the four add up to ten in one cell.
	for (int k = 0; k < 6; ++k)
		place(PT_DMND, 81, 81, 0);
	for (int k = 0; k < 4; ++k)
		place(PT_HSWC, 82, 82, 0);
	sim->elements[PT_INSL].HeatConduct = 255;
	place(PT_INSL, 200, 200, 0);
	place(PT_HSWC, 300, 300, 10);
	sim->elements[PT_HSWC].HeatConduct = 255;

	air.MarkParticleBlocking();
	// Pixel 40 is cell 10, where a single TTAN blocks both air and heat.
	EXPECT_EQ(air.airBlockMap[10][10], 1);
	EXPECT_EQ(air.heatBlockMap[10][10], 8);
	EXPECT_EQ(air.heatBlockMap[20][20], 8);
	EXPECT_EQ(air.airBlockMap[20][20], 0);
	EXPECT_EQ(air.heatBlockMap[50][50], 0);
	EXPECT_EQ(air.heatBlockMap[75][75], 0) << "an HSWC that is on conducts by its HeatConduct";
}
}
