/*
 * Paints the icon by arithmetic alone: a pixel outside the rounded corners stays transparent, and
 * each other one takes the heap's, the stream's or the background's colour as one packed word.
 */
#include "shell/private/WindowIcon.h"
#include <cstdlib>

namespace Frontend
{
namespace
{
constexpr std::uint32_t Rgba(int r, int g, int b, int a)
{
	return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
}

// Outside the tile's rounded corners the icon is transparent.
bool OnTile(int x, int y)
{
	constexpr int radius = 8, last = WindowIconSize - 1;
	// The nearest centre a corner circle can have: (0, 0) gives (8, 8), and 64 + 64 exceeds 64, so
	// that pixel is left out.
	int cx = x < radius ? radius : x > last - radius ? last - radius : x;
	int cy = y < radius ? radius : y > last - radius ? last - radius : y;
	return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}
}

std::array<std::uint32_t, WindowIconSize * WindowIconSize> BuildWindowIcon()
{
	std::array<std::uint32_t, WindowIconSize * WindowIconSize> pixels{};
	for (int y = 0; y < WindowIconSize; y++)
		for (int x = 0; x < WindowIconSize; x++)
		{
			std::uint32_t colour = 0;
			if (OnTile(x, y))
			{
				int fromCentre = std::abs(2 * x - (WindowIconSize - 1));
				// A parabola: row 24 beside the middle, row 47 at the sides, where no sand is
				// drawn since it ends at row 43.
				int heapTop = 24 + fromCentre * fromCentre / 96;
				bool stream = fromCentre <= 3 && y >= 6 && y < heapTop && (y + x) % 3 != 0;
				if (y >= heapTop && y < WindowIconSize - 4)
					// A grain pattern, lighter towards the top of the heap.
					colour = (x * 7 + y * 13) % 5 == 0 ? Rgba(196, 160, 84, 255) : Rgba(232, 200, 120 - (y - heapTop), 255);
				else if (stream)
					colour = Rgba(240, 214, 140, 255);
				else
					colour = Rgba(22, 26, 46, 255);
			}
			pixels[std::size_t(y * WindowIconSize + x)] = colour;
		}
	return pixels;
}
}
