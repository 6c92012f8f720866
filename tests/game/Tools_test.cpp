/*
 * Applies element, lightning, tesla, figure, wall and wind tools to a small world and counts what
 * each drawing mode leaves behind. The modes are point, line, box, flood and click; the last
 * argument of a line tells a dragged stroke (true) from a line drawn in one go (false), and some
 * tools treat the two differently. Each test gets its own simulation from the fixture, and the
 * results are read straight from its particle, wall and air arrays. Those arrays are indexed row
 * first, and walls and air use cells of 4 by 4 pixels.
 */
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>
#include "game/Brush.h"
#include "game/ElementTool.h"
#include "game/Element_LIGH_Tool.h"
#include "game/Element_TESC_Tool.h"
#include "game/PlopTool.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "core/PixelImage.h"
#include "graphics/GraphicsHooks.h"
#include "graphics/Renderer.h"
#include "simulation/SimulationTestSupport.h"

namespace
{
class Tools : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int TypeAt(int x, int y) const
	{
		// A pmap entry packs a particle's type and its index; TYP takes out the type, and ID, used
		// further down, the index into parts.
		return TYP(sim->pmap[y][x]);
	}
	int Place(int x, int y, int type)
	{
		return sim->CreateParticle(-3, x, y, type, -1);
	}
	// A closed GLAS frame around the pixels (x0 .. x1, y0 .. y1).
	void Frame(int x0, int y0, int x1, int y1)
	{
		// The rows reach one pixel past each side, so the corners are filled too and a flood
		// cannot leak out.
		for (int x = x0 - 1; x <= x1 + 1; ++x)
		{
			Place(x, y0 - 1, PT_GLAS);
			Place(x, y1 + 1, PT_GLAS);
		}
		for (int y = y0; y <= y1; ++y)
		{
			Place(x0 - 1, y, PT_GLAS);
			Place(x1 + 1, y, PT_GLAS);
		}
	}
};

ElementTool Element(int typeID)
{
	return ElementTool(typeID, "E", "element", 255, 255, 255, "DEFAULT_PT_E");
}

TEST_F(Tools, ElementToolsPaintPointsLinesBoxesAndFloods)
{
	ElementTool dust = Element(PT_DUST);
	Brush square({ 1, 1 });
	dust.ApplyAt(sim.get(), &square, { 10, 10 });
	EXPECT_EQ(CountLive(*sim, PT_DUST), 9);
	dust.ApplyClick(sim.get(), &square, { 100, 100 });
	EXPECT_EQ(CountLive(*sim, PT_DUST), 9) << "a click adds nothing";

	Brush dot({ 0, 0 });
	dust.ApplyAlongLine(sim.get(), &dot, { 20, 50 }, { 30, 50 }, false);
	// Both ends of the line count: x 20 to 30 is 11 pixels.
	EXPECT_EQ(CountLive(*sim, PT_DUST), 9 + 11);
	// The corners are given in reverse on purpose: x 40 to 42 by y 30 to 31 makes 6 pixels,
	// whatever the radius of the brush.
	dust.ApplyInBox(sim.get(), &square, { 42, 31 }, { 40, 30 });
	EXPECT_EQ(CountLive(*sim, PT_DUST), 9 + 11 + 6);

	// The flood fills the empty region the point lies in, up to the frame.
	Frame(100, 100, 104, 102);
	Element(PT_WATR).ApplyFlood(sim.get(), &square, { 102, 101 });
	// The inside of the frame is 5 by 3 pixels.
	EXPECT_EQ(CountLive(*sim, PT_WATR), 15);
	EXPECT_EQ(TypeAt(99, 101), PT_GLAS);

	// NONE erases: points, and the flood takes the body under the point.
	ElementTool none = Element(PT_NONE);
	none.ApplyAt(sim.get(), &square, { 10, 10 });
	EXPECT_EQ(CountLive(*sim, PT_DUST), 11 + 6);
	none.ApplyFlood(sim.get(), &square, { 102, 101 });
	EXPECT_EQ(CountLive(*sim, PT_WATR), 0);
	EXPECT_EQ(TypeAt(99, 101), PT_GLAS);
	// The box covers both the line at y 50 and the small box at y 30, the 17 grains still left.
	none.ApplyInBox(sim.get(), &square, { 0, 0 }, { 60, 60 });
	EXPECT_EQ(CountLive(*sim, PT_DUST), 0);
}

TEST_F(Tools, ElementToolsFollowTheReplaceFlags)
{
	struct Case
	{
		// With flags 0, DUST fills only the empty pixel. Flag 1 turns the named element into DUST,
		// or any occupied pixel when replaceElement is 0, and leaves empty pixels alone. Flag 2
		// removes the named element and puts nothing in its place, though the tool is DUST. NONE
		// with flags 0 erases whatever is there and ignores replaceElement.
		int tool, flags, replaceElement;
		int expected[3]; // pixels that held SAND, WATR and nothing
	} cases[] = {
		{ PT_DUST, 0, 0, { PT_SAND, PT_WATR, PT_DUST } },
		{ PT_DUST, 1, PT_SAND, { PT_DUST, PT_WATR, PT_NONE } },
		{ PT_DUST, 1, 0, { PT_DUST, PT_DUST, PT_NONE } },
		{ PT_DUST, 2, PT_SAND, { PT_NONE, PT_WATR, PT_NONE } },
		{ PT_NONE, 0, PT_SAND, { PT_NONE, PT_NONE, PT_NONE } },
	};
	Brush dot({ 0, 0 });
	for (const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", flags " << c.flags);
		sim->Clear();
		Place(10, 5, PT_SAND);
		Place(11, 5, PT_WATR);
		sim->replaceFlags = c.flags;
		sim->replaceElement = c.replaceElement;
		Element(c.tool).ApplyAlongLine(sim.get(), &dot, { 10, 5 }, { 12, 5 }, true);
		for (int k = 0; k < 3; ++k)
			EXPECT_EQ(TypeAt(10 + k, 5), c.expected[k]) << "pixel " << k;
	}
}

TEST_F(Tools, LightningIsOneRateLimitedBoltWhileHeld)
{
	Element_LIGH_Tool lightning(PT_LIGH, "LIGH", "lightning", 255, 255, 160, "DEFAULT_PT_LIGH");
	Brush brush({ 4, 4 }); // bolt size 8: held back for two frames
	sim->frameCount = 100;
	sim->lightningLimit = 0;

	// Line, box and flood modes make nothing, even while no bolt holds them back.
	lightning.ApplyAlongLine(sim.get(), &brush, { 50, 50 }, { 90, 50 }, false);
	lightning.ApplyInBox(sim.get(), &brush, { 50, 50 }, { 60, 60 });
	lightning.ApplyFlood(sim.get(), &brush, { 50, 50 });
	lightning.ApplyClick(sim.get(), &brush, { 50, 50 });
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 0);

	lightning.ApplyAt(sim.get(), &brush, { 50, 50 });
	ASSERT_EQ(CountLive(*sim, PT_LIGH), 1);
	EXPECT_EQ(TypeAt(50, 50), PT_LIGH);
	// The limit is a frame number, not a countdown: frame 100 plus two frames of holding back.
	EXPECT_EQ(sim->lightningLimit, 102);
	lightning.ApplyAlongLine(sim.get(), &brush, { 60, 50 }, { 70, 50 }, true);
	// Frame 101 is still before the limit, so this bolt is refused; at frame 102, the limit
	// itself, the next one is allowed.
	sim->frameCount = 101;
	lightning.ApplyAt(sim.get(), &brush, { 80, 50 });
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 1);

	// Held: the next bolt at the start of the dragged segment.
	sim->frameCount = 102;
	lightning.ApplyAlongLine(sim.get(), &brush, { 60, 70 }, { 70, 70 }, true);
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 2);
	EXPECT_EQ(TypeAt(60, 70), PT_LIGH);

	// With a radius sum below 4 nothing holds a bolt back.
	Brush small({ 1, 1 });
	sim->frameCount = 200;
	// Both bolts are made in the same frame, which takes the count from 2 to 4.
	lightning.ApplyAt(sim.get(), &small, { 100, 100 });
	lightning.ApplyAt(sim.get(), &small, { 120, 100 });
	EXPECT_EQ(CountLive(*sim, PT_LIGH), 4);
}

TEST_F(Tools, TeslaVariantFollowsTheBrushAndIsCapped)
{
	Element_TESC_Tool tesla(PT_TESC, "TESC", "tesla", 112, 112, 112, "DEFAULT_PT_TESC");
	struct Case
	{
		ui::XY radius;
		// The expected values fit 4 * (radius x + radius y) + 7, capped at 300: (10, 10) gives 87,
		// (0, 0) gives 7, and (40, 40) would give 327 and so ends at 300. The huge radius checks
		// that the cap holds far beyond any usual brush.
		int tmp;
	} cases[] = { { { 10, 10 }, 87 }, { { 40, 40 }, 300 }, { { 0, 0 }, 7 }, { { 1 << 20, 0 }, 300 } };
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.tmp);
		sim->Clear();
		Brush brush({ 0, 0 });
		brush.ChangeRadius(c.radius);
		tesla.ApplyInBox(sim.get(), &brush, { 10, 10 }, { 11, 10 });
		ASSERT_EQ(CountLive(*sim, PT_TESC), 2);
		EXPECT_EQ(sim->parts[ID(sim->pmap[10][11])].tmp, c.tmp);

		Frame(50, 50, 51, 50);
		// The frame leaves two empty pixels, so the flood adds two particles to the two from the
		// box.
		tesla.ApplyFlood(sim.get(), &brush, { 50, 50 });
		ASSERT_EQ(CountLive(*sim, PT_TESC), 4);
		EXPECT_EQ(sim->parts[ID(sim->pmap[50][51])].tmp, c.tmp);
	}

	// Points take the variant from the simulation's brush painting.
	sim->Clear();
	Brush one({ 1, 1 });
	tesla.ApplyAt(sim.get(), &one, { 30, 30 });
	EXPECT_EQ(CountLive(*sim, PT_TESC), 9);
	// Radius (1, 1) gives 4 * 2 + 7 = 15, the same rule as for boxes and floods.
	EXPECT_EQ(sim->parts[ID(sim->pmap[30][30])].tmp, 15);
}

TEST_F(Tools, PlopMakesExactlyOneFigureAtTheRelease)
{
	PlopTool figure(PT_STKM, "STKM", "figure", 255, 224, 160, "DEFAULT_PT_STKM");
	Brush brush({ 4, 4 });
	// A dragged points-mode stroke, then the release.
	figure.ApplyAt(sim.get(), &brush, { 100, 100 });
	figure.ApplyAlongLine(sim.get(), &brush, { 100, 100 }, { 150, 120 }, true);
	figure.ApplyAlongLine(sim.get(), &brush, { 150, 120 }, { 200, 140 }, true);
	figure.ApplyInBox(sim.get(), &brush, { 10, 10 }, { 40, 40 });
	figure.ApplyFlood(sim.get(), &brush, { 300, 300 });
	EXPECT_EQ(CountLive(*sim, PT_STKM), 0);
	figure.ApplyClick(sim.get(), &brush, { 200, 140 });
	ASSERT_EQ(CountLive(*sim, PT_STKM), 1);
	// The figure and its spawn point, both at the release point.
	const ParticleRecord &made = sim->parts[sim->stickman1.spawnIndex];
	// spawnIndex leads to the spawn point, not to the figure, which is why the figure itself is
	// looked up by type in the loop below.
	EXPECT_EQ(made.type, PT_SPAWN);
	EXPECT_EQ(int(made.x), 200);
	EXPECT_EQ(int(made.y), 140);
	for (int i = 0; i <= sim->highestIndex; ++i)
		if (sim->parts[i].type == PT_STKM)
		{
			EXPECT_EQ(int(sim->parts[i].x), 200);
		}
}

WallTool Wall(int wall)
{
	return WallTool(wall, "W", "wall", 128, 128, 128, "DEFAULT_WL_W");
}

TEST_F(Tools, WallsByCellsBoxesAndFloods)
{
	EXPECT_TRUE(Wall(WL_WALL).cellAligned);
	Brush brush({ 4, 4 });
	Wall(WL_WALL).ApplyAt(sim.get(), &brush, { 41, 41 });
	// Radius 4 around pixel 41 spans pixels 37 to 45, which is cells 9 to 11 both ways: 3 by 3
	// cells.
	EXPECT_EQ(CountWalls(*sim, WL_WALL), 9);
	EXPECT_EQ(sim->walls[9][9], WL_WALL);
	EXPECT_EQ(sim->walls[11][11], WL_WALL);

	Wall(WL_EWALL).ApplyInBox(sim.get(), &brush, { 100, 100 }, { 107, 103 });
	// x 100 to 107 covers cells 25 and 26, while y 100 to 103 stays within cell 25.
	EXPECT_EQ(CountWalls(*sim, WL_EWALL), 2);
	EXPECT_EQ(sim->walls[25][26], WL_EWALL);

	Wall(WL_GAS).ApplyAlongLine(sim.get(), &brush, { 200, 200 }, { 220, 200 }, true);
	EXPECT_GT(CountWalls(*sim, WL_GAS), 0);
	EXPECT_EQ(sim->walls[50][52], WL_GAS);

	// A flood fills the empty region the point lies in: here the inside of the 3 x 3
	// block's ring once its centre is cleared; STREAMLINE floods nothing.
	sim->walls[10][10] = WL_ERASE;
	// Counting the empty cells before and after shows that the STREAMLINE flood changed none of
	// them.
	const int before = CountWalls(*sim, WL_ERASE);
	Wall(WL_STRM).ApplyFlood(sim.get(), &brush, { 41, 41 });
	EXPECT_EQ(CountWalls(*sim, WL_ERASE), before);
	Wall(WL_LIQD).ApplyFlood(sim.get(), &brush, { 41, 41 });
	EXPECT_EQ(sim->walls[10][10], WL_LIQD);
	EXPECT_EQ(CountWalls(*sim, WL_LIQD), 1);
}

TEST_F(Tools, WallIconsComeThroughTheWallTable)
{
	InstallGraphicsHooks();
	for (int wall : { WL_ERASE, WL_FAN, WL_STASIS })
	{
		const WallKind &kind = sim->wallKinds[wall];
		WallTool tool(wall, kind.name.EncodeUtf8(), kind.description, 0, 0, 0, kind.identifier, kind.iconFunction);
		auto icon = tool.MakeIcon(26, 14);
		ASSERT_NE(icon, nullptr);
		// WallIcon hands back a raw pointer, so it is wrapped here to be freed at the end of the
		// loop body.
		auto drawn = std::unique_ptr<PixelImage>(WallIcon(wall, 26, 14));
		ASSERT_NE(drawn, nullptr);
		EXPECT_EQ(icon->Width, 26);
		EXPECT_EQ(icon->Height, 14);
		EXPECT_TRUE(std::equal(icon->Buffer, icon->Buffer + 26 * 14, drawn->Buffer)) << "the wall's own picture";
	}
	// Wall passes no icon function, so there is no icon here even though the table has one for
	// WL_FAN.
	EXPECT_EQ(Wall(WL_FAN).MakeIcon(26, 14), nullptr) << "no icon maker";
}

TEST_F(Tools, LineModeFanLineFromAFanTurnsTheWholeFan)
{
	// One fan: a long row of cells; another fan apart from it.
	for (int cx = 10; cx <= 100; ++cx)
		sim->walls[10][cx] = WL_FAN;
	sim->walls[50][5] = WL_FAN;
	WallTool fan = Wall(WL_FAN);
	Brush brush({ 4, 4 });
	fan.ApplyAlongLine(sim.get(), &brush, { 41, 41 }, { 61, 51 }, false);
	// Cells 10 to 100 make 91, plus the single cell of the other fan.
	EXPECT_EQ(CountWalls(*sim, WL_FAN), 92) << "no wall drawn";
	for (int cx : { 10, 55, 100 })
	{
		// The line runs 20 pixels right and 10 down, and each pixel of length counts 0.005: the
		// fan blows 0.1 across and 0.05 down, the same at both ends and in the middle.
		EXPECT_FLOAT_EQ(sim->fanVx[10][cx], 20 * 0.005f);
		EXPECT_FLOAT_EQ(sim->fanVy[10][cx], 10 * 0.005f);
	}
	EXPECT_EQ(sim->fanVx[50][5], 0.0f);
	EXPECT_EQ(CountWalls(*sim, 255), 0);

	// From outside a fan, or dragged, the line draws fan walls.
	fan.ApplyAlongLine(sim.get(), &brush, { 200, 200 }, { 240, 200 }, false);
	EXPECT_EQ(sim->walls[50][55], WL_FAN);
	// This starts on the same fan cell as the first line, so only the dragged flag makes it draw
	// walls; pixel (41, 81) is cell (10, 20).
	fan.ApplyAlongLine(sim.get(), &brush, { 41, 41 }, { 41, 81 }, true);
	EXPECT_EQ(sim->walls[20][10], WL_FAN);
}

TEST_F(Tools, WindPushesTheAirOncePerBrushPixel)
{
	WindTool wind(0, "WIND", "Creates air movement.", 64, 64, 64, "DEFAULT_UI_WIND");
	Brush brush({ 1, 1 }); // nine pixels, all in cell (2, 2)
	wind.ApplyAlongLine(sim.get(), &brush, { 10, 10 }, { 20, 15 }, true);
	// Each of the nine pixels adds the length of the stroke times 0.01, so the cell gets 0.9
	// across and 0.45 down. Pushes add up within a cell, which is why each stroke here uses a cell
	// of its own.
	EXPECT_NEAR(sim->velocityX[2][2], 9 * 10 * 0.01f, 1e-5f);
	EXPECT_NEAR(sim->velocityY[2][2], 9 * 5 * 0.01f, 1e-5f);
	wind.ApplyAlongLine(sim.get(), &brush, { 50, 50 }, { 60, 55 }, false);
	EXPECT_NEAR(sim->velocityX[12][12], 9 * 10 * 0.002f, 1e-5f) << "line mode: five times less";
	wind.strength = 10.0f;
	wind.ApplyAlongLine(sim.get(), &brush, { 90, 90 }, { 100, 90 }, true);
	EXPECT_NEAR(sim->velocityX[22][22], 9 * 10 * 0.1f, 1e-4f);

	// Partly outside the field: only the pixels inside count.
	sim->airGrid->ClearFlow();
	Brush wide({ 2, 2 });
	wind.strength = 1.0f;
	// Of the 25 pixels around (0, 0), only x 0 to 2 by y 0 to 2 are inside. Those nine lie in cell
	// (0, 0) and add 10 * 0.01 each, 0.9 in all; the equal total shows that nothing spilled into
	// another cell.
	wind.ApplyAlongLine(sim.get(), &wide, { 0, 0 }, { 10, 0 }, true);
	float total = 0.0f;
	for (auto &row : sim->airGrid->velocityX)
		for (float v : row)
			total += v;
	EXPECT_NEAR(sim->velocityX[0][0], 9 * 0.1f, 1e-5f);
	EXPECT_NEAR(total, 9 * 0.1f, 1e-5f);

	// Points, boxes and floods have no direction to push in, so cell 300 / 4 = 75 stays still.
	wind.ApplyAt(sim.get(), &wide, { 300, 300 });
	wind.ApplyInBox(sim.get(), &wide, { 300, 300 }, { 310, 310 });
	wind.ApplyFlood(sim.get(), &wide, { 300, 300 });
	EXPECT_EQ(sim->velocityX[75][75], 0.0f);
}
}
