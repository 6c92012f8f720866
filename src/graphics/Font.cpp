#include "graphics/Font.h"

namespace
{
// Index of the glyph of a code point, -1 when no range holds it.
int GlyphIndex(unsigned codePoint)
{
	int base = 0;
	for (int i = 0; FontRanges[i][1]; ++i)
	{
		const unsigned first = FontRanges[i][0], last = FontRanges[i][1];
		if (codePoint >= first && codePoint <= last)
			return base + int(codePoint - first);
		base += int(last - first + 1);
	}
	return -1;
}
}

FontGlyph LookupGlyph(int codePoint)
{
	int index = GlyphIndex(unsigned(codePoint));
	if (index < 0)
		index = GlyphIndex(0xFFFD);
	const unsigned char *record = FontGlyphData + (index < 0 ? 0 : FontOffsets[index]);
	return { record[0], record + 1 };
}
