/*
 * Checks how wall cells are painted on the canvas and how wall icons are made. A test writes a
 * wall and its power straight into the simulation's grids, redraws, and compares the cell's
 * sixteen pixels, or single pixels near it, with what the wall table's colours predict. Each
 * redraw starts from a blank canvas, so an earlier case cannot pass for a result, while the walls
 * themselves stay in the grid until they are overwritten. The icon tests at the end use no fixture
 * and look at finished pictures.
 */
#include <cmath>
#include <memory>
#include "RendererTestSupport.h"

namespace
{
class Walls : public RendererTest
{
protected:
	// The cell's 4 x 4 block as 16 colours, row by row.
	std::array<Pixel32, 16> Block(int cx, int cy) const
	{
		// A wall cell covers 4 x 4 pixels, so cell (10, 10) starts at pixel (40, 40). The index r
		// * 4 + c gives the same order in which Pattern reads its characters.
		std::array<Pixel32, 16> block{};
		for (int r = 0; r < 4; ++r)
			for (int c = 0; c < 4; ++c)
				block[std::size_t(r * 4 + c)] = At(cx * 4 + c, cy * 4 + r);
		return block;
	}

	// Both grids are indexed row first, [cy][cx]. Setting the same cell again replaces both its
	// wall and its power, which the tests use to run several cases in one place.
	void Wall(int cx, int cy, int wall, bool powered = false)
	{
		sim->walls[cy][cx] = static_cast<unsigned char>(wall);
		sim->electricWalls[cy][cx] = powered ? 1 : 0;
	}

	void Draw()
	{
		canvas->Blank();
		ren->DrawWalls();
	}

	Pixel32 Colour(int wall) const
	{
		return sim->wallKinds[std::size_t(wall)].colour;
	}
};

// A block's pattern as 16 characters: '.' nothing, 'G' the wall's colour, 'L' its glow
// colour, 'D' dark grey, 'c' CNDTW's grey, 'h' EHOLE's grey.
std::array<Pixel32, 16> Pattern(const char *rows, Pixel32 g, Pixel32 l = 0)
{
	std::array<Pixel32, 16> block{};
	for (int k = 0; k < 16; ++k)
	{
		switch (rows[k])
		{
		case 'G': block[std::size_t(k)] = g; break;
		case 'L': block[std::size_t(k)] = l; break;
		case 'D': block[std::size_t(k)] = 0x202020; break;
		case 'c': block[std::size_t(k)] = 0x808080; break;
		case 'h': block[std::size_t(k)] = 0x242424; break;
		default: block[std::size_t(k)] = 0; break;
		}
	}
	return block;
}

TEST_F(Walls, EveryDrawStyleAndSpecialWall)
{
	struct Case
	{
		int wall;
		bool powered;
		const char *pattern;
	};
	// Power turns WL_EWALL, WL_STASIS and WL_EHOLE into the exact complement of their unpowered
	// pattern: a pixel drawn in one state is empty in the other.
	const Case cases[] = {
		{ WL_DTECT, false, "G.G......G.G...." }, // style 1
		{ WL_LIQD, false, "G.G.....G.G....." }, // style 2
		{ WL_WALL, false, "GGGGGGGGGGGGGGGG" }, // style 3
		{ WL_GRVTY, false, "GLDDDGLDDDGLLDDG" }, // style 4
		{ WL_EWALL, false, "GGGGG.G.GGGGG.G." },
		{ WL_EWALL, true, ".....G.G.....G.G" },
		{ WL_STASIS, false, ".....G.G.....G.G" },
		{ WL_STASIS, true, "GGGGG.G.GGGGG.G." },
		{ WL_CNDTW, false, "GcGcccccGcGccccc" },
		{ WL_EHOLE, false, "h.h.....h.h....." },
		{ WL_EHOLE, true, ".h.hhhhh.h.hhhhh" },
		{ WL_FAN, false, "G.G......G.G...." },
		{ WL_ERASE, false, "................" },
	};
	for (const Case &c : cases)
	{
		Wall(10, 10, c.wall, c.powered);
		Draw();
		const WallKind &kind = sim->wallKinds[std::size_t(c.wall)];
		EXPECT_EQ(Block(10, 10), Pattern(c.pattern, kind.colour, kind.glowColour)) << c.wall << " powered " << c.powered;
		// The count covers the whole canvas, so a stray pixel elsewhere fails the case: WL_LIQD
		// may change four pixels, WL_ERASE none. It relies on the drawn colours being nonzero,
		// since a black pixel would not count as changed.
		EXPECT_EQ(Changed().size(), std::size_t(std::count_if(c.pattern, c.pattern + 16, [](char p) { return p != '.'; })))
			<< "nothing outside the block";
	}
}

TEST_F(Walls, WallValuesOutsideTheTableAreNotDrawn)
{
	// WL_COUNT is the first index past the table and 255 the largest value a one-byte cell can
	// hold, so both ends of the invalid range are tried.
	Wall(3, 3, WL_COUNT);
	Wall(4, 3, 255);
	Draw();
	EXPECT_TRUE(Changed().empty());
}

TEST_F(Walls, HalosUnderBlobRendering)
{
	Modes({ RENDER_BLOB });
	Wall(10, 10, WL_WALL);
	Draw();
	const Pixel32 g = Colour(WL_WALL);
	// The halos blend over the block's own pixels too, each a shade off the colour.
	for (Pixel32 p : Block(10, 10))
		EXPECT_NEAR(int(p & 0xFF), int(g & 0xFF), 2);
	// The block spans 40 to 43 on both axes, so 39 and 44 are the first pixels outside it and 38
	// is out of a halo's reach.
	EXPECT_NE(At(39, 40), 0u) << "and spill one pixel around it";
	EXPECT_NE(At(44, 44), 0u);
	EXPECT_EQ(At(38, 40), 0u);

	// An unpowered hole: its four pixels and their halos, in its own grey.
	Wall(10, 10, WL_EHOLE);
	Draw();
	// Pixel (39, 39) touches the block only at the corner of (40, 40). A halo's corner gets 64 /
	// 256 of the grey: 36 * 64 >> 8 = 9.
	EXPECT_EQ(At(39, 39), Raster::Rgb((36 * 64) >> 8, (36 * 64) >> 8, (36 * 64) >> 8));

	// Style 4 lays its stripes again between the halos.
	Wall(10, 10, WL_GRVTY);
	Draw();
	const WallKind &grvty = sim->wallKinds[WL_GRVTY];
	std::array<Pixel32, 16> block = Block(10, 10);
	// Index 12 is row 3, column 0 and index 1 is row 0, column 1. Both are L in WL_GRVTY's
	// pattern, so the order of stripes and halos decides which one keeps the pure glow colour.
	EXPECT_EQ(block[12], grvty.glowColour) << "laid after the last halo that reaches it";
	EXPECT_EQ(block[13], 0x202020u);
	EXPECT_NE(block[1], grvty.glowColour) << "laid, then blended by the next halo";
}

TEST_F(Walls, PoweredWallsGlowIntoTheFireMapsUndimmedByTheHighlight)
{
	Wall(5, 6, WL_DTECT, true);
	Wall(7, 6, WL_DTECT, false);
	ren->highlightType = PT_DMND;
	Draw();
	const Pixel32 glow = sim->wallKinds[WL_DTECT].glowColour;
	// The fire maps hold one entry for a cell, row first. The scaling takes a full channel of 255
	// to 254.
	EXPECT_EQ(ren->fireRed[6][5], int((glow >> 16) & 0xFF) * 255 >> 8);
	EXPECT_EQ(ren->fireGreen[6][5], int((glow >> 8) & 0xFF) * 255 >> 8);
	EXPECT_EQ(ren->fireBlue[6][5], int(glow & 0xFF) * 255 >> 8);
	EXPECT_EQ(ren->fireRed[6][7], 0);
	const Pixel32 g = Colour(WL_DTECT);
	EXPECT_EQ(At(20, 24), Raster::Rgb(int(g >> 16 & 0xFF) / 10, int(g >> 8 & 0xFF) / 10, int(g & 0xFF) / 10));
}

TEST_F(Walls, StreamWallInStillAirShowsItsGlyphAndOnePixel)
{
	Wall(20, 20, WL_STRM, true);
	Draw();
	EXPECT_EQ(At(82, 82), 0xFFFFFFu);
	// The cell is powered, yet a stream wall adds nothing to the fire maps.
	EXPECT_EQ(ren->fireRed[20][20], 0);
	for (auto [x, y] : Changed())
	{
		EXPECT_GE(y, 80 - 4);
		EXPECT_LE(y, 80 + 10);
		EXPECT_LE(x, 80 + 12);
	}
}

TEST_F(Walls, StreamLinesFollowTheAirAndStopDiagonallyAtAnotherStreamWall)
{
	// Air moving right along row 20 and down-right from cell (30, 20).
	for (int cx = 0; cx < XCELLS; ++cx)
		sim->velocityX[20][cx] = 8.0f;
	Wall(10, 20, WL_STRM);
	Wall(25, 20, WL_STRM); // on the same row: the line goes on past it
	Draw();
	// One pass of the line adds 63 to black, two add 126.
	EXPECT_EQ(At(150 * 4, 82), 0x7E7E7Eu) << "both lines run to the edge";

	// The wall at (10, 20) stays and still draws its line. In uniform diagonal air that line runs
	// parallel to the tested diagonal, ten cells below it, so it does not touch the sampled
	// pixels.
	sim->walls[20][25] = 0;
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			sim->velocityX[cy][cx] = 8.0f;
			sim->velocityY[cy][cx] = 8.0f;
		}
	Wall(40, 40, WL_STRM);
	Wall(45, 45, WL_STRM);
	Draw();
	EXPECT_EQ(At(43 * 4 + 2, 43 * 4 + 2), 0x3F3F3Fu);
	EXPECT_EQ(At(50 * 4 + 2, 50 * 4 + 2), 0x3F3F3Fu) << "only the second wall's own line: the first stopped";
	sim->walls[45][45] = 0;
	Draw();
	EXPECT_EQ(At(50 * 4 + 2, 50 * 4 + 2), 0x3F3F3Fu) << "the first line runs on alone";
	EXPECT_EQ(At(90 * 4 + 2, 90 * 4 + 2), 0x3F3F3Fu);
}

TEST(WallIcons, EveryKindHasAnIconNoneOutside)
{
	for (int w = 0; w < WL_COUNT; ++w)
	{
		std::unique_ptr<PixelImage> icon(WallIcon(w, 26, 14));
		ASSERT_NE(icon, nullptr) << w;
		EXPECT_EQ(icon->Width, 26);
		EXPECT_EQ(icon->Height, 14);
	}
	EXPECT_EQ(WallIcon(-1, 26, 14), nullptr);
	EXPECT_EQ(WallIcon(WL_COUNT, 26, 14), nullptr);

	const std::vector<WallKind> &kinds = ProcessWallKinds();
	// Icon colours go through the same 255 / 256 scaling: 0x80 becomes 128 * 255 >> 8 = 127, which
	// is 0x7F, and 255 becomes 0xFE.
	auto scaled = [](Pixel32 c) { return Raster::Rgb(int(c >> 16 & 0xFF) * 255 >> 8, int(c >> 8 & 0xFF) * 255 >> 8, int(c & 0xFF) * 255 >> 8); };
	std::unique_ptr<PixelImage> wall(WallIcon(WL_WALL, 26, 14));
	for (int k = 0; k < 26 * 14; ++k)
		ASSERT_EQ(wall->Buffer[k], scaled(kinds[WL_WALL].colour));
	std::unique_ptr<PixelImage> conductive(WallIcon(WL_CNDTW, 26, 14));
	EXPECT_EQ(conductive->Buffer[0], scaled(kinds[WL_CNDTW].colour));
	EXPECT_EQ(conductive->Buffer[1], 0x7F7F7Fu);
	std::unique_ptr<PixelImage> erase(WallIcon(WL_ERASE, 26, 14));
	EXPECT_EQ(erase->Buffer[3 * 26 + 26 - 17], 0xFE0000u) << "the red cross";
	std::unique_ptr<PixelImage> stream(WallIcon(WL_STRM, 26, 14));
	EXPECT_EQ(stream->Buffer[0], 0x9F9F9Fu);
	EXPECT_EQ(stream->Buffer[13 * 26 + 25], 0x9F9F9Fu);
	// The curve at column 20: cos(6) * 3.9 + 7 is about 10.7, cut to row 10.
	EXPECT_EQ(stream->Buffer[int(std::cos(20 * 0.3) * 3.9000000953674316 + 7) * 26 + 20], 0xFEFEFEu);
	// Tiny and empty pictures are drawn without writing outside them.
	std::unique_ptr<PixelImage> tiny(WallIcon(WL_ERASEA, 2, 1));
	EXPECT_EQ(tiny->Width, 2);
	std::unique_ptr<PixelImage> empty(WallIcon(WL_STRM, 0, 0));
	EXPECT_EQ(empty->Width, 0);
}

TEST(WallIcons, TheEnginesWallTableReachesThePainterOnceInstalled)
{
	Canvas canvas;
	Simulation *none = nullptr;
	// The renderer is built before the table row is used, and it must cope with a null simulation.
	Renderer renderer(&canvas, none);
	const WallKind &row = ProcessWallKinds()[WL_WALL];
	std::unique_ptr<PixelImage> icon(row.iconFunction(WL_WALL, 8, 8));
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->Buffer[0] & 0xFFFFFF, Raster::Rgb(0x80 * 255 >> 8, 0x80 * 255 >> 8, 0x80 * 255 >> 8));
}
}
