/*
 * Tests picture scaling, colour gradients and averaging down, with inputs whose results can be
 * worked out by hand. PixelImageOps changes a picture in place, while the Canvas functions take
 * raw pixels and return a new buffer that the caller must release. The way of release differs:
 * ResizeNearest and ResizeFiltered results go to delete[], BuildGradient and ShrinkByAverage
 * results to std::free.
 */
#include "graphics/Canvas.h"
#include "graphics/PixelImageOps.h"
#include "save/SaveFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace
{
TEST(ScaleTo, SizesOfAHundredByFifty)
{
	struct Case
	{
		int width, height;
		bool keepRatio;
		int expectedWidth, expectedHeight;
	};
	// With the ratio kept, the smaller factor wins: 100 x 50 into 40 x 40 has factors 0.4 and 0.8,
	// so it becomes 40 x 20. A side of -1 sets no limit, and two of them leave the size as it is.
	const Case cases[] = {
		{ 40, 40, true, 40, 20 },
		{ 40, 40, false, 40, 40 },
		{ 60, -1, true, 60, 30 },
		{ -1, 10, true, 20, 10 },
		{ -1, -1, true, 100, 50 },
		{ 10, 40, true, 10, 5 },
	};
	for (bool filtered : { false, true })
		for (const Case &c : cases)
		{
			PixelImage picture(100, 50);
			PixelImageOps::ScaleTo(picture, c.width, c.height, filtered, c.keepRatio);
			EXPECT_EQ(picture.Width, c.expectedWidth) << c.width << "x" << c.height << " filtered " << filtered;
			EXPECT_EQ(picture.Height, c.expectedHeight) << c.width << "x" << c.height << " filtered " << filtered;
		}

	PixelImage odd(101, 51);
	// The result equals a ratio-kept fit into 50 x 25: the height's factor 25 / 51 is the smaller
	// one, and 101 * 25 / 51 = 49.5 is cut to 49.
	PixelImageOps::ScaleBy(odd, false, 0.5f);
	EXPECT_EQ(odd.Width, 49);
	EXPECT_EQ(odd.Height, 25);

	PixelImage flat(10, 10);
	// Without filtering a zero side is accepted and gives an empty picture. The filtered path
	// below refuses the same size.
	PixelImageOps::ScaleTo(flat, 0, 7, false, false);
	EXPECT_EQ(flat.Width, 0);
	EXPECT_EQ(flat.Height, 7);

	PixelImage kept(10, 10);
	PixelImageOps::ScaleTo(kept, 0, 7, true, false);
	EXPECT_EQ(kept.Width, 10) << "a failed filtered resize leaves the picture";
	// A negative side throws, and the picture must still have its old width afterwards.
	EXPECT_THROW(PixelImageOps::ScaleTo(kept, -5, 7, false, false), std::bad_array_new_length);
	EXPECT_EQ(kept.Width, 10);
}

TEST(ScaleTo, AnExtremeShapeFitsItsBoxWithAtLeastOnePixelASide)
{
	struct Case
	{
		int width, height, boxWidth, boxHeight, expectedWidth, expectedHeight;
	};
	// The long side sets the factor: 3 * 96 / 65535 is about 0.004, which would leave no pixels at
	// all, so the short side is held at 1.
	const Case cases[] = {
		{ 3, 65535, 153, 96, 1, 96 },
		{ 65535, 3, 153, 96, 153, 1 },
		{ 3, 65535, -1, 96, 1, 96 },
		{ 65535, 3, 153, -1, 153, 1 },
		{ 3, 65535, 153, 40, 1, 40 },
		{ 65535, 3, 40, 96, 40, 1 },
	};
	for (bool filtered : { false, true })
		for (const Case &c : cases)
		{
			SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.boxWidth << "x"
											<< c.boxHeight << (filtered ? " filtered" : ""));
			PixelImage picture(c.width, c.height);
			PixelImageOps::ScaleTo(picture, c.boxWidth, c.boxHeight, filtered, true);
			EXPECT_EQ(picture.Width, c.expectedWidth);
			EXPECT_EQ(picture.Height, c.expectedHeight);
		}
}

TEST(ScaleTo, NearestTakesSourceColumnsAndRows)
{
	PixelImage picture(4, 2);
	for (int i = 0; i < 8; ++i)
		picture.Buffer[i] = Pixel32(i + 1);
	// Halving takes columns 0 and 2 of row 0, which hold 1 and 3. Nothing is averaged, so the
	// values 5 to 8 of the second row leave no trace.
	PixelImageOps::ScaleTo(picture, 2, 1, false, false);
	EXPECT_EQ(picture.Buffer[0], 1u);
	EXPECT_EQ(picture.Buffer[1], 3u);

	const Pixel32 row[4] = { 10, 20, 30, 40 };
	Pixel32 *half = Canvas::ResizeNearest(row, 4, 1, 2, 1);
	EXPECT_EQ(half[0], 10u);
	EXPECT_EQ(half[1], 30u);
	delete[] half;
}

TEST(Gradient, SortsStopsAndInterpolates)
{
	Pixel32 colours[3] = { 0xFFFFFF, 0x000000, 0x808080 };
	float positions[3] = { 1.0f, 0.0f, 0.5f };
	// The sort happens in the caller's own arrays and moves each colour along with its position,
	// so both arrays are checked after the call.
	unsigned char *ramp = Canvas::BuildGradient(colours, positions, 3, 4);
	ASSERT_NE(ramp, nullptr);
	EXPECT_EQ(positions[0], 0.0f);
	EXPECT_EQ(positions[1], 0.5f);
	EXPECT_EQ(positions[2], 1.0f);
	EXPECT_EQ(colours[0], 0x000000u);
	EXPECT_EQ(colours[1], 0x808080u);
	EXPECT_EQ(colours[2], 0xFFFFFFu);
	std::free(ramp);

	Pixel32 blackWhite[2] = { 0x000000, 0xFFFFFF };
	float ends[2] = { 0.0f, 1.0f };
	ramp = Canvas::BuildGradient(blackWhite, ends, 2, 3);
	// Step i of n is sampled at i / n, here 0, 1/3 and 2/3. That gives 0, 85 and 170, and the last
	// stop itself is not reached.
	EXPECT_EQ(std::vector<unsigned char>(ramp, ramp + 9), (std::vector<unsigned char> { 0, 0, 0, 85, 85, 85, 170, 170, 170 }));
	std::free(ramp);

	// Before the first stop the first segment is extrapolated; the byte keeps the low 8 bits.
	Pixel32 late[2] = { 0x640000, 0xC80000 };
	float latePositions[2] = { 0.5f, 1.0f };
	ramp = Canvas::BuildGradient(late, latePositions, 2, 2);
	EXPECT_EQ(ramp[0], (unsigned char)0);      // (int)(100 * 2 + 200 * -1) = 0
	// The second step lies at 1 / 2, exactly on the first stop, and takes its red of 0x64 = 100. A
	// step has three bytes, so index 3 is its red.
	EXPECT_EQ(ramp[3], (unsigned char)100);
	std::free(ramp);
}

TEST(ResizeFiltered, UniformStaysUniformAndSizesAreChecked)
{
	// Each row is source width and height, then target width and height. The set mixes shrinking,
	// enlarging and very long strips. A uniform source must come out exact, which filter weights
	// that do not add up to one would spoil.
	const int sizes[][4] = { { 37, 23, 10, 7 }, { 5, 4, 33, 29 }, { 1, 1, 3, 2 }, { 3, 65535, 1, 40 }, { 65535, 3, 40, 1 },
		{ 1000, 700, 7, 5 } };
	for (const auto &s : sizes)
	{
		std::vector<Pixel32> source(size_t(s[0]) * s[1], 0x4080C0);
		Pixel32 *result = Canvas::ResizeFiltered(source.data(), s[0], s[1], s[2], s[3]);
		ASSERT_NE(result, nullptr);
		for (int i = 0; i < s[2] * s[3]; ++i)
			ASSERT_EQ(result[i], 0x4080C0u) << i;
		delete[] result;
	}

	// The fixed seed gives the same noise on every run. Neighbouring noise pixels differ sharply,
	// which is where a filter can leave the range 0 to 255, and the top byte must still stay zero.
	std::mt19937 random(3);
	std::vector<Pixel32> noise(64 * 48);
	for (Pixel32 &p : noise)
		p = random() & 0xFFFFFF;
	Pixel32 *small = Canvas::ResizeFiltered(noise.data(), 64, 48, 20, 15);
	ASSERT_NE(small, nullptr);
	for (int i = 0; i < 20 * 15; ++i)
		EXPECT_EQ(small[i] >> 24, 0u);
	delete[] small;

	// An empty target or source gives nullptr, and nothing may be printed about it.
	testing::internal::CaptureStdout();
	EXPECT_EQ(Canvas::ResizeFiltered(noise.data(), 64, 48, 0, 15), nullptr);
	EXPECT_EQ(Canvas::ResizeFiltered(noise.data(), 0, 48, 10, 15), nullptr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ResizeFiltered, AFarShrinkKeepsWhereEachColourLies)
{
	// Red above, blue below, shrunk 2000 times along its height.
	const int width = 4, height = 40000;
	// Each result row stands for 2000 source rows, and the colour changes at source row 20000,
	// between result rows 9 and 10. Rows 0 and 19 lie far from that edge and must be pure.
	std::vector<Pixel32> source(std::size_t(width) * height, 0xFF0000);
	std::fill(source.begin() + std::ptrdiff_t(width) * (height / 2), source.end(), Pixel32(0x0000FF));
	Pixel32 *result = Canvas::ResizeFiltered(source.data(), width, height, 1, 20);
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(result[0], 0xFF0000u);
	EXPECT_EQ(result[19], 0x0000FFu);
	delete[] result;
}

// A save's thumbnail shrunk by the resize the program installs keeps its picture the right
// way round: red stays at the left, blue at the right, on every row.
TEST(ResizeFiltered, AShrunkSaveThumbnailKeepsItsOrientation)
{
	const int width = 200, height = 50;
	std::vector<Pixel32> source(std::size_t(width) * height);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			source[std::size_t(y * width + x)] = x < width / 2 ? 0xFF0000 : 0x0000FF;
	SaveThumbnail thumbnail(1, 0, source.data(), width, height);
	// The resizer is installed outside the thumbnail object, so it is set only around the shrink.
	// It is cleared before the first ASSERT, because a failing ASSERT leaves the test at once and
	// would keep it installed for later tests.
	InstallThumbnailResizer(Canvas::ResizeFiltered);
	thumbnail.ShrinkToFit(100, 100);
	InstallThumbnailResizer(nullptr);
	ASSERT_EQ(thumbnail.width, 100);
	ASSERT_EQ(thumbnail.height, 25);
	for (int y = 0; y < 25; ++y)
		for (int x = 0; x < 100; ++x)
		{
			if (x >= 45 && x < 55)
				continue; // where the halves blend
			const Pixel32 pixel = thumbnail.pixels[y * 100 + x];
			const int red = int(pixel >> 16) & 0xFF, blue = int(pixel) & 0xFF;
			ASSERT_EQ(red > blue, x < 50) << x << "," << y;
		}
}

TEST(ShrinkByAverage, AveragesNonZeroPixels)
{
	// Blocks of 2 x 2 start at the top left and are cut off at the right and bottom edges, so 3 x
	// 3 pixels give 2 x 2 results. Black pixels are left out of the average: the top right block
	// counts only 100 and 201, and (301 + 1) / 2 = 151 = 0x97.
	const Pixel32 pixels[9] = {
		0xFF0000, 0x000000, 0x640000,
		0x000000, 0x000000, 0xC90000,
		0x010101, 0x030303, 0x000000,
	};
	int w = 0, h = 0;
	Pixel32 *result = Canvas::ShrinkByAverage(pixels, 3, 3, w, h, 2);
	ASSERT_NE(result, nullptr);
	EXPECT_EQ(w, 2);
	EXPECT_EQ(h, 2);
	EXPECT_EQ(result[0], 0xFF0000u);  // one red pixel among black ones
	EXPECT_EQ(result[1], 0x970000u);  // red 100 and 201 give 151
	EXPECT_EQ(result[2], 0x020202u);  // (1 + 3 + 1) / 2
	EXPECT_EQ(result[3], 0x000000u);
	std::free(result);
	EXPECT_EQ(Canvas::ShrinkByAverage(pixels, 3, 3, w, h, 0), nullptr);
}
}
