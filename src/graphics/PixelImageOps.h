#pragma once
// Glyph writing and scaling of a picture. They belong with the picture record, which
// sits below the font and the resampler, so they live here.
#include "core/PixelImage.h"

namespace PixelImageOps
{
// Each writes the glyph's w x 12 cell with its top-left at (x, y - 2), clipped to the
// picture, and returns x plus the glyph's advance. The stamp writes every pixel of the
// cell, intensity 0 included; the other two blend or add with alpha a * v / 3.
int StampGlyph(PixelImage &image, int x, int y, int codePoint, int r, int g, int b, int a);
int DrawGlyph(PixelImage &image, int x, int y, int codePoint, int r, int g, int b, int a);
int DrawGlyphAdditive(PixelImage &image, int x, int y, int codePoint, int r, int g, int b, int a);

// -1 for a side keeps the ratio from the other; keepRatio fits the picture inside the box.
// A failed filtered resize leaves the picture unchanged.
void ScaleTo(PixelImage &image, int width, int height, bool filtered, bool keepRatio);
void ScaleBy(PixelImage &image, bool filtered, float factor);
}
