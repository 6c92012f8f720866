#pragma once
// The owned picture: thumbnails, avatars, icons and screenshots are all one.
#include <cstdint>

// 0x00RRGGBB (alpha in the top byte where a picture uses it).
using Pixel32 = std::uint32_t;

class PixelImage
{
public:
	// Width x Height pixels, row by row, no gap between rows.
	Pixel32 *Buffer;
	int Width;
	int Height;

	// Every pixel 0. A negative size throws std::bad_array_new_length.
	PixelImage(int width, int height);
	// A copy of width x height pixels read row by row from pixels.
	PixelImage(const Pixel32 *pixels, int width, int height);
	PixelImage(const PixelImage &other);
	// The same deep copy as the reference form; a null picture throws std::invalid_argument.
	explicit PixelImage(const PixelImage *other);
	PixelImage(PixelImage &&other) noexcept;
	PixelImage &operator=(const PixelImage &other);
	PixelImage &operator=(PixelImage &&other) noexcept;
	~PixelImage();
};
