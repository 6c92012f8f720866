/*
 * Converts between picture objects and VLi bytes by calling the canvas codec. The codec hands back
 * malloc'd buffers, which are released here with std::free once their contents are in a vector or
 * a picture.
 */
#include "graphics/VLiImage.h"

#include "graphics/Canvas.h"

#include <climits>
#include <cstdlib>

std::vector<char> EncodeVLiImage(const PixelImage &image)
{
	int size = 0;
	unsigned char *bytes = Canvas::EncodeVLi(image.Buffer, image.Width, image.Height, &size);
	if (!bytes)
		return {};
	std::vector<char> result(bytes, bytes + size);
	std::free(bytes);
	return result;
}

PixelImage *DecodeVLiImage(const std::vector<char> &data)
{
	// The codec takes the size as an int.
	if (data.size() > std::size_t(INT_MAX))
		return nullptr;
	int width = 0, height = 0;
	Pixel32 *pixels = Canvas::DecodeVLi(data.data(), int(data.size()), &width, &height);
	if (!pixels)
		return nullptr;
	PixelImage *image = nullptr;
	try
	{
		image = new PixelImage(pixels, width, height);
	}
	catch (...)
	{
		std::free(pixels);
		throw;
	}
	std::free(pixels);
	return image;
}
