/*
 * A plain value, opaque black by default, that can be built and compared in constant expressions.
 */
#pragma once
// One colour of the interface; every channel 0 to 255.

namespace ui
{
struct Colour
{
	unsigned char Red = 0;
	unsigned char Green = 0;
	unsigned char Blue = 0;
	unsigned char Alpha = 255;

	constexpr Colour() = default;
	constexpr Colour(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
		: Red(red), Green(green), Blue(blue), Alpha(alpha)
	{
	}
	// Alpha counts too: colours differing only in it are unequal.
	constexpr bool operator==(const Colour &other) const = default;
};
}
