// The particle pass step by step: border, walls, stacking, forces on air, pressure,
// support, conductors, script modes. Each test runs bare passes (no before-frame
// step), so the air and the walls' charge stay as the test set them.
#include <cmath>
#include <gtest/gtest.h>
#include "simulation/ElementUpdateHook.h"
#include "simulation/FrameTestSupport.h"
#include "simulation/private/PassCaches.h"

namespace
{
class SimPass : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	void Pass()
	{
		sim->frameStamp++;
		sim->UpdateParticleRange(0, NUM_PARTS);
	}

	int Make(int x, int y, int type)
	{
		const int i = sim->CreateParticle(-1, x, y, type, -1);
		EXPECT_GE(i, 0);
		return i;
	}
};

TEST_F(SimPass, OnlyTheInnerAreaKeepsItsParticles)
{
	struct Case
	{
		int x, y;
		bool kept;
	};
	const Case cases[] = {
		{ 3, 100, false }, { 4, 100, true }, { 607, 100, true }, { 608, 100, false },
		{ 100, 3, false }, { 100, 4, true }, { 100, 379, true }, { 100, 380, false },
	};
	for (const Case &c : cases)
	{
		auto s = MakeSimulation();
		const int i = s->CreateParticle(-1, c.x, c.y, PT_DMND, -1);
		s->UpdateParticleRange(0, NUM_PARTS);
		EXPECT_EQ(s->parts[i].type == PT_DMND, c.kept) << c.x << "," << c.y;
	}
}

TEST_F(SimPass, ParticlesOffTheFieldAreRemovedWithoutTouchingAnyMap)
{
	const int kept = Make(200, 200, PT_DMND);
	const float places[][2] = { { -5000.0f, 100.0f }, { 100.0f, 1.0e9f }, { 700.0f, 390.0f },
		{ std::nanf(""), 50.0f }, { -0.9f, -0.9f } };
	std::vector<int> lost;
	for (const auto &place : places)
	{
		const int i = Make(100 + int(lost.size()), 100, PT_DMND);
		sim->pmap[100][100 + lost.size()] = 0;
		sim->parts[i].x = place[0];
		sim->parts[i].y = place[1];
		lost.push_back(i);
	}
	const unsigned before = sim->pmap[0][0];
	Pass();
	for (int i : lost)
		EXPECT_EQ(sim->parts[i].type, 0) << i;
	EXPECT_EQ(sim->parts[kept].type, PT_DMND);
	EXPECT_EQ(sim->pmap[0][0], before);
}

TEST_F(SimPass, WallsAdmitOnlyTheirKindsOfParticle)
{
	struct Case
	{
		int wall;
		int charge;
		int type;
		bool kept;
	};
	const Case cases[] = {
		{ WL_WALL, 0, PT_DMND, false }, { WL_CNDTW, 0, PT_SAND, false }, { WL_AIR, 0, PT_WATR, false },
		{ WL_LIQD, 0, PT_WATR, true }, { WL_LIQD, 0, PT_SAND, false }, { WL_POWDR, 0, PT_SAND, true },
		{ WL_POWDR, 0, PT_WATR, false }, { WL_GAS, 0, PT_WTRV, true }, { WL_GAS, 0, PT_DMND, false },
		{ WL_EWALL, 0, PT_DMND, false }, { WL_EWALL, 5, PT_DMND, true }, { WL_DTECT, 0, PT_METL, false },
		{ WL_DTECT, 20, PT_DMND, true }, { WL_FAN, 0, PT_DMND, true },
	};
	for (const Case &c : cases)
	{
		auto s = MakeSimulation();
		const int i = s->CreateParticle(-3, 102, 102, c.type, -1);
		s->walls[25][25] = (unsigned char)c.wall;
		s->electricWalls[25][25] = (unsigned char)c.charge;
		s->UpdateParticleRange(0, NUM_PARTS);
		EXPECT_EQ(s->parts[i].type == c.type, c.kept) << "wall " << c.wall << " element " << c.type;
	}
}

TEST_F(SimPass, UnpoweredStasisFreezesItsParticlesAndPoweredStasisLetsThemGo)
{
	const int i = Make(102, 102, PT_SAND);
	sim->parts[i].temp = 900.0f;
	sim->walls[25][25] = WL_STASIS;
	const ParticleRecord before = sim->parts[i];
	for (int k = 0; k < 10; ++k)
		Pass();
	EXPECT_EQ(std::memcmp(&sim->parts[i], &before, sizeof(before)), 0);

	sim->electricWalls[25][25] = 8;
	for (int k = 0; k < 10; ++k)
		Pass();
	EXPECT_GT(sim->parts[i].y, before.y);
}

TEST_F(SimPass, AnOverfullPixelBecomesOneNbhlThatClearsThePile)
{
	int first = -1;
	for (int k = 0; k < 1501; ++k)
	{
		const int i = sim->CreateParticle(-3, 100, 100, PT_DMND, -1);
		if (!k)
			first = i;
	}
	Pass();
	EXPECT_EQ(sim->parts[first].type, PT_NBHL);
	Pass();
	EXPECT_EQ(CountLive(*sim, PT_DMND), 0);
	EXPECT_EQ(CountLive(*sim, PT_NBHL), 1);

	// A second NBHL arriving there is removed; the first one stays.
	const int second = sim->CreateParticle(-3, 100, 100, PT_NBHL, -1);
	Pass();
	EXPECT_EQ(sim->parts[second].type, 0);
	EXPECT_EQ(sim->parts[first].type, PT_NBHL);
	const int third = sim->CreateParticle(-3, 100, 100, PT_NBHL, -1);
	Pass();
	EXPECT_EQ(sim->parts[third].type, 0);
}

TEST_F(SimPass, TwoAirBlockingSolidsInOneCellCloseItToAir)
{
	Make(101, 101, PT_DMND);
	Pass();
	EXPECT_EQ(sim->airGrid->airBlockMap[25][25], 0);
	Make(102, 101, PT_DMND);
	std::memset(sim->blockingCount, 0, sizeof(sim->blockingCount));
	Pass();
	EXPECT_EQ(sim->airGrid->airBlockMap[25][25], 1);
}

TEST_F(SimPass, PressureTransitionsFollowPressureAndNewtonianGravity)
{
	Element &dmnd = sim->elements[PT_DMND];
	dmnd.HighPressure = 5.0f;
	dmnd.HighPressureTransition = PT_STNE;
	dmnd.LowPressure = 1.0f;
	dmnd.LowPressureTransition = 0;
	struct Case
	{
		float pressure;
		float force;
		int becomes;
	};
	const Case cases[] = {
		{ 4.9f, 0.0f, PT_DMND }, { 5.1f, 0.0f, PT_STNE }, { 0.9f, 0.0f, 0 },
		// Gravity counts as pressure: a quarter of the threshold is enough.
		{ 2.0f, 1.3f, PT_STNE }, { 2.0f, 1.2f, PT_DMND },
		// Gravity above a quarter of the low threshold holds the low transition off.
		{ 0.9f, 0.3f, PT_DMND },
	};
	for (const Case &c : cases)
	{
		const int i = Make(102, 102, PT_DMND);
		sim->pressure[25][25] = c.pressure;
		sim->forceX[25][25] = c.force;
		Pass();
		EXPECT_EQ(sim->parts[i].type, c.becomes) << c.pressure << " " << c.force;
		if (sim->parts[i].type)
			sim->RemoveParticle(i);
	}
	sim->forceX[25][25] = 0.0f;

	dmnd.HighPressureTransition = PT_FIRE;
	const int i = Make(102, 102, PT_DMND);
	sim->pressure[25][25] = 6.0f;
	Pass();
	ASSERT_EQ(sim->parts[i].type, PT_FIRE);
	EXPECT_GE(sim->parts[i].life, 119);
	EXPECT_LE(sim->parts[i].life, 169);
}

TEST_F(SimPass, BreakableMetalBreaksUnderPressureOrWhenAlreadyWeakened)
{
	struct Case
	{
		float pressure;
		int tmp;
		int becomes;
	};
	const Case cases[] = { { 0.9f, 1, PT_BMTL }, { 1.5f, 1, PT_BRMT }, { 2.0f, 0, PT_BMTL }, { 3.0f, 0, PT_BRMT } };
	for (const Case &c : cases)
	{
		auto s = MakeSimulation();
		const int i = s->CreateParticle(-1, 102, 102, PT_BMTL, -1);
		s->parts[i].tmp = c.tmp;
		s->pressure[25][25] = c.pressure;
		s->UpdateParticleRange(0, NUM_PARTS);
		EXPECT_EQ(s->parts[i].type, c.becomes) << c.pressure << " tmp " << c.tmp;
	}
}

TEST_F(SimPass, AnExplosiveUnderPressureCatchesFireAndRaisesThePressure)
{
	sim->elements[PT_DMND].Explosive = 2;
	sim->elements[PT_DMND].Flammable = 40;
	const int i = Make(102, 102, PT_DMND);
	sim->pressure[25][25] = 3.0f;
	Pass();
	ASSERT_EQ(sim->parts[i].type, PT_FIRE);
	EXPECT_FLOAT_EQ(sim->pressure[25][25], 3.5f);
}

TEST_F(SimPass, AConductorBesideAFreshlyChargedWallCellIsSparked)
{
	// x = 100 lies on the left edge of its cell, so it looks at the cell to the left.
	const int i = Make(100, 102, PT_METL);
	// x = 105 lies inside its cell and looks at its own; the charge to its right is not its.
	const int away = Make(105, 102, PT_METL);
	sim->electricWalls[25][24] = 12;
	sim->electricWalls[25][27] = 12;
	Pass();
	EXPECT_EQ(sim->parts[i].type, PT_SPRK);
	EXPECT_EQ(sim->parts[i].ctype, PT_METL);
	EXPECT_EQ(sim->parts[i].life, 4);
	EXPECT_EQ(sim->parts[away].type, PT_METL);
}

TEST_F(SimPass, PendingPressureIsReleasedOnlyWhereTheCellHasNoWall)
{
	const int open = Make(102, 102, PT_DMND);
	const int walled = Make(122, 102, PT_WATR);
	sim->walls[25][30] = WL_LIQD;
	sim->pendingPressure[open] = 2.0f;
	sim->pendingPressure[walled] = 3.0f;
	sim->elements[PT_WATR].HeatConduct = 0;
	Pass();
	EXPECT_FLOAT_EQ(sim->pressure[25][25], 2.0f);
	EXPECT_EQ(sim->pendingPressure[open], 0.0f);
	EXPECT_EQ(sim->pendingPressure[walled], 3.0f);
}

TEST_F(SimPass, LifeCoolsEveryPassAndLegacyModeStopsAllHeat)
{
	sim->legacyMode = 1;
	const int life = Make(100, 100, PT_LIFE);
	sim->parts[life].temp = 1000.0f;
	const int water = Make(200, 300, PT_WATR);
	sim->parts[water].temp = 1000.0f;
	for (int k = 0; k < 15; ++k)
		Pass();
	EXPECT_FLOAT_EQ(sim->parts[life].temp, 250.0f);
	EXPECT_EQ(sim->parts[water].type, PT_WATR);
	EXPECT_FLOAT_EQ(sim->parts[water].temp, 1000.0f);
}

TEST_F(SimPass, WarmerLiquidTradesHeatWithTheSameLiquidTwoRowsUp)
{
	struct Case
	{
		int aboveType; // 0: nothing there
		float lower, upper;
		bool trades;
	};
	const Case cases[] = {
		{ PT_WATR, 350.0f, 300.0f, true },
		{ PT_WATR, 300.0f, 350.0f, false },
		{ PT_OIL, 350.0f, 300.0f, false },
		{ 0, 350.0f, 300.0f, false },
	};
	for (const Case &c : cases)
	{
		sim = MakeSimulation();
		// Without conduction the trade is the only change of heat.
		sim->elements[PT_WATR].HeatConduct = 0;
		sim->elements[PT_OIL].HeatConduct = 0;
		// Particle 0, far away: what an empty pixel names.
		const int first = Make(500, 100, PT_DMND);
		sim->parts[first].temp = 123.0f;
		const int lower = Make(100, 300, PT_WATR);
		sim->parts[lower].temp = c.lower;
		const int upper = c.aboveType ? Make(100, 298, c.aboveType) : -1;
		if (upper >= 0)
			sim->parts[upper].temp = c.upper;
		Pass();
		EXPECT_FLOAT_EQ(sim->parts[lower].temp, c.trades ? c.upper : c.lower) << c.aboveType;
		if (upper >= 0)
		{
			EXPECT_FLOAT_EQ(sim->parts[upper].temp, c.trades ? c.lower : c.upper) << c.aboveType;
		}
		EXPECT_FLOAT_EQ(sim->parts[first].temp, 123.0f) << c.aboveType;
	}
}

// Counts its calls and ends the turn when asked to.
int hookCalls = 0;
int hookResult = 0;
int CountingHook(UPDATE_FUNC_ARGS)
{
	(void)sim, (void)i, (void)x, (void)y, (void)surroundSpace, (void)otherNeighbours, (void)parts, (void)pmap;
	++hookCalls;
	return hookResult;
}

TEST_F(SimPass, ScriptUpdateModesDecideWhetherAndWhenTheElementsOwnUpdateRuns)
{
	struct Case
	{
		int mode;
		int result;
		int hooks;
		bool ownUpdateRan; // a WATR of salinity 0 becomes DSTW in its own update
	};
	const Case cases[] = {
		{ SCRIPT_UPDATE_NONE, 0, 0, true }, { SCRIPT_UPDATE_AFTER, 0, 1, true },
		{ SCRIPT_UPDATE_REPLACE, 0, 1, false }, { SCRIPT_UPDATE_BEFORE, 0, 1, true },
		{ SCRIPT_UPDATE_BEFORE, 1, 1, false },
	};
	for (const Case &c : cases)
	{
		auto s = MakeSimulation();
		const int i = s->CreateParticle(-1, 200, 300, PT_WATR, -1);
		s->parts[i].tmp = 0;
		s->hooks.scriptUpdates.hook = &CountingHook;
		// The mode after the element's update is the mode of the type it left behind.
		s->hooks.scriptUpdates.modes[PT_WATR] = c.mode;
		s->hooks.scriptUpdates.modes[PT_DSTW] = c.mode;
		hookCalls = 0;
		hookResult = c.result;
		s->UpdateParticleRange(0, NUM_PARTS);
		s->hooks.scriptUpdates.modes[PT_WATR] = 0;
		s->hooks.scriptUpdates.modes[PT_DSTW] = 0;
		s->hooks.scriptUpdates.hook = nullptr;
		EXPECT_EQ(hookCalls, c.hooks) << "mode " << c.mode;
		EXPECT_EQ(s->parts[i].type == PT_DSTW, c.ownUpdateRan) << "mode " << c.mode;
	}
}

TEST_F(SimPass, FramesToRenderCountsDownOnceEvenForAnEmptyRange)
{
	sim->framesToRender = 2;
	sim->UpdateParticleRange(5, 2);
	EXPECT_EQ(sim->framesToRender, 1);
	sim->UpdateParticleRange(0, NUM_PARTS);
	EXPECT_EQ(sim->framesToRender, 0);
	sim->UpdateParticleRange(0, NUM_PARTS);
	EXPECT_EQ(sim->framesToRender, 0);
}
}

namespace
{
// An update that writes SAND's record in the middle of the pass, as a script may: it
// falls upward from then on and is lighter than water.
int WriteSandRecord(Simulation *sim, int, int, int, int, int, ParticleRecord *, PositionMap *)
{
	Element sand = sim->elements[PT_SAND];
	sand.Gravity = -sand.Gravity;
	sand.Weight = sim->elements[PT_WATR].Weight - 1;
	sim->SetElement(PT_SAND, sand);
	return 0;
}
}

// What the pass derived from SAND's record before the write (its turn plan, the move
// table and its refusal rows) follows the write at once: the grain after the writer
// falls the other way, and the row of a SAND mover no longer lets it swap with water.
TEST_F(SimPass, AnElementRecordWrittenMidPassTakesEffectForTheRestOfIt)
{
	const int before = Make(100, 100, PT_SAND);
	sim->elements[PT_TTAN].Update = WriteSandRecord;
	Make(200, 200, PT_TTAN);
	const int after = Make(300, 100, PT_SAND);
	ASSERT_LT(before, after);
	const float gravity = sim->elements[PT_SAND].Gravity;
	ASSERT_GT(gravity, 0.0f);
	ASSERT_EQ(sim->MoveKindTable[PT_SAND][PT_WATR], 1);
	Pass();
	EXPECT_GT(sim->parts[before].vy, 0.0f) << "its turn came before the write";
	EXPECT_LT(sim->parts[after].vy, 0.0f) << "its turn came after the write";
	EXPECT_EQ(sim->MoveKindTable[PT_SAND][PT_WATR], 0) << "the move table follows the new weight";
	EXPECT_EQ(MoverRuleOf(*sim, PT_SAND, after).steps[PT_WATR], StepAnswer::Refused);
}
