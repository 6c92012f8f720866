#include "game/BitmapBrush.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

BitmapBrush::BitmapBrush(std::unique_ptr<unsigned char[]> bitmap, int side) :
	Brush(ui::XY((side - 1) / 2, (side - 1) / 2)), source(std::move(bitmap)), sourceSide(side)
{
	// A bitmap without pixels is no source to resample.
	if (sourceSide < 1)
		source.reset();
	BuildMask();
	UpdateOutline();
}

void BitmapBrush::BuildMask()
{
	if (!source)
		return;
	mask = std::make_unique<unsigned char[]>(MaskBytes());
	if (width == sourceSide && height == sourceSide)
	{
		std::memcpy(mask.get(), source.get(), MaskBytes());
		return;
	}
	const int last = sourceSide - 1;
	const float fx = float(sourceSide) / float(width);
	const float fy = float(sourceSide) / float(height);
	auto at = [&](int x, int y) { return float(source[std::size_t(y) * sourceSide + x]); };
	// Single precision can round a position past the last source column when the mask is
	// much larger than the source; the corners are kept inside it.
	auto corners = [&](float o, int &lo, int &hi) {
		lo = std::min(last, int(std::floor(o)));
		hi = std::min(last, int(std::floor(o + 1.0f)));
	};
	for (int y = 0; y < height; ++y)
	{
		const float oy = float(y) * fy;
		int y0, y1;
		corners(oy, y0, y1);
		for (int x = 0; x < width; ++x)
		{
			const float ox = float(x) * fx;
			int x0, x1;
			corners(ox, x0, x1);
			float top = at(x0, y0), bottom = at(x0, y1);
			if (x1 != x0)
			{
				top += (at(x1, y0) - top) / float(x1 - x0) * (ox - float(x0));
				bottom += (at(x1, y1) - bottom) / float(x1 - x0) * (ox - float(x0));
			}
			float value = top;
			if (y1 != y0)
				value = top + (bottom - top) / float(y1 - y0) * (oy - float(y0));
			mask[std::size_t(y) * width + x] = value > 128.0f ? 255 : 0;
		}
	}
}

std::unique_ptr<BitmapBrush> BitmapBrushFromFile(const ByteString &path, const std::vector<char> &bytes,
	std::ostream &out)
{
	if (bytes.empty())
	{
		out << "Brushes: Skipping " << path << ". Could not open" << std::endl;
		return nullptr;
	}
	const std::int64_t count = std::int64_t(bytes.size());
	const std::int64_t n = std::int64_t(std::sqrt(float(count)));
	const std::int64_t side = n % 2 ? n : n + 1;
	// A bitmap whose mask could not be made is as unusable as one of the wrong length.
	if (n * n != count || !BrushShape::CanMake(int((side - 1) / 2), int((side - 1) / 2)))
	{
		out << "Brushes: Skipping " << path << ". Invalid bitmap size" << std::endl;
		return nullptr;
	}
	auto bitmap = std::make_unique<unsigned char[]>(std::size_t(side * side));
	for (std::int64_t k = 0; k < n; ++k)
		for (std::int64_t l = 0; l < n; ++l)
		{
			const unsigned char value = static_cast<unsigned char>(bytes[std::size_t(k * n + l)]);
			if (value >= 128)
				bitmap[std::size_t(k * side + l)] = value;
		}
	return std::make_unique<BitmapBrush>(std::move(bitmap), int(side));
}
