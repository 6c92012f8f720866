// The ellipses walk only the columns that reach the frame. The plain rule, which walks
// every column of the quarter and grows each column's top step by step, stands here
// beside them: both must set the same pixels wherever the ellipse lies.
#include <climits>
#include <vector>
#include <gtest/gtest.h>
#include "graphics/Raster.h"

namespace
{
bool InsideEllipse(int i, int j, int rx, int ry)
{
	const double dj = double(j - ry) * rx, di = double(i - rx) * ry, r = double(rx) * ry;
	return dj * dj + di * di <= r * r;
}

void PlainOutline(Pixel32 *frame, int x, int y, int rx, int ry)
{
	int top = ry;
	for (int i = 0; i <= rx; ++i)
	{
		const int bottom = top;
		if (InsideEllipse(i, bottom, rx, ry))
			while (InsideEllipse(i, top + 1, rx, ry))
				++top;
		for (int j = bottom; j <= top; ++j)
		{
			Raster::DrawPixel(frame, x + i - rx, y + j - ry, 255, 255, 255, 128);
			if (i != rx)
				Raster::DrawPixel(frame, x - i + rx, y + j - ry, 255, 255, 255, 128);
			if (j != ry)
			{
				Raster::DrawPixel(frame, x + i - rx, y - j + ry, 255, 255, 255, 128);
				if (i != rx)
					Raster::DrawPixel(frame, x - i + rx, y - j + ry, 255, 255, 255, 128);
			}
		}
	}
}

void PlainFill(Pixel32 *frame, int x, int y, int rx, int ry)
{
	int top = ry + 1;
	for (int i = 0; i <= rx; ++i)
	{
		while (InsideEllipse(i, top, rx, ry))
			++top;
		for (int j = 2 * ry - top + 1; j <= top - 1; ++j)
		{
			Raster::DrawPixel(frame, x + i - rx, y + j - ry, 255, 255, 255, 128);
			if (i != rx)
				Raster::DrawPixel(frame, x - i + rx, y + j - ry, 255, 255, 255, 128);
		}
	}
}

using Frame = std::vector<Pixel32>;

Frame Blank()
{
	return Frame(std::size_t(WINDOWW) * WINDOWH, 0);
}

TEST(RasterEllipse, OutlineAndFillSetThePixelsOfThePlainRuleOnAndOffTheFrame)
{
	const int radii[][2] = { { 1, 1 }, { 3, 7 }, { 12, 5 }, { 40, 40 }, { 300, 20 }, { 17, 250 }, { 700, 500 } };
	// Inside, across each edge and corner, and beyond the frame on each side.
	const int centres[][2] = { { 300, 200 }, { 0, 0 }, { -5, 100 }, { 630, 423 }, { 310, -30 }, { 100, 440 },
		{ -800, 200 }, { 320, 1000 } };
	for (const auto &radius : radii)
		for (const auto &centre : centres)
		{
			const int x = centre[0], y = centre[1], rx = radius[0], ry = radius[1];
			Frame plain = Blank(), walked = Blank();
			PlainOutline(plain.data(), x, y, rx, ry);
			Raster::DrawCircle(walked.data(), x, y, rx, ry, 255, 255, 255, 128);
			EXPECT_EQ(plain, walked) << "outline " << x << "," << y << " " << rx << "x" << ry;
			plain = Blank(), walked = Blank();
			PlainFill(plain.data(), x, y, rx, ry);
			Raster::FillCircle(walked.data(), x, y, rx, ry, 255, 255, 255, 128);
			EXPECT_EQ(plain, walked) << "fill " << x << "," << y << " " << rx << "x" << ry;
		}
}

TEST(RasterEllipse, TheLargestRadiiDrawOnlyWhatTheFrameShows)
{
	Frame frame = Blank();
	// Centred on the frame, an ellipse this large leaves the whole frame inside: the
	// outline sets nothing and the fill sets every pixel.
	Raster::DrawCircle(frame.data(), 300, 200, INT_MAX, INT_MAX, 255, 0, 0, 255);
	EXPECT_EQ(frame, Blank());
	Raster::FillCircle(frame.data(), 300, 200, INT_MAX, INT_MAX, 255, 0, 0, 255);
	EXPECT_EQ(frame, Frame(frame.size(), Raster::Rgb(255, 0, 0)));
	// Its outline crosses the frame when the centre is a radius away.
	frame = Blank();
	Raster::DrawCircle(frame.data(), 300, INT_MIN + 200, 0, INT_MAX, 255, 0, 0, 255);
	Raster::DrawCircle(frame.data(), INT_MAX - 300, 200, INT_MAX, 1000, 255, 0, 0, 255);
	EXPECT_NE(frame, Blank());
}
}
