// libFuzzer target: any bytes as a VLi picture, decoded with and without a size cap.
// What decodes must stay inside its cap and survive a re-encode unchanged.
// Input: one byte choosing the cap, then the picture.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/Canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1 || size > (1 << 20))
		return 0;
	// The callers' caps: none, a thumbnail's, an avatar's, and nothing at all.
	static constexpr long long caps[] = { -1, 1 << 16, 64 * 64, 0 };
	const long long cap = caps[data[0] % 4];
	int width = 0, height = 0;
	Pixel32 *pixels = Canvas::DecodeVLi(data + 1, int(size - 1), &width, &height, cap);
	if (!pixels)
		return 0;
	if (width < 0 || height < 0 || (cap >= 0 && (long long)width * height > cap))
		std::abort();
	int encodedSize = 0;
	unsigned char *encoded = Canvas::EncodeVLi(pixels, width, height, &encodedSize);
	if (!encoded)
	{
		// The encoder refuses pictures that bzip2 cannot make smaller than their planes.
		std::free(pixels);
		return 0;
	}
	int width2 = 0, height2 = 0;
	Pixel32 *again = Canvas::DecodeVLi(encoded, encodedSize, &width2, &height2, cap);
	if (!again || width2 != width || height2 != height ||
		std::memcmp(again, pixels, sizeof(Pixel32) * std::size_t(width) * std::size_t(height)) != 0)
		std::abort();
	std::free(again);
	std::free(encoded);
	std::free(pixels);
	return 0;
}
