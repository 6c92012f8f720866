/*
 * Paints, floods and powers the wall grid, then compares single cells and whole-grid counts with
 * worked figures. The painting and flooding calls take pixels, ElectrifyWallRegion takes cells,
 * and results are read back as walls[row][column], one cell being 4 by 4 pixels. Rectangle writes
 * cells directly to prepare a scene. Clear() separates the scenes inside a test, since a leftover
 * cell would upset the counts. The power tests extend the same fixture with a cross of wires.
 */
#include <cstring>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/BrushShape.h"
#include "simulation/WallKind.h"

namespace
{
class SimWalls : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// Corners are cells, both included, in ascending order and on the grid: nothing is clipped.
	// Writing past PlaceWall keeps its streamline spacing, fan reset and gravity flag out of the
	// scene.
	void Rectangle(int x1, int y1, int x2, int y2, int wall)
	{
		for (int y = y1; y <= y2; ++y)
			for (int x = x1; x <= x2; ++x)
				sim->walls[y][x] = (unsigned char)wall;
	}
};

TEST(SimWallTable, RowsAsWritten)
{
	struct Row
	{
		const char *identifier;
		const char *name;
		unsigned colour;
		unsigned glow;
		int style;
		const char *description;
	};
	const Row rows[] = {
		{ "DEFAULT_WL_ERASE", "ERASE", 0x808080, 0x000000, 0, "Erases walls." },
		{ "DEFAULT_WL_CNDTW", "CONDUCTIVE WALL", 0xC0C0C0, 0x101010, 0, "Blocks everything. Conductive." },
		{ "DEFAULT_WL_EWALL", "EWALL", 0x808080, 0x808080, 0,
			"E-Wall. Becomes transparent when electricity is connected." },
		{ "DEFAULT_WL_DTECT", "DETECTOR", 0xFF8080, 0xFF2008, 1,
			"Detector. Generates electricity when a particle is inside." },
		{ "DEFAULT_WL_STRM", "STREAMLINE", 0x808080, 0x000000, 0, "Streamline. Set start point of a streamline." },
		{ "DEFAULT_WL_FAN", "FAN", 0x8080FF, 0x000000, 1,
			"Fan. Accelerates air. Use the line tool to set direction and strength." },
		{ "DEFAULT_WL_LIQD", "LIQUID WALL", 0xC0C0C0, 0x101010, 2,
			"Allows liquids, blocks all other particles. Conductive." },
		{ "DEFAULT_WL_ABSRB", "ABSORB WALL", 0x808080, 0x000000, 1, "Absorbs particles but lets air currents through." },
		{ "DEFAULT_WL_WALL", "WALL", 0x808080, 0x000000, 3, "Basic wall, blocks everything." },
		{ "DEFAULT_WL_AIR", "AIRONLY WALL", 0x3C3C3C, 0x000000, 1, "Allows air, but blocks all particles." },
		{ "DEFAULT_WL_POWDR", "POWDER WALL", 0x575757, 0x000000, 1, "Allows powders, blocks all other particles." },
		{ "DEFAULT_WL_CNDTR", "CONDUCTOR", 0xFFFF22, 0x101010, 2,
			"Conductor. Allows all particles to pass through and conducts electricity." },
		{ "DEFAULT_WL_EHOLE", "EHOLE", 0x242424, 0x101010, 0, "E-Hole. absorbs particles, releases them when powered." },
		{ "DEFAULT_WL_GAS", "GAS WALL", 0x579777, 0x000000, 1, "Allows gases, blocks all other particles." },
		{ "DEFAULT_WL_GRVTY", "GRAVITY WALL", 0xFFEE00, 0xAA9900, 4,
			"Gravity wall. Newtonian Gravity has no effect inside a box drawn with this." },
		{ "DEFAULT_WL_ENRGY", "ENERGY WALL", 0xFFAA00, 0xAA5500, 4,
			"Allows energy particles, blocks all other particles." },
		{ "DEFAULT_WL_NOAIR", "AIRBLOCK WALL", 0xDCDCDC, 0x000000, 1, "Allows all particles, but blocks air." },
		{ "DEFAULT_WL_ERASEA", "ERASEALL", 0x808080, 0x000000, 0, "Erases walls, particles, and signs." },
		{ "DEFAULT_WL_STASIS", "STASIS WALL", 0x800080, 0x000000, 0,
			"Freezes particles inside the wall in place until powered." },
	};
	const std::vector<WallKind> table = CreateWallKindList();
	// Stops on a wrong size, because the loop below would read past the end of rows.
	ASSERT_EQ(table.size(), std::size(rows));
	for (std::size_t n = 0; n < table.size(); ++n)
	{
		const WallKind &kind = table[n];
		EXPECT_EQ(kind.identifier, rows[n].identifier) << n;
		EXPECT_EQ(kind.name.EncodeUtf8(), rows[n].name) << n;
		EXPECT_EQ(kind.colour, rows[n].colour) << n;
		EXPECT_EQ(kind.glowColour, rows[n].glow) << n;
		EXPECT_EQ(kind.drawStyle, rows[n].style) << n;
		EXPECT_EQ(kind.description.EncodeUtf8(), rows[n].description) << n;
		EXPECT_EQ(kind.iconFunction, table[0].iconFunction) << "every row draws through one icon function";
	}
	EXPECT_EQ(ProcessWallKinds().size(), table.size());
	// Until the graphics side fills the hook there is no icon, and never one past the table.
	EXPECT_EQ(table[8].iconFunction(8, 16, 16), nullptr);
}

TEST_F(SimWalls, CellsOfPixels)
{
	// -3 / 4 truncates to column 0, so this still hits the first cell. -4 gives column -1 and is
	// refused, like 612 / 4 = 153 and 384 / 4 = 96 on the far sides.
	EXPECT_EQ(sim->PlaceWall(-3, 10, WL_WALL), 1);
	EXPECT_EQ(sim->walls[2][0], WL_WALL);
	sim->PlaceWall(-4, 10, WL_GAS);
	sim->PlaceWall(612, 10, WL_GAS);
	sim->PlaceWall(10, 384, WL_GAS);
	// 256 does not fit the unsigned char of a cell, where it would be stored as 0.
	sim->PlaceWall(10, 10, 256);
	EXPECT_EQ(CountWalls(*sim, WL_GAS), 0);
	EXPECT_EQ(CountWalls(*sim, 0), XCELLS * YCELLS - 1);

	sim->FillWallBox(50, 45, 40, 40, WL_POWDR);
	EXPECT_EQ(CountWalls(*sim, WL_POWDR), 3 * 2);
	EXPECT_EQ(sim->walls[10][10], WL_POWDR);
	EXPECT_EQ(sim->walls[11][12], WL_POWDR);
	sim->FillWallBox(-100000, -100000, 100000, 100000, WL_GAS);
	EXPECT_EQ(CountWalls(*sim, WL_GAS), XCELLS * YCELLS);

	// The script form takes its rectangle of cells from the radii.
	sim->Clear();
	// Radii are in pixels: 4 / 4 = 1 cell around column 10 gives 9 to 11, 8 / 4 = 2 gives rows 8
	// to 12.
	EXPECT_EQ(sim->PaintWalls(41, 41, 4, 8, WL_WALL, nullptr), 1);
	EXPECT_EQ(CountWalls(*sim, WL_WALL), 3 * 5);
	EXPECT_EQ(sim->walls[8][9], WL_WALL);
	EXPECT_EQ(sim->walls[12][11], WL_WALL);
	BrushShape brush(9, 0);
	// The brush overrides the radii: 40 and 40 would give 21 by 21 cells, the brush leaves 5.
	sim->PaintWalls(200, 200, 40, 40, WL_GAS, &brush);
	EXPECT_EQ(CountWalls(*sim, WL_GAS), 5);
}

TEST_F(SimWalls, StreamlinesKeepTheirDistance)
{
	BrushShape brush(20, 20);
	sim->PaintWalls(100, 100, 1, 1, WL_STRM, &brush);
	EXPECT_EQ(CountWalls(*sim, WL_STRM), 1);
	EXPECT_EQ(sim->walls[25][25], WL_STRM);
	// Pixel 104 is cell 26, diagonal to the streamline at 25, and 96 is cell 24; both are too
	// close.
	sim->PaintWalls(104, 104, 1, 1, WL_STRM, &brush);
	sim->PlaceWall(96, 100, WL_STRM);
	EXPECT_EQ(CountWalls(*sim, WL_STRM), 1);

	// Along a line every second cell gets one.
	sim->Clear();
	sim->PaintWallLine(0, 200, 100, 200, 0, 0, WL_STRM, nullptr);
	for (int cx = 0; cx <= 25; ++cx)
		EXPECT_EQ(sim->walls[50][cx], cx % 2 ? 0 : WL_STRM) << cx;
}

TEST_F(SimWalls, FansGravityWallsAndEraseAll)
{
	sim->walls[5][5] = WL_FAN;
	sim->fanVx[5][5] = 2.0f;
	sim->fanVy[5][5] = -1.0f;
	sim->PlaceWall(21, 21, WL_FAN);
	EXPECT_EQ(sim->fanVx[5][5], 0.0f);
	EXPECT_EQ(sim->fanVy[5][5], 0.0f);
	sim->fanVx[5][5] = 2.0f;
	sim->PlaceWall(21, 21, WL_ERASE);
	EXPECT_EQ(sim->walls[5][5], 0);
	EXPECT_EQ(sim->fanVx[5][5], 2.0f) << "erasing keeps the fan's velocity";

	struct Case
	{
		const char *what;
		int before;
		int placed;
		bool dirty;
	};
	// The flag must rise whenever a GRVTY cell appears or vanishes, so the cell's old kind matters
	// as much as the new one.
	const Case cases[] = {
		{ "painting a gravity wall", 0, WL_GRVTY, true },
		{ "erasing one", WL_GRVTY, WL_ERASE, true },
		{ "erasing all over one", WL_GRVTY, WL_ERASEA, true },
		{ "overwriting one", WL_GRVTY, WL_WALL, true },
		{ "an ordinary wall", 0, WL_WALL, false },
	};
	for (const Case &c : cases)
	{
		sim->walls[30][30] = (unsigned char)c.before;
		sim->gravityMaskDirty = false;
		sim->PlaceWall(120, 120, c.placed);
		EXPECT_EQ(sim->gravityMaskDirty, c.dirty) << c.what;
	}
	sim->gravityMaskDirty = false;
	sim->walls[0][7] = WL_GRVTY;
	sim->ApplyEdgeMode(1);
	EXPECT_FALSE(sim->gravityMaskDirty) << "the border rewrite leaves the mask alone";

	// ERASEALL on cell (2, 3): its particles go, and the signs of a 5 x 5 square.
	sim->Clear();
	// The cell covers x 8 to 11 and y 12 to 15, so the DUST at x = 12 is outside. The sign square
	// runs one pixel further, to (12, 16), and takes "corner" but not "beside" at x = 13.
	sim->CreateParticle(-3, 9, 13, PT_DUST, -1);
	sim->CreateParticle(-3, 11, 15, PT_DUST, -1);
	sim->CreateParticle(-3, 11, 15, PT_PHOT, -1);
	sim->CreateParticle(-3, 12, 15, PT_DUST, -1);
	sim->signs.emplace_back("corner", 12, 16, Sign::Left);
	sim->signs.emplace_back("beside", 13, 12, Sign::Left);
	sim->walls[3][2] = WL_WALL;
	sim->PlaceWall(8, 12, WL_ERASEA);
	EXPECT_EQ(sim->walls[3][2], 0);
	EXPECT_EQ(CountLive(*sim, PT_PHOT), 0);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 2) << "the photon goes first, then the DUST under it stays";
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, String("beside"));
	// One call removes one particle per pixel, so the DUST under the photon needs this second
	// call.
	sim->PlaceWall(8, 12, WL_ERASEA);
	EXPECT_EQ(CountLive(*sim, PT_DUST), 1);
}

TEST_F(SimWalls, FloodFillsTheRegionOfTheStartCell)
{
	// A closed box of WALL with an empty inside.
	Rectangle(10, 10, 20, 20, WL_WALL);
	Rectangle(11, 11, 19, 19, 0);
	// Pixel 60 is cell 15, inside the box. With -1 a painting flood spreads over empty cells and
	// an erasing one over the kind at its start, here nothing.
	EXPECT_EQ(sim->FloodFillWalls(60, 60, WL_ERASE, -1), 0) << "nothing to erase";
	EXPECT_EQ(CountWalls(*sim, WL_WALL), 11 * 11 - 9 * 9);
	EXPECT_EQ(sim->FloodFillWalls(60, 60, WL_GAS, -1), 1);
	EXPECT_EQ(CountWalls(*sim, WL_GAS), 9 * 9);
	EXPECT_EQ(sim->walls[10][15], WL_WALL);
	// A result of 1 does not mean that cells changed: a start of the wrong kind gives it too, so
	// the count decides.
	EXPECT_EQ(sim->FloodFillWalls(60, 60, WL_WALL, -1), 1) << "a start that is not empty refuses";
	EXPECT_EQ(CountWalls(*sim, WL_GAS), 9 * 9);
	EXPECT_EQ(sim->FloodFillWalls(60, 60, WL_WALL, WL_POWDR), 1) << "a boundary that is not the start's";
	EXPECT_EQ(CountWalls(*sim, WL_GAS), 9 * 9);
	// Erasing all clears the region and the box.
	EXPECT_EQ(sim->FloodFillWalls(42, 42, WL_ERASEA, -1), 1);
	EXPECT_EQ(CountWalls(*sim, WL_WALL), 0);
	EXPECT_EQ(CountWalls(*sim, WL_GAS), 9 * 9);

	// A row of cells reaching both sides of the grid is filled from end to end.
	sim->Clear();
	Rectangle(0, 50, XCELLS - 1, 50, WL_LIQD);
	EXPECT_EQ(sim->FloodFillWalls(300, 201, WL_CNDTW, WL_LIQD), 1);
	EXPECT_EQ(CountWalls(*sim, WL_CNDTW), XCELLS);

	// The fan stroke marks the connected FAN cells with 255.
	sim->Clear();
	Rectangle(30, 30, 34, 32, WL_FAN);
	Rectangle(36, 30, 37, 30, WL_FAN);
	EXPECT_EQ(sim->FloodFillWalls(125, 125, 255, WL_FAN), 1);
	EXPECT_EQ(CountWalls(*sim, 255), 15);
	EXPECT_EQ(CountWalls(*sim, WL_FAN), 2);

	// A winding one-cell corridor is followed to its end.
	sim->Clear();
	Rectangle(0, 0, XCELLS - 1, YCELLS - 1, WL_WALL);
	for (int y = 1; y < YCELLS - 1; y += 2)
	{
		Rectangle(1, y, XCELLS - 2, y, 0);
		// The gap is at the right end below row 1, at the left below row 3 and so on, so the flood
		// must run each row to its end.
		const int gap = (y / 2) % 2 ? 1 : XCELLS - 2;
		if (y + 1 < YCELLS - 1)
			sim->walls[y + 1][gap] = 0;
	}
	const int empty = CountWalls(*sim, 0);
	EXPECT_EQ(sim->FloodFillWalls(4, 4, WL_GAS, -1), 1);
	EXPECT_EQ(CountWalls(*sim, WL_GAS), empty);
}

TEST_F(SimWalls, FloodsThatWouldNeverEndAreRefused)
{
	// A flood looks for cells that still match, so each placement has to change its cell. WALL
	// over WALL and erasing empty cells change nothing, a streamline refuses its neighbours, and
	// 300 is no valid wall; all four are turned down with 0.
	Rectangle(10, 10, 20, 20, WL_WALL);
	EXPECT_EQ(sim->FloodFillWalls(60, 60, WL_WALL, WL_WALL), 0);
	EXPECT_EQ(sim->FloodFillWalls(500, 300, WL_ERASEA, WL_ERASE), 0);
	EXPECT_EQ(sim->FloodFillWalls(500, 300, WL_STRM, -1), 0);
	EXPECT_EQ(sim->FloodFillWalls(60, 60, 300, WL_WALL), 0);
	EXPECT_EQ(CountWalls(*sim, WL_WALL), 11 * 11);
	EXPECT_EQ(CountWalls(*sim, WL_STRM), 0);
}

TEST_F(SimWalls, EdgeModes)
{
	sim->walls[40][0] = WL_GAS;
	sim->walls[40][1] = WL_GAS;
	// The border has 2 * 153 + 2 * 96 - 4 = 494 cells, corners counted once. It replaces the GAS
	// in column 0 but not in column 1.
	sim->ApplyEdgeMode(1);
	EXPECT_EQ(sim->edgeMode, 1);
	EXPECT_EQ(CountWalls(*sim, WL_WALL), 494);
	EXPECT_EQ(sim->walls[40][1], WL_GAS);
	sim->walls[40][0] = WL_GAS;
	// Mode 0 empties the border whatever stands there, so the GAS put back in column 0 goes too.
	sim->ApplyEdgeMode(0);
	EXPECT_EQ(CountWalls(*sim, WL_WALL), 0);
	EXPECT_EQ(CountWalls(*sim, WL_GAS), 1);
	sim->ApplyEdgeMode(2);
	EXPECT_EQ(sim->edgeMode, 2);
	sim->ApplyEdgeMode(7);
	EXPECT_EQ(sim->edgeMode, 0);
}

class SimWallPower : public SimWalls
{
protected:
	// A plus of one-cell CONDUCTOR wires crossing at (50, 50).
	void SetUp() override
	{
		Rectangle(40, 50, 60, 50, WL_CNDTR);
		Rectangle(50, 40, 50, 60, WL_CNDTR);
	}

	// 16 is the charge of a cell just reached; no frame runs in these tests, so it does not fade.
	bool Powered(int cx, int cy) const
	{
		return sim->electricWalls[cy][cx] == 16;
	}
};

TEST_F(SimWallPower, HorizontalWireLeavesTheCrossingWireAlone)
{
	// The crossing cell is charged as part of the row, but must not pass its power on to the
	// column.
	sim->ElectrifyWallRegion(40, 50);
	for (int cx = 40; cx <= 60; ++cx)
		EXPECT_TRUE(Powered(cx, 50)) << cx;
	for (int cy = 40; cy <= 60; ++cy)
		EXPECT_EQ(Powered(50, cy), cy == 50) << cy;
}

TEST_F(SimWallPower, VerticalWireJumpsAcrossTheHorizontalOne)
{
	// Here the crossing cell stays uncharged, and the spread goes on from row 49 to row 51.
	sim->ElectrifyWallRegion(50, 40);
	for (int cy = 40; cy <= 60; ++cy)
		EXPECT_EQ(Powered(50, cy), cy != 50) << cy;
	for (int cx = 40; cx <= 60; ++cx)
		EXPECT_FALSE(Powered(cx, 50)) << cx;
}

TEST_F(SimWallPower, RecentlyPoweredCellsStopTheSpread)
{
	sim->Clear();
	Rectangle(10, 30, 20, 30, WL_CNDTW);
	sim->walls[31][20] = WL_EHOLE;
	sim->walls[32][20] = WL_WALL; // does not conduct
	// A charge of 8 blocks the spread and stays 8, so columns 16 to 20 get nothing. The 7 of the
	// second run is low enough to be overwritten with 16 and let the power through.
	sim->electricWalls[30][15] = 8;
	sim->ElectrifyWallRegion(10, 30);
	for (int cx = 10; cx <= 20; ++cx)
		EXPECT_EQ(sim->electricWalls[30][cx], cx < 15 ? 16 : cx == 15 ? 8 : 0) << cx;

	std::memset(sim->electricWalls, 0, sizeof(sim->electricWalls));
	sim->electricWalls[30][15] = 7;
	sim->ElectrifyWallRegion(10, 30);
	for (int cx = 10; cx <= 20; ++cx)
		EXPECT_EQ(sim->electricWalls[30][cx], 16) << cx;
	EXPECT_EQ(sim->electricWalls[31][20], 16);
	EXPECT_EQ(sim->electricWalls[32][20], 0);

	// A cell that does not conduct takes nothing, and the grid's edges are safe.
	std::memset(sim->electricWalls, 0, sizeof(sim->electricWalls));
	sim->ElectrifyWallRegion(100, 80);
	sim->ElectrifyWallRegion(-1, 200);
	Rectangle(0, 0, XCELLS - 1, YCELLS - 1, WL_STASIS);
	sim->ElectrifyWallRegion(0, 0);
	int powered = 0;
	for (auto &row : sim->electricWalls)
		for (unsigned char e : row)
			powered += e == 16;
	EXPECT_EQ(powered, XCELLS * YCELLS);
}
}
