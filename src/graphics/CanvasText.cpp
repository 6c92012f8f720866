// Measuring and laying out text in the built-in font. Only the two colour escapes
// (0x08 with its letter, 0x0F with three values) take no room; every other code unit,
// 0x01 and 0x0E included, is measured as its glyph.
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/TextCodes.h"

#include <algorithm>

using namespace TextCodes;

namespace
{
bool IsWrapBreak(char32_t c)
{
	return c == ' ' || c == '.' || c == ',' || c == '!' || c == '?' || c == Newline;
}

// Walks the glyphs of a text, passing over escapes; visit(i, advance) returns false to
// stop. Ends early at an escape cut short by the end of the text.
template<class Visit>
void ForEachGlyph(const String &text, Visit &&visit)
{
	const std::size_t end = End(text);
	for (std::size_t i = 0; i < end; ++i)
	{
		if (IsEscape(text[i]))
		{
			const std::size_t length = EscapeLength(text, i, end);
			if (!length)
				return;
			i += length - 1;
			continue;
		}
		if (!visit(i, GlyphAdvanceOf(int(text[i]))))
			return;
	}
}
}

int Canvas::GlyphAdvance(int codePoint)
{
	return GlyphAdvanceOf(codePoint);
}

int Canvas::TextWidth(const String &text)
{
	int width = 0;
	ForEachGlyph(text, [&](std::size_t, int advance) {
		width += advance;
		return true;
	});
	return width - 1;
}

int Canvas::PrefixWidth(const String &text, int n)
{
	int width = 0, counted = 0;
	if (n > 0)
		ForEachGlyph(text, [&](std::size_t, int advance) {
			width += advance;
			return ++counted < n;
		});
	return width - 1;
}

int Canvas::CharIndexAtX(const String &text, int x)
{
	int sum = 0, count = 0;
	ForEachGlyph(text, [&](std::size_t, int advance) {
		if (sum + advance / 2 >= x)
			return false;
		sum += advance;
		++count;
		return true;
	});
	return count;
}

int Canvas::CharPosition(const String &text, int n, int &x, int &y)
{
	int lines = 1, px = 0, py = 0;
	const std::size_t end = End(text);
	// A count that ends inside an escape jumps past zero and runs on to the end of the text.
	for (std::size_t i = 0; n != 0 && i < end; ++i)
	{
		const char32_t c = text[i];
		if (c == Newline)
		{
			++lines;
			px = 0;
			py += FontLinePitch;
			--n;
		}
		else if (IsEscape(c))
		{
			const std::size_t length = EscapeLength(text, i, end);
			if (!length)
				break;
			i += length - 1;
			n -= int(length);
		}
		else
		{
			px += GlyphAdvanceOf(int(c));
			--n;
		}
	}
	x = px;
	y = py;
	return lines;
}

int Canvas::CharIndexAtPoint(const String &text, int x, int y)
{
	int index = 0, lineTop = -2, px = 0;
	const std::size_t end = End(text);
	for (std::size_t i = 0; i < end; ++i)
	{
		const char32_t c = text[i];
		if (c == Newline)
		{
			lineTop += FontLinePitch;
			++index;
			px = 0;
		}
		else if (IsEscape(c))
		{
			const std::size_t length = EscapeLength(text, i, end);
			if (!length)
				break;
			i += length - 1;
			index += int(length);
		}
		else
		{
			const int advance = GlyphAdvanceOf(int(c));
			if ((px + advance / 2 >= x && lineTop + FontLinePitch >= y) || y < lineTop)
				break;
			px += advance;
			++index;
		}
	}
	return index;
}

void Canvas::TextSize(const String &text, int &width, int &height)
{
	width = 0;
	height = 10;
	int line = 0;
	ForEachGlyph(text, [&](std::size_t i, int advance) {
		if (text[i] == Newline)
		{
			height += FontLinePitch;
			line = 0;
			return true;
		}
		line += advance;
		width = std::max(width, line);
		return true;
	});
}

void Canvas::WrappedPosition(const String &text, int n, int width, int &x, int &y)
{
	int px = 0, py = 0;
	const std::size_t end = End(text);
	std::size_t i = 0;
	while (i < end && n != 0)
	{
		while (i < end && IsWrapBreak(text[i]))
			++i;
		if (i == end)
			break;
		// Escapes and newlines are measured as glyphs here.
		px += GlyphAdvanceOf(int(text[i++]));
		if (px >= width)
		{
			py += FontLinePitch;
			px = 0;
		}
		--n;
	}
	x = px - 1;
	y = py;
}

int Canvas::WrappedHeight(const String &text, int width)
{
	int height = FontLinePitch, x = 0;
	const std::size_t end = End(text);
	std::size_t i = 0;
	while (true)
	{
		while (i < end && IsWrapBreak(text[i]))
			++i;
		if (i == end)
			break;
		if (IsEscape(text[i]))
		{
			const std::size_t length = EscapeLength(text, i, end);
			if (!length)
				break;
			i += length;
			continue;
		}
		const int advance = GlyphAdvanceOf(int(text[i++]));
		x += advance;
		// The overflowing glyph starts the new line.
		if (x >= width)
		{
			height += FontLinePitch;
			x = advance;
		}
	}
	return height;
}
