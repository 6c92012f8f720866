#pragma once
// Light is a 30-bit set of wavelength bands, bit 0 the bluest, bit 29 the reddest. Its
// colour counts the bands in three overlapping windows of twelve (red 18-29, green 9-20,
// blue 0-11) and scales them by 624 / (sum + 1), so a set's channels add up to about 624.
#include <bit>
#include <cstdint>

constexpr int FULL_WAVELENGTHS = 0x3FFFFFFF;

// A filter decorated exactly this black darkens the light it passes to the same black.
constexpr unsigned BLACK_DECORATION = 0xFF000000u;

struct WavelengthChannels
{
	int r;
	int g;
	int b;
};

// The scaled counts, left uncapped (one band alone gives 312): the renderer clamps what a
// graphics function returns.
constexpr WavelengthChannels ChannelsOfWavelengths(int wavelengths)
{
	const std::uint32_t w = std::uint32_t(wavelengths);
	const int r = std::popcount((w >> 18) & 0xFFFu);
	const int g = std::popcount((w >> 9) & 0xFFFu);
	const int b = std::popcount(w & 0xFFFu);
	const int k = 624 / (r + g + b + 1);
	return { r * k, g * k, b * k };
}

// A graphics function's colour from a wavelength set, uncapped.
inline void PaintWavelengthColour(int wavelengths, int *colR, int *colG, int *colB)
{
	const WavelengthChannels c = ChannelsOfWavelengths(wavelengths);
	*colR = c.r;
	*colG = c.g;
	*colB = c.b;
}
