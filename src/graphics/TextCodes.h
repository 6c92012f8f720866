#pragma once
// The in-text colour codes shared by drawing and measuring.
#include "core/String.h"

#include <cstddef>

namespace TextCodes
{
constexpr char32_t Invert = 0x01;
constexpr char32_t Colour = 0x08;        // followed by one letter
constexpr char32_t RestoreColour = 0x0E;
constexpr char32_t CustomColour = 0x0F;  // followed by red, green, blue
constexpr char32_t Newline = 0x0A;

// A code unit 0 ends a text for drawing and measuring alike.
inline std::size_t End(const String &text)
{
	std::size_t end = 0;
	while (end < text.size() && text[end])
		++end;
	return end;
}

inline bool IsEscape(char32_t c)
{
	return c == Colour || c == CustomColour;
}

// Code units an escape at i takes, or 0 when it is cut short by the end of the text.
inline std::size_t EscapeLength(const String &text, std::size_t i, std::size_t end)
{
	const std::size_t length = text[i] == Colour ? 2 : 4;
	return i + length <= end ? length : 0;
}
}
