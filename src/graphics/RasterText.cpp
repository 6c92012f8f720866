/*
 * Draws text by walking a string once with a pen position and a current colour, obeying control
 * characters as they come and passing the rest to the glyph drawing, which returns the next pen x.
 * The colour state lasts for one call, so each pass of an outlined text starts afresh from the
 * colour it is given.
 */
#include "graphics/Font.h"
#include "graphics/Raster.h"
#include "graphics/TextCodes.h"

namespace Raster
{
int DrawGlyph(Pixel32 *frame, int x, int y, int codePoint, int r, int g, int b, int a)
{
	// The glyph's v scales alpha in thirds: with a at 255, v = 1 blends at 85 and v = 3 reaches
	// Blend's exact store.
	return VisitGlyph(x, y, codePoint, WINDOWW, WINDOWH,
		[&](int px, int py, int v) { Blend(frame[py * WINDOWW + px], r, g, b, a * v / 3); });
}

int DrawGlyphAdditive(Pixel32 *frame, int x, int y, int codePoint, int r, int g, int b, int a)
{
	return VisitGlyph(x, y, codePoint, WINDOWW, WINDOWH,
		[&](int px, int py, int v) { Add(frame[py * WINDOWW + px], r, g, b, a * v / 3); });
}

namespace
{
struct Rgb8
{
	int r, g, b;
};

// An unknown letter returns false and leaves the colour untouched.
bool LetterColour(char32_t letter, Rgb8 &colour)
{
	switch (letter)
	{
	case 'b': colour = { 0, 0, 255 }; return true;
	case 'g': colour = { 192, 192, 192 }; return true;
	case 'l': colour = { 255, 75, 75 }; return true;
	case 'o': colour = { 255, 216, 32 }; return true;
	case 'r': colour = { 255, 0, 0 }; return true;
	case 't': colour = { 32, 170, 255 }; return true;
	case 'w': colour = { 255, 255, 255 }; return true;
	default: return false;
	}
}

void Invert(Rgb8 &colour)
{
	colour = { 255 - colour.r, 255 - colour.g, 255 - colour.b };
}
}

void DrawFormattedText(Pixel32 *frame, int x, int y, const String &text, int r, int g, int b, int a)
{
	using namespace TextCodes;
	Rgb8 current = { r, g, b }, remembered = current;
	bool inverted = false;
	int penX = x, penY = y;
	const std::size_t end = End(text);
	for (std::size_t i = 0; i < end; ++i)
	{
		const char32_t c = text[i];
		switch (c)
		{
		case TextCodes::Invert:
			inverted = !inverted;
			Raster::Invert(current);
			break;
		case Colour:
			if (i + 1 >= end)
				return;
			LetterColour(text[++i], current);
			// The table holds uninverted colours, so blue (0, 0, 255) must become (255, 255, 0)
			// while inversion is on.
			if (inverted)
				Raster::Invert(current);
			break;
		case CustomColour:
			// A zero component ends the drawing just as a missing one does.
			if (i + 3 >= end || !text[i + 1] || !text[i + 2] || !text[i + 3])
				return;
			// One level only: a second custom colour overwrites what the first one remembered.
			remembered = current;
			current = { int(text[i + 1] & 0xFF), int(text[i + 2] & 0xFF), int(text[i + 3] & 0xFF) };
			i += 3;
			break;
		case RestoreColour:
			current = remembered;
			break;
		case Newline:
			penX = x;
			penY += FontLinePitch;
			break;
		default:
			penX = DrawGlyph(frame, penX, penY, int(c), current.r, current.g, current.b, a);
			break;
		}
	}
}
}

void Raster::DrawText(Pixel32 *frame, int x, int y, const String &text, int r, int g, int b, int a)
{
	if (!text.empty())
		DrawFormattedText(frame, x, y, text, r, g, b, a);
}

void Raster::DrawTextOutlined(Pixel32 *frame, int x, int y, const String &text, int r, int g, int b, int a)
{
	if (text.empty())
		return;
	static constexpr int shadows[4][2] = { { -1, -1 }, { 1, 1 }, { -1, 1 }, { 1, -1 } };
	// Shadows go first so that the text proper covers them where they overlap.
	for (const auto &offset : shadows)
		DrawFormattedText(frame, x + offset[0], y + offset[1], text, 0, 0, 0, 120);
	DrawFormattedText(frame, x, y, text, r, g, b, a);
}
