#include <gtest/gtest.h>
#include "SimulationTestSupport.h"

namespace
{
// A U of WALL cells: two arms 12 pixels wide joined by a channel along the bottom.
// Water is poured into the left arm only.
class SimLevellingFrame : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	static constexpr int leftArm[2] = { 80, 91 }; // pixel columns
	static constexpr int rightArm[2] = { 104, 115 };
	static constexpr int bottom = 319; // last water row

	SimLevellingFrame()
	{
		auto wallCells = [this](int cx1, int cy1, int cx2, int cy2) {
			for (int cy = cy1; cy <= cy2; ++cy)
				for (int cx = cx1; cx <= cx2; ++cx)
					sim->walls[cy][cx] = WL_WALL;
		};
		wallCells(19, 40, 19, 80); // left side
		wallCells(29, 40, 29, 80); // right side
		wallCells(19, 80, 29, 80); // floor
		wallCells(23, 40, 25, 70); // the divider, open below row 71
		for (int y = 230; y <= bottom; ++y)
			for (int x = leftArm[0]; x <= leftArm[1]; ++x)
				sim->CreateParticle(-1, x, y, PT_WATR, -1);
		for (int y = 284; y <= bottom; ++y)
			for (int x = leftArm[1] + 1; x <= rightArm[1]; ++x)
				sim->CreateParticle(-1, x, y, PT_WATR, -1);
	}

	void Frames(int count)
	{
		for (int k = 0; k < count; ++k)
		{
			sim->BeforeFrame();
			sim->UpdateParticleRange(0, NUM_PARTS);
			sim->AfterFrame();
		}
	}

	// The average height of the water column over an arm's pixel columns.
	double Level(const int (&arm)[2]) const
	{
		double sum = 0.0;
		for (int x = arm[0]; x <= arm[1]; ++x)
		{
			int count = 0;
			for (int y = 160; y <= bottom; ++y)
				count += TYP(sim->pmap[y][x]) == PT_WATR;
			sum += count;
		}
		return sum / (arm[1] - arm[0] + 1);
	}
};

TEST_F(SimLevellingFrame, WaterEqualisationLevelsBothArms)
{
	sim->waterEqualisation = 1;
	// Still air keeps the frames short; the levelling does not need it.
	sim->airGrid->airMode = 4;
	Frames(5);
	ASSERT_GT(Level(leftArm) - Level(rightArm), 45.0) << "the left arm starts far higher";
	Frames(500);
	EXPECT_NEAR(Level(leftArm), Level(rightArm), 3.0);
}
}
