/*
 * Tests the font data, glyph drawing, text measurement, in-text colour codes and icons, and ends
 * by writing the whole font to image files. One hand-written raster of "A" serves as the reference
 * for the drawing tests, and much of the arithmetic rests on its advance of 6. Measuring and
 * drawing read the same escapes but do not treat every control code alike, so their expected
 * values are not interchangeable. Where a drawing has no simple formula, as with icons, the test
 * paints a reference canvas with plainer calls and compares whole buffers.
 */
#include "core/ImageEncoders.h"
#include "core/String.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/FontData.h"
#include "graphics/PixelImageOps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The two-bit raster of "A": rows 0, 1 and 9 to 11 are empty.
const int ARaster[12][6] = {
	{ 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0 }, { 0, 1, 3, 1, 0, 0 }, { 1, 3, 1, 3, 1, 0 },
	{ 3, 1, 0, 1, 3, 0 }, { 3, 0, 0, 0, 3, 0 }, { 3, 3, 3, 3, 3, 0 }, { 3, 0, 0, 0, 3, 0 },
	{ 3, 0, 0, 0, 3, 0 }, { 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0 },
};

// Builds a text from single code units. Control codes can be listed directly, and a 0 stays inside
// the text where a plain string literal would end.
String Text(std::initializer_list<char32_t> units)
{
	return String(std::u32string(units));
}

class TextTest : public testing::Test
{
protected:
	Canvas canvas;
	void SetUp() override { canvas.Blank(); }
	Pixel32 At(int x, int y) const { return canvas.Buffer[y * WINDOWW + x]; }
	// Collects the pixels that are not black, which works as a list of drawn pixels only on a
	// blanked canvas.
	std::set<std::pair<int, int>> Lit() const
	{
		std::set<std::pair<int, int>> lit;
		for (int y = 0; y < WINDOWH; ++y)
			for (int x = 0; x < WINDOWW; ++x)
				if (At(x, y))
					lit.insert({ x, y });
		return lit;
	}
};

TEST(Font, TablesHoldTheFixedRecords)
{
	EXPECT_EQ(sizeof(FontGlyphData), 5501u);
	// The first byte is the width, 6. Then come 12 rows of 6 two-bit pixels, 144 bits or 18 bytes,
	// packed row by row with the lowest bits first: 0x74 holds 0, 1, 3, 1, the start of row 2.
	const unsigned char aRecord[] = { 0x06, 0x00, 0x00, 0x00, 0x74, 0xd0, 0x1d, 0x47, 0x33, 0x30,
		0xff, 0x33, 0x30, 0x03, 0x03, 0x00, 0x00, 0x00, 0x00 };
	const FontGlyph a = LookupGlyph('A');
	// bits points just past the width byte, so bits - 1 reaches back to the start of the record.
	EXPECT_EQ(std::vector<unsigned char>(a.bits - 1, a.bits + 18), std::vector<unsigned char>(aRecord, aRecord + 19));

	struct Advance
	{
		int codePoint, width;
	};
	const Advance advances[] = { { ' ', 5 }, { '!', 3 }, { '1', 5 }, { '0', 6 }, { '9', 6 }, { 'a', 5 }, { 'A', 6 },
		{ 'M', 8 }, { 'W', 8 }, { 'B', 6 }, { 0xFFFD, 10 } };
	for (const Advance &c : advances)
		EXPECT_EQ(Canvas::GlyphAdvance(c.codePoint), c.width) << c.codePoint;
	for (int c = 0; c < 32; ++c)
	{
		EXPECT_EQ(Canvas::GlyphAdvance(c), 5) << c;
		const FontGlyph g = LookupGlyph(c);
		// This line
		for (int i = 0; i < 15; ++i)
			EXPECT_EQ(g.bits[i], 0) << "control code " << c << " is blank";
	}
	for (int c = 0xE000; c <= 0xE07F; ++c)
	{
		EXPECT_GE(Canvas::GlyphAdvance(c), 3) << std::hex << c;
		EXPECT_LE(Canvas::GlyphAdvance(c), 12) << std::hex << c;
	}
	// The records lie end to end and fill the data exactly.
	int total = 0;
	for (int i = 0; i < FontGlyphCount; ++i)
	{
		EXPECT_EQ(FontOffsets[i], total) << i;
		// A record is one width byte plus 3 bytes for each column, as 12 rows of two bits make 24
		// bits. For "A" that is 1 + 3 * 6 = 19.
		total += 1 + 3 * FontGlyphData[total];
	}
	EXPECT_EQ(total, FontGlyphDataSize);
}

TEST_F(TextTest, DrawsTheRasterOfAAtItsPosition)
{
	// The return value is the x at which the next glyph starts: 10 plus the advance of 6.
	EXPECT_EQ(canvas.DrawGlyph(10, 20, 'A', 255, 255, 255, 255), 16);
	std::set<std::pair<int, int>> expected;
	for (int row = 0; row < 12; ++row)
		for (int col = 0; col < 6; ++col)
		{
			// Alpha 255 * v / 3 over black: 84, 169 and exactly 255.
			const int v = ARaster[row][col];
			const Pixel32 level = v == 3 ? 255 : (255 * (255 * v / 3)) >> 8;
			// Row 0 of the raster lands at y 18, two pixels above the y passed in. Multiplying by
			// 0x010101 copies the level into all three channels.
			EXPECT_EQ(At(10 + col, 18 + row), level * 0x010101u) << col << "," << row;
			if (v)
				expected.insert({ 10 + col, 18 + row });
		}
	EXPECT_EQ(Lit(), expected);
}

TEST_F(TextTest, GlyphsClipAtTheEdges)
{
	// Clipping does not change the returned position: -3 + 6 = 3, although three columns are lost
	// at the left.
	EXPECT_EQ(canvas.DrawGlyph(-3, 0, 'A', 255, 255, 255, 255), 3);
	for (const auto &p : Lit())
	{
		const int col = p.first + 3, row = p.second + 2;
		EXPECT_EQ(ARaster[row][col] != 0, true);
	}
	// Intensity 1 is alpha 85, and 255 * 85 >> 8 = 84 = 0x54.
	EXPECT_EQ(At(0, 0), 0x545454u);  // row 2, column 3: intensity 1
	EXPECT_EQ(At(1, 4), 0xFFFFFFu);  // row 6, column 4: the bar's end

	PixelImage picture(8, 8);
	for (int i = 0; i < 64; ++i)
		picture.Buffer[i] = 0x123456;
	EXPECT_EQ(PixelImageOps::StampGlyph(picture, 1, 0, 'A', 255, 255, 255, 255), 7);
	// The stamp clears its whole cell: rows 0 and 1 of the glyph fall off the top.
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 8; ++x)
		{
			// The cell is 6 wide from x 1 and 12 high from y -2, so inside this picture only
			// columns 0 and 7 stay untouched.
			const bool inCell = x >= 1 && x < 7 && y < 10;
			if (!inCell)
			{
				EXPECT_EQ(picture.Buffer[y * 8 + x], 0x123456u) << x << "," << y;
				continue;
			}
			const int v = ARaster[y + 2][x - 1];
			// The stamp has no exact case for full intensity: 255 * 255 >> 8 = 254, where the
			// canvas's DrawGlyph gives 255.
			const Pixel32 level = (255 * (255 * v / 3)) >> 8;  // full intensity gives 254
			EXPECT_EQ(picture.Buffer[y * 8 + x], level * 0x010101u) << x << "," << y;
		}
}

TEST(Font, GlyphsIntoPictures)
{
	PixelImage picture(20, 14);
	for (int i = 0; i < 20 * 14; ++i)
		picture.Buffer[i] = 0x102030;
	EXPECT_EQ(PixelImageOps::DrawGlyph(picture, 2, 2, 'A', 200, 100, 50, 255), 8);
	EXPECT_EQ(picture.Buffer[(2 - 2 + 6) * 20 + 2], 0xC86432u);  // the bar, exact at full alpha
	// Blank pixels of the cell are still blended, so each channel loses a little: 0x10 becomes 16
	// * 255 >> 8 = 15, and 0x20 and 0x30 become 0x1F and 0x2F.
	EXPECT_EQ(picture.Buffer[2], 0x0F1F2Fu);                      // a blank cell pixel: old * 255 >> 8
	EXPECT_EQ(picture.Buffer[1], 0x102030u);                      // outside the cell
	EXPECT_EQ(PixelImageOps::DrawGlyphAdditive(picture, 10, 2, 'A', 255, 255, 255, 255), 16);
	// Adding full white to the background stops at 255 in each channel and does not carry into the
	// next one.
	EXPECT_EQ(picture.Buffer[6 * 20 + 10], 0xFFFFFFu);

	// A code point outside the font writes the replacement glyph and its advance.
	PixelImage a(12, 14), b(12, 14);
	EXPECT_EQ(PixelImageOps::DrawGlyph(a, 0, 2, 0x4E00, 255, 255, 255, 255), 10);
	EXPECT_EQ(PixelImageOps::DrawGlyph(b, 0, 2, 0xFFFD, 255, 255, 255, 255), 10);
	EXPECT_EQ(std::vector<Pixel32>(a.Buffer, a.Buffer + 168), std::vector<Pixel32>(b.Buffer, b.Buffer + 168));
}

TEST(TextMeasure, Widths)
{
	struct Case
	{
		String text;
		int width;
	};
	// A width is the sum of the advances less 1, so "AA" gives 6 + 6 - 1 = 11 and an empty text
	// -1. The colour escapes 0x08 (one unit follows) and 0x0F (three follow) add nothing, and a
	// truncated one ends the text. TextWidth does not break lines: in "A\nA" the newline counts as
	// a blank glyph, 6 + 5 + 6 - 1 = 16.
	const Case cases[] = {
		{ String(""), -1 },
		{ String("A"), 5 },
		{ String("AA"), 11 },
		{ Text({ 0x08, 'r', 'A' }), 5 },
		{ Text({ 'A', 0x08 }), 5 },
		{ Text({ 0x0F, 1, 2, 3, 'A' }), 5 },
		{ Text({ 'A', 0x0F, 1, 2 }), 5 },
		{ Text({ 0x0108 }), 9 },             // U+0108 is not an escape: the U+FFFD glyph
		{ Text({ 0x01, 'A', 0x0E }), 15 },   // inversion and restore measure as blank glyphs
		{ Text({ 'A', '\n', 'A' }), 16 },
		{ Text({ 'A', 0, 'A' }), 5 },        // a code unit 0 ends the text
	};
	for (const Case &c : cases)
		EXPECT_EQ(Canvas::TextWidth(c.text), c.width) << ByteString(c.text.begin(), c.text.end());

	EXPECT_EQ(Canvas::PrefixWidth(String("AAA"), 2), 11);
	// The count is of glyphs, not code units: the escape is skipped and one "A" is measured.
	EXPECT_EQ(Canvas::PrefixWidth(Text({ 0x08, 'r', 'A', 'A' }), 1), 5);
	EXPECT_EQ(Canvas::PrefixWidth(String("AAA"), 0), -1);
	EXPECT_EQ(Canvas::PrefixWidth(String(""), 3), -1);

	int w = 0, h = 0;
	Canvas::TextSize(String(""), w, h);
	EXPECT_EQ(std::make_pair(w, h), std::make_pair(0, 10));
	Canvas::TextSize(String("AB\nA"), w, h);
	// Unlike TextWidth, TextSize takes the full advances of the widest line, 6 + 6 = 12. The
	// height is 10 plus 12 for each newline, so the trailing newline in the next case adds a line
	// of its own and gives 34.
	EXPECT_EQ(std::make_pair(w, h), std::make_pair(12, 22));
	Canvas::TextSize(Text({ 'A', '\n', 0x08, 'r', 'A', 'A', '\n' }), w, h);
	EXPECT_EQ(std::make_pair(w, h), std::make_pair(12, 34));
}

TEST(TextMeasure, Positions)
{
	EXPECT_EQ(Canvas::CharIndexAtX(String("AAA"), 8), 1);
	EXPECT_EQ(Canvas::CharIndexAtX(String("AAA"), 3), 0);
	EXPECT_EQ(Canvas::CharIndexAtX(String("AAA"), 100), 3);
	// The answer counts glyphs and leaves the escape out, so it is 1 although the second "A" is
	// code unit 3. CharIndexAtPoint, further down, returns the code unit index for the same text.
	EXPECT_EQ(Canvas::CharIndexAtX(Text({ 0x08, 'r', 'A', 'A' }), 8), 1);

	int x = -1, y = -1;
	EXPECT_EQ(Canvas::CharPosition(String("A\nB"), 2, x, y), 2);
	EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 12));
	// The position passed in counts code units, here "A" and the two units of the escape, while
	// the result counts the characters passed. The x of 6 is the end of the first "A".
	EXPECT_EQ(Canvas::CharPosition(Text({ 'A', 0x08, 'r', 'A' }), 3, x, y), 1);
	EXPECT_EQ(x, 6);
	EXPECT_EQ(Canvas::CharPosition(Text({ 'A', 0x08, 'r', 'A' }), 2, x, y), 1);
	EXPECT_EQ(x, 12) << "a count ending inside an escape runs on to the end";

	// Line tops at -2 and 10; a glyph stops the walk once past its middle on its line.
	const String twoLines("AA\nAA");
	EXPECT_EQ(Canvas::CharIndexAtPoint(twoLines, 0, 0), 0);
	// The glyphs on the first line have their middles at 3 and 9. An x of 8 is past the first but
	// not the second, so the walk stops at index 1.
	EXPECT_EQ(Canvas::CharIndexAtPoint(twoLines, 8, 0), 1);
	// Far to the right no glyph of the first line stops the walk. It passes the newline at index 2
	// and ends at 3, the first glyph of the next line.
	EXPECT_EQ(Canvas::CharIndexAtPoint(twoLines, 100, 0), 3);
	EXPECT_EQ(Canvas::CharIndexAtPoint(twoLines, 8, 15), 4);
	EXPECT_EQ(Canvas::CharIndexAtPoint(Text({ 0x08, 'r', 'A', 'A' }), 8, 0), 3);
}

TEST(TextMeasure, CharacterWrapping)
{
	// The height is 12 for each row. Each "a" advances by 5, and a second one would fill the width
	// of 10 completely, so the four letters take four rows. An empty text still counts as one row,
	// and escapes add none.
	EXPECT_EQ(Canvas::WrappedHeight(String("aaaa"), 10), 48);
	EXPECT_EQ(Canvas::WrappedHeight(String("a a a a"), 10), 48);
	EXPECT_EQ(Canvas::WrappedHeight(String(""), 10), 12);
	EXPECT_EQ(Canvas::WrappedHeight(Text({ 'a', 'a', 'a', 0x08 }), 10), 36);
	EXPECT_EQ(Canvas::WrappedHeight(Text({ 'a', 0x0F, 1, 2, 3, 'a' }), 10), 24);

	int x = 0, y = 0;
	Canvas::WrappedPosition(String("aaaa"), 3, 10, x, y);
	EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, 12));
	Canvas::WrappedPosition(String("a a"), 2, 100, x, y);
	// Two advances of 5 less 1 give 9, on the first row because the width of 100 is not reached.
	EXPECT_EQ(std::make_pair(x, y), std::make_pair(9, 0));
}

TEST_F(TextTest, ColourCodes)
{
	// The bar of "A" (row 6, column 0) is drawn at full intensity.
	auto barOfGlyph = [&](int index) { return At(10 + 6 * index, 20 - 2 + 6); };
	struct Case
	{
		String text;
		std::vector<Pixel32> bars;
	};
	// Bars are found at steps of 6, so these cases also show that 0x01 and 0x0E take no width when
	// drawn, though they do when measured. Inversion subtracts each channel from 255: 0x40, 0x50,
	// 0x60 become 0xBF, 0xAF, 0x9F. An unknown letter such as 'q' leaves the colour as it was.
	const Case cases[] = {
		{ Text({ 0x0F, 255, 1, 1, 'A', 0x0E, 'A' }), { 0xFF0101, 0x405060 } },
		{ Text({ 0x08, 'r', 'A', 0x08, 't', 'A' }), { 0xFF0000, 0x20AAFF } },
		{ Text({ 0x01, 'A', 0x01, 'A' }), { 0xBFAF9F, 0x405060 } },
		{ Text({ 0x01, 0x08, 'w', 'A' }), { 0x000000 } },
		{ Text({ 0x01, 0x08, 'z', 'A' }), { 0x405060 } },
		{ Text({ 0x08, 'q', 'A' }), { 0x405060 } },
	};
	for (const Case &c : cases)
	{
		canvas.Blank();
		// The background is 0x010101 rather than black, because one case expects a black bar and
		// would pass on a blank canvas even if nothing were drawn.
		canvas.FillRect(0, 0, WINDOWW, WINDOWH, 1, 1, 1, 255);
		canvas.DrawText(10, 20, c.text, 0x40, 0x50, 0x60, 255);
		for (size_t i = 0; i < c.bars.size(); ++i)
			EXPECT_EQ(barOfGlyph(int(i)), c.bars[i]) << i;
	}

	// Truncated escapes end the drawing; a newline returns to the starting x.
	const String ends[] = { Text({ 'A', 0x08 }), Text({ 'A', 0x0F, 9, 9 }), Text({ 'A', 0x0F, 9, 0, 9, 'A' }) };
	for (const String &text : ends)
	{
		canvas.Blank();
		canvas.DrawText(10, 20, text, 255, 255, 255, 255);
		EXPECT_EQ(barOfGlyph(0), 0xFFFFFFu);
		EXPECT_EQ(barOfGlyph(1), 0u);
	}
	canvas.Blank();
	canvas.DrawText(10, 20, String("A\nA"), 255, 255, 255, 255);
	EXPECT_EQ(At(10, 20 - 2 + 6 + 12), 0xFFFFFFu);
	EXPECT_EQ(barOfGlyph(1), 0u);
}

TEST_F(TextTest, OutlinedTextHasFourShadows)
{
	canvas.FillRect(0, 0, WINDOWW, WINDOWH, 200, 200, 200, 255);
	canvas.DrawTextOutlined(10, 20, String("A"), 255, 0, 0, 255);
	// The red must be exact, so the text itself has to be drawn after its shadows.
	EXPECT_EQ(At(10, 24), 0xFF0000u);
	// (0, 24) of the glyph's bar row shifted by (-1, -1): black at alpha 120 over grey.
	const Pixel32 shadowed = At(9, 23);
	EXPECT_LT(shadowed & 0xFF, 200u);
	canvas.Blank();
	canvas.DrawTextOutlined(10, 20, String(""), 255, 0, 0, 255);
	canvas.DrawText(10, 20, String(""), 255, 0, 0, 255);
	EXPECT_TRUE(Lit().empty());
}

TEST_F(TextTest, IconsDraw)
{
	// The reference canvas gets the same result through plain glyph calls, and whole buffers are
	// compared, so a stray pixel anywhere fails.
	Canvas reference;
	reference.Blank();
	reference.DrawGlyph(100, 99, 't', 255, 255, 255, 200);
	// Valid ids run from 1 to 36. Those on either side of the range, and negative ones, fall back
	// to the letter 't' drawn one pixel higher in white at the icon's alpha.
	for (int id : { 0, 37, -4 })
	{
		canvas.Blank();
		canvas.PaintIcon(100, 100, IconId(id), 200, false);
		EXPECT_EQ(std::vector<Pixel32>(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH),
			std::vector<Pixel32>(reference.Buffer, reference.Buffer + WINDOWW * WINDOWH)) << id;
	}
	for (int id = 1; id <= 36; ++id)
		for (bool inverted : { false, true })
		{
			canvas.Blank();
			// A mid grey background lets both dark and light strokes show as changes, which
			// matters for the inverted icons.
			canvas.FillRect(0, 0, WINDOWW, WINDOWH, 128, 128, 128, 255);
			canvas.PaintIcon(100, 100, IconId(id), 255, inverted);
			int changed = 0;
			// Only the number of changed pixels is checked here, so an icon may be redrawn without
			// touching this test, but it may not come out empty.
			for (const Pixel32 p : std::vector<Pixel32>(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH))
				changed += p != 0x808080;
			EXPECT_GT(changed, 4) << "icon " << id << (inverted ? " inverted" : "");
		}

	// The vote icon carries its word; the render-options discs add up on dark backgrounds.
	canvas.Blank();
	canvas.PaintIcon(100, 100, IconVoteUp, 255, false);
	reference.Blank();
	reference.DrawGlyph(89, 100, 0xE04B, 0, 187, 18, 255);
	reference.DrawText(102, 100, String("Vote"), 0, 187, 18, 255);
	EXPECT_EQ(std::vector<Pixel32>(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH),
		std::vector<Pixel32>(reference.Buffer, reference.Buffer + WINDOWW * WINDOWH));
	canvas.Blank();
	canvas.PaintIcon(100, 100, IconRenderOptions, 255, false);
	reference.Blank();
	reference.DrawGlyphAdditive(100, 100, 0xE058, 255, 0, 0, 255);
	reference.DrawGlyphAdditive(100, 100, 0xE059, 0, 255, 0, 255);
	reference.DrawGlyphAdditive(100, 100, 0xE05A, 0, 0, 255, 255);
	EXPECT_EQ(std::vector<Pixel32>(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH),
		std::vector<Pixel32>(reference.Buffer, reference.Buffer + WINDOWW * WINDOWH));
}

// Writes the whole font as PNG sheets (one pixel per pixel, and four times larger) into
// the build folder, for anyone to look at, and has PIL read them back.
TEST(FontSheet, WritesPngAt1xAnd4x)
{
	constexpr int perRow = 16, cell = 14;
	// Rounds up, so a last row that is only partly filled still gets its space.
	const int rows = (FontGlyphCount + perRow - 1) / perRow;
	PixelImage sheet(perRow * cell + 4, rows * cell + 4);
	for (int i = 0; i < sheet.Width * sheet.Height; ++i)
		sheet.Buffer[i] = 0x101830;
	int index = 0;
	// The ranges include both ends, and an entry whose upper bound is 0 ends the table. The index
	// runs on across ranges, so the glyphs fill the sheet without gaps.
	for (int r = 0; FontRanges[r][1]; ++r)
		for (unsigned c = FontRanges[r][0]; c <= FontRanges[r][1]; ++c, ++index)
			PixelImageOps::DrawGlyph(sheet, 2 + (index % perRow) * cell, 4 + (index / perRow) * cell, int(c), 255, 255, 255, 255);
	PixelImage large(sheet.Width * 4, sheet.Height * 4);
	// Each source pixel becomes a 4 x 4 square: x 4 to 7 all read column 1.
	for (int y = 0; y < large.Height; ++y)
		for (int x = 0; x < large.Width; ++x)
			large.Buffer[y * large.Width + x] = sheet.Buffer[(y / 4) * sheet.Width + x / 4];

	for (const auto &[name, picture] : { std::pair<const char *, const PixelImage *>("font_1x.png", &sheet), { "font_4x.png", &large } })
	{
		const std::string path = std::string(VELMORA_BINARY_DIR) + "/" + name;
		const std::vector<char> png = EncodePng(*picture);
		ASSERT_FALSE(png.empty());
		// The stream is a temporary that is destroyed at the end of this statement, which flushes
		// and closes the file. Keeping it open in a variable could let the command below read an
		// incomplete picture.
		std::ofstream(path, std::ios::binary).write(png.data(), std::streamsize(png.size()));
		const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
			"im.load(); print(im.size[0], im.size[1])\" " + path;
		// This needs a POSIX system with Python and Pillow at that path. If the script fails it
		// prints no size, fscanf then matches fewer than two numbers, and the expectation below
		// reports it.
		FILE *pipe = popen(command.c_str(), "r");
		ASSERT_NE(pipe, nullptr);
		int w = 0, h = 0;
		EXPECT_EQ(std::fscanf(pipe, "%d %d", &w, &h), 2);
		pclose(pipe);
		EXPECT_EQ(std::make_pair(w, h), std::make_pair(picture->Width, picture->Height)) << path;
	}
}
}
