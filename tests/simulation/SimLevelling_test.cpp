#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <random>
#include "SimulationTestSupport.h"

namespace
{
// Lays particles straight into the record array; RebuildMaps then makes the maps and
// the free list agree with it.
class Scene
{
public:
	explicit Scene(Simulation &sim) : sim(sim)
	{
	}

	int Put(int type, int x, int y)
	{
		ParticleRecord &part = sim.parts[next];
		part = ParticleRecord{};
		part.type = type;
		part.x = float(x);
		part.y = float(y);
		part.temp = 295.15f;
		return next++;
	}

	void Finish()
	{
		sim.highestIndex = next - 1;
		sim.RebuildMaps(false);
	}

private:
	Simulation &sim;
	int next = 0;
};

bool Visited(const Simulation &sim, int i, int parity)
{
	return int(sim.parts[i].flags & FLAG_WATEREQUAL) != parity;
}

// The levelling search written as a plain recursion over runs, one call per run.
class ReferenceLevelling
{
public:
	explicit ReferenceLevelling(Simulation &sim) : sim(sim)
	{
	}

	bool Flood(int x, int y, int i, int y0, int parity)
	{
		int x1 = x;
		while (x1 >= 4 && Liquid(x1 - 1, y))
			--x1;
		int x2 = x;
		while (x2 <= 607 && Liquid(x2 + 1, y))
			++x2;
		for (int k = x1; k <= x2; ++k)
		{
			unsigned &flags = sim.parts[ID(sim.pmap[y][k])].flags;
			flags = parity ? flags & ~FLAG_WATEREQUAL : flags | FLAG_WATEREQUAL;
			if (y - 1 > y0 && !sim.pmap[y - 1][k] && sim.TestMoveBasic(sim.parts[i].type, k, y - 1, nullptr, i))
			{
				const int ox = int(sim.parts[i].x + 0.5f);
				const int oy = int(sim.parts[i].y + 0.5f);
				sim.pmap[y - 1][k] = sim.pmap[oy][ox];
				sim.pmap[oy][ox] = 0;
				sim.parts[i].x = float(k);
				sim.parts[i].y = float(y - 1);
				return false;
			}
		}
		if (y > 4)
		{
			for (int k = x1; k <= x2; ++k)
				if (Unvisited(k, y - 1, parity) && !Flood(k, y - 1, i, y0, parity))
					return false;
			if (y > 378)
				return true;
		}
		for (int k = x1; k <= x2; ++k)
			if (Unvisited(k, y + 1, parity) && !Flood(k, y + 1, i, y0, parity))
				return false;
		return true;
	}

private:
	Simulation &sim;

	bool Liquid(int x, int y) const
	{
		return sim.elements[TYP(sim.pmap[y][x])].Falldown == 2;
	}

	bool Unvisited(int x, int y, int parity) const
	{
		return sim.pmap[y][x] && Liquid(x, y) &&
			int(sim.parts[ID(sim.pmap[y][x])].flags & FLAG_WATEREQUAL) == parity;
	}
};

class SimLevelling : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
	Scene scene{ *sim };
};

TEST_F(SimLevelling, FullBodyKeepsItsParticleAndFlipsEveryVisitBit)
{
	std::vector<int> pool;
	for (int y = 300; y < 310; ++y)
		for (int x = 100; x < 200; ++x)
			pool.push_back(scene.Put(PT_WATR, x, y));
	for (int x = 99; x <= 200; ++x)
		scene.Put(PT_DMND, x, 310);
	// Free pixels in the row above the top: level with the particle, so not lower.
	scene.Finish();
	const int top = pool[50];
	EXPECT_TRUE(sim->FloodLiquidLevel(150, 300, top, 300, 0));
	EXPECT_EQ(sim->parts[top].y, 300.0f);
	for (int i : pool)
		ASSERT_TRUE(Visited(*sim, i, 0)) << i;
	// The next pass starts from the flipped parity and needs no clearing.
	EXPECT_TRUE(sim->FloodLiquidLevel(150, 300, top, 300, int(FLAG_WATEREQUAL)));
	for (int i : pool)
		ASSERT_FALSE(sim->parts[i].flags & FLAG_WATEREQUAL) << i;
}

TEST_F(SimLevelling, ParticleJumpsOnTopOfTheLowerArmButNotLevelWithItself)
{
	// An L of water: a column from row 200 down to 260, then a run along row 260 to the
	// right whose top is free. The particle beside the column's second row leaves a free
	// pixel at (99, 200), level with the top particle: that one is never taken.
	const int top = scene.Put(PT_WATR, 100, 200);
	for (int y = 201; y <= 260; ++y)
		scene.Put(PT_WATR, 100, y);
	scene.Put(PT_WATR, 99, 201);
	for (int x = 101; x <= 140; ++x)
		scene.Put(PT_WATR, x, 260);
	for (int y = 199; y <= 259; ++y)
		scene.Put(PT_DMND, 101, y);
	scene.Finish();
	ASSERT_EQ(sim->pmap[200][99], 0u);

	EXPECT_FALSE(sim->FloodLiquidLevel(100, 200, top, 200, 0));
	EXPECT_EQ(sim->parts[top].x, 102.0f) << "the first free pixel on top of the lower arm";
	EXPECT_EQ(sim->parts[top].y, 259.0f);
	EXPECT_EQ(sim->pmap[200][100], 0u);
	EXPECT_EQ(sim->pmap[259][102], PMAP(top, PT_WATR));
	EXPECT_EQ(sim->pmap[200][99], 0u);
}

TEST_F(SimLevelling, SearchOrderMatchesTheRecursiveSearch)
{
	for (unsigned seed : { 1u, 2u, 3u, 4u, 5u, 6u })
	{
		sim->Clear();
		Scene scene(*sim);
		auto other = MakeSimulation();
		Scene otherScene(*other);
		std::mt19937 generator(seed);
		std::discrete_distribution<int> kind({ 6, 2, 2 });
		int start = -1;
		int startOther = -1;
		for (int y = 150; y < 260; ++y)
		{
			for (int x = 200; x < 320; ++x)
			{
				const int k = kind(generator);
				if (k == 2)
					continue;
				const int type = k == 0 ? PT_WATR : PT_DMND;
				const int i = scene.Put(type, x, y);
				const int j = otherScene.Put(type, x, y);
				// Starting low in the blob leaves few lower places, so the search wanders.
				if (start < 0 && type == PT_WATR && y > 150 + 17 * int(seed))
				{
					start = i;
					startOther = j;
				}
			}
		}
		scene.Finish();
		otherScene.Finish();
		ASSERT_GE(start, 0);
		const int sx = int(sim->parts[start].x);
		const int sy = int(sim->parts[start].y);
		ReferenceLevelling reference(*other);
		const bool expected = reference.Flood(sx, sy, startOther, sy, 0);
		EXPECT_EQ(sim->FloodLiquidLevel(sx, sy, start, sy, 0), expected) << "seed " << seed;
		EXPECT_EQ(sim->parts[start].x, other->parts[startOther].x) << "seed " << seed;
		EXPECT_EQ(sim->parts[start].y, other->parts[startOther].y) << "seed " << seed;
		for (int i = 0; i <= sim->highestIndex; ++i)
			ASSERT_EQ(sim->parts[i].flags, other->parts[i].flags) << "seed " << seed << " particle " << i;
		ASSERT_EQ(std::memcmp(sim->pmap, other->pmap, sizeof(sim->pmap)), 0) << "seed " << seed;
	}
}

TEST_F(SimLevelling, WindingChannelNeedsNoDeepRecursion)
{
	// Water columns one pixel wide, joined alternately at the bottom and the top: a
	// single channel of some 88,000 runs. The only free place lower than the start is
	// on top of the last column.
	constexpr int top = 5;
	constexpr int bottom = 300;
	constexpr int columns = 300;
	const int start = scene.Put(PT_WATR, 4, top);
	int lastX = 0;
	for (int c = 0; c < columns; ++c)
	{
		const int x = 4 + 2 * c;
		lastX = x;
		const bool lastColumn = c == columns - 1;
		for (int y = lastColumn ? 101 : top; y <= bottom; ++y)
			if (c || y != top)
				scene.Put(PT_WATR, x, y);
		if (lastColumn)
			break;
		const bool joinAtBottom = c % 2 == 0;
		for (int y = top; y <= bottom; ++y)
			scene.Put(joinAtBottom && y == bottom ? PT_WATR : !joinAtBottom && y == top ? PT_WATR : PT_DMND, x + 1, y);
	}
	for (int x = 3; x <= lastX + 1; ++x)
	{
		scene.Put(PT_DMND, x, top - 1);
		scene.Put(PT_DMND, x, bottom + 1);
	}
	for (int y = top; y < 101; ++y)
		scene.Put(PT_DMND, lastX + 1, y);
	scene.Finish();
	ASSERT_EQ(sim->pmap[100][lastX], 0u);

	EXPECT_FALSE(sim->FloodLiquidLevel(4, top, start, top, 0));
	EXPECT_EQ(sim->parts[start].x, float(lastX));
	EXPECT_EQ(sim->parts[start].y, 100.0f);
	EXPECT_EQ(TYP(sim->pmap[100][lastX]), PT_WATR);
	EXPECT_EQ(sim->pmap[top][4], 0u);
}

TEST(SimGravityAt, ConstantGravityOfEachModePlusTheScaledField)
{
	auto sim = MakeSimulation();
	sim->forceX[50][80] = 0.5f;
	sim->forceY[50][80] = -0.25f;
	struct Case
	{
		int mode;
		int x;
		int y;
		float gx;
		float gy;
	};
	// n = 2 doubles the field; g = 10.
	const Case cases[] = {
		{ 0, 321, 201, 1.0f, -0.5f + 10.0f },
		{ 1, 321, 201, 1.0f, -0.5f },
		{ 2, 306 + 3, 192 + 4, -6.0f, -8.0f },
		{ 2, 306, 192, 0.0f, 0.0f },
		{ 2, 306 - 30, 192 - 40, 6.0f, 8.0f },
	};
	for (const Case &c : cases)
	{
		sim->gravityMode = c.mode;
		float gx = 0.0f;
		float gy = 0.0f;
		sim->GravityAt(c.x, c.y, 10.0f, 2.0f, &gx, &gy);
		EXPECT_NEAR(gx, c.gx, 1e-4f) << "mode " << c.mode << " at " << c.x << "," << c.y;
		EXPECT_NEAR(gy, c.gy, 1e-4f) << "mode " << c.mode << " at " << c.x << "," << c.y;
	}
}
}
