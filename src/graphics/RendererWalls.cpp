/*
 * Draws the wall blocks into the frame and makes the icons that stand for them. DrawWalls looks up
 * each block's kind and lays its pattern: numbered styles share common patterns, while the default
 * style picks one by wall number and by whether the block is powered. Powered walls with a glow
 * colour also set their fire cell, and stream walls trace the air's path through DrawStreamLine.
 * WallIcon repeats the patterns at any size from the shared kind table, without needing a
 * simulation, so a changed pattern has to be changed in both places.
 */
#include <cmath>
#include "graphics/PixelImageOps.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
constexpr Pixel32 DARK = 0x202020;
constexpr Pixel32 HOLE = 0x242424;
// The same code point as in the strings drawn for stream blocks; the two must change together.
constexpr int STREAM_GLYPH = 0xE00D;

// A tenth of each channel, matching what DrawParticles does to the particles that are not
// highlighted.
Pixel32 Dimmed(Pixel32 colour)
{
	return Raster::Rgb(int((colour >> 16) & 0xFF) / 10, int((colour >> 8) & 0xFF) / 10, int(colour & 0xFF) / 10);
}

// Lowers each nonzero channel by one: 255 becomes 254 and 0x20 becomes 0x1F. The icon's fixed
// greys 0x1F1F1F and 0x7F7F7F are the block greys after this same step.
Pixel32 Scaled(Pixel32 colour)
{
	return Raster::Rgb(int((colour >> 16) & 0xFF) * 255 >> 8, int((colour >> 8) & 0xFF) * 255 >> 8,
		int(colour & 0xFF) * 255 >> 8);
}

// The pixels of a block, by (column, row), for the patterns that list them.
struct BlockPixel
{
	int c;
	int r;
};
// The second row of dots is shifted by one column, so neighbouring blocks join into a staggered
// pattern.
constexpr BlockPixel STYLE1[] = { { 0, 0 }, { 2, 0 }, { 1, 2 }, { 3, 2 } };
constexpr BlockPixel EVEN_CORNERS[] = { { 0, 0 }, { 2, 0 }, { 0, 2 }, { 2, 2 } };
constexpr BlockPixel ODD_CORNERS[] = { { 1, 1 }, { 3, 1 }, { 1, 3 }, { 3, 3 } };
}

void Renderer::DrawWalls()
{
	if (!sim)
		return;
	const bool blob = renderModeBits & PMODE_BLOB;
	// The wall number indexes wallKinds, so the limit is the smaller of the list's real size and
	// WL_COUNT.
	const int kinds = std::min(int(sim->wallKinds.size()), WL_COUNT);
	for (int cy = 0; cy < YCELLS; ++cy)
		for (int cx = 0; cx < XCELLS; ++cx)
		{
			const int w = sim->walls[cy][cx];
			if (!w || w >= kinds)
				continue;
			const WallKind &kind = sim->wallKinds[std::size_t(w)];
			const Pixel32 g = highlightType ? Dimmed(kind.colour) : kind.colour;
			const Pixel32 l = highlightType ? Dimmed(kind.glowColour) : kind.glowColour;
			bool powered = sim->electricWalls[cy][cx];
			const int x0 = cx * CELL, y0 = cy * CELL;
			// No bounds test: c and r must stay inside the block.
			auto put = [&](int c, int r, Pixel32 colour) { frame[(y0 + r) * WINDOWW + x0 + c] = colour; };
			auto halo = [&](int c, int r, Pixel32 colour) {
				DrawHalo(x0 + c, y0 + r, int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF));
			};
			// All pixels are laid before the first halo, because a later put would wipe out any
			// halo that had spilled onto its place.
			auto listed = [&](const auto &pixels, Pixel32 colour) {
				for (const BlockPixel &p : pixels)
					put(p.c, p.r, colour);
				if (blob)
					for (const BlockPixel &p : pixels)
						halo(p.c, p.r, colour);
			};

			switch (kind.drawStyle)
			{
			case 1:
				listed(STYLE1, g);
				break;
			case 2:
				listed(EVEN_CORNERS, g);
				break;
			case 3:
				for (int r = 0; r < 4; ++r)
					for (int c = 0; c < 4; ++c)
						put(c, r, g);
				if (blob)
					for (int r = 0; r < 4; ++r)
						for (int c = 0; c < 4; ++c)
							halo(c, r, g);
				break;
			case 4:
				// Column minus row decides the stripe. The corner (0, 3) belongs to the stripe one
				// right of the diagonal, which makes the stripes run on across block edges.
				for (int r = 0; r < 4; ++r)
					for (int c = 0; c < 4; ++c)
						put(c, r, c == r ? g : c == r + 1 || (c == 0 && r == 3) ? l : DARK);
				if (blob)
				{
					// Each halo spills over the stripes beside it, which are laid again.
					halo(0, 0, g);
					put(1, 0, l), put(2, 0, DARK), put(3, 0, DARK), put(0, 1, DARK);
					halo(1, 1, g);
					put(2, 1, l), put(3, 1, DARK), put(0, 2, DARK), put(1, 2, DARK);
					halo(2, 2, g);
					put(3, 2, l), put(0, 3, l), put(1, 3, DARK), put(2, 3, DARK);
					halo(3, 3, g);
				}
				break;
			default:
				if (w == WL_EWALL || w == WL_STASIS)
				{
					// Power works in opposite ways: an unpowered WL_EWALL is closed, while
					// WL_STASIS is closed when powered. Closed fills the twelve pixels that open
					// leaves empty.
					const bool closed = w == WL_EWALL ? !powered : powered;
					if (!closed)
						listed(ODD_CORNERS, g);
					else
					{
						for (int r = 0; r < 4; ++r)
							for (int c = 0; c < 4; ++c)
								if (!((c & 1) && (r & 1)))
									put(c, r, g);
						if (blob)
							for (int r = 0; r < 4; ++r)
								for (int c = 0; c < 4; ++c)
									if (!((c & 1) && (r & 1)))
										halo(c, r, g);
					}
				}
				else if (w == WL_CNDTW)
				{
					// The wall's colour sits on the even corners, with a fixed grey around it.
					for (int r = 0; r < 4; ++r)
						for (int c = 0; c < 4; ++c)
							put(c, r, !(c & 1) && !(r & 1) ? g : 0x808080);
					if (blob)
						for (int r = 0; r < 4; ++r)
							for (int c = 0; c < 4; ++c)
								halo(c, r, !(c & 1) && !(r & 1) ? g : 0x808080);
				}
				else if (w == WL_EHOLE)
				{
					if (powered)
					{
						for (int r = 0; r < 4; ++r)
							for (int c = 0; c < 4; ++c)
								put(c, r, HOLE);
						for (const BlockPixel &p : EVEN_CORNERS)
							put(p.c, p.r, 0);
						if (blob)
						{
							for (int r = 0; r < 4; ++r)
								for (int c = 0; c < 4; ++c)
									halo(c, r, HOLE);
							// The halos have lightened the four black pixels, so these are laid
							// again.
							for (const BlockPixel &p : EVEN_CORNERS)
								put(p.c, p.r, 0);
						}
					}
					else
					{
						for (const BlockPixel &p : EVEN_CORNERS)
							put(p.c, p.r, HOLE);
						if (blob)
						{
							for (const BlockPixel &p : EVEN_CORNERS)
								halo(p.c, p.r, HOLE);
							continue;
						}
					}
				}
				else if (w == WL_STRM)
				{
					const float vx = sim->velocityX[cy][cx] * 0.125f, vy = sim->velocityY[cy][cx] * 0.125f;
					// In still air there is no path to trace, so the block gets its glyph and a
					// bright dot. The continue also skips the glow step below.
					if (vx == 0.0f && vy == 0.0f)
					{
						DrawFormattedText(x0, y0 - 2, String(U"\uE00D"), 255, 255, 255, 128);
						DrawPixelAdditive(x0 + 2, y0 + 2, 255, 255, 255, 255);
						continue;
					}
					DrawStreamLine(cx, cy);
				}
				break;
			}

			if (kind.glowColour && powered)
			{
				// The cell is overwritten, not blended, so the glow keeps its strength however
				// often the walls are drawn.
				fireRed[cy][cx] = static_cast<unsigned char>(((kind.glowColour >> 16) & 0xFF) * 255 >> 8);
				fireGreen[cy][cx] = static_cast<unsigned char>(((kind.glowColour >> 8) & 0xFF) * 255 >> 8);
				fireBlue[cy][cx] = static_cast<unsigned char>((kind.glowColour & 0xFF) * 255 >> 8);
			}
		}
}

// Follows the air from the middle of the block, moving an eighth of the velocity per step. Pixels
// are added to, so slow air, which stays on a pixel for several steps, leaves a brighter line.
void Renderer::DrawStreamLine(int cx, int cy)
{
	const int startX = cx * CELL + 2, startY = cy * CELL + 2;
	float x = float(startX), y = float(startY);
	float vx = sim->velocityX[cy][cx] * 0.125f, vy = sim->velocityY[cy][cx] * 0.125f;
	// Until the point leaves its first pixel, the block's own velocity is kept. Afterwards it is
	// read anew from the cell the point is in.
	bool left = false;
	// The limit ends lines that circle or come to rest in still air.
	for (int step = 0; step < 1024; ++step)
	{
		// A NaN in the air makes the point NaN: it is then held at the corner, not cast.
		const int px = std::isfinite(x) ? int(std::clamp(double(x) + 0.5, -1e6, 1e6)) : 0;
		const int py = std::isfinite(y) ? int(std::clamp(double(y) + 0.5, -1e6, 1e6)) : 0;
		if (!left && (px != startX || py != startY))
			left = true;
		if (left)
		{
			// Must come before the cell lookups, which have no bounds test of their own.
			if (!Raster::OnField(px, py))
				break;
			DrawPixelAdditive(px, py, 255, 255, 255, 64);
			const int ux = px / CELL, uy = py / CELL;
			vx = sim->velocityX[uy][ux] * 0.125f;
			vy = sim->velocityY[uy][ux] * 0.125f;
			// Another stream block ends this line when it differs in both column and row; one
			// straight above, below or beside does not.
			if (ux != cx && uy != cy && sim->walls[uy][ux] == WL_STRM)
				break;
		}
		else
			DrawPixelAdditive(px, py, 255, 255, 255, 64);
		x += vx;
		y += vy;
	}
	DrawFormattedText(cx * CELL, cy * CELL - 2, String(U"\uE00D"), 255, 255, 255, 128);
}

// Works in two passes: the style's pattern, then whatever the wall number adds or paints over it.
// An unknown wall or a negative size gives null; otherwise the caller owns the new image.
PixelImage *WallIcon(int wall, int width, int height)
{
	const std::vector<WallKind> &kinds = ProcessWallKinds();
	if (wall < 0 || wall >= int(kinds.size()) || width < 0 || height < 0)
		return nullptr;
	const WallKind &kind = kinds[std::size_t(wall)];
	auto *icon = new PixelImage(width, height);
	// Clips to the icon, which lets the fixed coordinates below be used at small sizes too.
	auto put = [&](int x, int y, Pixel32 colour) {
		if (x >= 0 && x < width && y >= 0 && y < height)
			icon->Buffer[y * width + x] = colour;
	};
	const Pixel32 e = Scaled(kind.colour);
	const Pixel32 glow = Scaled(kind.glowColour);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const bool evenX = !(x & 1), evenY = !(y & 1);
			switch (kind.drawStyle)
			{
			case 1:
				// The even rows carry dots, with every second such row shifted by one: row 0 has
				// columns 0, 2, 4 and row 2 has 1, 3, 5.
				if (evenY && x >= ((y >> 1) & 1) && ((x - ((y >> 1) & 1)) & 1) == 0)
					put(x, y, e);
				break;
			case 2:
				if (evenX && evenY)
					put(x, y, e);
				break;
			case 3:
				put(x, y, e);
				break;
			case 4:
			{
				const int a = x & 3, b = y & 3;
				put(x, y, a == b ? e : a == b + 1 || (a == 0 && b == 3) ? glow : 0x1F1F1F);
				break;
			}
			default:
				break;
			}
		}

	// The edge moves right by one pixel per row: with width 24 it starts at column 6 and reaches
	// 11 in row 5. The flag also swaps the sides, putting the sparse pattern on the left instead
	// of the dense one.
	auto crossBand = [&](int from, bool skipFirstColumn) {
		// Left of the slanted edge one pattern, right of it the inverse.
		for (int y = 0; y < height; ++y)
		{
			const int s = from + y;
			for (int x = 0; x < width; ++x)
			{
				const bool bothOdd = (x & 1) && (y & 1);
				if (x < s && x == 0 && skipFirstColumn)
					continue;
				if (x < s ? (skipFirstColumn ? bothOdd : !bothOdd) : (skipFirstColumn ? !bothOdd : bothOdd))
					put(x, y, e);
			}
		}
	};
	const int m = (width - 4) / 2;
	switch (wall)
	{
	case WL_EWALL:
		crossBand(width / 4, false);
		break;
	case WL_CNDTW:
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				put(x, y, !(x & 1) && !(y & 1) ? e : 0x7F7F7F);
		break;
	case WL_ERASE:
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
			{
				if (x >= width / 2)
					put(x, y, e);
				else if (!(y & 1) && x >= ((y >> 1) & 1) + 1 && ((x - ((y >> 1) & 1) - 1) & 1) == 0)
					put(x, y, e);
			}
		if (m > 3)
			for (int i = 17; i >= 21 - m; --i)
			{
				const int r = 20 - i;
				for (int x : { 26 - i, 27 - i, i - 1, i })
					put(x, r, 0xFE0000);
			}
		break;
	case WL_STRM:
		for (int x = 0; x < width; ++x)
		{
			put(x, 0, 0x9F9F9F);
			put(x, height - 1, 0x9F9F9F);
		}
		for (int y = 0; y < height; ++y)
		{
			put(0, y, 0x9F9F9F);
			put(width - 1, y, 0x9F9F9F);
		}
		PixelImageOps::DrawGlyphAdditive(*icon, 4, 2, STREAM_GLYPH, 255, 255, 255, 255);
		for (int x = width / 3; x < width; ++x)
			put(x, int(std::cos(x * 0.3) * 3.9000000953674316 + 7), 0xFEFEFE);
		break;
	case WL_EHOLE:
	case WL_STASIS:
		crossBand(width / 4, true);
		break;
	case WL_ERASEA:
		for (int y = 0; y < height; ++y)
		{
			// Restarted for each row, so the colours form vertical bands. Each channel moves by 15
			// per pixel and turns round below 15 or above 200: red climbs from 100 to 205 and then
			// falls.
			int value[3] = { 100, 150, 50 }, step[3] = { 15, -15, -15 };
			const int cap[3] = { 150, 200, 200 };
			for (int x = 0; x < width; ++x)
			{
				int channel[3];
				for (int c = 0; c < 3; ++c)
				{
					value[c] += step[c];
					if (value[c] < 15)
						step[c] = 15;
					else if (value[c] > 200)
						step[c] = -15;
					// The cap cuts the peak flat without touching the running value, so red at 205
					// shows as 150 * 255 >> 8 = 149.
					channel[c] = std::min(std::max(value[c], 0), cap[c]) * 255 >> 8;
				}
				put(x, y, Raster::Rgb(channel[0], channel[1], channel[2]));
			}
		}
		if (m > 3)
			for (int y = 3; y < m; ++y)
				for (int x : { y, y + 1, 13 - y, 14 - y, y + 11, y + 12, 24 - y, 25 - y })
					put(x, y, 0xFE0000);
		break;
	default:
		break;
	}
	return icon;
}
