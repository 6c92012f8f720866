/*
 * Checks brush masks and outlines by drawing them as rows of "#" and ".", then checks how brushes
 * are loaded from files. A brush holds a mask of 2r + 1 cells a side and an outline derived from
 * it, and both must be rebuilt together when the radius changes. Bitmap brushes also keep their
 * source, from which each new size is resampled. The list tests join the two halves: three
 * built-in shapes first, then one brush for each usable file, with a line of output for each file
 * skipped.
 */
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <unistd.h>
#include <sys/stat.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "game/BitmapBrush.h"
#include "game/BrushList.h"
#include "game/EllipseBrush.h"
#include "game/TriangleBrush.h"
#include "support/HugeFile.h"
#include "support/NotAFile.h"

namespace
{
// "#" for a set byte, "." for an empty one, one string per row.
std::string Rows(const unsigned char *bytes, ui::XY size)
{
	// The bytes are row by row with no padding, so cell (x, y) is at x + y * width.
	std::string rows;
	for (int y = 0; y < size.y; ++y)
	{
		if (y)
			rows += " / ";
		for (int x = 0; x < size.x; ++x)
			rows += bytes[x + y * size.x] ? '#' : '.';
	}
	return rows;
}

std::string MaskRows(const Brush &brush)
{
	return Rows(brush.mask.get(), brush.Size());
}

std::string OutlineRows(const Brush &brush)
{
	// The outline has the same size as the mask, so the two strings can be compared cell by cell.
	return Rows(brush.outline.get(), brush.Size());
}

enum class Shape
{
	Square,
	Ellipse,
	Triangle
};

std::unique_ptr<Brush> Make(Shape shape, ui::XY radius)
{
	switch (shape)
	{
	case Shape::Ellipse:
		return std::make_unique<EllipseBrush>(radius);
	case Shape::Triangle:
		return std::make_unique<TriangleBrush>(radius);
	// The plain Brush is the square; the other shapes derive from it.
	default:
		return std::make_unique<Brush>(radius);
	}
}

std::unique_ptr<BitmapBrush> FromBytes(std::vector<unsigned char> values)
{
	// The loader takes char, so values such as 200 are converted here to let tests write them as
	// numbers.
	const std::vector<char> bytes(values.begin(), values.end());
	std::ostringstream out;
	auto brush = BitmapBrushFromFile("Brushes/test.vlb", bytes, out);
	// A usable file prints nothing. A refused one gives null, which callers must check before
	// using the brush.
	EXPECT_EQ(out.str(), "");
	return brush;
}

TEST(Brush, ShapesAtTheirRadii)
{
	// A zero radius on one axis leaves a full line and on both a single cell, whatever the shape.
	struct Case
	{
		Shape shape;
		ui::XY radius;
		const char *rows;
	} cases[] = {
		{ Shape::Ellipse, { 4, 4 },
			"....#.... / ..#####.. / .#######. / .#######. / ######### / .#######. / .#######. / ..#####.. / "
			"....#...." },
		{ Shape::Triangle, { 4, 4 },
			"....#.... / ....#.... / ...###... / ...###... / ..#####.. / ..#####.. / .#######. / .#######. / "
			"#########" },
		{ Shape::Ellipse, { 3, 1 }, "...#... / ####### / ...#..." },
		{ Shape::Triangle, { 1, 1 }, ".#. / .#. / ###" },
		{ Shape::Square, { 2, 1 }, "##### / ##### / #####" },
		{ Shape::Ellipse, { 3, 0 }, "#######" },
		{ Shape::Ellipse, { 0, 2 }, "# / # / # / # / #" },
		{ Shape::Triangle, { 2, 0 }, "#####" },
		{ Shape::Square, { 0, 0 }, "#" },
		{ Shape::Ellipse, { 0, 0 }, "#" },
		{ Shape::Triangle, { 0, 0 }, "#" },
	};
	for (const Case &c : cases)
	{
		auto brush = Make(c.shape, c.radius);
		SCOPED_TRACE(c.rows);
		EXPECT_EQ(brush->Size(), ui::XY(2 * c.radius.x + 1, 2 * c.radius.y + 1));
		EXPECT_EQ(brush->Radius(), c.radius);
		EXPECT_EQ(MaskRows(*brush), c.rows);
		// A brush changed to a radius is the brush made at it.
		auto other = Make(c.shape, { 7, 2 });
		// It starts at an unrelated radius, so a cell left over from the old mask or outline would
		// show.
		other->ChangeRadius(c.radius);
		EXPECT_EQ(MaskRows(*other), c.rows);
		EXPECT_EQ(OutlineRows(*other), OutlineRows(*brush));
	}
}

TEST(Brush, OutlinesAreTheMaskPixelsOnTheEdgeOrNextToAHole)
{
	// Only the four direct neighbours count: the middle cell of the second row has empty cells
	// diagonally above it, yet it is not part of the outline.
	EXPECT_EQ(OutlineRows(EllipseBrush({ 4, 4 })),
		"....#.... / ..##.##.. / .#.....#. / .#.....#. / #.......# / .#.....#. / .#.....#. / ..##.##.. / "
		"....#....");
	EXPECT_EQ(OutlineRows(Brush({ 2, 2 })), "##### / #...# / #...# / #...# / #####");
	EXPECT_EQ(OutlineRows(TriangleBrush({ 1, 1 })), ".#. / .#. / ###");
	EXPECT_EQ(OutlineRows(EllipseBrush({ 0, 0 })), "#");
}

TEST(Brush, NegativeAndUnmakeableRadii)
{
	// A negative radius counts as 0, on its own axis only, both here and in ChangeRadius.
	EllipseBrush negative({ -3, 2 });
	EXPECT_EQ(negative.Radius(), ui::XY(0, 2));
	EXPECT_EQ(MaskRows(negative), "# / # / # / # / #");

	Brush square({ 3, 3 });
	square.ChangeRadius({ 2, -7 });
	EXPECT_EQ(square.Radius(), ui::XY(2, 0));
	EXPECT_EQ(MaskRows(square), "#####");

	// The brush keeps its old size, mask and outline.
	TriangleBrush triangle({ 1, 1 });
	// Twice INT_MAX plus one does not fit in an int, and a radius of 65536 needs 131073 x 131073
	// bytes, some 17 billion.
	for (ui::XY radius : { ui::XY(INT_MAX, INT_MAX), ui::XY(INT_MAX, 0), ui::XY(0, INT_MAX), ui::XY(1 << 16, 1 << 16) })
	{
		triangle.ChangeRadius(radius);
		EXPECT_EQ(triangle.Size(), ui::XY(3, 3));
		EXPECT_EQ(MaskRows(triangle), ".#. / .#. / ###");
		EXPECT_EQ(OutlineRows(triangle), ".#. / .#. / ###");
	}
}

TEST(BitmapBrush, EvenSidesLeaveTheLastRowAndColumnEmpty)
{
	// Four bytes make a 2 x 2 picture. A mask side is always odd, so it becomes 3 and the picture
	// stays in the top left corner.
	auto brush = FromBytes({ 200, 200, 200, 200 });
	ASSERT_NE(brush, nullptr);
	EXPECT_EQ(brush->Size(), ui::XY(3, 3));
	EXPECT_EQ(brush->SourceSize(), ui::XY(3, 3));
	EXPECT_EQ(brush->Radius(), ui::XY(1, 1));
	EXPECT_EQ(MaskRows(*brush), "##. / ##. / ...");
	EXPECT_EQ(OutlineRows(*brush), "##. / ##. / ...");
}

TEST(BitmapBrush, ThresholdAtTheSourceSizeAndAfterResampling)
{
	// At its own size the file's values are kept from 128 up; 127 is empty.
	auto brush = FromBytes({ 127, 128, 255, 130, 0, 0, 0, 0, 0 });
	ASSERT_NE(brush, nullptr);
	EXPECT_EQ(MaskRows(*brush), ".## / #.. / ...");
	// Kept cells hold the file's own value, not just a set mark.
	EXPECT_EQ(brush->mask[1], 128);
	EXPECT_EQ(brush->mask[3], 130);

	// 128 is not above 128: a resampled brush of 128s is empty.
	auto flat = FromBytes(std::vector<unsigned char>(9, 128));
	EXPECT_EQ(MaskRows(*flat), "### / ### / ###");
	// At another size the test is "above 128" instead of "128 and up", so a flat 128 disappears.
	flat->ChangeRadius({ 2, 2 });
	EXPECT_EQ(MaskRows(*flat), "..... / ..... / ..... / ..... / .....");
}

TEST(BitmapBrush, GrowingAndShrinkingAgainLosesNothing)
{
	auto brush = FromBytes({ 0, 0, 0, 0, 255, 0, 0, 0, 0 });
	ASSERT_NE(brush, nullptr);
	brush->ChangeRadius({ 2, 2 });
	EXPECT_EQ(MaskRows(*brush), "..... / ..... / ..#.. / ..... / .....");
	brush->ChangeRadius({ 3, 3 });
	// The single source dot covers rows and columns 2 and 3 of the 7 x 7 mask, a little off
	// centre.
	EXPECT_EQ(MaskRows(*brush), "....... / ....... / ..##... / ..##... / ....... / ....... / .......");
	// Shrinking to one cell would lose the dot if the next size were made from the current mask;
	// it comes back with its full 255 because the source is used.
	brush->ChangeRadius({ 0, 0 });
	brush->ChangeRadius({ 1, 1 });
	EXPECT_EQ(MaskRows(*brush), "... / .#. / ...");
	EXPECT_EQ(brush->mask[4], 255);
}

TEST(BitmapBrush, ResamplingFarBeyondTheSourceStaysInsideIt)
{
	// Right column set. At this width single precision puts the last mask pixel exactly
	// on the source's width; it must read the last column, not the next row.
	auto brush = FromBytes({ 0, 0, 255, 0, 0, 255, 0, 0, 255 });
	ASSERT_NE(brush, nullptr);
	// The width is 2^24 + 1, the first whole number a float cannot hold; it rounds to 2^24. Index
	// 2^24 scaled by 3 / 2^24 is then exactly 3, one past the last column, 2.
	brush->ChangeRadius({ 1 << 23, 0 });
	ASSERT_EQ(brush->Size(), ui::XY((1 << 24) + 1, 1));
	EXPECT_EQ(brush->mask[0], 0);
	EXPECT_EQ(brush->mask[std::size_t(1) << 24], 255);
}

TEST(BrushList, BuiltInsThenTheUsableFilesInListingOrder)
{
	const std::map<ByteString, std::vector<char>> files = {
		{ "Brushes/a.vlb", std::vector<char>(4, char(200)) },
		{ "Brushes/five.vlb", { 1, 2, 3, 4, 5 } },
		{ "Brushes/empty.vlb", {} },
		{ "Brushes/b.vlb", std::vector<char>(25, char(255)) },
	};
	// The order differs from the map's, so the result shows that the listing decides it.
	const std::vector<ByteString> listing = { "Brushes/b.vlb", "Brushes/five.vlb", "Brushes/missing.vlb",
		"Brushes/empty.vlb", "Brushes/a.vlb" };
	std::ostringstream out;
	auto brushes = BuildBrushList(
		listing,
		[&](const ByteString &path) {
			auto it = files.find(path);
			// A missing file and an empty one look the same to the list: no bytes, reported as
			// "Could not open".
			return it == files.end() ? std::vector<char>() : it->second;
		},
		out);
	EXPECT_EQ(out.str(), "Brushes: Skipping Brushes/five.vlb. Invalid bitmap size\n"
						 "Brushes: Skipping Brushes/missing.vlb. Could not open\n"
						 "Brushes: Skipping Brushes/empty.vlb. Could not open\n");
	ASSERT_EQ(brushes.size(), 5u);
	EXPECT_NE(dynamic_cast<EllipseBrush *>(brushes[0].get()), nullptr);
	// The exact type is compared, since a cast to Brush would also succeed for the ellipse and the
	// triangle.
	EXPECT_EQ(typeid(*brushes[1]), typeid(Brush));
	EXPECT_NE(dynamic_cast<TriangleBrush *>(brushes[2].get()), nullptr);
	for (int i = 0; i < 3; ++i)
		EXPECT_EQ(brushes[i]->Radius(), ui::XY(4, 4));
	EXPECT_EQ(brushes[3]->Size(), ui::XY(5, 5));
	// The four bytes of a.vlb, listed last, give the padded 3 x 3 mask.
	EXPECT_EQ(MaskRows(*brushes[4]), "##. / ##. / ...");
}

TEST(BrushList, FilesTooLargeForAMaskAreSkipped)
{
	std::ostringstream out;
	// 8193 squared is 67125249, above 2^26 = 67108864, which is 8192 squared. The count is a
	// perfect square, so only its size can cause the refusal.
	const std::size_t side = 8193; // past the largest mask
	EXPECT_EQ(BitmapBrushFromFile("Brushes/huge.vlb", std::vector<char>(side * side), out), nullptr);
	EXPECT_EQ(out.str(), "Brushes: Skipping Brushes/huge.vlb. Invalid bitmap size\n");
}

TEST(BrushList, ReadsTheBrushesFolder)
{
	char pattern[] = "/tmp/velmora_brushes_XXXXXX";
	ASSERT_NE(mkdtemp(pattern), nullptr);
	const std::string directory = pattern;
	// The folder is looked up relative to the working directory, so the test moves into a fresh
	// one first.
	ASSERT_EQ(chdir(directory.c_str()), 0);
	ASSERT_EQ(mkdir("Brushes", 0755), 0);
	std::ofstream("Brushes/dot.vlb") << std::string(1, char(255));
	std::ofstream("Brushes/square.vlb") << std::string(9, char(200));
	std::ofstream("Brushes/odd.vlb") << "12345";
	std::ofstream("Brushes/empty.vlb");
	std::ofstream("Brushes/other.txt") << std::string(9, char(200));
	// A name that is only the extension is passed over like the .txt file: both hold nine good
	// bytes, yet neither gives a brush.
	std::ofstream("Brushes/.vlb") << std::string(9, char(200));
	// Read at every start: a FIFO here held the start for ever.
	ASSERT_TRUE(PlantFifo("Brushes/fifo.vlb"));
	// And each was read whole, however large: one byte more than the largest mask is
	// refused before it is read.
	ASSERT_TRUE(PlantSparseFile("Brushes/over.vlb", (std::int64_t(1) << 26) + 1));
	ASSERT_TRUE(PlantSparseFile("Brushes/huge.vlb", OneTerabyte));

	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	std::vector<std::unique_ptr<Brush>> brushes;
	{
		const HangBound bound;
		brushes = BuildBrushList();
	}
	const std::string said = testing::internal::GetCapturedStderr();
	const std::string out = testing::internal::GetCapturedStdout();
	// Leaves the folder before it is deleted, so that later tests do not run in a directory that
	// is gone.
	ASSERT_EQ(chdir("/"), 0);
	std::system(("rm -rf " + directory).c_str());

	ASSERT_EQ(brushes.size(), 5u);
	// A directory gives its names in no fixed order, so the two loaded brushes are compared as a
	// set.
	std::set<std::string> bitmaps;
	for (std::size_t i = 3; i < brushes.size(); ++i)
		bitmaps.insert(MaskRows(*brushes[i]));
	EXPECT_EQ(bitmaps, (std::set<std::string>{ "#", "### / ### / ###" }));
	EXPECT_NE(out.find("Brushes: Skipping Brushes/odd.vlb. Invalid bitmap size\n"), std::string::npos) << out;
	EXPECT_NE(out.find("Brushes: Skipping Brushes/empty.vlb. Could not open\n"), std::string::npos) << out;
	EXPECT_NE(out.find("Brushes: Skipping Brushes/fifo.vlb. Could not open\n"), std::string::npos) << out;
	EXPECT_NE(out.find("Brushes: Skipping Brushes/over.vlb. Could not open\n"), std::string::npos) << out;
	EXPECT_NE(out.find("Brushes: Skipping Brushes/huge.vlb. Could not open\n"), std::string::npos) << out;
	// One line each for odd, empty, fifo, over and huge; the two names passed over must not be
	// reported.
	EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5);
	EXPECT_NE(said.find("Readfile: Brushes/over.vlb: 67108865 bytes, more than the 67108864 a brush may have\n"),
		std::string::npos) << said;
	EXPECT_NE(said.find("Readfile: Brushes/huge.vlb: 1099511627776 bytes, more than the 67108864 a brush may have\n"),
		std::string::npos) << said;
}
}
