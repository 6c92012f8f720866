#pragma once
// Drawing on a 629 x 424 frame of Pixel32: the canvas draws into its own buffer with
// these, and anything else that owns such a frame can draw through them alike.
#include <array>
#include "core/PixelImage.h"

class String;

constexpr int WINDOWW = 629;
constexpr int WINDOWH = 424;
// The contrast primitives stay inside the simulation area.
constexpr int FIELDW = 612;
constexpr int FIELDH = 384;

namespace Raster
{
inline Pixel32 Rgb(int r, int g, int b)
{
	return Pixel32(r) << 16 | Pixel32(g) << 8 | Pixel32(b);
}

// Alpha 255 stores the colour exactly; the formula alone would turn 255 into 254.
inline void Blend(Pixel32 &pixel, int r, int g, int b, int a)
{
	if (a == 255)
	{
		pixel = Rgb(r, g, b);
		return;
	}
	const int oldR = (pixel >> 16) & 0xFF, oldG = (pixel >> 8) & 0xFF, oldB = pixel & 0xFF;
	pixel = Rgb((r * a + oldR * (255 - a)) >> 8, (g * a + oldG * (255 - a)) >> 8, (b * a + oldB * (255 - a)) >> 8);
}

inline int AddChannel(int old, int c, int a)
{
	const int v = (old * 255 + c * a) >> 8;
	return v > 255 ? 255 : v;
}

inline void Add(Pixel32 &pixel, int r, int g, int b, int a)
{
	pixel = Rgb(AddChannel((pixel >> 16) & 0xFF, r, a), AddChannel((pixel >> 8) & 0xFF, g, a), AddChannel(pixel & 0xFF, b, a));
}

inline void Contrast(Pixel32 &pixel)
{
	const int weight = 2 * int((pixel >> 16) & 0xFF) + 3 * int((pixel >> 8) & 0xFF) + int(pixel & 0xFF);
	pixel = weight < 512 ? 0xC0C0C0 : 0x404040;
}

inline bool OnSurface(int x, int y)
{
	return unsigned(x) < unsigned(WINDOWW) && unsigned(y) < unsigned(WINDOWH);
}

inline bool OnField(int x, int y)
{
	return unsigned(x) < unsigned(FIELDW) && unsigned(y) < unsigned(FIELDH);
}

inline void DrawPixel(Pixel32 *frame, int x, int y, int r, int g, int b, int a)
{
	if (OnSurface(x, y))
		Blend(frame[y * WINDOWW + x], r, g, b, a);
}

inline void DrawPixelAdditive(Pixel32 *frame, int x, int y, int r, int g, int b, int a)
{
	if (OnSurface(x, y))
		Add(frame[y * WINDOWW + x], r, g, b, a);
}

// The blur around a particle, blend by blend in the order they are made: a diamond of
// radius 3, the pixels within one step blended with 30 and then 20, those two steps out
// with 20 and then 10, the outer ring with 20.
struct BlurBlend
{
	int dx;
	int dy;
	int alpha;
};
inline constexpr std::array<BlurBlend, 37> BLUR_BLENDS = [] {
	std::array<BlurBlend, 37> blends{};
	int k = 0;
	for (int dx = -3; dx <= 3; ++dx)
	{
		for (int dy = -3; dy <= 3; ++dy)
		{
			const int s = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
			if (s > 3)
				continue;
			if (s <= 1)
				blends[k++] = { dx, dy, 30 };
			if (s >= 1)
				blends[k++] = { dx, dy, 20 };
			if (s == 2)
				blends[k++] = { dx, dy, 10 };
		}
	}
	return blends;
}();

// The plain rule: each blend through the surface's bounds test.
inline void DrawBlurPixelByPixel(Pixel32 *frame, int x, int y, int r, int g, int b)
{
	for (const BlurBlend &blend : BLUR_BLENDS)
		DrawPixel(frame, x + blend.dx, y + blend.dy, r, g, b, blend.alpha);
}

// The same for a diamond wholly on the surface, as nearly every one is: no test per pixel.
inline void DrawBlurInside(Pixel32 *frame, int x, int y, int r, int g, int b)
{
	Pixel32 *centre = frame + y * WINDOWW + x;
#pragma GCC unroll 37
	for (const BlurBlend &blend : BLUR_BLENDS)
		Blend(centre[blend.dy * WINDOWW + blend.dx], r, g, b, blend.alpha);
}

inline void DrawBlur(Pixel32 *frame, int x, int y, int r, int g, int b)
{
	if (x >= 3 && x < WINDOWW - 3 && y >= 3 && y < WINDOWH - 3)
		DrawBlurInside(frame, x, y, r, g, b);
	else
		DrawBlurPixelByPixel(frame, x, y, r, g, b);
}

// Every point of the line from (x1, y1) to (x2, y2), both ends included, along the
// major axis with a single-precision error term.
template<class Plot>
void WalkLine(int x1, int y1, int x2, int y2, Plot &&plot)
{
	const bool steep = (y2 > y1 ? y2 - y1 : y1 - y2) > (x2 > x1 ? x2 - x1 : x1 - x2);
	if (steep)
	{
		int t = x1; x1 = y1; y1 = t;
		t = x2; x2 = y2; y2 = t;
	}
	if (x1 > x2)
	{
		int t = x1; x1 = x2; x2 = t;
		t = y1; y1 = y2; y2 = t;
	}
	const int major = x2 - x1;
	const int minor = y2 > y1 ? y2 - y1 : y1 - y2;
	const float slope = major ? float(minor) / float(major) : 0.0f;
	const int step = y2 > y1 ? 1 : -1;
	float error = 0.0f;
	int y = y1;
	for (int x = x1;; ++x)
	{
		if (steep)
			plot(y, x);
		else
			plot(x, y);
		error += slope;
		if (error >= 0.5f)
		{
			y += step;
			error -= 1.0f;
		}
		if (x == x2)
			break;
	}
}

void DrawLine(Pixel32 *frame, int x1, int y1, int x2, int y2, int r, int g, int b, int a);
void DrawRect(Pixel32 *frame, int x, int y, int w, int h, int r, int g, int b, int a);
void FillRect(Pixel32 *frame, int x, int y, int w, int h, int r, int g, int b, int a);
void DrawCircle(Pixel32 *frame, int x, int y, int rx, int ry, int r, int g, int b, int a);
void FillCircle(Pixel32 *frame, int x, int y, int rx, int ry, int r, int g, int b, int a);
void EraseRect(Pixel32 *frame, int x, int y, int w, int h);
void BlitPixels(Pixel32 *frame, const Pixel32 *pixels, int x, int y, int w, int h, int a);
void BlitRGBA(Pixel32 *frame, const unsigned char *data, int x, int y, float alpha);
void DrawContrastLine(Pixel32 *frame, int x1, int y1, int x2, int y2);
void DrawContrastRect(Pixel32 *frame, int x, int y, int w, int h);
void DrawContrastBitmap(Pixel32 *frame, const char *mask, int x, int y, int w, int h);

int DrawGlyph(Pixel32 *frame, int x, int y, int codePoint, int r, int g, int b, int a);
int DrawGlyphAdditive(Pixel32 *frame, int x, int y, int codePoint, int r, int g, int b, int a);
void DrawFormattedText(Pixel32 *frame, int x, int y, const String &text, int r, int g, int b, int a);
// Formatted text too; nothing for an empty text.
void DrawText(Pixel32 *frame, int x, int y, const String &text, int r, int g, int b, int a);
// The text over four dark shadows one pixel off diagonally.
void DrawTextOutlined(Pixel32 *frame, int x, int y, const String &text, int r, int g, int b, int a);
}
