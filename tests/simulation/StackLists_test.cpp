// The per-pixel lists a pass starts with: every particle of the range under its rounded
// pixel, in index order, whatever order the particles lie in over the field.
#include <map>
#include <vector>
#include <gtest/gtest.h>
#include "simulation/FrameTestSupport.h"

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
}
