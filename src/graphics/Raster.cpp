#include "graphics/Raster.h"

#include <algorithm>
#include <cstring>

namespace Raster
{
namespace
{
// Clips the half-open span [from, to) to [0, limit), in 64 bits so that huge
// rectangles cannot overflow.
bool ClipSpan(long long from, long long to, int limit, int &first, int &end)
{
	from = std::max(from, 0LL);
	to = std::min(to, (long long)limit);
	if (from >= to)
		return false;
	first = int(from);
	end = int(to);
	return true;
}

// ((j - ry) * rx)^2 + ((i - rx) * ry)^2 <= (rx * ry)^2
bool InsideEllipse(long long i, long long j, long long rx, long long ry)
{
	const double dj = double(j - ry) * double(rx), di = double(i - rx) * double(ry), r = double(rx) * double(ry);
	return dj * dj + di * di <= r * r;
}

// The last row j >= ry inside the ellipse at column i of its quarter (0 <= i <= rx,
// rx > 0). The test holds at j = ry and, as j grows, fails from some row on for good,
// so a search finds the row an upward walk from ry would stop at, without the walk.
long long EllipseTop(long long i, long long rx, long long ry)
{
	long long inside = ry, outside = ry + (ry < 0 ? -ry : ry) + 1;
	while (outside - inside > 1)
	{
		const long long middle = inside + (outside - inside) / 2;
		if (InsideEllipse(i, middle, rx, ry))
			inside = middle;
		else
			outside = middle;
	}
	return inside;
}

// Each i of 0 .. rx (in increasing order) whose column x + i - rx or x - i + rx lies
// on the frame: an ellipse far larger than the frame costs no more than the frame.
template<class Column>
void ForVisibleColumns(int x, int rx, Column &&column)
{
	const long long left[2] = { (long long)rx - x, (long long)x + rx - WINDOWW + 1 };
	long long first[2], last[2];
	for (int k = 0; k < 2; ++k)
	{
		first[k] = std::max(left[k], 0LL);
		last[k] = std::min(left[k] + WINDOWW - 1, (long long)rx);
	}
	if (first[1] < first[0])
	{
		std::swap(first[0], first[1]);
		std::swap(last[0], last[1]);
	}
	long long done = -1;
	for (int k = 0; k < 2; ++k)
		for (long long i = std::max(first[k], done + 1); i <= last[k]; ++i)
		{
			column(i);
			done = i;
		}
}
}

void DrawLine(Pixel32 *frame, int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	WalkLine(x1, y1, x2, y2, [&](int x, int y) { DrawPixel(frame, x, y, r, g, b, a); });
}

void DrawRect(Pixel32 *frame, int x, int y, int w, int h, int r, int g, int b, int a)
{
	// Both rows and both columns are drawn even where they coincide (h = 1, w = 1).
	const int bottom = int(std::clamp((long long)y + h - 1, -1LL, (long long)WINDOWH));
	const int right = int(std::clamp((long long)x + w - 1, -1LL, (long long)WINDOWW));
	int x0, x1, y0, y1;
	if (w >= 1 && ClipSpan(x, (long long)x + w, WINDOWW, x0, x1))
	{
		for (int px = x0; px < x1; ++px)
		{
			DrawPixel(frame, px, y, r, g, b, a);
			DrawPixel(frame, px, bottom, r, g, b, a);
		}
	}
	if (h >= 3 && ClipSpan((long long)y + 1, (long long)y + h - 1, WINDOWH, y0, y1))
	{
		for (int py = y0; py < y1; ++py)
		{
			DrawPixel(frame, x, py, r, g, b, a);
			DrawPixel(frame, right, py, r, g, b, a);
		}
	}
}

void FillRect(Pixel32 *frame, int x, int y, int w, int h, int r, int g, int b, int a)
{
	int x0, x1, y0, y1;
	if (w <= 0 || h <= 0 || !ClipSpan(x, (long long)x + w, WINDOWW, x0, x1) || !ClipSpan(y, (long long)y + h, WINDOWH, y0, y1))
		return;
	for (int py = y0; py < y1; ++py)
		for (int px = x0; px < x1; ++px)
			Blend(frame[py * WINDOWW + px], r, g, b, a);
}

void DrawCircle(Pixel32 *frame, int x, int y, int rx, int ry, int r, int g, int b, int a)
{
	if (rx < 0)
		return;
	if (rx == 0)
	{
		int y0, y1;
		if (ry >= 0 && ClipSpan((long long)y - ry, (long long)y + ry + 1, WINDOWH, y0, y1))
			for (int j = y0; j < y1; ++j)
				DrawPixel(frame, x, j, r, g, b, a);
		return;
	}
	// Column i of the quarter spans the rows from the top of column i - 1 to its own top.
	ForVisibleColumns(x, rx, [&](long long i) {
		const long long bottom = i == 0 ? ry : EllipseTop(i - 1, rx, ry), top = EllipseTop(i, rx, ry);
		const long long columns[2] = { (long long)x + i - rx, (long long)x - i + rx };
		for (int side = 0; side < (i != rx ? 2 : 1); ++side)
		{
			if (columns[side] < 0 || columns[side] >= WINDOWW)
				continue;
			const int px = int(columns[side]);
			// Rows y + j - ry, then the mirrored y - j + ry (j = ry only once).
			long long from = std::max(bottom, (long long)ry - y), to = std::min(top, (long long)ry - y + WINDOWH - 1);
			for (long long j = from; j <= to; ++j)
				DrawPixel(frame, px, int(y + j - ry), r, g, b, a);
			from = std::max(bottom, (long long)y + ry - WINDOWH + 1), to = std::min(top, (long long)y + ry);
			for (long long j = from; j <= to; ++j)
				if (j != ry)
					DrawPixel(frame, px, int(y - j + ry), r, g, b, a);
		}
	});
}

void FillCircle(Pixel32 *frame, int x, int y, int rx, int ry, int r, int g, int b, int a)
{
	if (rx <= 0)
	{
		DrawCircle(frame, x, y, rx, ry, r, g, b, a);
		return;
	}
	ForVisibleColumns(x, rx, [&](long long i) {
		const long long top = EllipseTop(i, rx, ry);
		const long long columns[2] = { (long long)x + i - rx, (long long)x - i + rx };
		int y0, y1;
		if (!ClipSpan((long long)y + ry - top, (long long)y + top - ry + 1, WINDOWH, y0, y1))
			return;
		for (int side = 0; side < (i != rx ? 2 : 1); ++side)
		{
			if (columns[side] < 0 || columns[side] >= WINDOWW)
				continue;
			for (int py = y0; py < y1; ++py)
				DrawPixel(frame, int(columns[side]), py, r, g, b, a);
		}
	});
}

void EraseRect(Pixel32 *frame, int x, int y, int w, int h)
{
	int x0, x1, y0, y1;
	if (!ClipSpan((long long)x + 1, (long long)x + w, WINDOWW, x0, x1) || !ClipSpan((long long)y + 1, (long long)y + h, WINDOWH, y0, y1))
		return;
	for (int py = y0; py < y1; ++py)
		std::fill(frame + py * WINDOWW + x0, frame + py * WINDOWW + x1, Pixel32(0));
}

void BlitPixels(Pixel32 *frame, const Pixel32 *pixels, int x, int y, int w, int h, int a)
{
	// A picture that reaches past the right edge is not drawn at all.
	if (!pixels || w <= 0 || h <= 0 || (long long)x + w > WINDOWW)
		return;
	int x0, x1, y0, y1;
	if (!ClipSpan(x, (long long)x + w, WINDOWW, x0, x1) || !ClipSpan(y, (long long)y + h, WINDOWH, y0, y1))
		return;
	for (int py = y0; py < y1; ++py)
	{
		const Pixel32 *src = pixels + (long long)(py - y) * w + (x0 - x);
		Pixel32 *dst = frame + py * WINDOWW + x0;
		if (a >= 255)
		{
			std::memcpy(dst, src, size_t(x1 - x0) * sizeof(Pixel32));
			continue;
		}
		for (int px = x0; px < x1; ++px, ++src, ++dst)
		{
			const int oldR = (*dst >> 16) & 0xFF, oldG = (*dst >> 8) & 0xFF, oldB = *dst & 0xFF;
			const int r = (*src >> 16) & 0xFF, g = (*src >> 8) & 0xFF, b = *src & 0xFF;
			*dst = Rgb((a * r + oldR * (255 - a)) >> 8, (a * g + oldG * (255 - a)) >> 8, (a * b + oldB * (255 - a)) >> 8);
		}
	}
}

void BlitRGBA(Pixel32 *frame, const unsigned char *data, int x, int y, float alpha)
{
	if (!data)
		return;
	const int w = data[0], h = data[1];
	const unsigned char *quad = data + 2;
	for (int j = 0; j < h; ++j)
		for (int i = 0; i < w; ++i, quad += 4)
			DrawPixelAdditive(frame, x + i, y + j, quad[0], quad[1], quad[2], int(quad[3] * alpha));
}

void DrawContrastLine(Pixel32 *frame, int x1, int y1, int x2, int y2)
{
	WalkLine(x1, y1, x2, y2, [&](int x, int y) {
		if (OnField(x, y))
			Contrast(frame[y * WINDOWW + x]);
	});
}

void DrawContrastRect(Pixel32 *frame, int x, int y, int w, int h)
{
	if (w <= 0 || h <= 0)
		return;
	// Every outline pixel once, at even offsets only: a second pass would undo the first.
	auto dot = [&](long long px, long long py) {
		if (((px - x) + (py - y)) % 2 == 0 && px >= 0 && py >= 0 && px < FIELDW && py < FIELDH)
			Contrast(frame[py * WINDOWW + px]);
	};
	const long long right = (long long)x + w - 1, bottom = (long long)y + h - 1;
	for (long long px = x; px <= right; ++px)
	{
		dot(px, y);
		if (h > 1)
			dot(px, bottom);
	}
	for (long long py = (long long)y + 1; py < bottom; ++py)
	{
		dot(x, py);
		if (w > 1)
			dot(right, py);
	}
}

void DrawContrastBitmap(Pixel32 *frame, const char *mask, int x, int y, int w, int h)
{
	if (!mask || w <= 0 || h <= 0)
		return;
	for (int j = 0; j < h; ++j)
		for (int i = 0; i < w; ++i)
			if (mask[(long long)j * w + i] && OnField(x + i, y + j))
				Contrast(frame[(y + j) * WINDOWW + x + i]);
}
}
