// The before- and after-frame steps: what runs while paused, wall charge and blocking,
// the LOVE pattern, wireless channels, respawns, ambient-heat pressure, plasma fusion and
// the stacking check.
#include <gtest/gtest.h>
#include "simulation/FrameTestSupport.h"

namespace
{
class SimFrameSteps : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
};

// Runs the same step paused and then unpaused on one simulation, so the second half shows that the
// values held still only because of the pause.
TEST_F(SimFrameSteps, WhilePausedOnlyTheStampTheSandColourAndTheMapsMove)
{
	sim->walls[10][10] = WL_CNDTW;
	sim->electricWalls[10][10] = 9;
	sim->empFlash = 30;
	const int i = sim->CreateParticle(-1, 100, 100, PT_WATR, -1);
	sim->parts[i].life = 5;
	sim->paused = 1;
	const int stamp = sim->frameStamp;
	const int frames = sim->frameCount;
	const int phase = sim->sandPhase;
	sim->BeforeFrame();
	EXPECT_EQ(sim->frameStamp, stamp + 1);
	EXPECT_EQ(sim->frameCount, frames);
	// The phase counts 0 to 359 and wraps, so the expected value needs the modulo.
	EXPECT_EQ(sim->sandPhase, (phase + 1) % 360);
	EXPECT_EQ(sim->electricWalls[10][10], 9);
	EXPECT_EQ(sim->empFlash, 30);
	EXPECT_EQ(sim->parts[i].life, 5); // no ageing

	sim->paused = 0;
	sim->BeforeFrame();
	EXPECT_EQ(sim->frameCount, frames + 1);
	EXPECT_EQ(sim->electricWalls[10][10], 8);
	EXPECT_EQ(sim->empFlash, 30 - 1 - 2);
	EXPECT_EQ(sim->parts[i].life, 4);
}

TEST_F(SimFrameSteps, TheEmpFlashFadesToNothing)
{
	// The expected values fit a loss of 2 plus a twenty-fifth of the flash in whole numbers,
	// stopping at zero: 100 loses 4 + 2 and ends at 94, 26 loses 1 + 2 and ends at 23, and 1 ends
	// at 0 instead of going negative.
	const int cases[][2] = { { 26, 23 }, { 2, 0 }, { 1, 0 }, { 0, 0 }, { 100, 94 } };
	for (const auto &c : cases)
	{
		sim->empFlash = c[0];
		sim->BeforeFrame();
		EXPECT_EQ(sim->empFlash, c[1]) << c[0];
	}
}

TEST_F(SimFrameSteps, WallsSetTheAirAndHeatBlockingMaps)
{
	struct Case
	{
		int wall;
		int charge; // before the frame's decrease
		int air;
		int heat;
	};
	// The charge drops before the maps are set. An EWALL with charge 1 is at 0 by then and blocks
	// both air and heat, while charge 2 leaves 1 and keeps it open. WL_GRVTY is the one case that
	// blocks heat but not air.
	const Case cases[] = {
		{ WL_CNDTW, 0, 1, 8 }, { WL_WALL, 0, 1, 8 }, { WL_NOAIR, 0, 1, 8 }, { WL_EWALL, 1, 1, 8 },
		{ WL_EWALL, 2, 0, 0 }, { WL_GRVTY, 0, 0, 8 }, { WL_FAN, 0, 0, 0 }, { 0, 0, 0, 0 },
	};
	for (int k = 0; k < int(std::size(cases)); ++k)
	{
		sim->walls[20][10 + k] = (unsigned char)cases[k].wall;
		sim->electricWalls[20][10 + k] = (unsigned char)cases[k].charge;
	}
	sim->BeforeFrame();
	for (int k = 0; k < int(std::size(cases)); ++k)
	{
		EXPECT_EQ(sim->airGrid->airBlockMap[20][10 + k], cases[k].air) << "wall " << cases[k].wall;
		EXPECT_EQ(sim->airGrid->heatBlockMap[20][10 + k], cases[k].heat) << "wall " << cases[k].wall;
	}
}

TEST_F(SimFrameSteps, LoveFillsItsBlockWithAHeartAndVanishesAtTheEdge)
{
	// Rows of the heart, as the block 45..53 shows them.
	const char *const heart[] = { "..XX.XX..", ".X..X..X.", "X.......X", "X.......X", ".X.....X.",
		".X.....X.", "..X...X..", "...X.X...", "....X...." };
	// Blocks are 9 pixels wide and start at multiples of 9, so 50 and 46 both fall in 45..53, as
	// do rows 50 and 52. The two particles therefore yield a single heart.
	sim->CreateParticle(-1, 50, 50, PT_LOVE, -1);
	sim->CreateParticle(-1, 46, 52, PT_LOVE, -1);
	// Column 603 is 67 * 9, the start of the last block, which ends on the field's last column.
	// The assertion makes sure the particle existed, so its absence after the frame means it was
	// removed.
	ASSERT_GE(sim->CreateParticle(-1, 603, 100, PT_LOVE, -1), 0);
	sim->BeforeFrame();
	EXPECT_EQ(sim->pmap[100][603], 0u);
	sim->BeforeFrame(); // the rebuild shows the new particles in the map
	for (int j = 0; j < 9; ++j)
		for (int k = 0; k < 9; ++k)
			EXPECT_EQ(At(*sim, 45 + k, 45 + j) == PT_LOVE, heart[j][k] == 'X') << k << "," << j;
	// The heart has 20 marked pixels, so this total also rules out a second heart and any remains
	// of the edge particle.
	EXPECT_EQ(CountLive(*sim, PT_LOVE), 20);
}

// The first element met in the scan must not draw the other's marks to its own block.
TEST_F(SimFrameSteps, LoveAndLolzEachFillOnlyTheirOwnBlocks)
{
	sim->CreateParticle(-1, 50, 50, PT_LOVE, -1);
	// Pixel 100 lies in the block 99..107, well apart from the LOVE block at 45..53.
	sim->CreateParticle(-1, 100, 100, PT_LOLZ, -1);
	sim->BeforeFrame();
	sim->BeforeFrame();
	EXPECT_EQ(CountLive(*sim, PT_LOVE), 20);
	EXPECT_EQ(CountLive(*sim, PT_LOLZ), 24);
	EXPECT_EQ(At(*sim, 99, 100), PT_LOLZ);
	for (int y = 45; y < 54; ++y)
		for (int x = 45; x < 54; ++x)
			EXPECT_NE(At(*sim, x, y), PT_LOLZ) << x << "," << y;
}

TEST_F(SimFrameSteps, TheGravityMaskFollowsGravityWallsWithNewtonianGravityOnOrOff)
{
	for (const bool on : { false, true })
	{
		// A fresh simulation for each pass keeps the opened box of the first pass out of the
		// second.
		sim = MakeSimulation();
		if (on)
			sim->gravityGrid->StartWorker();
		// A closed box of cells 10 to 14 across and down; later its bottom side is opened.
		for (int c = 10; c <= 14; ++c)
		{
			// Walls are placed by pixel position, hence the factor CELL, while the mask below is
			// indexed by cell, row first.
			sim->PlaceWall(c * CELL, 10 * CELL, WL_GRVTY);
			sim->PlaceWall(c * CELL, 14 * CELL, WL_GRVTY);
			sim->PlaceWall(10 * CELL, c * CELL, WL_GRVTY);
			sim->PlaceWall(14 * CELL, c * CELL, WL_GRVTY);
		}
		// Placing a wall only raises the flag; the mask itself is brought up to date by the next
		// BeforeFrame, which clears the flag again.
		ASSERT_TRUE(sim->gravityMaskDirty);
		sim->BeforeFrame();
		EXPECT_FALSE(sim->gravityMaskDirty) << "gravity " << on;
		EXPECT_EQ(sim->gravityGrid->mask[12][12], 0u) << "inside the box, gravity " << on;
		EXPECT_EQ(sim->gravityGrid->mask[10][12], 0u) << "the wall itself, gravity " << on;
		EXPECT_EQ(sim->gravityGrid->mask[20][20], 0xFFFFFFFFu) << "outside, gravity " << on;

		// Removing the middle of the bottom side connects the inside to the open field, so cell
		// 12, 12 changes from fully masked to fully open.
		sim->PlaceWall(12 * CELL, 14 * CELL, 0);
		sim->BeforeFrame();
		EXPECT_EQ(sim->gravityGrid->mask[12][12], 0xFFFFFFFFu) << "the opened box, gravity " << on;
		sim->gravityGrid->StopWorker();
	}
}

TEST_F(SimFrameSteps, WirelessChannelsAdvanceWhileActive)
{
	// Slot 1 collects the signal for the coming frame and slot 0 holds the current one. The step
	// moves slot 1 into slot 0 and clears slot 1, so channel 7 turns on and channel 8, with
	// nothing new, turns off.
	sim->wireless[7][1] = 1;
	sim->wireless[8][0] = 1;
	sim->wirelessActivity = 1;
	sim->BeforeFrame();
	EXPECT_EQ(sim->wireless[7][0], 1);
	EXPECT_EQ(sim->wireless[7][1], 0);
	EXPECT_EQ(sim->wireless[8][0], 0);
	EXPECT_EQ(sim->wirelessActivity, 0);
	// The activity count has run down to 0, so the channels are no longer advanced and this signal
	// stays out of slot 0.
	sim->wireless[9][1] = 1;
	sim->BeforeFrame();
	EXPECT_EQ(sim->wireless[9][0], 0);
}

TEST_F(SimFrameSteps, WiresCopyTheirStateAndFiguresRespawnOneAFrame)
{
	const int wire = sim->CreateParticle(-1, 300, 300, PT_WIRE, -1);
	sim->parts[wire].ctype = 2;
	const int first = sim->CreateParticle(-1, 100, 100, PT_STKM, -1);
	const int second = sim->CreateParticle(-1, 200, 100, PT_STKM2, -1);
	ASSERT_GE(first, 0);
	ASSERT_GE(second, 0);
	// Both figures are removed before the same frame, so they compete for it: STKM comes back
	// first and STKM2 has to wait for the next one.
	sim->RemoveParticle(first);
	sim->RemoveParticle(second);
	sim->BeforeFrame();
	EXPECT_EQ(sim->parts[wire].tmp, 2);
	EXPECT_EQ(CountLive(*sim, PT_STKM), 1);
	EXPECT_EQ(CountLive(*sim, PT_STKM2), 0);
	sim->BeforeFrame();
	EXPECT_EQ(CountLive(*sim, PT_STKM2), 1);
}

TEST_F(SimFrameSteps, WarmingAirRaisesItsPressureAfterTheFrame)
{
	sim->ambientHeat = 1;
	sim->previousHeat[30][30] = 300.0f;
	sim->ambientHeatMap[30][30] = 400.0f;
	sim->previousHeat[31][30] = 300.0f;
	sim->ambientHeatMap[31][30] = 300.0f;
	sim->AfterFrame();
	// A rise of 100 in the cell's heat adds 0.256 of pressure; the cell below, whose heat did not
	// change, gains none.
	EXPECT_FLOAT_EQ(sim->pressure[30][30], 0.256f);
	EXPECT_FLOAT_EQ(sim->pressure[31][30], 0.0f);
}

TEST_F(SimFrameSteps, HotDensePlasmaOfHydrogenFuses)
{
	const int i = sim->CreateParticle(-1, 200, 200, PT_PLSM, -1);
	sim->parts[i].ctype = PT_H2;
	int frames = 0;
	// One call need not fuse the plasma, so it is retried up to 200 times. Heat and pressure are
	// set again before each try, which also fixes the starting point for the sums checked below.
	while (sim->parts[i].ctype == PT_H2 && frames < 200)
	{
		sim->parts[i].temp = 23000.0f;
		// The pressure map is indexed by cell: pixel 200, 200 lies in cell 50, 50.
		sim->pressure[50][50] = 60.0f;
		sim->UpdatePlasmaExtra(i);
		++frames;
	}
	ASSERT_EQ(sim->parts[i].ctype, PT_NBLE);
	EXPECT_EQ(sim->parts[i].tmp, 1);
	// The fusing call started from 60 and added 30.
	EXPECT_FLOAT_EQ(sim->pressure[50][50], 90.0f);
	EXPECT_GT(sim->parts[i].temp, 23000.0f + 15000.0f);
	EXPECT_EQ(CountLive(*sim, PT_NEUT), 1);
	EXPECT_EQ(CountLive(*sim, PT_PHOT), 1);
	EXPECT_EQ(CountLive(*sim, PT_GAMMA), 1);
	// Not hot enough, or not dense enough: nothing.
	const int cool = sim->CreateParticle(-1, 300, 200, PT_PLSM, -1);
	sim->parts[cool].ctype = PT_H2;
	sim->parts[cool].temp = 20000.0f;
	// Pressure is the same as in the fusing case, so the lower temperature alone must prevent
	// fusion.
	sim->pressure[50][75] = 60.0f;
	for (int k = 0; k < 100; ++k)
		sim->UpdatePlasmaExtra(cool);
	EXPECT_EQ(sim->parts[cool].ctype, PT_H2);
}

TEST_F(SimFrameSteps, TheStackingCheckTurnsAPileIntoOneHotNbhl)
{
	int first = -1;
	for (int k = 0; k < 1600; ++k)
	{
		// Mode -3 is used here to put all 1600 particles on one pixel.
		const int i = sim->CreateParticle(-3, 100, 100, PT_DMND, -1);
		if (!k)
			first = i;
	}
	sim->CreateParticle(-1, 200, 100, PT_DMND, -1);
	// The maps are rebuilt first so that they reflect the particles just created.
	sim->RebuildMaps(false);
	sim->CheckStacking();
	EXPECT_EQ(sim->parts[first].type, PT_NBHL);
	EXPECT_EQ(sim->parts[first].temp, 99999.0f);
	// The first particle of the pile survives as the NBHL and carries the pile's size in tmp.
	EXPECT_EQ(sim->parts[first].tmp, 1600);
	// The rest of the pile is gone, and the lone DMND at 200, 100 is left as it was.
	EXPECT_EQ(CountLive(*sim, PT_DMND), 1);
}
}
