// Whole frames on small scenes of real elements, judged by what a user would see:
// powders pile, water spreads, heat flows only through contact, and the frame's
// pause, single step and determinism hold.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include "simulation/FrameTestSupport.h"

namespace
{
class SimFrame : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// A WALL floor at rows floorTop .. floorTop + 3 between two WALL sides.
	void Basin(int left, int right, int floorTop)
	{
		WallBox(*sim, left, floorTop, right, floorTop + 3, WL_WALL);
		WallBox(*sim, left, 40, left + 3, floorTop, WL_WALL);
		WallBox(*sim, right - 3, 40, right, floorTop, WL_WALL);
	}

	int Live(int type) const
	{
		return CountLive(*sim, type);
	}

	// The lowest row (largest y) and the highest row reached by particles of a type,
	// and the number of columns they cover.
	void Extent(int type, int &top, int &bottom, int &columns) const
	{
		top = YRES;
		bottom = -1;
		bool used[XRES] = {};
		for (int i = 0; i <= sim->highestIndex; ++i)
		{
			const ParticleRecord &p = sim->parts[i];
			if (p.type != type)
				continue;
			const int x = int(p.x + 0.5f);
			const int y = int(p.y + 0.5f);
			top = std::min(top, y);
			bottom = std::max(bottom, y);
			used[x] = true;
		}
		columns = int(std::count(std::begin(used), std::end(used), true));
	}
};

TEST_F(SimFrame, SandColumnPilesIntoAHeapAndNeverPassesTheWallFloor)
{
	const int floorTop = 300;
	Basin(100, 500, floorTop);
	for (int y = 60; y < 260; ++y)
		for (int x = 298; x < 302; ++x)
			ASSERT_GE(sim->CreateParticle(-1, x, y, PT_SAND, -1), 0);
	const int grains = Live(PT_SAND);

	for (int frame = 0; frame < 900; ++frame)
	{
		StepFrame(*sim);
		if (frame % 50)
			continue;
		int top, bottom, columns;
		Extent(PT_SAND, top, bottom, columns);
		ASSERT_LT(bottom, floorTop) << "frame " << frame;
		ASSERT_EQ(Live(PT_SAND), grains) << "frame " << frame;
	}
	int top, bottom, columns;
	Extent(PT_SAND, top, bottom, columns);
	// 800 grains four wide would stand 200 high; a heap is far lower and much wider.
	EXPECT_EQ(bottom, floorTop - 1);
	EXPECT_GT(top, floorTop - 80);
	EXPECT_GT(columns, 30);
	// A heap, not a layer: it is highest near where the grains fell.
	int centreHeight = 0;
	int edgeHeight = 0;
	for (int y = 0; y < floorTop; ++y)
	{
		centreHeight += At(*sim, 300, y) == PT_SAND;
		edgeHeight += At(*sim, 300 + columns / 2 - 2, y) == PT_SAND;
	}
	EXPECT_GT(centreHeight, edgeHeight + 5);
}

TEST_F(SimFrame, WaterColumnSpreadsOverAFloorIntoAShallowLayer)
{
	const int floorTop = 300;
	Basin(100, 500, floorTop);
	for (int y = 100; y < 160; ++y)
		for (int x = 295; x < 305; ++x)
			ASSERT_GE(sim->CreateParticle(-1, x, y, PT_WATR, -1), 0);
	const int drops = Live(PT_WATR);

	StepFrames(*sim, 1200);
	EXPECT_EQ(Live(PT_WATR), drops);
	int top, bottom, columns;
	Extent(PT_WATR, top, bottom, columns);
	EXPECT_EQ(bottom, floorTop - 1);
	// 600 drops over the 392 columns of the basin: a few pixels deep at most.
	EXPECT_GE(top, floorTop - 6);
	EXPECT_GT(columns, 150);
}

TEST_F(SimFrame, WaterBoilsIntoSteamAndSteamCondensesBackIntoWater)
{
	sim->airGrid->airMode = 4;
	WallBox(*sim, 60, 60, 560, 63, WL_WALL);
	WallBox(*sim, 60, 300, 560, 303, WL_WALL);
	WallBox(*sim, 60, 60, 63, 303, WL_WALL);
	WallBox(*sim, 557, 60, 560, 303, WL_WALL);
	// Spread apart so that no drop shares heat with another.
	std::vector<int> drops;
	for (int k = 0; k < 20; ++k)
	{
		const int i = sim->CreateParticle(-1, 80 + 20 * k, 200, PT_WATR, -1);
		ASSERT_GE(i, 0);
		sim->parts[i].temp = 1000.0f;
		drops.push_back(i);
	}

	StepFrames(*sim, 200);
	int steam = 0;
	for (int i : drops)
	{
		const ParticleRecord &p = sim->parts[i];
		// Salty water may leave its salt behind instead; it never stays water.
		EXPECT_TRUE(p.type == PT_WTRV || p.type == PT_SALT) << p.type;
		if (p.type == PT_WTRV)
		{
			++steam;
			// The latent heat went into the boiling.
			EXPECT_NEAR(p.temp, 650.0f, 1.0f);
		}
	}
	EXPECT_GE(steam, 15);

	for (int i : drops)
	{
		if (sim->parts[i].type == PT_WTRV)
			sim->parts[i].temp = 20.0f;
		else
			sim->RemoveParticle(i); // hot salt would warm the water again
	}
	StepFrames(*sim, 200);
	for (int i : drops)
	{
		const ParticleRecord &p = sim->parts[i];
		if (!p.type)
			continue;
		// Condensed steam is distilled water, warmed by the heat it gave off.
		EXPECT_EQ(p.type, PT_DSTW);
		EXPECT_NEAR(p.temp, 370.0f, 1.0f);
	}
}

TEST_F(SimFrame, HeatSpreadsBetweenTouchingParticlesButNotThroughEmptySpace)
{
	auto block = [&](int x0, float temp) {
		for (int y = 200; y < 210; ++y)
			for (int x = x0; x < x0 + 10; ++x)
				sim->parts[sim->CreateParticle(-1, x, y, PT_METL, -1)].temp = temp;
	};
	block(100, 900.0f);
	block(110, 300.0f); // touches the hot block
	block(122, 300.0f); // two empty columns away
	auto mean = [&](int x0) {
		double sum = 0.0;
		for (int y = 200; y < 210; ++y)
			for (int x = x0; x < x0 + 10; ++x)
				sum += sim->parts[ID(sim->pmap[y][x])].temp;
		return sum / 100.0;
	};

	StepFrames(*sim, 100);
	EXPECT_LT(mean(100), 890.0);
	EXPECT_GT(mean(110), 310.0);
	// Averaging with neighbours keeps the heat of the touching pair.
	EXPECT_NEAR(mean(100) + mean(110), 1200.0, 1.0);
	EXPECT_EQ(mean(122), 300.0);
}

TEST_F(SimFrame, DisabledElementsParticlesVanishAtTheNextRunningFrame)
{
	for (int x = 200; x < 220; ++x)
		sim->CreateParticle(-1, x, 100, PT_DMND, -1);
	sim->CreateParticle(-1, 300, 100, PT_METL, -1);
	sim->elements[PT_DMND].Enabled = 0;

	sim->paused = 1;
	StepFrame(*sim);
	EXPECT_EQ(Live(PT_DMND), 20);
	sim->paused = 0;
	StepFrame(*sim);
	EXPECT_EQ(Live(PT_DMND), 0);
	EXPECT_EQ(Live(PT_METL), 1);
}

// A busy scene: falling sand into water, steam, and a hot spot.
void BusyScene(Simulation &sim)
{
	WallBox(sim, 100, 300, 500, 303, WL_WALL);
	for (int y = 200; y < 300; ++y)
		for (int x = 200; x < 260; ++x)
			sim.CreateParticle(-1, x, y, PT_WATR, -1);
	for (int y = 100; y < 150; ++y)
		for (int x = 210; x < 250; ++x)
			sim.CreateParticle(-1, x, y, PT_SAND, -1);
	for (int x = 300; x < 340; ++x)
		sim.parts[sim.CreateParticle(-1, x, 250, PT_WTRV, -1)].temp = 600.0f;
	sim.parts[ID(sim.pmap[250][230])].temp = 2500.0f;
}

TEST_F(SimFrame, PauseStopsAllMotion)
{
	BusyScene(*sim);
	StepFrames(*sim, 5);
	auto before = MakeSimulation();
	std::memcpy(before->parts, sim->parts, sizeof(sim->parts));

	sim->paused = 1;
	StepFrames(*sim, 20);
	EXPECT_TRUE(SameParticles(*sim, *before));
}

TEST_F(SimFrame, FramesToRenderStepsExactlyOneFrameWhilePaused)
{
	auto reference = MakeSimulation();
	BusyScene(*reference);
	SeedGenerators();
	StepFrames(*reference, 4);

	BusyScene(*sim);
	SeedGenerators();
	StepFrames(*sim, 3);
	ASSERT_FALSE(SameParticles(*sim, *reference));
	sim->paused = 1;
	sim->framesToRender = 1;
	StepFrame(*sim);
	EXPECT_EQ(sim->framesToRender, 0);
	EXPECT_TRUE(SameParticles(*sim, *reference));
	StepFrames(*sim, 5);
	EXPECT_TRUE(SameParticles(*sim, *reference));
}

TEST_F(SimFrame, TheSameSceneFromTheSameGeneratorStateGivesIdenticalParticles)
{
	auto run = []() {
		auto s = MakeSimulation();
		SeedGenerators();
		BusyScene(*s);
		StepFrames(*s, 60);
		return s;
	};
	auto first = run();
	auto second = run();
	EXPECT_TRUE(SameParticles(*first, *second));
	EXPECT_EQ(std::memcmp(first->pmap, second->pmap, sizeof(first->pmap)), 0);
	// The scene really moved.
	auto still = MakeSimulation();
	BusyScene(*still);
	EXPECT_FALSE(SameParticles(*first, *still));
}
}
