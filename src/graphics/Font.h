#pragma once
// Glyph lookup and rasterising shared by the canvas, the pictures and the renderer.
#include "graphics/FontData.h"

struct FontGlyph
{
	int width;
	// w x 12 two-bit intensities, row by row, four to a byte from the low bits.
	const unsigned char *bits;
};

// A code point outside the font falls back to U+FFFD, and failing that to the first record.
FontGlyph LookupGlyph(int codePoint);

inline int GlyphAdvanceOf(int codePoint)
{
	return LookupGlyph(codePoint).width;
}

// Calls visit(px, py, v) for every cell of the glyph whose top-left corner (the top of a
// capital minus two rows) lands at (x, y - 2) and that lies inside width x height,
// v the intensity 0 to 3. Returns x plus the advance.
template<class Visit>
int VisitGlyph(int x, int y, int codePoint, int width, int height, Visit &&visit)
{
	const FontGlyph glyph = LookupGlyph(codePoint);
	const unsigned char *bits = glyph.bits;
	unsigned byte = 0;
	int left = 0;
	for (int row = 0; row < FontRows; ++row)
	{
		const int py = y - 2 + row;
		for (int col = 0; col < glyph.width; ++col)
		{
			if (!left)
			{
				byte = *bits++;
				left = 4;
			}
			const int v = byte & 3;
			byte >>= 2;
			--left;
			const int px = x + col;
			if (px >= 0 && px < width && py >= 0 && py < height)
				visit(px, py, v);
		}
	}
	return x + glyph.width;
}
