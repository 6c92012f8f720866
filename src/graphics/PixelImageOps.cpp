/*
 * Draws glyphs into a picture and resizes it in place. The three glyph functions share VisitGlyph,
 * which clips to the picture, and differ only in how a pixel is combined with the old one. Scaling
 * first settles the final width and height, then builds a new buffer, and swaps it in last, so a
 * failure before that leaves the picture intact.
 */
#include "graphics/PixelImageOps.h"

#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace PixelImageOps
{
int StampGlyph(PixelImage &image, int x, int y, int codePoint, int r, int g, int b, int a)
{
	return VisitGlyph(x, y, codePoint, image.Width, image.Height, [&](int px, int py, int v) {
		// Intensity 3 keeps the full alpha and 0 gives black. With a = 255 and v = 1, e is 85 and
		// a channel of 255 becomes 84.
		const int e = a * v / 3;
		image.Buffer[py * image.Width + px] = Raster::Rgb((r * e) >> 8, (g * e) >> 8, (b * e) >> 8);
	});
}

int DrawGlyph(PixelImage &image, int x, int y, int codePoint, int r, int g, int b, int a)
{
	return VisitGlyph(x, y, codePoint, image.Width, image.Height,
		[&](int px, int py, int v) { Raster::Blend(image.Buffer[py * image.Width + px], r, g, b, a * v / 3); });
}

int DrawGlyphAdditive(PixelImage &image, int x, int y, int codePoint, int r, int g, int b, int a)
{
	return VisitGlyph(x, y, codePoint, image.Width, image.Height,
		[&](int px, int py, int v) { Raster::Add(image.Buffer[py * image.Width + px], r, g, b, a * v / 3); });
}

void ScaleTo(PixelImage &image, int width, int height, bool filtered, bool keepRatio)
{
	if (width == -1 && height == -1)
		return;
	// An empty picture has no ratio to keep.
	const bool hasArea = image.Width > 0 && image.Height > 0;
	const float fitH = hasArea ? float(width) / float(image.Width) * float(image.Height) : 0.0f;
	const float fitW = hasArea ? float(height) / float(image.Height) * float(image.Width) : 0.0f;
	// A side that keeps the ratio is at least one pixel: a picture of an extreme shape
	// would otherwise shrink to nothing, which no resize makes, and stay at its full size.
	const auto side = [hasArea](float fit) { return hasArea ? std::max(1, int(fit)) : 0; };
	if (height == -1)
		height = side(fitH);
	else if (width == -1)
		width = side(fitW);
	else if (keepRatio)
	{
		// Compares the two scale factors by cross-multiplying in 64 bits, and the tighter side
		// wins. A 200 x 100 picture in a 100 x 100 box keeps width 100 and gets height 50.
		if ((long long)height * image.Width < (long long)width * image.Height)
			width = side(fitW);
		else
			height = side(fitH);
	}

	Pixel32 *pixels;
	if (filtered)
	{
		pixels = Canvas::ResizeFiltered(image.Buffer, image.Width, image.Height, width, height);
		if (!pixels)
			return;
	}
	else
	{
		// Without this test a negative side would turn into a huge size in the casts below.
		if (width < 0 || height < 0)
			throw std::bad_array_new_length();
		// Zeroed because an empty source copies no pixels into it.
		pixels = new Pixel32[std::size_t(width) * std::size_t(height)]();
		if (width > 0 && height > 0 && hasArea)
			for (int y = 0; y < height; ++y)
			{
				// Nearest sampling rounds down: four rows shrunk to two take source rows 0 and 2.
				const Pixel32 *row = image.Buffer + std::size_t((long long)y * image.Height / height) * image.Width;
				for (int x = 0; x < width; ++x)
					pixels[std::size_t(y) * width + x] = row[(long long)x * image.Width / width];
			}
	}
	// Both branches supply memory for delete[], which the picture's next resize relies on.
	delete[] image.Buffer;
	image.Buffer = pixels;
	image.Width = width;
	image.Height = height;
}

void ScaleBy(PixelImage &image, bool filtered, float factor)
{
	// Both sides round down before the ratio is applied: 5 x 3 at 0.5 asks for a 2 x 1 box and
	// ends as 1 x 1.
	ScaleTo(image, int(float(image.Width) * factor), int(float(image.Height) * factor), filtered, true);
}
}
