#pragma once
// The window's drawing surface: 629 x 424 pixels that the interface is painted into
// each frame, with the built-in font, the icons and the picture codecs beside it.
#include "graphics/Icons.h"
#include "core/PixelImage.h"
#include "graphics/Raster.h"

class String;

class Canvas
{
public:
	// WINDOWW x WINDOWH pixels, rows of WINDOWW; not cleared when the canvas is made.
	Pixel32 *Buffer;
	int Scale;

	Canvas();
	~Canvas();
	Canvas(const Canvas &) = delete;
	Canvas &operator=(const Canvas &) = delete;

	void Blank();
	void BeginFrame() {}
	void FinishFrame() {}
	void EndFrame() {}
	PixelImage CaptureImage() const;

	void DrawPixel(int x, int y, int r, int g, int b, int a) { Raster::DrawPixel(Buffer, x, y, r, g, b, a); }
	void DrawPixelAdditive(int x, int y, int r, int g, int b, int a) { Raster::DrawPixelAdditive(Buffer, x, y, r, g, b, a); }
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void DrawCircle(int x, int y, int rx, int ry, int r, int g, int b, int a);
	void FillCircle(int x, int y, int rx, int ry, int r, int g, int b, int a);
	void EraseRect(int x, int y, int w, int h);
	void BlitPixels(const Pixel32 *pixels, int x, int y, int w, int h, int a);
	void BlitImage(const PixelImage &picture, int x, int y, int a);
	void BlitImage(const PixelImage *picture, int x, int y, int a);
	void BlitRGBA(const unsigned char *data, int x, int y, float alpha);
	void DrawContrastLine(int x1, int y1, int x2, int y2);
	void DrawContrastRect(int x, int y, int w, int h);
	void DrawContrastBitmap(const char *mask, int x, int y, int w, int h);

	// Text: y is the top of a capital letter; a glyph covers rows y - 2 to y + 9.
	int DrawGlyph(int x, int y, int codePoint, int r, int g, int b, int a);
	int DrawGlyphAdditive(int x, int y, int codePoint, int r, int g, int b, int a);
	void DrawText(int x, int y, const String &text, int r, int g, int b, int a);
	void DrawFormattedText(int x, int y, const String &text, int r, int g, int b, int a);
	void DrawTextOutlined(int x, int y, const String &text, int r, int g, int b, int a);
	void PaintIcon(int x, int y, IconId icon, int alpha, bool inverted);

	static int GlyphAdvance(int codePoint);
	static int TextWidth(const String &text);
	static int PrefixWidth(const String &text, int n);
	static int CharIndexAtX(const String &text, int x);
	static int CharPosition(const String &text, int n, int &x, int &y);
	static int CharIndexAtPoint(const String &text, int x, int y);
	static void TextSize(const String &text, int &width, int &height);
	static void WrappedPosition(const String &text, int n, int width, int &x, int &y);
	static int WrappedHeight(const String &text, int width);

	// The VLi picture codec; every returned buffer is freed with free. maxPixels, when not
	// negative, refuses pictures of more pixels, for callers that take them from the network.
	static unsigned char *EncodeVLi(const Pixel32 *pixels, int width, int height, int *outSize);
	static Pixel32 *DecodeVLi(const void *data, int size, int *outWidth, int *outHeight, long long maxPixels = -1);
	static Pixel32 *UnpackRGB(const void *data, int width, int height, int size);

	// Colour ramps and resizers. BuildGradient and ShrinkByAverage results are freed with
	// free, the others with delete[].
	static unsigned char *BuildGradient(Pixel32 *colours, float *positions, int count, int steps);
	static Pixel32 *ResizeNearest(const Pixel32 *src, int sw, int sh, int dw, int dh);
	static Pixel32 *ResizeFiltered(const Pixel32 *src, int sw, int sh, int dw, int dh);
	static Pixel32 *ShrinkByAverage(const Pixel32 *pixels, int width, int height, int &outWidth, int &outHeight, int factor);
};
