// The electrode search: the first search of a frame counts the idle electrodes, later
// ones give up at once without any, and in a crowded field try the nearest cells first.
#include <gtest/gtest.h>
#include "simulation/ElementClasses.h"
#include "simulation/FrameTestSupport.h"

namespace
{
class ElectrodeSearch : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Put(int x, int y, int type, int life = 0)
	{
		const int i = sim->CreateParticle(-3, x, y, type, -1);
		EXPECT_GE(i, 0);
		sim->parts[i].life = life;
		return i;
	}

	// A field whose highest index lies beyond the table's threshold.
	void Crowd()
	{
		for (int k = 0; k < 700; ++k)
			Put(10 + k % 100, 300 + k / 100, PT_DMND);
	}
};

TEST_F(ElectrodeSearch, WithoutElectrodesTouchesNothing)
{
	const int self = Put(100, 100, PT_METL);
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), -1);
	EXPECT_FALSE(sim->etrdListValid);
	EXPECT_EQ(sim->etrdIdleCount, 0);
}

TEST_F(ElectrodeSearch, BusyElectrodesAreCountedOnceAndLaterSearchesGiveUp)
{
	const int self = Put(100, 100, PT_ETRD, 3);
	Put(110, 100, PT_ETRD, 5);
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), -1);
	EXPECT_TRUE(sim->etrdListValid);
	EXPECT_EQ(sim->etrdIdleCount, 0);
	// An electrode going idle within the frame is not looked for again.
	sim->parts[self].life = 0;
	const int other = Put(120, 100, PT_METL);
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), other), -1);
}

TEST_F(ElectrodeSearch, TheFullPassTakesTheNearestAndTheLowestIndexOnATieButNeverItself)
{
	const int self = Put(100, 100, PT_ETRD);
	const int farther = Put(100, 110, PT_ETRD);
	const int tieLow = Put(105, 100, PT_ETRD);
	const int tieHigh = Put(95, 100, PT_ETRD);
	(void)farther;
	(void)tieHigh;
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), tieLow);
	EXPECT_EQ(sim->etrdIdleCount, 4);
	// A later call in a sparse field goes through the array again.
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), tieLow);
}

TEST_F(ElectrodeSearch, InACrowdedFieldTheNearestCellsComeFirstInTableOrder)
{
	Crowd();
	const int self = Put(200, 100, PT_ETRD);
	const int below = Put(200, 101, PT_ETRD);
	const int above = Put(200, 99, PT_ETRD);
	(void)below;
	ASSERT_GT(sim->highestIndex, 626);
	Element_ETRD::FindNearestIdle(sim.get(), self);
	ASSERT_TRUE(sim->etrdListValid);
	// Distance 1 is tried above, left, right, below.
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), above);
}

// The table reaches twelve cells; beyond, the array pass after it finds the electrode.
TEST_F(ElectrodeSearch, ReachOfTheTableAndThePassAfterIt)
{
	for (int distance : { 12, 13 })
	{
		sim->Clear();
		sim->etrdListValid = false;
		Crowd();
		const int self = Put(200, 100, PT_METL);
		const int target = Put(200 + distance, 100, PT_ETRD);
		EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), target) << "first call, " << distance;
		EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), target) << "later call, " << distance;
	}
}

TEST_F(ElectrodeSearch, TheFrameStartForgetsTheCount)
{
	const int self = Put(100, 100, PT_ETRD, 3);
	const int other = Put(110, 100, PT_ETRD, 2);
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), -1);
	StepFrames(*sim, 3);
	EXPECT_FALSE(sim->etrdListValid);
	EXPECT_EQ(Element_ETRD::FindNearestIdle(sim.get(), self), other);
}
}
