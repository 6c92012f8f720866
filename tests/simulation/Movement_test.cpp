// Movement at the end of a particle's turn: speed limits, the stagnant mark, liquid
// flow, energy particles in flight, loop edges.
#include <cmath>
#include <gtest/gtest.h>
#include "simulation/FrameSupport.h"
#include "simulation/FrameTestSupport.h"

namespace
{
class SimMovement : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	void Pass()
	{
		sim->frameStamp++;
		sim->UpdateParticleRange(0, NUM_PARTS);
	}
};

TEST_F(SimMovement, AFastParticleKeepsItsDirectionAtTheTopSpeed)
{
	sim->gravityMode = 1;
	const int i = sim->CreateParticle(-1, 300, 200, PT_WTRV, -1);
	sim->elements[PT_WTRV].Loss = 1.0f;
	sim->elements[PT_WTRV].Diffusion = 0.0f;
	sim->parts[i].vx = 15000.0f;
	sim->parts[i].vy = -7500.0f;
	Pass();
	// The step walked toward the edge and the particle left the field.
	EXPECT_EQ(sim->parts[i].type, 0);

	const int j = sim->CreateParticle(-1, 300, 200, PT_WTRV, -1);
	WallBox(*sim, 320, 180, 323, 220, WL_WALL);
	sim->parts[j].vx = 15000.0f;
	sim->parts[j].vy = 0.0f;
	Pass();
	ASSERT_EQ(sim->parts[j].type, PT_WTRV);
	EXPECT_LT(sim->parts[j].x, 320.0f);
	// The bounce off the wall scaled what the top speed left of the velocity.
	EXPECT_FLOAT_EQ(std::fabs(sim->parts[j].vx), 10000.0f * std::fabs(sim->elements[PT_WTRV].Collision));
}

// The cap scales both axes by one factor: a steep fall is walked in two-pixel steps along
// its own line, so a thin row in the way stops it.
TEST_F(SimMovement, AParticleFasterThanTheCapIsSlowedOnBothAxesAndStopsOnARowBelow)
{
	sim->gravityMode = 1;
	sim->elements[PT_WTRV].Loss = 1.0f;
	sim->elements[PT_WTRV].Diffusion = 0.0f;
	for (int x = 280; x <= 320; ++x)
		sim->CreateParticle(-1, x, 206, PT_DMND, -1);
	const int i = sim->CreateParticle(-1, 300, 200, PT_WTRV, -1);
	sim->parts[i].vx = 3.0f;
	sim->parts[i].vy = 100000.0f;
	Pass();
	ASSERT_EQ(sim->parts[i].type, PT_WTRV);
	EXPECT_LT(sim->parts[i].y, 206.0f);
	EXPECT_NEAR(sim->parts[i].x, 300.0f, 1.0f);
}

TEST_F(SimMovement, APowderThatCannotMoveIsMarkedStagnantAndLosesItsSpeed)
{
	WallBox(*sim, 90, 104, 110, 107, WL_WALL);
	for (int x = 99; x <= 101; ++x)
		for (int y = 101; y <= 103; ++y)
			sim->CreateParticle(-1, x, y, PT_DMND, -1);
	sim->RemoveParticleAt(100, 102);
	const int i = sim->CreateParticle(-1, 100, 102, PT_SAND, -1);
	sim->parts[i].vy = 1.0f;
	Pass();
	EXPECT_TRUE(sim->parts[i].flags & FLAG_STAGNANT);
	EXPECT_EQ(int(sim->parts[i].y + 0.5f), 102);
	// Loss, then the air it dragged along carries it on (advection, halved for a powder),
	// then gravity; the bounce keeps Collision of that.
	const Element &sand = sim->elements[PT_SAND];
	const float air = sand.AirDrag * 1.0f;
	const float expected = (1.0f * sand.Loss + air * sand.Advection * 0.5f + sand.Gravity) * sand.Collision;
	EXPECT_NEAR(sim->parts[i].vy, expected, 1e-5f);
}

// A step into WOOD is refused like any other, but only after the wood had its chance to
// split: the pass's shortcut for refused steps leaves WOOD to the full step.
TEST_F(SimMovement, AFastParticleStoppedByWoodSplitsItIntoSawdust)
{
	for (const float vx : { 8.0f, 3.0f })
	{
		sim->Clear();
		for (int x = 101; x <= 110; ++x)
			for (int y = 95; y <= 105; ++y)
				sim->CreateParticle(-1, x, y, PT_WOOD, -1);
		const int i = sim->CreateParticle(-1, 100, 100, PT_DUST, -1);
		sim->parts[i].vx = vx;
		Pass();
		int sawdust = 0;
		for (int x = 101; x <= 110; ++x)
			for (int y = 95; y <= 105; ++y)
				sawdust += TYP(sim->pmap[y][x]) == PT_SAWD;
		EXPECT_EQ(sawdust > 0, vx > 5.0f) << vx;
	}
}

TEST_F(SimMovement, ALiquidBlockedBelowFlowsSidewaysAtMostThirtyPixels)
{
	WallBox(*sim, 40, 204, 560, 207, WL_WALL);
	const int i = sim->CreateParticle(-1, 300, 203, PT_WATR, -1);
	sim->parts[i].vy = 1.0f;
	Pass();
	const int x = int(sim->parts[i].x + 0.5f);
	EXPECT_NE(x, 300);
	EXPECT_LE(std::abs(x - 300), 30);
	EXPECT_EQ(int(sim->parts[i].y + 0.5f), 203);
}

// The walk goes by the map's types where it passes over the liquid, and by the records'
// where it tests a step: a record changed without its map entry (as element updates do)
// decides the step.
TEST_F(SimMovement, ALiquidsSidewaysWalkTestsStepsByTheOccupantsRecords)
{
	for (int y = 100; y <= 102; ++y)
	{
		for (int x = 294; x <= 306; ++x)
		{
			if (x != 300 || y != 100)
			{
				ASSERT_GE(sim->CreateParticle(-1, x, y, PT_DMND, -1), 0);
			}
		}
	}
	const int water = sim->CreateParticle(-1, 300, 100, PT_WATR, -1);
	ASSERT_GE(water, 0);
	// Beside the water its map says water, its records DMND; two pixels away, below it,
	// the map says DMND and the records a gas the water sinks through.
	for (const int side : { -1, 1 })
	{
		sim->pmap[100][300 + side] = PMAP(ID(sim->pmap[100][300 + side]), PT_WATR);
		sim->parts[ID(sim->pmap[101][300 + 2 * side])].type = PT_O2;
	}
	sim->parts[water].vy = 1.0f;
	Pass();
	ASSERT_EQ(sim->parts[water].type, PT_WATR);
	EXPECT_EQ(RoundToPixel(sim->parts[water].y), 101);
	EXPECT_EQ(std::abs(RoundToPixel(sim->parts[water].x) - 300), 2);
}

TEST_F(SimMovement, PhotonsFlyStraightAndLeaveTheField)
{
	const int i = sim->CreateParticle(-1, 300, 200, PT_PHOT, -1);
	ASSERT_GE(i, 0);
	const float vx = sim->parts[i].vx;
	const float vy = sim->parts[i].vy;
	Pass();
	EXPECT_NEAR(sim->parts[i].x, 300.0f + vx, 1e-3f);
	EXPECT_NEAR(sim->parts[i].y, 200.0f + vy, 1e-3f);
	EXPECT_EQ(ID(sim->photons[int(sim->parts[i].y + 0.5f)][int(sim->parts[i].x + 0.5f)]), i);
	for (int k = 0; k < 400 && sim->parts[i].type == PT_PHOT; ++k)
		Pass();
	EXPECT_EQ(sim->parts[i].type, 0);
}

// Scripts and the property tool can set the skip mark: it holds the photon for one pass.
TEST_F(SimMovement, APhotonMarkedToSkipItsMoveStaysOneFrameThenFlies)
{
	const int i = sim->CreateParticle(-1, 300, 200, PT_PHOT, -1);
	ASSERT_GE(i, 0);
	const float vx = sim->parts[i].vx;
	const float vy = sim->parts[i].vy;
	sim->parts[i].flags |= FLAG_SKIPMOVE | FLAG_STAGNANT;
	Pass();
	EXPECT_EQ(sim->parts[i].x, 300.0f);
	EXPECT_EQ(sim->parts[i].y, 200.0f);
	EXPECT_EQ(sim->parts[i].flags & (FLAG_SKIPMOVE | FLAG_STAGNANT), 0u);
	EXPECT_EQ(ID(sim->photons[200][300]), i);
	Pass();
	EXPECT_NEAR(sim->parts[i].x, 300.0f + vx, 1e-3f);
	EXPECT_NEAR(sim->parts[i].y, 200.0f + vy, 1e-3f);
}

TEST_F(SimMovement, LoopEdgesCarryAParticleAcrossTheField)
{
	sim->edgeMode = 2;
	sim->gravityMode = 1;
	const int i = sim->CreateParticle(-1, 607, 200, PT_DMND, -1);
	sim->elements[PT_DMND].Properties = TYPE_PART; // loose, so that it moves
	sim->elements[PT_DMND].Falldown = 1;
	sim->elements[PT_DMND].Loss = 1.0f;
	sim->parts[i].x = 607.4f;
	sim->parts[i].vx = 0.5f;
	Pass();
	ASSERT_EQ(sim->parts[i].type, PT_DMND);
	EXPECT_NEAR(sim->parts[i].x, 3.9f, 1e-3f);
	EXPECT_EQ(ID(sim->pmap[200][4]), i);
}
}

// A pass sees the element records as they are when it starts, also a second pass of the
// same frame (the particle debugger's steps).
TEST_F(SimMovement, ASecondPassOfAFrameSeesChangedWeights)
{
	WallBox(*sim, 92, 100, 107, 103, WL_WALL);
	WallBox(*sim, 92, 88, 95, 99, WL_WALL);
	WallBox(*sim, 104, 88, 107, 99, WL_WALL);
	for (int x = 96; x <= 103; ++x)
		ASSERT_GE(sim->CreateParticle(-1, x, 99, PT_WATR, -1), 0);
	const int sand = sim->CreateParticle(-1, 100, 98, PT_SAND, -1);
	Element lighter = sim->elements[PT_SAND];
	lighter.Weight = sim->elements[PT_WATR].Weight - 1;
	sim->SetElement(PT_SAND, lighter);
	sim->parts[sand].vy = 1.0f;
	Pass();
	ASSERT_EQ(sim->parts[sand].type, PT_SAND);
	EXPECT_EQ(RoundToPixel(sim->parts[sand].y), 98);

	// Without a new move table: the weight rule reads the records as they are.
	sim->elements[PT_SAND].Weight = sim->elements[PT_WATR].Weight + 1;
	sim->parts[sand].vy = 1.0f;
	sim->UpdateParticleRange(0, NUM_PARTS);
	EXPECT_EQ(RoundToPixel(sim->parts[sand].y), 99);
}

namespace
{
// The pixel of a coordinate: rounding half up, and -1 where no pixel index can follow.
TEST(PixelRounding, RoundsAndRefusesWhatNoPixelCanBe)
{
	const struct
	{
		float f;
		int pixel;
	} cases[] = {
		{ 0.0f, 0 }, { 0.49f, 0 }, { 0.5f, 1 }, { 611.6f, 612 }, { -0.4f, 0 }, { -0.6f, 0 }, { -1.6f, -1 },
		{ -2.5f, -2 }, { 99999984.0f, 99999984 }, { 1.0e8f, -1 }, { -1.0e8f, -1 }, { -99999992.0f, -99999992 },
		{ 3.0e9f, -1 }, { -3.0e9f, -1 }, { INFINITY, -1 }, { -INFINITY, -1 }, { NAN, -1 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(RoundToPixel(c.f), c.pixel) << c.f;
}
}
