/*
 * Checks the canvas's drawing calls pixel by pixel: which pixels they touch, where they clip and
 * how the integer blends round. Each test starts from a black surface, draws, then compares the
 * set of changed pixels with an expected set and reads a few colours back. White at alpha 128
 * doubles as a counter, because it leaves 0x7F on black after one write and 0xBE after two. Pixels
 * stay between calls, so a test blanks the surface before a step that must not see the last one.
 */
#include "graphics/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Points = std::set<std::pair<int, int>>;

class CanvasTest : public testing::Test
{
protected:
	Canvas canvas;

	void SetUp() override { canvas.Blank(); }

	// Rows are packed with no padding and the index is not range-checked, so x and y must lie on
	// the surface.
	Pixel32 At(int x, int y) const { return canvas.Buffer[y * WINDOWW + x]; }
	void Fill(Pixel32 colour) { std::fill(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH, colour); }

	// Every pixel that is no longer `background`.
	Points Changed(Pixel32 background = 0) const
	{
		// A pixel drawn in the background's own colour is not reported, so the drawing colour has
		// to differ from it.
		Points points;
		for (int y = 0; y < WINDOWH; ++y)
			for (int x = 0; x < WINDOWW; ++x)
				if (At(x, y) != background)
					points.insert({ x, y });
		return points;
	}
};

TEST_F(CanvasTest, DrawPixelClipsToTheSurface)
{
	// The surface is 629 by 424. Unclipped, (629, 0) would land on (0, 1) and (-1, 5) on (628, 4),
	// so a missing check on x shows up as a stray pixel.
	canvas.DrawPixel(629, 0, 255, 255, 255, 255);
	canvas.DrawPixel(0, 424, 255, 255, 255, 255);
	canvas.DrawPixel(-1, 5, 255, 255, 255, 255);
	EXPECT_TRUE(Changed().empty());
	canvas.DrawPixel(628, 423, 255, 255, 255, 255);
	EXPECT_EQ(Changed(), (Points { { 628, 423 } }));
}

TEST_F(CanvasTest, BlendAndAddPixels)
{
	struct Case
	{
		Pixel32 before;
		bool additive;
		int r, g, b, a;
		Pixel32 after;
	};
	// Red in the third row: (200 * 128 + 100 * 127) >> 8 = 149, which is 0x95. Alpha 255 needs its
	// own path, since 255 * 255 >> 8 is only 254.
	const Case cases[] = {
		{ 0x000000, false, 255, 255, 255, 255, 0xFFFFFF },  // alpha 255 is exact
		{ 0x000000, false, 255, 0, 0, 254, 0xFD0000 },      // (255 * 254) >> 8 = 253
		{ 0x643200, false, 200, 100, 50, 128, 0x954A19 },   // (c * a + old * (255 - a)) >> 8
		{ 0x123456, false, 9, 9, 9, 0, 0x113355 },          // alpha 0 still takes old * 255 >> 8
		{ 0x640000, true, 200, 0, 0, 255, 0xFF0000 },       // saturates
		{ 0x646464, true, 10, 20, 30, 128, 0x686D72 },      // (old * 255 + c * a) >> 8
	};
	for (const Case &c : cases)
	{
		canvas.Buffer[0] = c.before;
		if (c.additive)
			canvas.DrawPixelAdditive(0, 0, c.r, c.g, c.b, c.a);
		else
			canvas.DrawPixel(0, 0, c.r, c.g, c.b, c.a);
		EXPECT_EQ(canvas.Buffer[0], c.after) << std::hex << c.before << " " << c.additive;
	}
}

TEST_F(CanvasTest, LinesIncludeBothEnds)
{
	struct Case
	{
		int x1, y1, x2, y2;
		Points expected;
	};
	// The first two rows are one line drawn from either end, and both must light the same pixels.
	const Case cases[] = {
		{ 0, 0, 3, 1, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } } },
		{ 3, 1, 0, 0, { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 } } },
		{ 5, 5, 5, 5, { { 5, 5 } } },
		{ 2, 2, 4, 4, { { 2, 2 }, { 3, 3 }, { 4, 4 } } },           // 45 degrees: x-major
		{ 1, 0, 0, 3, { { 1, 0 }, { 1, 1 }, { 0, 2 }, { 0, 3 } } },   // steep, minor going down
		{ -2, 0, 1, 0, { { 0, 0 }, { 1, 0 } } },                     // clipped per pixel
	};
	for (const Case &c : cases)
	{
		canvas.Blank();
		canvas.DrawLine(c.x1, c.y1, c.x2, c.y2, 255, 255, 255, 255);
		EXPECT_EQ(Changed(), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
	}
}

TEST_F(CanvasTest, RectangleOutlineAndFill)
{
	canvas.DrawRect(10, 10, 3, 1, 255, 255, 255, 128);
	// Both rows of a one-pixel-high rectangle are drawn: 127 after the first, 190 after the second.
	EXPECT_EQ(At(10, 10), 0xBEBEBEu);
	EXPECT_EQ(Changed().size(), 3u);

	canvas.Blank();
	// Each corner belongs to a row and a column, so blending both there would leave 0xBE at (21,
	// 21).
	canvas.DrawRect(20, 20, 2, 2, 255, 255, 255, 128);
	EXPECT_EQ(Changed(), (Points { { 20, 20 }, { 21, 20 }, { 20, 21 }, { 21, 21 } }));
	EXPECT_EQ(At(21, 21), 0x7F7F7Fu);

	canvas.Blank();
	canvas.DrawRect(0, 0, 4, 3, 255, 255, 255, 255);
	EXPECT_EQ(Changed(), (Points { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 0, 1 }, { 3, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 }, { 3, 2 } }));

	canvas.Blank();
	canvas.FillRect(5, 5, 0, 4, 255, 255, 255, 255);
	canvas.FillRect(5, 5, 4, -1, 255, 255, 255, 255);
	EXPECT_TRUE(Changed().empty());
	canvas.FillRect(-2, 422, 4, 10, 255, 255, 255, 255);
	EXPECT_EQ(Changed(), (Points { { 0, 422 }, { 1, 422 }, { 0, 423 }, { 1, 423 } }));
}

TEST_F(CanvasTest, Ellipses)
{
	// A zero radius collapses the ellipse to a line of 2 * 3 + 1 pixels.
	canvas.DrawCircle(50, 50, 0, 3, 255, 255, 255, 255);
	Points column;
	for (int y = 47; y <= 53; ++y)
		column.insert({ 50, y });
	EXPECT_EQ(Changed(), column);

	canvas.Blank();
	canvas.FillCircle(50, 50, 2, 1, 255, 255, 255, 128);
	EXPECT_EQ(Changed(), (Points { { 50, 49 }, { 50, 50 }, { 50, 51 }, { 48, 50 }, { 49, 50 }, { 51, 50 }, { 52, 50 } }));
	for (const auto &p : Changed())
		EXPECT_EQ(At(p.first, p.second), 0x7F7F7Fu) << "drawn twice at " << p.first << "," << p.second;

	canvas.Blank();
	// Column 48 starts at the centre row and climbs two, so with its mirror image it covers rows
	// 48 to 52.
	canvas.DrawCircle(50, 50, 3, 3, 255, 255, 255, 128);
	// Each column spans from the previous column's top to its own, mirrored four ways.
	const char *expected[] = {
		"...#...",
		".#####.",
		".#...#.",
		"##...##",
		".#...#.",
		".#####.",
		"...#...",
	};
	Points ring;
	for (int j = 0; j < 7; ++j)
		for (int i = 0; i < 7; ++i)
			if (expected[j][i] == '#')
				ring.insert({ 47 + i, 47 + j });
	EXPECT_EQ(Changed(), ring);
	for (const auto &p : ring)
		EXPECT_EQ(At(p.first, p.second), 0x7F7F7Fu) << "drawn twice at " << p.first << "," << p.second;

	canvas.Blank();
	canvas.DrawCircle(50, 50, -1, 3, 255, 255, 255, 255);
	canvas.FillCircle(50, 50, -2, 3, 255, 255, 255, 255);
	canvas.DrawCircle(50, 50, 0, -1, 255, 255, 255, 255);
	EXPECT_TRUE(Changed().empty());
}

TEST_F(CanvasTest, EraseRectClearsTheInsideOfItsOutline)
{
	Fill(0x808080);
	// The edge at 10 stays. Columns and rows 11 to 14 are cleared, which is four each way for a
	// size of 5.
	canvas.EraseRect(10, 10, 5, 5);
	Points cleared;
	for (int y = 11; y <= 14; ++y)
		for (int x = 11; x <= 14; ++x)
			cleared.insert({ x, y });
	EXPECT_EQ(Changed(0x808080), cleared);

	Fill(0x808080);
	canvas.EraseRect(-5, -5, 10, 10);
	cleared.clear();
	for (int y = 0; y <= 4; ++y)
		for (int x = 0; x <= 4; ++x)
			cleared.insert({ x, y });
	EXPECT_EQ(Changed(0x808080), cleared);
}

TEST_F(CanvasTest, BlitImageClipping)
{
	// Red holds the column plus one and blue the row plus one, so each pixel is unique and none is
	// black. A shifted copy therefore shows.
	PixelImage picture(20, 20);
	for (int y = 0; y < 20; ++y)
		for (int x = 0; x < 20; ++x)
			picture.Buffer[y * 20 + x] = Pixel32(0x010000 * (x + 1) + y + 1);

	// 610 + 20 is 630, one past the width. The right edge refuses the whole picture, while the
	// left, top and bottom edges crop it.
	canvas.BlitImage(picture, 610, 0, 255);
	EXPECT_TRUE(Changed().empty()) << "a picture reaching past the right edge is not drawn";

	canvas.BlitImage(picture, 609, 0, 255);
	EXPECT_EQ(Changed().size(), 400u);
	EXPECT_EQ(At(628, 19), picture.Buffer[19 * 20 + 19]);

	canvas.Blank();
	canvas.BlitImage(&picture, -5, 3, 255);
	EXPECT_EQ(Changed().size(), 15u * 20u);
	EXPECT_EQ(At(0, 3), picture.Buffer[5]);

	canvas.Blank();
	canvas.BlitImage(picture, 0, 410, 255);
	EXPECT_EQ(Changed().size(), 14u * 20u);
	EXPECT_EQ(At(0, 423), picture.Buffer[13 * 20]);

	canvas.Blank();
	canvas.BlitImage(picture, 0, -19, 255);
	EXPECT_EQ(Changed(), (Points(
		[&] { Points row; for (int x = 0; x < 20; ++x) row.insert({ x, 0 }); return row; }())));
	EXPECT_EQ(At(0, 0), picture.Buffer[19 * 20]);

	canvas.Blank();
	canvas.BlitPixels(nullptr, 0, 0, 5, 5, 255);
	EXPECT_TRUE(Changed().empty());
}

TEST_F(CanvasTest, BlitWithAlphaIgnoresThePicturesTopByte)
{
	Fill(0x000064);
	// The two source pixels differ in the top byte alone, so equal results show that only the
	// argument sets the alpha.
	const Pixel32 source[2] = { 0xFFC86400, 0x00C86400 };
	canvas.BlitPixels(source, 3, 3, 2, 1, 128);
	// (a * src + old * (255 - a)) >> 8: red 100, green 50, blue (100 * 127) >> 8 = 49.
	EXPECT_EQ(At(3, 3), 0x643231u);
	EXPECT_EQ(At(4, 3), 0x643231u);
}

TEST_F(CanvasTest, BlitRGBAAddsEachQuadruple)
{
	// Two size bytes, width 2 and height 1, come before the red, green, blue and alpha quadruples.
	const unsigned char data[] = { 2, 1, 255, 0, 0, 255, 0, 255, 0, 128 };
	canvas.BlitRGBA(data, 3, 4, 0.5f);
	EXPECT_EQ(At(3, 4), 0x7E0000u);  // alpha (int)(255 * 0.5) = 127
	EXPECT_EQ(At(4, 4), 0x003F00u);  // alpha 64
	EXPECT_EQ(Changed().size(), 2u);
	const unsigned char empty[] = { 0, 5 };
	canvas.BlitRGBA(empty, 0, 0, 1.0f);
	EXPECT_EQ(Changed().size(), 2u);
}

TEST_F(CanvasTest, ContrastPrimitives)
{
	struct Case
	{
		Pixel32 before, after;
	};
	// 2R + 3G + B below 512 turns light, otherwise dark.
	const Case cases[] = { { 0x000000, 0xC0C0C0 }, { 0xFFFFFF, 0x404040 }, { 0xFF0001, 0xC0C0C0 }, { 0xFF0002, 0x404040 } };
	// 0xFF0001 sums to 511 and 0xFF0002 to 512, the two sides of the threshold.
	for (const Case &c : cases)
	{
		canvas.Buffer[0] = c.before;
		canvas.DrawContrastLine(0, 0, 0, 0);
		EXPECT_EQ(canvas.Buffer[0], c.after) << std::hex << c.before;
	}

	canvas.Blank();
	// Contrast drawing stops at column 611, short of the canvas's own 629.
	canvas.DrawContrastLine(700, 10, 0, 10);
	Points row;
	for (int x = 0; x < 612; ++x)
		row.insert({ x, 10 });
	EXPECT_EQ(Changed(), row);

	canvas.Blank();
	canvas.DrawContrastRect(0, 0, 3, 3);
	EXPECT_EQ(Changed(), (Points { { 0, 0 }, { 2, 0 }, { 0, 2 }, { 2, 2 } }));
	canvas.Blank();
	// Dots fall where the offsets from the corner add up to an even number, so on this box the
	// right and bottom sides start one pixel in.
	canvas.DrawContrastRect(0, 0, 4, 4);
	EXPECT_EQ(Changed(), (Points { { 0, 0 }, { 2, 0 }, { 3, 1 }, { 0, 2 }, { 1, 3 }, { 3, 3 } }));
	canvas.Blank();
	canvas.DrawContrastRect(5, 5, 1, 4);
	EXPECT_EQ(Changed(), (Points { { 5, 5 }, { 5, 7 } }));

	canvas.Blank();
	// One byte per pixel, row by row. Column 612 is cut from both rows, leaving one dot in each.
	const char mask[] = { 1, 0, 1, 0, 1, 1 };
	canvas.DrawContrastBitmap(mask, 610, 382, 3, 2);
	EXPECT_EQ(Changed(), (Points { { 610, 382 }, { 611, 383 } }));
}

TEST_F(CanvasTest, CaptureImageCopiesTheSurface)
{
	canvas.DrawPixel(7, 9, 1, 2, 3, 255);
	PixelImage shot = canvas.CaptureImage();
	ASSERT_EQ(shot.Width, WINDOWW);
	ASSERT_EQ(shot.Height, WINDOWH);
	EXPECT_EQ(shot.Buffer[9 * WINDOWW + 7], 0x010203u);
	// Overwriting the canvas after the capture shows that the image holds its own pixels.
	canvas.DrawPixel(7, 9, 9, 9, 9, 255);
	EXPECT_EQ(shot.Buffer[9 * WINDOWW + 7], 0x010203u);
}
}
