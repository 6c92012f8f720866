/*
 * Builds one picture of the simulation in layers, each drawing over or blending into what the
 * earlier ones left in the frame, so the order of the calls is part of the result. The frame
 * pointer is shared by the drawing steps, and redirecting it sends the layers to the warp buffer,
 * from which the lens pass then adds them to the real surface. The persistent picture and the fire
 * maps carry state into the next frame. The zoom window is a separate call that magnifies whatever
 * the frame already holds, so it belongs after the simulation has been drawn.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include "core/MathHelpers.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
int S(float v, float m)
{
	return ScaleToByte(v, 0.0f, m);
}

void FillBlock(Pixel32 *frame, int cx, int cy, Pixel32 colour)
{
	for (int r = 0; r < CELL; ++r)
		std::fill_n(frame + (cy * CELL + r) * WINDOWW + cx * CELL, CELL, colour);
}

// Mixes as Raster::Blend does but without its shortcut for alpha 255, where a channel of 255 would
// come out as 254. The callers here pass 120 at most.
void BlendExact(Pixel32 &pixel, int r, int g, int b, int a)
{
	const int oldR = int(pixel >> 16) & 0xFF, oldG = int(pixel >> 8) & 0xFF, oldB = int(pixel) & 0xFF;
	pixel = Raster::Rgb((r * a + oldR * (255 - a)) >> 8, (g * a + oldG * (255 - a)) >> 8, (b * a + oldB * (255 - a)) >> 8);
}

// A float pixel coordinate's integer part when it lies inside [0, limit); -1 otherwise
// (NaN and the infinities included).
int InsideOrMinus(float v, int limit)
{
	// The range is tested before the cast because converting NaN or a huge float to int is
	// undefined. Values between -1 and 0 pass and truncate to 0.
	return v > -1.0f && v < float(limit) ? int(v) : -1;
}
}

void Renderer::RenderSimulation()
{
	if (displayModeBits & DISPLAY_PERS)
		std::memcpy(frame, persistentFrame.data(), sizeof(Pixel32) * WINDOWW * FIELDH);
	// Kept so that frame can be pointed back at the real surface once the layers are drawn.
	Pixel32 *const surface = frame;
	const bool warp = displayModeBits & DISPLAY_WARP;
	if (warp)
	{
		frame = warpFrame.data();
		std::fill(warpFrame.begin(), warpFrame.end(), 0);
	}
	DrawAir();
	if (gravityFieldShown)
		DrawGravityField();
	DrawWalls();
	DrawParticles();
	if (displayModeBits & DISPLAY_PERS)
	{
		// Taken before fire, flash, zones and signs, so those leave no trails. Each channel loses
		// 1 per frame and stops at 0, so a stored 200 takes 200 frames to fade out.
		for (int k = 0; k < WINDOWW * FIELDH; ++k)
		{
			const Pixel32 p = frame[k];
			const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
			persistentFrame[std::size_t(k)] = Raster::Rgb(r ? r - 1 : 0, g ? g - 1 : 0, b ? b - 1 : 0);
		}
	}
	DrawFire();
	DrawEmpFlash();
	DrawGravityZones();
	DrawSigns();
	if (warp)
	{
		// This must come before the lens, which reads warpFrame and adds into frame; with both the
		// same buffer, shifted reads would pick up pixels already added to.
		frame = surface;
		DrawWarpLens(warpFrame.data());
	}
}

void Renderer::DrawAir()
{
	// The heat view draws nothing while ambient heat is off, even if other air bits are set.
	if (!sim || !(displayModeBits & DISPLAY_AIR) || ((displayModeBits & DISPLAY_AIRH) && !sim->ambientHeat))
		return;
	const Pixel32 *heat = HeatColours();
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			const float vx = sim->velocityX[cy][cx], vy = sim->velocityY[cy][cx], p = sim->pressure[cy][cx];
			int r = 0, g = 0, b = 0;
			// The views exclude each other and the first set bit wins: pressure, velocity, heat,
			// then the combined view.
			if (displayModeBits & DISPLAY_AIRP)
			{
				if (p > 0.0f)
					r = S(p, 8.0f);
				else
					b = S(-p, 8.0f);
			}
			else if (displayModeBits & DISPLAY_AIRV)
			{
				r = S(std::fabs(vx), 8.0f);
				g = S(p, 8.0f);
				b = S(std::fabs(vy), 8.0f);
			}
			else if (displayModeBits & DISPLAY_AIRH)
			{
				const Pixel32 c = heat[HeatIndex(sim->ambientHeatMap[cy][cx])];
				r = int(float(int(c >> 16) & 0xFF) * 0.7f);
				g = int(float(int(c >> 8) & 0xFF) * 0.7f);
				b = int(float(int(c) & 0xFF) * 0.7f);
			}
			else
			{
				r = S(std::fabs(vx), 24.0f) + S(std::fabs(vy), 20.0f);
				g = S(std::fabs(vx), 20.0f) + S(std::fabs(vy), 24.0f);
				b = S(std::fabs(vx), 24.0f) + S(std::fabs(vy), 20.0f);
				if (p > 0.0f)
					r += S(p, 16.0f);
				else
					b += S(-p, 16.0f);
				// The sums can pass 255, and Rgb does not mask: an excess bit in green would land
				// in red.
				r = std::min(r, 255);
				g = std::min(g, 255);
				b = std::min(b, 255);
			}
			if (highlightType)
			{
				r /= 10;
				g /= 10;
				b /= 10;
			}
			FillBlock(frame, cx, cy, Raster::Rgb(r, g, b));
		}
}

void Renderer::DrawGravityField()
{
	if (!sim || !sim->forceX || !sim->forceY)
		return;
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			const float gx = sim->forceX[cy][cx], gy = sim->forceY[cy][cx];
			if (!(std::fabs(gx) > 0.001f || std::fabs(gy) > 0.001f))
				continue;
			// Alpha past 255 adds nothing more, and would overflow the channel arithmetic.
			const int a = int(std::min((std::fabs(gx) + std::fabs(gy)) * 20.0f, 255.0f));
			float x = float(cx * CELL), y = float(cy * CELL);
			// Four dots trail from the cell's top left corner against the sign of the force, half
			// of it per step: gx = 4 puts them 2, 4, 6 and 8 pixels to the left, with alpha 80 if
			// gy is 0.
			for (int k = 1; k <= 4; ++k)
			{
				x -= gx / 2.0f;
				y -= gy / 2.0f;
				const int px = InsideOrMinus(x + 0.5f, WINDOWW), py = InsideOrMinus(y + 0.5f, WINDOWH);
				if (px >= 0 && py >= 0)
					DrawPixelAdditive(px, py, 255, 255, 255, a);
			}
		}
}

void Renderer::DrawFire()
{
	if (!(renderModeBits & unsigned(FIREMODE)))
		return;
	unsigned char(*const maps[3])[XCELLS] = { fireRed, fireGreen, fireBlue };
	auto rowLit = [&maps](int cy) {
		for (auto map : maps)
			for (int cx = 0; cx < XCELLS; ++cx)
				if (map[cy][cx])
					return true;
		return false;
	};
	// A row with no fire in it or in the rows around stays dark and is passed over: the
	// row above as it is now (already decayed), the row below as it was.
	bool litBefore[YCELLS];
	for (int cy = 0; cy < YCELLS; ++cy)
		litBefore[cy] = rowLit(cy);
	bool aboveLit = false;
	for (int cy = 0; cy < YCELLS; ++cy)
	{
		// A dark row beside a lit one still needs the pass, because fire spreads into it: a single
		// neighbour at 255 gives (255 >> 4) - 4 = 11.
		if (!aboveLit && !litBefore[cy] && !(cy + 1 < YCELLS && litBefore[cy + 1]))
			continue;
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			const int fr = fireRed[cy][cx], fg = fireGreen[cy][cx], fb = fireBlue[cy][cx];
			if (fr || fg || fb)
			{
				for (int ky = 0; ky < 12; ++ky)
				{
					// The kernel covers the cell and 4 pixels on each side. Only negative
					// coordinates need a test, since 4 pixels past the 612 x 384 field still lie
					// within the 629 x 424 frame.
					const int py = cy * CELL + ky - 4;
					if (py < 0)
						continue;
					for (int kx = 0; kx < 12; ++kx)
					{
						const int px = cx * CELL + kx - 4;
						if (px < 0)
							continue;
						const int a = highlightType ? fireKernel[ky][kx] / 2 : fireKernel[ky][kx];
						Pixel32 &pixel = frame[py * WINDOWW + px];
						pixel = Raster::Rgb(Raster::AddChannel(int(pixel >> 16) & 0xFF, fr, a),
							Raster::AddChannel(int(pixel >> 8) & 0xFF, fg, a), Raster::AddChannel(int(pixel) & 0xFF, fb, a));
					}
				}
			}
			for (auto map : maps)
			{
				// A weighted average, the cell counting 8 and its eight neighbours 1 each, less 4:
				// an even area of 100 drops to 96, a lone 100 to 46. The maps are updated in
				// place, so neighbours above and to the left are already decayed and the others
				// are not; another scan order would change the picture.
				int t = 8 * map[cy][cx];
				for (int dy = -1; dy <= 1; ++dy)
					for (int dx = -1; dx <= 1; ++dx)
					{
						const int ny = cy + dy, nx = cx + dx;
						if ((dx || dy) && ny >= 0 && ny < YCELLS && nx >= 0 && nx < XCELLS)
							t += map[ny][nx];
					}
				// Sums below 64 would give a negative result and wrap round to a bright byte.
				map[cy][cx] = static_cast<unsigned char>(t < 64 ? 0 : (t >> 4) - 4);
			}
		}
		// A skipped row needs no update here: it is dark and aboveLit is already false.
		aboveLit = rowLit(cy);
	}
}

void Renderer::DrawEmpFlash()
{
	if (!sim || !(renderModeBits & unsigned(EFFECT)) || sim->empFlash <= 0)
		return;
	// Strength stops growing at 40, which gives alpha 92 and the colour (100, 160, 255).
	const int n = std::min(sim->empFlash, 40);
	const int alpha = int(n * 2.318181818181818);
	const int r = std::min(255, int(2.5 * n)), g = std::min(255, int(1.5 * n + 100));
	for (int y = 0; y < FIELDH; ++y)
		for (int x = 0; x < FIELDW; ++x)
			BlendExact(frame[y * WINDOWW + x], r, g, 255, alpha);
}

void Renderer::DrawGravityZones()
{
	if (!sim || !gravityZonesShown || !sim->gravityGrid || !sim->gravityGrid->mask)
		return;
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			if (!sim->gravityGrid->mask[cy][cx])
				continue;
			for (int r = 0; r < CELL; ++r)
				for (int c = 0; c < CELL; ++c)
				{
					Pixel32 &pixel = frame[(cy * CELL + r) * WINDOWW + cx * CELL + c];
					// The diagonal of each cell runs on into the next cell down and right, so
					// adjoining masked cells show continuous stripes.
					if (r == c)
						BlendExact(pixel, 255, 200, 0, 120);
					else
						BlendExact(pixel, 32, 32, 32, 120);
				}
		}
}

void Renderer::DrawSigns()
{
	if (!sim)
		return;
	// Signs may reach past the edges of the frame, so each pixel is tested.
	auto store = [this](int x, int y, Pixel32 colour) {
		if (Raster::OnSurface(x, y))
			frame[y * WINDOWW + x] = colour;
	};
	for (const Sign &sign : sim->signs)
	{
		if (sign.text.empty())
			continue;
		signText.Clear();
		sign.ComposeDisplayText(sim, signText);
		signText.CopyTo(signLine);
		const String &shown = signLine;
		char32_t kind = 0;
		if (sign.SplitLink(&kind) <= 0)
			kind = 0;
		int x0, y0, w, h;
		sign.ScreenBox(shown, x0, y0, w, h);
		// The fill also covers the right and bottom edges, so the border has to be drawn after it.
		// The border spans w + 1 columns but h rows.
		for (int y = y0 + 1; y <= y0 + h - 1; ++y)
			for (int x = x0 + 1; x <= x0 + w; ++x)
				store(x, y, 0);
		for (int x = x0; x <= x0 + w; ++x)
		{
			store(x, y0, 0xC0C0C0);
			store(x, y0 + h - 1, 0xC0C0C0);
		}
		for (int y = y0 + 1; y <= y0 + h - 2; ++y)
		{
			store(x0, y, 0xC0C0C0);
			store(x0 + w, y, 0xC0C0C0);
		}
		if (!shown.empty())
		{
			if (!kind)
				DrawFormattedText(x0 + 3, y0 + 3, shown, 255, 255, 255, 255);
			else if (kind == U'b')
				DrawFormattedText(x0 + 3, y0 + 3, shown, 211, 211, 40, 255);
			else
				DrawFormattedText(x0 + 3, y0 + 3, shown, 0, 191, 255, 255);
		}
		if (sign.justification != Sign::None)
		{
			// The stem is four pixels long and starts on the sign's own point, going down when y
			// is below 19 and up otherwise; a justification of 1 gives dx = 0.
			const int dx = 1 - sign.justification, dy = sign.y < 19 ? 1 : -1;
			for (int k = 0; k < 4; ++k)
				store(sign.x + k * dx, sign.y + k * dy, 0xC0C0C0);
		}
	}
}

void Renderer::DrawWarpLens(const Pixel32 *source)
{
	if (!sim || !sim->forceX || !sim->forceY)
		return;
	for (int j = 0; j < FIELDH; ++j)
		for (int i = 0; i < FIELDW; ++i)
		{
			const float gx = sim->forceX[j / CELL][i / CELL], gy = sim->forceY[j / CELL][i / CELL];
			const float fi = float(i) + 0.5f, fj = float(j) + 0.5f;
			// Each channel is sampled at its own share of the force, which splits colours where it
			// is strong: for gx = 8, pixel 100 takes red from 94, green from 93 and blue from 92.
			// If one sample falls outside the field, the pixel is left as it was.
			const int rx = InsideOrMinus(fi - 0.75f * gx, FIELDW), ry = InsideOrMinus(fj - 0.75f * gy, FIELDH);
			const int gxp = InsideOrMinus(fi - 0.875f * gx, FIELDW), gyp = InsideOrMinus(fj - 0.875f * gy, FIELDH);
			const int bx = InsideOrMinus(fi - gx, FIELDW), by = InsideOrMinus(fj - gy, FIELDH);
			if (rx < 0 || ry < 0 || gxp < 0 || gyp < 0 || bx < 0 || by < 0)
				continue;
			Pixel32 &pixel = frame[j * WINDOWW + i];
			const int r = std::min(255, int(pixel >> 16 & 0xFF) + int(source[ry * WINDOWW + rx] >> 16 & 0xFF));
			const int g = std::min(255, int(pixel >> 8 & 0xFF) + int(source[gyp * WINDOWW + gxp] >> 8 & 0xFF));
			const int b = std::min(255, int(pixel & 0xFF) + int(source[by * WINDOWW + bx] & 0xFF));
			pixel = Raster::Rgb(r, g, b);
		}
}

void Renderer::DrawZoomWindow()
{
	if (!zoomOn)
		return;
	// Scripts set these fields freely: the squares are clipped here rather than trusted.
	const int n = std::clamp(zoomFactor, 0, WINDOWW);
	const int size = std::clamp(zoomSourceSize, 0, FIELDW);
	const int c = size * n;
	// The limits still let a square lie wholly out of view, while keeping the sums below from
	// overflowing.
	const int tx = std::clamp(zoomTargetX, -c - 4, WINDOWW + 4), ty = std::clamp(zoomTargetY, -c - 4, WINDOWH + 4);
	const int sx = std::clamp(zoomSourceX, -size - 1, FIELDW + 1), sy = std::clamp(zoomSourceY, -size - 1, FIELDH + 1);

	for (int y = std::max(ty, 0); y < std::min(ty + c, WINDOWH); ++y)
		for (int x = std::max(tx, 0); x < std::min(tx + c, WINDOWW); ++x)
			frame[y * WINDOWW + x] = 0;
	DrawRect(tx - 2, ty - 2, c + 3, c + 3, 192, 192, 192, 255);
	DrawRect(tx - 1, ty - 1, c + 1, c + 1, 0, 0, 0, 255);

	// The source is read whole before the magnified blocks are written over it.
	const int x0 = std::max(sx, 0), x1 = std::min(sx + size, FIELDW);
	const int y0 = std::max(sy, 0), y1 = std::min(sy + size, FIELDH);
	const int columns = std::max(x1 - x0, 0);
	// Rows are packed by the clipped width, not by the frame's stride, and clipping to the field
	// keeps them within the scratch buffer.
	for (int y = y0; y < y1; ++y)
		std::copy_n(frame + y * WINDOWW + x0, columns, zoomScratch.begin() + (y - y0) * columns);
	for (int y = y0; y < y1; ++y)
		for (int x = x0; x < x1; ++x)
		{
			const Pixel32 colour = zoomScratch[std::size_t((y - y0) * columns + (x - x0))];
			// Positions count from the unclipped corner, so with sx = -2 and n = 8 source column 0
			// lands 16 pixels in and the missing columns stay black.
			const int bx = tx + (x - sx) * n, by = ty + (y - sy) * n;
			// Blocks are n - 1 pixels wide and high, leaving a black grid line: a factor of 8
			// draws 7 x 7 squares.
			for (int py = std::max(by, 0); py < std::min(by + n - 1, WINDOWH); ++py)
				for (int px = std::max(bx, 0); px < std::min(bx + n - 1, WINDOWW); ++px)
					frame[py * WINDOWW + px] = colour;
		}

	auto contrast = [this](int x, int y) {
		if (Raster::OnField(x, y))
			Raster::Contrast(frame[y * WINDOWW + x]);
	};
	// The outline lies just outside the source square and is drawn after the copy, so it is not
	// magnified. These rows include the corners and the columns below leave them out, because a
	// second Contrast would turn a light corner dark again.
	for (int x = sx - 1; x <= sx + size; ++x)
	{
		if (sy > 0 && sy <= FIELDH)
			contrast(x, sy - 1);
		if (sy + size <= FIELDH - 1)
			contrast(x, sy + size);
	}
	for (int y = sy; y < sy + size; ++y)
	{
		if (sx > 0 && sx <= FIELDW)
			contrast(sx - 1, y);
		if (sx + size <= FIELDW - 1)
			contrast(sx + size, y);
	}
}
