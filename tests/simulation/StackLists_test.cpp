// The per-pixel lists a pass starts with: every particle of the range under its rounded
// pixel, in index order, whatever order the particles lie in over the field.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>
#include <gtest/gtest.h>
#include "simulation/FrameTestSupport.h"
#include "simulation/private/FastPaths.h"
#include "simulation/private/StackLists.h"

namespace
{
// The indices each pixel's list must hold, from the particles as they are now.
std::map<int, std::vector<int>> ExpectedLists(const Simulation &sim, int start)
{
	std::map<int, std::vector<int>> lists;
	for (int i = start; i <= sim.highestIndex; ++i)
	{
		int x, y;
		if (sim.parts[i].type && PixelOf(sim.parts[i], x, y))
			lists[y * XRES + x].push_back(i);
	}
	return lists;
}

void ExpectListsAre(const Simulation &sim, const std::map<int, std::vector<int>> &lists)
{
	const int stamp = sim.frameStamp;
	for (const auto &[at, expected] : lists)
	{
		const StackHead &head = sim.stackHeads[at / XRES][at % XRES];
		ASSERT_EQ(head.stamp, stamp) << "pixel " << at;
		EXPECT_EQ(head.first, expected.front());
		EXPECT_EQ(head.last, expected.back());
		EXPECT_EQ(head.count, int(expected.size()) - 1);
		std::vector<int> walked;
		for (int i = head.first; i >= 0 && walked.size() <= expected.size(); i = sim.stackLinks[i].next)
		{
			EXPECT_EQ(sim.stackLinks[i].stamp, stamp);
			EXPECT_EQ(sim.stackLinks[i].position, int(walked.size()));
			walked.push_back(i);
		}
		EXPECT_EQ(walked, expected) << "pixel " << at;
	}
}

TEST(StackLists, ScatteredParticlesAreListedUnderTheirPixelsInIndexOrder)
{
	auto sim = MakeSimulation();
	SeedGenerators();
	RandomGenerator scatter;
	scatter.s0 = 0x9E3779B97F4A7C15ull;
	scatter.s1 = 0xBF58476D1CE4E5B9ull;
	// Diamond stays where it is put: the lists can be checked after the pass. Some
	// pixels get several particles, and slots far apart share a pixel.
	for (int k = 0; k < 3000; ++k)
		sim->CreateParticle(-3, scatter.InRange(20, 40), scatter.InRange(20, 40), PT_DMND, -1);
	for (int k = 0; k < 3000; ++k)
		sim->CreateParticle(-3, scatter.InRange(10, XRES - 10), scatter.InRange(10, YRES - 10), PT_DMND, -1);
	// Gaps in the array, and one particle off the field, which no list may hold.
	for (int i = 0; i < 6000; i += 7)
		sim->RemoveParticle(i);
	sim->parts[50].x = -40.0f;
	const int offField = 50;

	sim->frameStamp++;
	const auto whole = ExpectedLists(*sim, 0);
	sim->UpdateParticleRange(0, NUM_PARTS);
	ExpectListsAre(*sim, whole);
	EXPECT_NE(sim->stackLinks[offField].stamp, sim->frameStamp);

	// A range from the middle lists only its own particles.
	sim->frameStamp++;
	const int start = 4321;
	const auto tail = ExpectedLists(*sim, start);
	sim->UpdateParticleRange(start, NUM_PARTS);
	ExpectListsAre(*sim, tail);
	EXPECT_NE(sim->stackLinks[start - 1].stamp, sim->frameStamp);
}

// A frame whose pass makes its lists with its own phase alone: those of the map
// rebuild's scan are dropped first. between runs after the frame's start.
void FrameWithListsOfThePassAlone(Simulation &sim, const std::function<void(Simulation &)> &between)
{
	sim.BeforeFrame();
	between(sim);
	std::fill(&sim.stackHeads[0][0], &sim.stackHeads[0][0] + XRES * YRES, StackHead{});
	sim.scanListsStamp = -1;
	sim.UpdateParticleRange(0, NUM_PARTS);
	sim.AfterFrame();
}

// The lists of the last pass agree: every pixel and every particle either listed alike
// under the pass's stamp or listed by neither.
void ExpectSameListsThisPass(const Simulation &scan, const Simulation &alone)
{
	const int stamp = scan.frameStamp;
	int listed = 0;
	for (int at = 0; at < XRES * YRES; ++at)
	{
		const StackHead &a = (&scan.stackHeads[0][0])[at];
		const StackHead &b = (&alone.stackHeads[0][0])[at];
		ASSERT_EQ(a.stamp == stamp, b.stamp == stamp) << "pixel " << at;
		if (a.stamp != stamp)
			continue;
		++listed;
		ASSERT_EQ(a.first, b.first) << "pixel " << at;
		ASSERT_EQ(a.last, b.last) << "pixel " << at;
		ASSERT_EQ(a.count, b.count) << "pixel " << at;
	}
	EXPECT_GT(listed, 0);
	for (int i = 0; i < NUM_PARTS; ++i)
	{
		const StackLink &a = scan.stackLinks[i];
		const StackLink &b = alone.stackLinks[i];
		ASSERT_EQ(a.stamp == stamp, b.stamp == stamp) << "particle " << i;
		if (a.stamp == stamp)
		{
			ASSERT_TRUE(a.next == b.next && a.position == b.position) << "particle " << i;
		}
	}
}

struct ListScene
{
	const char *name;
	std::function<void(Simulation &)> build;
	// What runs between the frame's start and its pass.
	std::function<void(Simulation &)> between;
	// Whether the first frame's scan makes lists, whether or not the pass may keep them.
	bool scanLists;
};

TEST(StackLists, TheListsMadeWithTheMapsAreThoseOfThePassAlone)
{
	auto scatter = [](Simulation &sim, int type, int count, int x1, int x2, int y1, int y2) {
		RandomGenerator place;
		place.s0 = 0x9E3779B97F4A7C15ull + unsigned(type);
		place.s1 = 0xBF58476D1CE4E5B9ull;
		for (int k = 0; k < count; ++k)
			sim.CreateParticle(-3, place.InRange(x1, x2), place.InRange(y1, y2), type, -1);
	};
	// Falling and flowing particles, piles of diamond on shared pixels, gaps in the array,
	// fire that dies in the rebuild's scan and one particle off the field.
	auto busy = [scatter](Simulation &sim) {
		scatter(sim, PT_DMND, 3000, 20, 40, 20, 40);
		scatter(sim, PT_SAND, 6000, 10, XRES - 10, 10, YRES - 10);
		scatter(sim, PT_WATR, 6000, 10, XRES - 10, 10, YRES - 10);
		scatter(sim, PT_FIRE, 2000, 100, 300, 100, 300);
		for (int i = 0; i < 17000; i += 7)
			sim.RemoveParticle(i);
		sim.parts[50].x = -40.0f;
	};
	// Just enough particles on one pixel, apart from the others, for the pass to turn it
	// into NBHL.
	auto overStacked = [busy](Simulation &sim) {
		busy(sim);
		for (int k = 0; k < STACK_LIMIT + 1; ++k)
			sim.CreateParticle(-3, 5, 5, PT_DMND, -1);
	};
	// An NBHL the element counts have lost sight of.
	auto unseenNbhl = [busy](Simulation &sim) {
		busy(sim);
		sim.CreateParticle(-1, 150, 150, PT_NBHL, -1);
		sim.CreateParticle(-3, 150, 150, PT_NBHL, -1);
		sim.typeCounts[PT_NBHL] = 0;
	};
	auto nothing = [](Simulation &) {};
	const ListScene scenes[] = {
		{ "busy field", busy, nothing, true },
		{ "one pixel over the stacking limit", overStacked, nothing, true },
		{ "an NBHL the counts missed", unseenNbhl, nothing, false },
		{ "a particle created before the pass", busy,
			[](Simulation &sim) { sim.CreateParticle(-1, 300, 60, PT_DMND, -1); }, true },
		{ "a particle removed before the pass", busy, [](Simulation &sim) { sim.RemoveParticle(3); }, true },
		{ "game of life", [busy](Simulation &sim) {
			 busy(sim);
			 for (int x = 400; x < 403; ++x)
				 sim.CreateParticle(-1, x, 100, PT_LIFE, 0);
		 },
			nothing, true },
	};
	for (const ListScene &scene : scenes)
	{
		SCOPED_TRACE(scene.name);
		auto scan = MakeSimulation();
		auto alone = MakeSimulation();
		for (Simulation *sim : { scan.get(), alone.get() })
		{
			SeedGenerators();
			scene.build(*sim);
		}
		for (int frame = 0; frame < 3; ++frame)
		{
			SeedGenerators();
			scan->BeforeFrame();
			if (!PLAIN_RULES && frame == 0)
			{
				EXPECT_EQ(scan->scanListsStamp == scan->frameStamp, scene.scanLists);
			}
			scene.between(*scan);
			scan->UpdateParticleRange(0, NUM_PARTS);
			scan->AfterFrame();
			SeedGenerators();
			FrameWithListsOfThePassAlone(*alone, scene.between);
			ExpectSameListsThisPass(*scan, *alone);
			ASSERT_TRUE(SameParticles(*scan, *alone)) << "frame " << frame;
		}
	}
}
}
