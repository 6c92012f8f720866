/*
 * Turns strokes, lines, boxes, arcs and rectangle clears into changes of single particles. The
 * brush, box and radius routines settle the flags, cut their shape to the field and send its
 * pixels to PlaceAtPixel, which picks between erasing, deleting, replacing and creating. LIGH and
 * TESC get a variant worked out from the brush size on the way, and lightningLimit, compared with
 * frameCount, spaces out LIGH strokes. CreateArc and CreateParticleLine skip those drawing rules
 * and create directly, while ClearRect empties particles, wall cells and signs.
 */
#include <algorithm>
#include <cstdint>
#include <vector>
#include "core/RandomGenerator.h"
#include "simulation/BrushShape.h"
#include "simulation/LineWalk.h"
#include "simulation/Simulation.h"

namespace
{
// Tested as a bit, while DRAW_SPECIFIC_DELETE is compared with both low bits, so flags of 3 count
// as replacing and not as deleting.
constexpr int DRAW_REPLACE = 1;
constexpr int DRAW_SPECIFIC_DELETE = 2;

int ElementOf(int typeAndVariant)
{
	return typeAndVariant & PMAPMASK;
}

int VariantOf(int typeAndVariant)
{
	return typeAndVariant >> PMAPBITS;
}

int WithVariant(int type, int variant)
{
	return type | int(unsigned(variant) << PMAPBITS);
}

// Whether the per-pixel rule creates through plain brush creation, whose refusals the
// callers report.
bool IsPlainCreation(int typeAndVariant, int flags)
{
	return ElementOf(typeAndVariant) && !(flags & DRAW_REPLACE) && (flags & 3) != DRAW_SPECIFIC_DELETE;
}

// The strength of a LIGH stroke and the power of TESC grow with the brush radii.
int LightningSize(int rx, int ry)
{
	return int(std::min<std::int64_t>(std::int64_t(rx) + ry, 55));
}

int TeslaPower(int rx, int ry)
{
	// Radii 5 and 5 give 4 * 10 + 7 = 47, and the cap takes over once the radii add up to 74. The
	// 64-bit sum keeps huge radii from overflowing before the cap applies.
	return int(std::min<std::int64_t>(4 * (std::int64_t(rx) + ry) + 7, 300));
}

// Clamps [lo, hi] to [0, size - 1]; false when nothing is left.
bool ClipSpan(std::int64_t &lo, std::int64_t &hi, int size)
{
	lo = std::max<std::int64_t>(lo, 0);
	hi = std::min<std::int64_t>(hi, size - 1);
	return lo <= hi;
}
}

// Returns 1 only when a plain creation was refused; erasing, deleting and replacing give 0 even if
// nothing changed. The cases are tested in order, so element 0 without the replace bit erases
// whatever replaceElement says.
int Simulation::PlaceAtPixel(int x, int y, int typeAndVariant, int flags)
{
	const int t = ElementOf(typeAndVariant);
	const int v = VariantOf(typeAndVariant);
	const bool inField = InField(x, y);
	// Indexes both maps unchecked, so inField has to be tested before each call. A replaceElement
	// of 0 matches any pixel.
	auto matchesReplaceElement = [&]() {
		return !replaceElement || TYP(pmap[y][x]) == replaceElement || TYP(photons[y][x]) == replaceElement;
	};

	if (!t && !(flags & DRAW_REPLACE))
	{
		if (inField)
			RemoveParticleAt(x, y);
		return 0;
	}
	if (t && (flags & 3) == DRAW_SPECIFIC_DELETE)
	{
		if (inField && matchesReplaceElement())
			RemoveParticleAt(x, y);
		return 0;
	}
	if (flags & DRAW_REPLACE)
	{
		// A pixel holding only a photon is not replaced.
		if (!inField || !pmap[y][x] || !matchesReplaceElement())
			return 0;
		// The old particle goes before the new one is made. The result of the creation is dropped,
		// so a refusal here is not reported.
		RemoveParticleAt(x, y);
		if (t)
			CreateParticle(-2, x, y, t, v);
		return 0;
	}
	return CreateParticle(-2, x, y, t, v) == -1 ? 1 : 0;
}

bool Simulation::StartLightning(int rx, int ry, int &typeAndVariant)
{
	// A refusal leaves the caller's typeAndVariant untouched. Radii 10 and 10 give size 20 and
	// hold LIGH back until frameCount has grown by 5; a size below 4 adds nothing, so another
	// stroke may follow in the same frame.
	if (frameCount < lightningLimit)
		return false;
	const int size = LightningSize(rx, ry);
	lightningLimit = frameCount + size / 4;
	typeAndVariant = WithVariant(PT_LIGH, size);
	return true;
}

int Simulation::BrushPlaceParticle(int x, int y, int typeAndVariant, int flags)
{
	if (flags == -1)
		flags = replaceFlags;
	return PlaceAtPixel(x, y, typeAndVariant, flags);
}

int Simulation::PaintParticles(int x, int y, int typeAndVariant, BrushShape *brush, int flags)
{
	if (flags == -1)
		flags = replaceFlags;
	if (!brush)
		return 0;
	if (!brush->mask)
		brush->BuildMask();
	const int rx = brush->radiusX;
	const int ry = brush->radiusY;

	// LIGH strikes once at the brush centre and ignores the mask. The whole value is compared, so
	// LIGH that already carries a variant is painted like an ordinary element.
	if (typeAndVariant == PT_LIGH)
	{
		if (!StartLightning(rx, ry, typeAndVariant))
			return 1;
		return PlaceAtPixel(x, y, typeAndVariant, flags);
	}
	if (typeAndVariant == PT_TESC)
		typeAndVariant = WithVariant(PT_TESC, TeslaPower(rx, ry));

	const int width = brush->width;
	const int height = brush->height;
	if (width <= 0 || height <= 0 || !brush->mask)
		return 0;
	// Mask column i lies at field column left + i. With x = 3 and a radius of 5, left is -2, so
	// the visit starts at mask column 2.
	const std::int64_t left = std::int64_t(x) - rx;
	const std::int64_t top = std::int64_t(y) - ry;
	// Only the part of the mask that covers the field.
	std::int64_t firstColumn = -left, lastColumn = XRES - 1 - left;
	std::int64_t firstRow = -top, lastRow = YRES - 1 - top;
	if (!ClipSpan(firstColumn, lastColumn, width) || !ClipSpan(firstRow, lastRow, height))
		return 0;
	const unsigned char *mask = brush->mask.get();
	for (std::int64_t j = lastRow; j >= firstRow; --j)
	{
		const unsigned char *row = mask + j * width;
		const int py = int(top + j);
		for (std::int64_t i = firstColumn; i <= lastColumn; ++i)
		{
			if (row[i])
				PlaceAtPixel(int(left + i), py, typeAndVariant, flags);
		}
	}
	return 0;
}

void Simulation::PaintParticleLine(int x1, int y1, int x2, int y2, int typeAndVariant, BrushShape *brush, int flags)
{
	if (!brush)
		return;
	// Each stamp gets the unchanged typeAndVariant, so LIGH passes StartLightning at every step;
	// with a size of 4 or more only the first stamp of a line can strike.
	const bool onePixel = brush->radiusX + brush->radiusY == 0;
	WalkLine(x1, y1, x2, y2, onePixel,
		[&](int x, int y) { PaintParticles(x, y, typeAndVariant, brush, flags); });
}

void Simulation::FillParticleBox(int x1, int y1, int x2, int y2, int typeAndVariant, int flags)
{
	if (flags == -1)
		flags = replaceFlags;
	std::int64_t xmin = std::min(x1, x2), xmax = std::max(x1, x2);
	std::int64_t ymin = std::min(y1, y2), ymax = std::max(y1, y2);
	// Pixels outside the field draw nothing, so the box is cut to it.
	if (!ClipSpan(xmin, xmax, XRES) || !ClipSpan(ymin, ymax, YRES))
		return;
	for (int y = int(ymax); y >= int(ymin); --y)
	{
		for (int x = int(xmin); x <= int(xmax); ++x)
		{
			if (typeAndVariant == PT_LIGH)
			{
				// Setting the limit to frameCount below does not stop the next pixel, since only a
				// smaller frameCount is held back. The box is therefore filled with LIGH
				// throughout, or not at all if an earlier stroke still holds it back.
				if (frameCount < lightningLimit)
					continue;
				lightningLimit = frameCount;
				PlaceAtPixel(x, y, PT_LIGH, flags);
			}
			else if (typeAndVariant == PT_TESC)
			{
				// A box has no brush radii; 7 is what TeslaPower gives for radii of zero.
				PlaceAtPixel(x, y, WithVariant(PT_TESC, 7), flags);
			}
			else
			{
				PlaceAtPixel(x, y, typeAndVariant, flags);
			}
		}
	}
}

// The result has the opposite sense to PlaceAtPixel: 0 if some pixel refused a plain creation,
// otherwise 1, which also covers held-back LIGH.
int Simulation::PaintParticlesRadius(int x, int y, int rx, int ry, int typeAndVariant, int flags)
{
	if (flags == -1)
		flags = replaceFlags;
	if (typeAndVariant == PT_LIGH)
	{
		if (!StartLightning(rx, ry, typeAndVariant))
			return 1;
		// The size is already packed into the variant, so the radii can shrink to a single strike
		// at the centre.
		rx = ry = 0;
	}
	else if (typeAndVariant == PT_TESC)
	{
		typeAndVariant = WithVariant(PT_TESC, TeslaPower(rx, ry));
	}
	// No rows, or rows without columns: nothing to refuse.
	if (ry < 0 || rx < 0)
		return 1;

	std::int64_t xmin = std::int64_t(x) - rx, xmax = std::int64_t(x) + rx;
	std::int64_t ymin = std::int64_t(y) - ry, ymax = std::int64_t(y) + ry;
	// Brush creation refuses every pixel outside the field; the rest are visited.
	bool refused = IsPlainCreation(typeAndVariant, flags) &&
		(xmin < 0 || ymin < 0 || xmax >= XRES || ymax >= YRES);
	if (!ClipSpan(xmin, xmax, XRES) || !ClipSpan(ymin, ymax, YRES))
		return refused ? 0 : 1;
	for (int py = int(ymin); py <= int(ymax); ++py)
	{
		for (int px = int(xmin); px <= int(xmax); ++px)
		{
			if (PlaceAtPixel(px, py, typeAndVariant, flags))
				refused = true;
		}
	}
	return refused ? 0 : 1;
}

void Simulation::CreateParticleLine(int x1, int y1, int x2, int y2, int typeAndVariant)
{
	const int t = ElementOf(typeAndVariant);
	const int v = VariantOf(typeAndVariant);
	WalkLine(x1, y1, x2, y2, true, [&](int x, int y) { CreateParticleAt(x, y, t, v); });
}

void Simulation::CreateArc(int x1, int y1, int x2, int y2, int midpoints, int variance, int typeAndVariant)
{
	// A negative count has no room for the end points, and the displacement draws
	// from 0 .. variance - 1.
	if (midpoints < 0 || variance < 1)
		return;
	const std::size_t n = std::size_t(midpoints);
	std::vector<int> xs(n + 2), ys(n + 2);
	xs[0] = x1;
	ys[0] = y1;
	xs[n + 1] = x2;
	ys[n + 1] = y2;
	const float dx = float(x2 - x1) / float(n + 1);
	const float dy = float(y2 - y1) / float(n + 1);
	for (std::size_t i = 1; i <= n; ++i)
	{
		// Each point is truncated and the next one builds on it, so fractions are lost along the
		// way: from 0 to 10 with 3 midpoints the step is 2.5 and the points are 2, 4 and 6.
		ys[i] = int(float(ys[i - 1]) + dy);
		xs[i] = int(float(xs[i - 1]) + dx);
	}
	RandomGenerator &random = SharedRandom();
	// Point i + 1 is displaced before segment i is drawn, so the next segment starts where this
	// one ended and the chain stays joined. The last point is left alone. A variance of 5 shifts
	// by -2 to 2, one of 4 by -2 to 1.
	for (std::size_t i = 0; i <= n; ++i)
	{
		if (i < n)
		{
			xs[i + 1] += random.InRange(0, variance - 1) - variance / 2;
			ys[i + 1] += random.InRange(0, variance - 1) - variance / 2;
		}
		CreateParticleLine(xs[i], ys[i], xs[i + 1], ys[i + 1], typeAndVariant);
	}
}

void Simulation::ClearRect(int x, int y, int w, int h)
{
	const std::int64_t right = std::int64_t(x) + w;
	const std::int64_t bottom = std::int64_t(y) + h;
	// The far edges are inclusive: x = 10 and w = 5 take particles from 9.5 to 15.5, which is six
	// pixels wide.
	const float left = float(x) - 0.5f;
	const float top = float(y) - 0.5f;
	const float rightEdge = float(right) + 0.5f;
	const float bottomEdge = float(bottom) + 0.5f;
	for (int i = 0; i <= highestIndex && i < NUM_PARTS; ++i)
	{
		const ParticleRecord &part = parts[i];
		if (part.type && part.x >= left && part.x <= rightEdge && part.y >= top && part.y <= bottomEdge)
			RemoveParticle(i);
	}

	std::int64_t cx0 = x / CELL, cx1 = right / CELL;
	std::int64_t cy0 = y / CELL, cy1 = bottom / CELL;
	if (ClipSpan(cx0, cx1, XCELLS) && ClipSpan(cy0, cy1, YCELLS))
	{
		for (std::int64_t cy = cy0; cy <= cy1; ++cy)
		{
			for (std::int64_t cx = cx0; cx <= cx1; ++cx)
			{
				// The mask itself is rebuilt in BeforeFrame, which acts on this flag; without it
				// the removed wall would stay in the mask.
				if (walls[cy][cx] == WL_GRVTY)
					gravityMaskDirty = true;
				walls[cy][cx] = 0;
				electricWalls[cy][cx] = 0;
			}
		}
	}

	// Going backwards keeps the indices still to be visited valid after an erase.
	for (std::size_t k = signs.size(); k-- > 0;)
	{
		const Sign &sign = signs[k];
		if (!sign.text.empty() && sign.x >= x && sign.x <= right && sign.y >= y && sign.y <= bottom)
			signs.erase(signs.begin() + std::ptrdiff_t(k));
	}
}
