// The singularity pulling the air, swallowing, merging and bursting.
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
// Scenes with one singularity, driven by direct updates. Its life is its mass, which sets the pull
// and grows by swallowing; its tmp counts what it swallowed and sets the size of the burst once
// life is 0.
class Singularity : public ElementScene
{
protected:
	int Burst() const
	{
		return CountOf(PT_NEUT) + CountOf(PT_ELEC) + CountOf(PT_PHOT);
	}
};

// Each pulled cell moves a tenth of the way towards minus the life. With a life of 50, a cell at 0
// goes to -5 and a cell at -100 goes up to -95.
TEST_F(Singularity, ItPullsTheAirAroundItTowardsMinusItsLife)
{
	const int sing = Put(PT_SING, 101, 101); // cell (25, 25)
	sim->parts[sing].life = 50;
	sim->parts[sing].tmp = 0;
	Put(PT_DMND, 200, 200);
	Update(sing);
	// At normal pressure only the four cells pulled in any case move.
	struct Cell
	{
		int dx;
		int dy;
		float p;
	};
	for (const Cell c : { Cell{ 0, 0, 0.0f }, Cell{ 0, 1, 0.0f }, Cell{ 0, -1, 0.0f }, Cell{ 1, 0, -5.0f },
			 Cell{ 1, 1, -5.0f }, Cell{ -1, 0, -5.0f }, Cell{ -1, -1, -5.0f }, Cell{ 1, -1, 0.0f }, Cell{ -1, 1, 0.0f } })
		EXPECT_FLOAT_EQ(sim->pressure[25 + c.dy][25 + c.dx], c.p) << c.dx << "," << c.dy;

	// Below minus its life, its own column rises towards it too.
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			sim->pressure[25 + dy][25 + dx] = -100.0f;
	Update(sing);
	EXPECT_FLOAT_EQ(sim->pressure[25][25], -95.0f);
	EXPECT_FLOAT_EQ(sim->pressure[26][25], -95.0f);
	EXPECT_FLOAT_EQ(sim->pressure[26][24], -100.0f);
}

// Ordinary matter adds 3 to life and 1 to tmp, and so does a singularity as light as 5; a heavier
// one adds its whole life and leaves tmp alone. Results of 256 are refused, as 106 + 150 and 253 +
// 3 show. The INT_MAX pair checks that the sum does not wrap round to a small number and pass.
TEST_F(Singularity, ItSwallowsAllButDiamondAndMergesBelowTheCap)
{
	struct Case
	{
		int neighbour;
		int neighbourLife;
		int life;
		bool taken;
		int lifeAfter;
		int tmpAfter;
	};
	for (const Case c : { Case{ PT_SAND, 0, 100, true, 103, 1 }, Case{ PT_DMND, 0, 100, false, 100, 0 },
			 Case{ PT_SING, 100, 100, true, 200, 0 }, Case{ PT_SING, 106, 150, false, 150, 0 },
			 Case{ PT_SING, 5, 100, true, 103, 1 }, Case{ PT_SING, INT_MAX, INT_MAX, false, INT_MAX, 0 },
			 Case{ PT_SAND, 0, 253, false, 253, 0 } })
	{
		sim->Clear();
		const int sing = Put(PT_SING, 100, 100);
		sim->parts[sing].life = c.life;
		sim->parts[sing].tmp = 0;
		sim->parts[sing].temp = 1000.0f;
		const int n = Put(c.neighbour, 101, 99);
		sim->parts[n].life = c.neighbourLife;
		sim->parts[n].temp = 500.0f;
		// Swallowing is a matter of chance, so the update is repeated. The loop ends when the
		// neighbour changes, which keeps the expected life and tmp to a single swallowing.
		for (int k = 0; k < 60 && sim->parts[n].type == c.neighbour; ++k)
			EXPECT_EQ(Update(sing), 0);
		EXPECT_EQ(sim->parts[n].type == 0, c.taken) << c.neighbour << " of life " << c.neighbourLife;
		EXPECT_EQ(sim->parts[sing].life, c.lifeAfter);
		EXPECT_EQ(sim->parts[sing].tmp, c.tmpAfter);
		// The swallowed particle's temperature is added whole: 1000 + 500.
		EXPECT_FLOAT_EQ(sim->parts[sing].temp, c.taken ? 1500.0f : 1000.0f);
	}
}

TEST_F(Singularity, AHeavySingularityTurnsItsNeighboursIntoSingularities)
{
	const int sing = Put(PT_SING, 100, 100);
	sim->parts[sing].life = 253;
	const int sand = Put(PT_SAND, 99, 100);
	// The change is rare, hence the large bound. At a life of 253 sand can't be swallowed first,
	// since that would make 256.
	for (int k = 0; k < 100000 && sim->parts[sand].type == PT_SAND; ++k)
		Update(sing);
	EXPECT_EQ(sim->parts[sand].type, PT_SING);
	EXPECT_GE(sim->parts[sand].life, 60);
	EXPECT_LE(sim->parts[sand].life, 109);
}

TEST_F(Singularity, ItBurstsByTheMassItSwallowed)
{
	struct Case
	{
		int tmp;
		int burst;
	};
	// The counts fit pi times the square of the whole eighths of tmp, cut to an integer: 7 gives
	// 0, 8 gives 3, 16 gives 4 pi or 12, and 255 gives 961 pi or 3019. Larger sizes stay at 3019,
	// and INT_MIN is there because its absolute value does not fit an int.
	for (const Case c : { Case{ 0, 0 }, Case{ 7, 0 }, Case{ 8, 3 }, Case{ -8, 3 }, Case{ 16, 12 }, Case{ 255, 3019 },
			 Case{ 100000, 3019 }, Case{ INT_MIN, 3019 } })
	{
		sim->Clear();
		const int sing = Put(PT_SING, 100, 100);
		sim->parts[sing].life = 0;
		sim->parts[sing].tmp = c.tmp;
		EXPECT_EQ(Update(sing), 1);
		EXPECT_EQ(sim->parts[sing].type, 0);
		EXPECT_EQ(Burst(), c.burst) << c.tmp;
		EXPECT_FLOAT_EQ(sim->pressure[24][26], float(c.tmp)) << "a pressure spike around it";
		const int made = Find(PT_PHOT);
		// Small bursts may hold no photon, so these checks run when one is found.
		if (made >= 0)
		{
			const ParticleRecord &p = sim->parts[made];
			EXPECT_FLOAT_EQ(p.temp, 49999.0f);
			EXPECT_LE(p.life, 299);
			EXPECT_LE(std::hypot(p.vx, p.vy), 5.0f + 1e-4f);
		}
	}
}

TEST_F(Singularity, TheBurstStopsWhenTheParticleArrayIsFull)
{
	const int sing = Put(PT_SING, 100, 100);
	sim->parts[sing].life = 0;
	sim->parts[sing].tmp = 300;
	int last = -1;
	// Diamonds are stacked on one pixel until creation fails, which is how the full array shows
	// itself.
	while (true)
	{
		const int made = sim->CreateParticle(-3, 300, 300, PT_DMND, -1);
		if (made < 0)
			break;
		last = made;
	}
	ASSERT_GE(last, 0);
	for (int k = 0; k < 5; ++k)
		sim->RemoveParticle(last - k);
	// A tmp of 300 asks for 3019 particles but five slots are free. The singularity gives up its
	// own slot after the burst, so that slot is not used for a sixth.
	EXPECT_EQ(Update(sing), 1);
	EXPECT_EQ(Burst(), 5);
	EXPECT_EQ(sim->parts[sing].type, 0);
	EXPECT_EQ(sim->freeHead, sing) << "its own slot is free again";
}

// A kind that cannot be made costs its share of the burst and no more: the rest still comes.
TEST_F(Singularity, TheBurstGoesOnPastAKindThatCannotBeMade)
{
	sim->elements[PT_NEUT].Enabled = 0;
	const int sing = Put(PT_SING, 100, 100);
	sim->parts[sing].life = 0;
	sim->parts[sing].tmp = 300;
	EXPECT_EQ(Update(sing), 1);
	EXPECT_EQ(CountOf(PT_NEUT), 0);
	// About two thirds of its 3019 tries are electrons and photons.
	EXPECT_GT(CountOf(PT_ELEC), 800);
	// An even share of 3019 is about 1006 for each kind, so 800 leaves wide room for chance.
	EXPECT_GT(CountOf(PT_PHOT), 800);
	EXPECT_LE(CountOf(PT_ELEC) + CountOf(PT_PHOT), 3019);
}

// Whole frames: with the air running its pull builds up frame by frame; with pressure
// switched off only one frame's pull is ever there.
TEST(SingularityInFrames, ThePullLastsOnlyWhileTheAirKeepsPressure)
{
	struct Case
	{
		int airMode;
		float deepest;
		float shallowest;
	};
	// One pull at a life near 100 is about -10, which is the narrow range of mode 1. The other
	// modes must show several pulls added up after five frames.
	for (const Case c : { Case{ 0, -200.0f, -20.0f }, Case{ 1, -10.5f, -9.0f }, Case{ 4, -200.0f, -20.0f } })
	{
		auto sim = MakeSimulation();
		sim->airGrid->airMode = c.airMode;
		// A diamond floor holds the singularity up, so it keeps pulling on the same cells.
		for (int x = 196; x <= 204; ++x)
			sim->CreateParticle(-1, x, 301, PT_DMND, -1);
		const int sing = sim->CreateParticle(-1, 200, 300, PT_SING, -1);
		sim->parts[sing].life = 100;
		StepFrames(*sim, 5);
		ASSERT_EQ(sim->parts[sing].type, PT_SING);
		const float p = sim->pressure[300 / CELL][200 / CELL + 1];
		EXPECT_GE(p, c.deepest) << "air mode " << c.airMode;
		EXPECT_LE(p, c.shallowest) << "air mode " << c.airMode;
	}
}
}
