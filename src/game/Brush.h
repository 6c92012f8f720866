#pragma once
// The shape the drawing tools apply around a point: a mask of width x height bytes,
// row by row, non-zero = set, centred on the point. The simulation reads the mask and
// the sizes, and changes a brush only by asking it to make its mask.
#include <algorithm>
#include <memory>

class Brush
{
public:
	// Null until made.
	std::unique_ptr<unsigned char[]> mask;
	int width;
	int height;
	int radiusX;
	int radiusY;

	// Negative radii count as 0.
	Brush(int radiusX, int radiusY) :
		width(2 * std::max(radiusX, 0) + 1), height(2 * std::max(radiusY, 0) + 1), radiusX(std::max(radiusX, 0)),
		radiusY(std::max(radiusY, 0))
	{
	}
	virtual ~Brush() = default;

	// Makes the mask for the current size; the square brush sets every pixel.
	virtual void BuildMask()
	{
		mask = std::make_unique<unsigned char[]>(std::size_t(width) * std::size_t(height));
		std::fill(mask.get(), mask.get() + std::size_t(width) * std::size_t(height), 255);
	}
};
