// The blur without per-pixel tests gives the frame the pixel-by-pixel blur gives, over
// random frames, wherever the diamond lies wholly on the surface; the chooser takes the
// plain rule near the edges.
#include <vector>
#include <gtest/gtest.h>
#include "core/RandomGenerator.h"
#include "graphics/Raster.h"

namespace
{
std::vector<Pixel32> RandomFrame(RandomGenerator &mix)
{
	std::vector<Pixel32> frame(WINDOWW * WINDOWH);
	for (Pixel32 &pixel : frame)
		pixel = Pixel32(mix.NextUInt()) & 0xFFFFFF;
	return frame;
}

TEST(Raster, TheBlurInsideTheSurfaceBlendsAsThePlainBlur)
{
	RandomGenerator mix;
	mix.s0 = 0x9E3779B97F4A7C15ull;
	mix.s1 = 0xBF58476D1CE4E5B9ull;
	struct Spot
	{
		int x;
		int y;
	};
	std::vector<Spot> spots = { { 3, 3 }, { WINDOWW - 4, WINDOWH - 4 }, { 3, WINDOWH - 4 }, { WINDOWW - 4, 3 } };
	for (int k = 0; k < 200; ++k)
		spots.push_back({ mix.InRange(3, WINDOWW - 4), mix.InRange(3, WINDOWH - 4) });
	// Off the edges too, where only the plain rule may serve.
	const Spot edges[] = { { 2, 100 }, { -3, 50 }, { WINDOWW - 3, 10 }, { 100, 2 }, { 200, WINDOWH - 1 }, { 700, 700 } };
	for (const Spot &spot : spots)
	{
		const int r = mix.InRange(0, 255), g = mix.InRange(0, 255), b = mix.InRange(0, 255);
		std::vector<Pixel32> plain = RandomFrame(mix);
		std::vector<Pixel32> inside = plain;
		std::vector<Pixel32> chosen = plain;
		Raster::DrawBlurPixelByPixel(plain.data(), spot.x, spot.y, r, g, b);
		Raster::DrawBlurInside(inside.data(), spot.x, spot.y, r, g, b);
		Raster::DrawBlur(chosen.data(), spot.x, spot.y, r, g, b);
		ASSERT_EQ(inside, plain) << spot.x << ", " << spot.y;
		ASSERT_EQ(chosen, plain) << spot.x << ", " << spot.y;
	}
	for (const Spot &spot : edges)
	{
		std::vector<Pixel32> plain = RandomFrame(mix);
		std::vector<Pixel32> chosen = plain;
		Raster::DrawBlurPixelByPixel(plain.data(), spot.x, spot.y, 200, 100, 50);
		Raster::DrawBlur(chosen.data(), spot.x, spot.y, 200, 100, 50);
		ASSERT_EQ(chosen, plain) << spot.x << ", " << spot.y;
	}
}
}
