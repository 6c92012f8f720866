#include "core/PixelImage.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace
{
// Checked before allocating: two negative sides would otherwise multiply to a
// plausible size, and a large product would overflow int.
std::size_t PixelCount(int width, int height)
{
	if (width < 0 || height < 0)
		throw std::bad_array_new_length();
	return std::size_t(width) * std::size_t(height);
}
}

PixelImage::PixelImage(int width, int height) :
	Buffer(new Pixel32[PixelCount(width, height)]()), Width(width), Height(height)
{
}

PixelImage::PixelImage(const Pixel32 *pixels, int width, int height) :
	PixelImage(width, height)
{
	std::size_t count = std::size_t(width) * std::size_t(height);
	// The delegated constructor has finished, so the destructor frees Buffer on this throw.
	if (count && !pixels)
		throw std::invalid_argument("PixelImage: no pixels to copy");
	std::copy(pixels, pixels + count, Buffer);
}

PixelImage::PixelImage(const PixelImage &other) :
	PixelImage(other.Buffer, other.Width, other.Height)
{
}

PixelImage::PixelImage(const PixelImage *other) :
	PixelImage(other ? *other : throw std::invalid_argument("PixelImage: null source picture"))
{
}

PixelImage::PixelImage(PixelImage &&other) noexcept :
	Buffer(std::exchange(other.Buffer, nullptr)),
	Width(std::exchange(other.Width, 0)),
	Height(std::exchange(other.Height, 0))
{
}

PixelImage &PixelImage::operator=(const PixelImage &other)
{
	if (this != &other)
		*this = PixelImage(other);
	return *this;
}

PixelImage &PixelImage::operator=(PixelImage &&other) noexcept
{
	std::swap(Buffer, other.Buffer);
	std::swap(Width, other.Width);
	std::swap(Height, other.Height);
	return *this;
}

PixelImage::~PixelImage()
{
	delete[] Buffer;
}
