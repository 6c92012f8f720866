/*
 * Checks the integer conversions between HSV and RGB against fixed tables, with hue in degrees and
 * the other channels running from 0 to 255. Two small wrappers turn the pointer outputs into
 * arrays, so that a whole colour is compared at once. The test for hues past the circle calls the
 * conversion directly, because there the previous contents of the outputs are part of the result.
 */
#include "core/ColourHelpers.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using Triple = std::array<int, 3>;

Triple HsvToRgb(int h, int s, int v)
{
	// No expected channel is negative, so an output the conversion left unwritten shows up as a
	// mismatch.
	Triple rgb{ -1, -1, -1 };
	ConvertHsvToRgb(h, s, v, &rgb[0], &rgb[1], &rgb[2]);
	return rgb;
}

Triple RgbToHsv(int r, int g, int b)
{
	Triple hsv{ -1, -1, -1 };
	ConvertRgbToHsv(r, g, b, &hsv[0], &hsv[1], &hsv[2]);
	return hsv;
}
}

TEST(ColourHelpers, HsvToRgbTruncatesEachStep)
{
	struct Case
	{
		Triple hsv, rgb;
	};
	const Case cases[] = {
		{ { 0, 255, 255 }, { 255, 0, 0 } },
		{ { 60, 255, 255 }, { 255, 255, 0 } },
		{ { 120, 255, 255 }, { 0, 255, 0 } },
		{ { 240, 255, 255 }, { 0, 0, 255 } },
		{ { 359, 255, 255 }, { 255, 0, 4 } },
		{ { 0, 0, 255 }, { 255, 255, 255 } },
		{ { 30, 128, 200 }, { 199, 149, 99 } },
		{ { 352, 255, 255 }, { 255, 0, 33 } },
		{ { 0, 0, 0 }, { 0, 0, 0 } },
	};
	for (const auto &c : cases)
		EXPECT_EQ(HsvToRgb(c.hsv[0], c.hsv[1], c.hsv[2]), c.rgb) << c.hsv[0] << " " << c.hsv[1] << " " << c.hsv[2];
}

TEST(ColourHelpers, HueOf360OrMoreKeepsTheCallersValues)
{
	// The TRON colour table: one set of variables for hues 0, 16 ... 496.
	int r = 0, g = 0, b = 0;
	std::array<Triple, 32> table;
	for (int i = 0; i < 32; ++i)
	{
		// r, g and b must not be reset between calls: 22 * 16 = 352 is the last hue below 360, and
		// entries 23 to 31 repeat its colour.
		ConvertHsvToRgb(i * 16, 255, 255, &r, &g, &b);
		table[i] = { r, g, b };
	}
	EXPECT_EQ(table[22], (Triple{ 255, 0, 33 }));
	for (int i = 23; i < 32; ++i)
		EXPECT_EQ(table[i], table[22]) << i;
	// Below full value the grey level is still added to whatever the variables held.
	r = g = b = 10;
	// Hue 400 sets no channel, and with saturation 0 the grey level is the value itself: 10 + 100
	// = 110.
	ConvertHsvToRgb(400, 0, 100, &r, &g, &b);
	EXPECT_EQ((Triple{ r, g, b }), (Triple{ 110, 110, 110 }));
}

TEST(ColourHelpers, RgbToHsv)
{
	struct Case
	{
		Triple rgb, hsv;
	};
	const Case cases[] = {
		{ { 255, 0, 0 }, { 0, 255, 255 } },
		{ { 0, 255, 0 }, { 120, 255, 255 } },
		{ { 0, 0, 255 }, { 240, 255, 255 } },
		{ { 128, 128, 128 }, { 0, 0, 128 } },
		{ { 10, 200, 30 }, { 126, 242, 200 } },
		{ { 200, 10, 30 }, { 353, 242, 200 } },
		{ { 0, 0, 0 }, { 0, 0, 0 } },
	};
	for (const auto &c : cases)
		EXPECT_EQ(RgbToHsv(c.rgb[0], c.rgb[1], c.rgb[2]), c.hsv) << c.rgb[0] << " " << c.rgb[1] << " " << c.rgb[2];
}
