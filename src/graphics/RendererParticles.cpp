/*
 * Draws the simulation's particles into the frame and lets them feed the coarse fire cells.
 * DrawParticles darkens or lightens the grid lines, settles which types can take a one-pixel
 * shortcut, then walks the particles in index order. A particle off the shortcut gets a look from
 * the cache or its element's graphics function, and that look passes through hot glow, mode
 * fallback, colour mode, decoration, highlight and gradient, in that order. DrawParticle turns the
 * finished look into pixels and fire. The look cache fills during the walk, so one particle's
 * result can move later ones of its type onto the shortcut.
 */
#include <algorithm>
#include <cmath>
#include "core/Composer.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"

namespace
{
int Red(int colour)
{
	return (colour >> 16) & 0xFF;
}

int Green(int colour)
{
	return (colour >> 8) & 0xFF;
}

int Blue(int colour)
{
	return colour & 0xFF;
}

// The colour steps work in plain ints that may run below 0 or above 255 on the way; this brings
// them back when they are handed on.
int Byte(int value)
{
	return std::clamp(value, 0, 255);
}

// The integer part of a value that scripts or a broken save may have made NaN or
// infinite: 0 for NaN, the far ends of int's range for the infinities.
int Truncated(double value)
{
	if (std::isnan(value))
		return 0;
	// The bound is the largest float below 2^31, so the cast to int stays defined at both ends.
	return int(std::clamp(value, -2147483520.0, 2147483520.0));
}

// A coordinate for a line's end: lines walk pixel by pixel, so one end far off the
// surface would cost billions of steps for nothing drawn.
int LineEnd(float value)
{
	// Truncated goes first, so a NaN end becomes 0 before the clamp.
	return std::clamp(Truncated(value), -4 * WINDOWW, 4 * WINDOWW);
}

// After a colour mode: fire and glow become blur, add and blend together become flat,
// nothing becomes flat.
int ColourModeFixUp(int mode)
{
	// Fire and glow are tested first, so a mode that also has add and blend keeps both of those
	// and gains blur instead of turning flat.
	if (mode & (FIREMODE | PMODE_GLOW))
		return (mode & ~(FIREMODE | PMODE_GLOW | PMODE_BLUR)) | PMODE_BLUR;
	// Add or blend alone passes through unchanged; the pair is what turns flat.
	if ((mode & (PMODE_ADD | PMODE_BLEND)) == (PMODE_ADD | PMODE_BLEND))
		return (mode & ~(PMODE_FLAT | PMODE_ADD | PMODE_BLEND)) | PMODE_FLAT;
	return mode ? mode : PMODE_FLAT;
}

// Modes no enabled render mode carries fall back to ones that one does: fire to glow
// or blur, blur to flat, glow to blend; blob rendering gives every particle a blob.
int ResolvedPixelMode(int mode, int r)
{
	// The order matters, since a bit added here is tested again further down. FIRE_ADD with just
	// flat and blend enabled first gains glow, then blend, and the final mask leaves blend alone.
	if ((mode & FIRE_ADD) && !(r & FIRE_ADD))
		mode |= PMODE_GLOW;
	if ((mode & FIRE_BLEND) && !(r & FIRE_BLEND))
		mode |= PMODE_BLUR;
	if ((mode & PMODE_BLUR) && !(r & PMODE_BLUR))
		mode |= PMODE_FLAT;
	if ((mode & PMODE_GLOW) && !(r & PMODE_GLOW))
		mode |= PMODE_BLEND;
	if (r & PMODE_BLOB)
		mode |= PMODE_BLOB;
	// Drops every bit the render modes lack, option bits included. If no fallback is enabled
	// either, the result is 0 and no pixel mode is drawn.
	return mode & r;
}

// The weights add up to 255 while the shift divides by 256, so the result stays at or below 254
// and needs no clamp. Fire 255 at alpha 127 over an empty cell gives 32385 >> 8 = 126.
void BlendCell(unsigned char &cell, int fire, int alpha)
{
	cell = static_cast<unsigned char>((fire * alpha + cell * (255 - alpha)) >> 8);
}

// Adds up over particles and stops at 255: fire 255 at alpha 31 adds 30, so 200 becomes 230 and
// 240 becomes 255.
void AddCell(unsigned char &cell, int fire, int alpha)
{
	cell = static_cast<unsigned char>(std::min(255, cell + ((fire * alpha) >> 8)));
}
}

// A type whose cached look, under this frame's modes, is one flat pixel with no fire,
// no glow and nothing the particle itself changes: the general rule would draw exactly
// its cached colour, tinted by the decoration.
void Renderer::RefreshPlainPixelLook(int t)
{
	PlainPixelLook &look = plainLooks[t];
	// Cleared first, so every early return below leaves the type to the general rule.
	look.ready = false;
	const LookCacheEntry &entry = lookCache[t];
	const Element &element = sim->elements[t];
	// Hot glow depends on each particle's temperature, and the four types named here borrow their
	// colour from each particle's ctype, so one colour per type cannot stand for them.
	if (plainParticleLoop || !entry.ready || colourMode != COLOUR_DEFAULT || highlightType || entry.fireA ||
		(element.Properties & PROP_HOT_GLOW) || t == PT_GASEOUS || t == PT_SOLID || t == PT_LIQUID || t == PT_PLSM)
		return;
	// Out-of-range colours are tinted before they are clamped: the general rule's order.
	if (Byte(entry.colR) != entry.colR || Byte(entry.colG) != entry.colG || Byte(entry.colB) != entry.colB)
		return;
	const int mode = ResolvedPixelMode(entry.pixelMode, int(renderModeBits));
	// With the OPTIONS bits set aside the mode must be exactly flat, because the shortcut writes a
	// single pixel and does not call DrawParticle.
	if ((mode & ~OPTIONS) != PMODE_FLAT)
		return;
	look.ready = true;
	// NO_DECO is read from the resolved mode, as the general rule does, so both paths agree on
	// whether decoration shows.
	look.tinted = decorationsOn && !(mode & NO_DECO);
	look.colour = Raster::Rgb(Byte(entry.colR), Byte(entry.colG), Byte(entry.colB));
}

// A link whose stamp differs from frameStamp is stale and hides nothing. In a pile numbered 0 to
// 9, particles 0, 1, 2 and 9 are drawn. DrawPortalLinks asks the same question, so a particle left
// out here gets no link either.
bool Renderer::Skipped(int i) const
{
	// Deep in a pile on one pixel: its first three and its last are drawn.
	const StackLink &link = sim->stackLinks[i];
	return link.stamp == sim->frameStamp && link.next != -1 && link.position >= 3;
}

// Draws over whatever the frame already holds and does not clear it. Without a simulation it
// returns at once and leaves highlightCount as it was.
void Renderer::DrawParticles()
{
	if (!sim)
		return;
	// Grid pixels are mixed towards a light grey, so the lines show on dark and bright ground
	// alike: a channel of 0 becomes 31 and 255 becomes 205. With gridSpacing 2 the lines lie at 0,
	// 8, 16 and so on. A crossing is tested once and so mixed once.
	if (gridSpacing > 0)
	{
		const int step = 4 * gridSpacing;
		for (int y = 0; y < FIELDH; ++y)
			for (int x = 0; x < FIELDW; ++x)
				if (y % step == 0 || x % step == 0)
				{
					Pixel32 &pixel = frame[y * WINDOWW + x];
					pixel = Raster::Rgb((Red(int(pixel)) * 175 + 8000) >> 8, (Green(int(pixel)) * 175 + 8000) >> 8,
						(Blue(int(pixel)) * 175 + 8000) >> 8);
				}
	}

	highlightCount = 0;
	// Rebuilt on each call, because modes, highlight and decoration settings may have changed. A
	// type whose look is not cached yet stays off the shortcut until the loop below caches it.
	for (int t = 0; t < PT_NUM; ++t)
		RefreshPlainPixelLook(t);
	// Black-only decoration has to look at each particle's own decoration colour, which the
	// shortcut does not do.
	const bool shortcut = !decoBlackOnly;
	const ScriptElementGraphics &scripts = sim->hooks.scriptGraphics;
	const Pixel32 *heat = HeatColours();
	// Keeps the loop inside the particle array whatever highestIndex says.
	const int highest = std::min(sim->highestIndex, NUM_PARTS - 1);
	// A running field scatters particles over memory, so a photon lookup per particle
	// misses the cache; one sequential pass finds the rows that can hide anything at all.
	for (int y = 0; y < YRES; ++y)
	{
		unsigned any = 0;
		for (int x = 0; x < XRES; ++x)
			any |= sim->photons[y][x];
		photonRows[y] = any != 0;
	}
	for (int i = 0; i <= highest; ++i)
	{
		ParticleRecord &part = sim->parts[i];
		const int t = part.type;
		// The type indexes plainLooks, lookCache and the element table below, so anything outside
		// 1 to PT_NUM - 1 must be dropped first.
		if (t < 1 || t >= PT_NUM)
			continue;
		if (Skipped(i))
			continue;
		const PlainPixelLook &plain = plainLooks[t];
		// This branch must give the same pixel as the general rule; a change to tinting or hiding
		// there has to be made here as well.
		if (plain.ready && shortcut)
		{
			int nx, ny;
			// The coordinates index photonRows and the frame next, so a particle that PixelOf
			// refuses has to leave here.
			if (!PixelOf(part, nx, ny))
				continue;
			// Only the types that photons cannot hide are left to the general rule.
			if (photonRows[ny] && sim->photons[ny][nx])
				goto general;
			Pixel32 colour = plain.colour;
			if (const unsigned deco = part.dcolour; plain.tinted && (deco >> 24))
			{
				// The weight is alpha plus one, out of 256, so alpha 255 replaces the colour
				// completely. At alpha 127 the halves are equal: 200 under a decoration of 100
				// gives 150.
				const int w = int(deco >> 24) + 1;
				colour = Raster::Rgb((int(colour >> 16) * (256 - w) + int((deco >> 16) & 0xFF) * w) >> 8,
					(int((colour >> 8) & 0xFF) * (256 - w) + int((deco >> 8) & 0xFF) * w) >> 8,
					(int(colour & 0xFF) * (256 - w) + int(deco & 0xFF) * w) >> 8);
			}
			frame[ny * WINDOWW + nx] = colour;
			continue;
		}
	general:
		const Element &element = sim->elements[t];
		// The colour comes from tc, while t goes on deciding mode, fire, properties and highlight.
		// The two differ just for the four types tested below, when their ctype names an enabled
		// element; a ctype of 0 falls back to t.
		int tc = t;
		if (t == PT_GASEOUS || t == PT_SOLID || t == PT_LIQUID || t == PT_PLSM)
		{
			// Only an element number indexes the table: a negative ctype too is refused.
			if (IsElementNumber(part.ctype) && sim->elements[part.ctype].Enabled)
				tc = part.ctype ? part.ctype : t;
		}
		int nx, ny;
		if (!PixelOf(part, nx, ny))
			continue;
		// A photon on the pixel hides what lies there, except energy types and the three figures,
		// whose heads and legs reach beyond this pixel.
		if (photonRows[ny] && sim->photons[ny][nx] && !(element.Properties & TYPE_ENERGY) && t != PT_STKM &&
			t != PT_STKM2 && t != PT_FIGH)
			continue;

		const int colour = sim->elements[tc].Colour;
		// These defaults are what the graphics function receives through its pointers, so whatever
		// it leaves untouched stays flat, opaque, in the element's colour and without fire.
		int pixelMode = PMODE_FLAT, colA = 255, colR = Red(colour), colG = Green(colour), colB = Blue(colour);
		int fireA = 0, fireR = 0, fireG = 0, fireB = 0;
		int decoA = int(part.dcolour >> 24), decoR = int((part.dcolour >> 16) & 0xFF);
		int decoG = int((part.dcolour >> 8) & 0xFF), decoB = int(part.dcolour & 0xFF);
		if (decorationsOn && decoBlackOnly)
		{
			// A nearly opaque, nearly black decoration is snapped to solid black: alpha 252 with
			// colour 3, 0, 5 counts as 255 with 0, 0, 0. Any other decoration is ignored for this
			// particle.
			if (decoA >= 250 && decoR <= 5 && decoG <= 5 && decoB <= 5)
				decoA = 255, decoR = decoG = decoB = 0;
			else
				decoA = 0;
		}

		LookCacheEntry &entry = lookCache[t];
		// Mode, alpha and fire are kept under t but the colours under tc, both here and where the
		// cache is filled.
		if (entry.ready)
		{
			pixelMode = entry.pixelMode;
			colA = entry.colA;
			colR = lookCache[tc].colR;
			colG = lookCache[tc].colG;
			colB = lookCache[tc].colB;
			fireA = entry.fireA;
			fireR = entry.fireR;
			fireG = entry.fireG;
			fireB = entry.fireB;
		}
		else if (colourMode & COLOUR_BASC)
		{
		}
		else if (!element.Graphics)
		{
			// With no graphics function the look depends on the element's colour alone, so it can
			// be cached straight away.
			entry.ready = 1;
			entry.pixelMode = PMODE_FLAT;
			entry.colA = 255;
			entry.fireA = entry.fireR = entry.fireG = entry.fireB = 0;
			lookCache[tc].colR = colR;
			lookCache[tc].colG = colG;
			lookCache[tc].colB = colB;
			// Both entries have changed, so both plain looks are worked out again; later particles
			// in this same walk may then take the shortcut.
			RefreshPlainPixelLook(t);
			RefreshPlainPixelLook(tc);
		}
		else
		{
			int cacheable;
			// A script's function takes the place of the element's own and also gets the
			// particle's index. From either one, a nonzero result means the look may be reused for
			// the type without asking again.
			if (scripts.hook && scripts.flags[t])
				cacheable = scripts.hook(Handle(), &part, nx, ny, &pixelMode, &colA, &colR, &colG, &colB, &fireA, &fireR,
					&fireG, &fireB, i);
			else
				cacheable = element.Graphics(Handle(), &part, nx, ny, &pixelMode, &colA, &colR, &colG, &colB, &fireA,
					&fireR, &fireG, &fireB);
			// The answer is stored raw, before glow, colour modes and tint, so those are still
			// applied to each particle afresh.
			if (cacheable)
			{
				entry.ready = 1;
				entry.pixelMode = pixelMode;
				entry.colA = colA;
				entry.fireA = fireA;
				entry.fireR = fireR;
				entry.fireG = fireG;
				entry.fireB = fireB;
				lookCache[tc].colR = colR;
				lookCache[tc].colG = colG;
				lookCache[tc].colB = colB;
				RefreshPlainPixelLook(t);
				RefreshPlainPixelLook(tc);
			}
		}

		// The glow sets in 800 degrees below HighTemperature. A NaN temperature fails the
		// comparison and gets no glow.
		if ((element.Properties & PROP_HOT_GLOW) && part.temp > element.HighTemperature - 800.0f)
		{
			const float high = element.HighTemperature;
			// Counts degrees into the glow and stops at 800. With HighTemperature 1000 and a
			// temperature of 600, f is 400, q about 0.70, and red gains about 145.
			const int f = part.temp > high ? 800 : int(part.temp + 800.0f - high);
			const float q = float(3.1415 / double(high + 800.0f)) * float(f);
			colR = Truncated(colR + std::sin(double(q)) * 226.0);
			colG = Truncated(colG + std::sin(double(q) * 4.55 + 3.14) * 34.0);
			colB = Truncated(colB + std::sin(double(q) * 2.22 + 3.14) * 64.0);
		}

		// Comes before the colour modes, whose fix-up may then bring in blur or flat without being
		// masked again.
		pixelMode = ResolvedPixelMode(pixelMode, int(renderModeBits));

		if (colourMode & COLOUR_HEAT)
		{
			const Pixel32 hot = heat[HeatIndex(part.temp)];
			colR = fireR = Red(int(hot));
			colG = fireG = Green(int(hot));
			colB = fireB = Blue(int(hot));
			colA = fireA = 255;
			pixelMode = ColourModeFixUp(pixelMode);
		}
		else if (colourMode & COLOUR_LIFE)
		{
			// From 5 upwards the square root is used, so the shades change more slowly as life
			// grows. Life 100 gives v = 10 and a grey of 52; the sine keeps the result between 28
			// and 228.
			const int v = part.life >= 5 ? int(std::sqrt(double(part.life))) : part.life;
			colR = colG = colB = int(std::sin(double(v) * 0.4) * 100.0 + 128.0);
			colA = 255;
			pixelMode = ColourModeFixUp(pixelMode);
		}
		else if (colourMode & COLOUR_BASC)
		{
			// Takes the particle's own type, not tc, and replaces the whole mode, so blobs and
			// fire are dropped too. The look step above skips the graphics function in this mode
			// unless a cached look is ready.
			colR = Red(element.Colour);
			colG = Green(element.Colour);
			colB = Blue(element.Colour);
			pixelMode = PMODE_FLAT;
		}

		// Decoration shows when the colour mode is exactly default or gradient. It precedes the
		// highlight, so dimming and the highlight red also work on decorated particles.
		if ((colourMode == COLOUR_DEFAULT || colourMode == COLOUR_GRAD) && decorationsOn && decoA)
		{
			const int w = decoA + 1;
			if (!(pixelMode & NO_DECO))
			{
				colR = (colR * (256 - w) + decoR * w) >> 8;
				colG = (colG * (256 - w) + decoG * w) >> 8;
				colB = (colB * (256 - w) + decoB * w) >> 8;
			}
			// Fire is tinted on its own bit, independently of NO_DECO.
			if (pixelMode & DECO_FIRE)
			{
				fireR = (fireR * (256 - w) + decoR * w) >> 8;
				fireG = (fireG * (256 - w) + decoG * w) >> 8;
				fireB = (fireB * (256 - w) + decoB * w) >> 8;
			}
		}

		if (highlightType)
		{
			// The count covers particles that got this far: those hidden by photons or deep in a
			// pile are not in it.
			if (t == highlightType)
			{
				colR = fireR = 255;
				colG = colB = fireG = fireB = 0;
				highlightCount++;
			}
			else
			{
				colR /= 10;
				colG /= 10;
				colB /= 10;
				fireR /= 5;
				fireG /= 5;
				fireB /= 5;
			}
		}

		if (colourMode & COLOUR_GRAD)
		{
			// Shifts all channels by up to 16 either way, repeating about every 126 degrees. At a
			// temperature of 71 the sine is near its top, and a channel of 100 becomes 115.
			const double s = std::sin(double(Truncated(double(part.temp) - 40.0)) * 0.05) * 16.0;
			colR = Truncated(colR + s);
			colG = Truncated(colG + s);
			colB = Truncated(colB + s);
			if (pixelMode & (FIREMODE | PMODE_GLOW))
				pixelMode = (pixelMode & ~(FIREMODE | PMODE_GLOW | PMODE_BLUR)) | PMODE_BLUR;
		}

		// DrawParticle and the fire cells rely on every channel and alpha lying in 0 to 255, which
		// Byte ensures here.
		DrawParticle(i, part, t, nx, ny, pixelMode, Byte(colA), Byte(colR), Byte(colG), Byte(colB), Byte(fireA),
			Byte(fireR), Byte(fireG), Byte(fireB));
	}
}

// The mode bits are independent and drawn in a fixed order, so later ones cover or add to earlier
// ones. Fire has to stay last, because it returns early once its alpha reaches 0.
void Renderer::DrawParticle(int i, ParticleRecord &part, int t, int nx, int ny, int pixelMode, int colA, int colR,
	int colG, int colB, int fireA, int fireR, int fireG, int fireB)
{
	// Here tmp is used as a particle index, so it is checked against both limits and the slot must
	// hold a particle before its position is read.
	if ((pixelMode & EFFECT_LINES) && t == PT_SOAP && (part.ctype & 3) == 3 && part.tmp >= 0 &&
		part.tmp <= sim->highestIndex && part.tmp < NUM_PARTS && sim->parts[part.tmp].type)
	{
		int tx, ty;
		if (PixelOf(sim->parts[part.tmp], tx, ty))
			DrawLine(nx, ny, tx, ty, colR, colG, colB, colA);
	}
	// A figure without state draws nothing more, not even fire; one that was drawn goes on to its
	// remaining modes.
	if ((pixelMode & PSPEC_STICKMAN) && !DrawStickman(part, t, nx, ny, colR, colG, colB))
		return;

	// Written without a bounds test, so nx and ny must already have been accepted by PixelOf.
	Pixel32 *const centre = frame + ny * WINDOWW + nx;
	if (pixelMode & PMODE_FLAT)
		*centre = Raster::Rgb(colR, colG, colB);
	if (pixelMode & PMODE_BLEND)
		Raster::Blend(*centre, colR, colG, colB, colA);
	if (pixelMode & PMODE_ADD)
		Raster::Add(*centre, colR, colG, colB, colA);
	if (pixelMode & PMODE_BLOB)
	{
		*centre = Raster::Rgb(colR, colG, colB);
		// Both offsets are nonzero just at the corners, which get half the strength of the sides.
		for (int dy = -1; dy <= 1; ++dy)
			for (int dx = -1; dx <= 1; ++dx)
				if (dx || dy)
					DrawPixel(nx + dx, ny + dy, colR, colG, colB, dx && dy ? 112 : 223);
	}
	if (pixelMode & PMODE_GLOW)
	{
		// At alpha 255 the centre adds 192, the four sides 96, and a disc around them 5. The disc
		// takes offsets up to 29 in squared distance, so (5, 2) is in and (5, 3) is out.
		DrawPixelAdditive(nx, ny, colR, colG, colB, colA * 192 / 255);
		const int side = colA * 96 / 255;
		DrawPixelAdditive(nx + 1, ny, colR, colG, colB, side);
		DrawPixelAdditive(nx - 1, ny, colR, colG, colB, side);
		DrawPixelAdditive(nx, ny + 1, colR, colG, colB, side);
		DrawPixelAdditive(nx, ny - 1, colR, colG, colB, side);
		const int faint = colA / 51;
		for (int dy = -5; dy <= 5; ++dy)
			for (int dx = -5; dx <= 5; ++dx)
				if ((dx || dy) && dx * dx + dy * dy <= 29)
					DrawPixelAdditive(nx + dx, ny + dy, colR, colG, colB, faint);
	}
	if (pixelMode & PMODE_BLUR)
		Raster::DrawBlur(frame, nx, ny, colR, colG, colB);
	if (pixelMode & PMODE_SPARK)
	{
		// The sum is formed in 64 bits, as four times a large life would overflow an int. Life 5
		// with a random part of 0 starts at 20 and fades by a third per pixel, ten steps in all. A
		// life well below zero draws no spark.
		float g = float(4ll * part.life + (long long)(random.NextUInt() % 20));
		for (int r = 0; g > 0.5f; ++r)
		{
			// A colour times an alpha past 2^22 saturates anyway; a life in the millions
			// would overflow the sum.
			const int a = int(std::min(g, float(1 << 22)));
			DrawPixelAdditive(nx + r, ny, colR, colG, colB, a);
			DrawPixelAdditive(nx - r, ny, colR, colG, colB, a);
			DrawPixelAdditive(nx, ny + r, colR, colG, colB, a);
			DrawPixelAdditive(nx, ny - r, colR, colG, colB, a);
			g *= 0.6666667f;
		}
	}
	// The two flares differ just in how fast their arms fade: from 255, the first runs about 35
	// pixels and the second about 627.
	for (const auto &[bit, trail] : { std::pair{ PMODE_FLARE, 0.8333333f }, std::pair{ PMODE_LFLARE, 0.990099f } })
	{
		if (!(pixelMode & bit))
			continue;
		float g = float((std::fabs(double(part.vy)) + std::fabs(double(part.vx))) * 17.0 + double(random.NextUInt() % 20));
		if (std::isnan(g))
			g = 0.0f;
		// Capped before the cast, since speed may be huge or infinite. With g = 60 the core is
		// 240, the sides 120 and the corners 60.
		const int core = int(std::min(4.0f * g, 255.0f)), side = int(std::min(2.0f * g, 255.0f));
		const int corner = int(std::min(g, 255.0f));
		DrawPixel(nx, ny, colR, colG, colB, core);
		for (int dy = -1; dy <= 1; ++dy)
			for (int dx = -1; dx <= 1; ++dx)
				if (dx || dy)
					DrawPixel(nx + dx, ny + dy, colR, colG, colB, dx && dy ? corner : side);
		// The cap also ends the loop: an infinite start would never fade below 0.5.
		float m = std::min(g, 255.0f);
		for (int r = 1; m > 0.5f; ++r)
		{
			const int a = int(m);
			DrawPixelAdditive(nx + r, ny, colR, colG, colB, a);
			DrawPixelAdditive(nx - r, ny, colR, colG, colB, a);
			DrawPixelAdditive(nx, ny + r, colR, colG, colB, a);
			DrawPixelAdditive(nx, ny - r, colR, colG, colB, a);
			m *= trail;
		}
	}

	if (pixelMode & EFFECT_GRAVIN)
		DrawOrbits(part, nx, ny, PT_PRTI, colR, colG, colB);
	if (pixelMode & EFFECT_GRAVOUT)
		DrawOrbits(part, nx, ny, PT_PRTO, colR, colG, colB);
	if ((pixelMode & EFFECT_DBGLINES) && !(displayModeBits & DISPLAY_PERS))
		DrawPortalLinks(i, part, nx, ny);

	if (fireA)
	{
		// Fire is gathered per cell of CELL by CELL pixels, so all particles in a cell work on the
		// same three bytes.
		const int cx = nx / CELL, cy = ny / CELL;
		unsigned char &red = fireRed[cy][cx], &green = fireGreen[cy][cx], &blue = fireBlue[cy][cx];
		if (pixelMode & FIRE_BLEND)
		{
			// Each fire bit divides what the one before it left. Alpha 255 becomes 127 for blend
			// and 31 for add alone, but 15 for add when blend ran first.
			fireA /= 2;
			if (!fireA)
				return;
			BlendCell(red, fireR, fireA);
			BlendCell(green, fireG, fireA);
			BlendCell(blue, fireB, fireA);
		}
		if (pixelMode & FIRE_ADD)
		{
			fireA /= 8;
			if (!fireA)
				return;
			AddCell(red, fireR, fireA);
			AddCell(green, fireG, fireA);
			AddCell(blue, fireB, fireA);
		}
		if (pixelMode & FIRE_SPARK)
		{
			fireA /= 4;
			if (!fireA)
				return;
			BlendCell(red, fireR, fireA);
			BlendCell(green, fireG, fireA);
			BlendCell(blue, fireB, fireA);
		}
	}
}

// Life and ctype hold four packed pairs of distance and angle, each drawn as one dot around the
// particle.
void Renderer::DrawOrbits(ParticleRecord &part, int nx, int ny, int skipType, int colR, int colG, int colB)
{
	int distances[4], angles[4];
	Simulation::UnpackOrbitBytes(unsigned(part.life), unsigned(part.ctype), distances, angles);
	for (int k = 0; k < 4; ++k)
	{
		// An angle of 255 comes to about 6.275 radians, just short of a full turn. Distances count
		// sixteenths of a pixel, so 160 lies 10 pixels out and is drawn at 255 - 160 = 95: nearer
		// dots are brighter.
		const float angle = float(angles[k] * 0.024609141870553557);
		const float r = float(distances[k]) * 0.0625f;
		const int x = nx + int(r * std::cos(angle));
		const int y = ny + int(r * std::sin(angle));
		// The range tests come first because pmap is indexed in the same condition.
		if (x < 1 || x > FIELDW - 1 || y < 1 || y > FIELDH - 1 || TYP(sim->pmap[y][x]) == skipType)
			continue;
		DrawPixelAdditive(x, y, colR, colG, colB, 255 - distances[k]);
	}
}

void Renderer::DrawPortalLinks(int i, ParticleRecord &part, int nx, int ny)
{
	// Cheap tests first: the scan over all particles runs just for the portal right under the
	// cursor that pmap names there.
	if (!debugHud || cursorX != nx || cursorY != ny || int(ID(sim->pmap[ny][nx])) != i)
		return;
	// Channels are 100 degrees wide: 295.15 gives 3.22 and so channel 3. Truncated keeps a NaN
	// temperature from an undefined cast.
	auto channel = [](const ParticleRecord &p) { return Truncated((double(p.temp) - 73.15) * 0.01 + 1.0); };
	const int c = channel(part);
	const int partner = part.type == PT_PRTI ? PT_PRTO : part.type == PT_PRTO ? PT_PRTI : part.type;
	const int highest = std::min(sim->highestIndex, NUM_PARTS - 1);
	for (int j = 0; j <= highest; ++j)
	{
		const ParticleRecord &other = sim->parts[j];
		int tx, ty;
		if (other.type != partner || Skipped(j) || channel(other) != c || !PixelOf(other, tx, ty))
			continue;
		DrawContrastLine(nx, ny, tx, ty);
	}
}

// Returns false when the type has no figure state, or when a fighter's tmp is no valid index into
// the fighters. Otherwise it draws head, legs and boots itself and uses the passed colour in heat
// mode alone.
bool Renderer::DrawStickman(ParticleRecord &part, int t, int nx, int ny, int colR, int colG, int colB)
{
	const StickmanState *figure = nullptr;
	if (t == PT_STKM)
		figure = &sim->stickman1;
	else if (t == PT_STKM2)
		figure = &sim->stickman2;
	else if (t == PT_FIGH && part.tmp >= 0 && part.tmp < MAX_FIGHTERS)
		figure = &sim->fighters[part.tmp];
	if (!figure)
		return false;

	// The life value appears while the cursor is within two pixels of the centre, the area the
	// head covers.
	if (cursorX >= nx - 2 && cursorX <= nx + 2 && cursorY >= ny - 2 && cursorY <= ny + 2)
	{
		StringComposer label;
		label.AppendInt(part.life);
		const int shift = part.life >= 100 ? 8 : part.life >= 10 ? 10 : 12;
		DrawFormattedText(cursorX - shift, cursorY - 12, label.ToString(), 255, 255, 255, 255);
	}

	int head[3], legs[3];
	if (t == highlightType)
	{
		head[0] = legs[0] = 255;
		head[1] = head[2] = legs[1] = legs[2] = 0;
	}
	else
	{
		if (colourMode == COLOUR_HEAT)
		{
			head[0] = legs[0] = colR;
			head[1] = legs[1] = colG;
			head[2] = legs[2] = colB;
		}
		else
		{
			// The held element must be a valid number before it indexes the table; with a fan or
			// anything else the head gets a fixed light blue.
			if (figure->fan || figure->element < 1 || figure->element >= PT_NUM)
				head[0] = 128, head[1] = 128, head[2] = 255;
			else
			{
				const int held = sim->elements[figure->element].Colour;
				head[0] = Red(held), head[1] = Green(held), head[2] = Blue(held);
			}
			if (t == PT_STKM2)
				legs[0] = 100, legs[1] = 100, legs[2] = 255;
			else
				legs[0] = legs[1] = legs[2] = 255;
		}
		if (highlightType)
			for (int c = 0; c < 3; ++c)
			{
				head[c] /= 10;
				legs[c] /= 10;
			}
	}

	// Fighters get a diamond and the other figures a square, both five pixels across and centred
	// on the particle.
	if (t == PT_FIGH)
	{
		DrawLine(nx, ny + 2, nx + 2, ny, head[0], head[1], head[2], 255);
		DrawLine(nx + 2, ny, nx, ny - 2, head[0], head[1], head[2], 255);
		DrawLine(nx, ny - 2, nx - 2, ny, head[0], head[1], head[2], 255);
		DrawLine(nx - 2, ny, nx, ny + 2, head[0], head[1], head[2], 255);
	}
	else
	{
		DrawLine(nx - 2, ny + 2, nx + 2, ny + 2, head[0], head[1], head[2], 255);
		DrawLine(nx - 2, ny - 2, nx + 2, ny - 2, head[0], head[1], head[2], 255);
		DrawLine(nx - 2, ny - 2, nx - 2, ny + 2, head[0], head[1], head[2], 255);
		DrawLine(nx + 2, ny - 2, nx + 2, ny + 2, head[0], head[1], head[2], 255);
	}
	int l[16];
	// Converted once, as the boots below reuse the foot positions.
	for (int k = 0; k < 16; ++k)
		l[k] = LineEnd(figure->legs[k]);
	// Each leg has two segments starting just under the head: entries 0, 1 then 4, 5 for one leg,
	// and 8, 9 then 12, 13 for the other.
	DrawLine(nx, ny + 3, l[0], l[1], legs[0], legs[1], legs[2], 255);
	DrawLine(l[0], l[1], l[4], l[5], legs[0], legs[1], legs[2], 255);
	DrawLine(nx, ny + 3, l[8], l[9], legs[0], legs[1], legs[2], 255);
	DrawLine(l[8], l[9], l[12], l[13], legs[0], legs[1], legs[2], 255);

	if (figure->rocketBoots)
	{
		for (int foot = 0; foot < 2; ++foot)
		{
			const int fx = l[foot ? 12 : 4], fy = l[foot ? 13 : 5];
			// Command bit 4 fires both boots, bit 1 just the first foot and bit 2 just the second.
			// A firing boot has a green centre, an idle one a red centre.
			const bool firing = (figure->commands & 4) || (figure->commands & (foot ? 2 : 1));
			DrawPixel(fx, fy, firing ? 0 : 255, firing ? 255 : 0, 0, 255);
			for (int dy = -1; dy <= 1; ++dy)
				for (int dx = -1; dx <= 1; ++dx)
					if (dx || dy)
						DrawPixel(fx + dx, fy + dy, 255, 0, 255, dx && dy ? 112 : 223);
		}
	}
	return true;
}
