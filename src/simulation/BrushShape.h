#pragma once
// What the engine reads of a brush: a mask of width x height bytes, row by row,
// non-zero = set, centred on the point it is applied at. The engine changes a brush
// only by asking it to make its mask. The game's brushes derive from this and add their
// outlines and previews.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include "records/ParticleRecord.h"

class BrushShape
{
public:
	// A mask larger than this is refused: no brush the field can use comes near it, and
	// a script's radius must not ask for gigabytes.
	static constexpr std::int64_t MaxMaskBytes = std::int64_t(1) << 26;

	// Null until made.
	std::unique_ptr<unsigned char[]> mask;
	int width = 1;
	int height = 1;
	int radiusX = 0;
	int radiusY = 0;

	// Negative components count as 0; a radius whose mask could not be made gives the
	// one-pixel brush.
	BrushShape(int radiusX, int radiusY)
	{
		SetRadius(radiusX, radiusY);
	}
	virtual ~BrushShape() = default;
	BrushShape(const BrushShape &) = delete;
	BrushShape &operator=(const BrushShape &) = delete;

	// Makes the mask for the current size; the square brush sets every pixel.
	virtual void BuildMask();

	// Negative components count as 0. False, with size and radius unchanged, when the
	// mask of that radius could not be made.
	bool SetRadius(int radiusX, int radiusY);

	// The side of a mask of radius r, and whether its mask can be made at all.
	static std::int64_t SideFor(int radius)
	{
		return 2 * std::int64_t(radius < 0 ? 0 : radius) + 1;
	}
	static bool CanMake(int radiusX, int radiusY)
	{
		const std::int64_t w = SideFor(radiusX), h = SideFor(radiusY);
		return w <= MaxMaskBytes && h <= MaxMaskBytes && w * h <= MaxMaskBytes;
	}

	std::size_t MaskBytes() const
	{
		return std::size_t(width) * std::size_t(height);
	}
};

// The set pixels of a brush centred on (x, y) that lie in the field, mask rows from top
// to bottom and columns from left to right. The mask is made first when it is missing.
template<class Visit>
void ForEachBrushPixel(BrushShape &brush, int x, int y, Visit &&visit)
{
	if (!brush.mask)
		brush.BuildMask();
	if (brush.width <= 0 || brush.height <= 0 || !brush.mask)
		return;
	// 64-bit: script coordinates may lie far outside the field.
	const std::int64_t left = std::int64_t(x) - brush.radiusX;
	const std::int64_t top = std::int64_t(y) - brush.radiusY;
	const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
	const std::int64_t lastColumn = std::min<std::int64_t>(brush.width - 1, XRES - 1 - left);
	const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
	const std::int64_t lastRow = std::min<std::int64_t>(brush.height - 1, YRES - 1 - top);
	for (std::int64_t j = firstRow; j <= lastRow; ++j)
	{
		const unsigned char *row = brush.mask.get() + j * brush.width;
		for (std::int64_t i = firstColumn; i <= lastColumn; ++i)
			if (row[i])
				visit(int(left + i), int(top + j));
	}
}
