/*
 * Owns the pixel memory of one window-sized surface and hands it to the Raster functions, which do
 * the drawing and the clipping. No drawing state is kept between calls: position, colour and alpha
 * come with the call, and later calls paint over or mix with what earlier ones left in Buffer.
 */
#include "graphics/Canvas.h"

#include "core/String.h"

#include <cstdlib>
#include <cstring>
#include <new>

Canvas::Canvas() :
	Buffer(static_cast<Pixel32 *>(std::malloc(sizeof(Pixel32) * WINDOWW * WINDOWH))), Scale(1)
{
	// The destructor does not run when a constructor throws, but nothing leaks here because the
	// allocation gave no memory.
	if (!Buffer)
		throw std::bad_alloc();
}

Canvas::~Canvas()
{
	// Pairs with the malloc in the constructor, so Buffer must not be pointed at memory from new.
	std::free(Buffer);
}

void Canvas::Blank()
{
	std::memset(Buffer, 0, sizeof(Pixel32) * WINDOWW * WINDOWH);
}

PixelImage Canvas::CaptureImage() const
{
	return PixelImage(Buffer, WINDOWW, WINDOWH);
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	Raster::DrawLine(Buffer, x1, y1, x2, y2, r, g, b, a);
}

void Canvas::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Raster::DrawRect(Buffer, x, y, w, h, r, g, b, a);
}

void Canvas::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	Raster::FillRect(Buffer, x, y, w, h, r, g, b, a);
}

void Canvas::DrawCircle(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
	Raster::DrawCircle(Buffer, x, y, rx, ry, r, g, b, a);
}

void Canvas::FillCircle(int x, int y, int rx, int ry, int r, int g, int b, int a)
{
	Raster::FillCircle(Buffer, x, y, rx, ry, r, g, b, a);
}

void Canvas::EraseRect(int x, int y, int w, int h)
{
	// Clears only the inside, leaving the first row and column alone: x = 5 with w = 10 clears
	// columns 6 to 14. Callers that want a margin widen the rectangle themselves.
	Raster::EraseRect(Buffer, x, y, w, h);
}

void Canvas::BlitPixels(const Pixel32 *pixels, int x, int y, int w, int h, int a)
{
	// A picture that would cross the right edge is skipped whole, while the other three edges clip
	// it.
	Raster::BlitPixels(Buffer, pixels, x, y, w, h, a);
}

void Canvas::BlitImage(const PixelImage &picture, int x, int y, int a)
{
	Raster::BlitPixels(Buffer, picture.Buffer, x, y, picture.Width, picture.Height, a);
}

void Canvas::BlitImage(const PixelImage *picture, int x, int y, int a)
{
	// A null picture draws nothing, so callers may pass an image that is not there.
	if (picture)
		BlitImage(*picture, x, y, a);
}

void Canvas::BlitRGBA(const unsigned char *data, int x, int y, float alpha)
{
	// The data starts with one byte of width and one of height, then four bytes per pixel; the
	// pixels are added to the frame.
	Raster::BlitRGBA(Buffer, data, x, y, alpha);
}

void Canvas::DrawContrastLine(int x1, int y1, int x2, int y2)
{
	Raster::DrawContrastLine(Buffer, x1, y1, x2, y2);
}

void Canvas::DrawContrastRect(int x, int y, int w, int h)
{
	Raster::DrawContrastRect(Buffer, x, y, w, h);
}

void Canvas::DrawContrastBitmap(const char *mask, int x, int y, int w, int h)
{
	Raster::DrawContrastBitmap(Buffer, mask, x, y, w, h);
}

int Canvas::DrawGlyph(int x, int y, int codePoint, int r, int g, int b, int a)
{
	return Raster::DrawGlyph(Buffer, x, y, codePoint, r, g, b, a);
}

int Canvas::DrawGlyphAdditive(int x, int y, int codePoint, int r, int g, int b, int a)
{
	return Raster::DrawGlyphAdditive(Buffer, x, y, codePoint, r, g, b, a);
}

void Canvas::DrawText(int x, int y, const String &text, int r, int g, int b, int a)
{
	Raster::DrawText(Buffer, x, y, text, r, g, b, a);
}

void Canvas::DrawFormattedText(int x, int y, const String &text, int r, int g, int b, int a)
{
	Raster::DrawFormattedText(Buffer, x, y, text, r, g, b, a);
}

void Canvas::DrawTextOutlined(int x, int y, const String &text, int r, int g, int b, int a)
{
	Raster::DrawTextOutlined(Buffer, x, y, text, r, g, b, a);
}
