#include <gtest/gtest.h>
#include "shell/Frontend.h"

TEST(WindowPlacement, AFrameStaysWhereItFitsAndIsCentredWhereItWouldNot)
{
	const Frontend::DesktopRect usable{ 0, 30, 1920, 1050 };
	struct Case
	{
		Frontend::DesktopRect frame;
		int x, y;
	} cases[] = {
		{ { 645, 328, 629, 424 }, 645, 328 },    // fits in place
		{ { 645, 328, 1258, 848 }, 331, 131 },   // grown past the bottom: centred
		{ { -10, 100, 629, 424 }, 645, 343 },    // partly off the left edge
		{ { 100, 10, 629, 424 }, 645, 343 },     // above the usable area (a top panel)
		{ { 500, 500, 2000, 1200 }, 0, 30 },     // larger than the desktop: its corner on it
		{ { 0, 30, 1920, 1050 }, 0, 30 },        // exactly the desktop
	};
	for (const Case &c : cases)
	{
		const Frontend::DesktopRect placed = Frontend::PlaceOnDesktop(c.frame, usable);
		EXPECT_EQ(placed.x, c.x) << c.frame.x << "," << c.frame.y << " " << c.frame.w << "x" << c.frame.h;
		EXPECT_EQ(placed.y, c.y) << c.frame.x << "," << c.frame.y << " " << c.frame.w << "x" << c.frame.h;
		EXPECT_EQ(placed.w, c.frame.w);
		EXPECT_EQ(placed.h, c.frame.h);
	}
}

TEST(WindowPlacement, TheLargestFittingScaleNeverExceedsTheAskedOne)
{
	struct Case
	{
		int scale, width, height, expected;
	} cases[] = {
		{ 3, 1280, 1024, 2 },  // 1887 x 1272 is too large; 1258 x 848 fits
		{ 2, 1920, 1080, 2 },
		{ 10, 1920, 1080, 2 },
		{ 4, 2560, 1700, 4 },  // 2516 x 1696
		{ 4, 2560, 1695, 3 },  // one row short
		{ 2, 1257, 2000, 1 },  // one column short
		{ 1, 600, 400, 1 },    // even scale 1 is too large: 1 all the same
	};
	for (const Case &c : cases)
		EXPECT_EQ(Frontend::LargestFittingScale(c.scale, c.width, c.height), c.expected)
			<< c.scale << " on " << c.width << "x" << c.height;
}
