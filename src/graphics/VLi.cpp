// The VLi picture format: "VLi", version 1, width and height as 16-bit little-endian,
// then one bzip2 stream of the red, green and blue planes.
#include "graphics/Canvas.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int HeaderSize = 8;

// Decompresses a whole bzip2 stream that should hold exactly `expected` bytes. The
// buffer grows with what the stream really yields, never past `expected`, so a header
// that lies about the size cannot make us allocate for it. Output beyond `expected` is
// only counted, and only up to a bound, for the mismatch report. Returns the bzip2
// status (BZ_OK when the stream ended cleanly) and sets produced; *out is malloc'd.
int DecompressPlanes(const char *source, unsigned sourceSize, std::size_t expected, unsigned char **out,
	unsigned long long &produced)
{
	constexpr std::size_t Chunk = 1 << 16;
	constexpr unsigned long long ExcessCounted = 1 << 24;
	*out = nullptr;
	produced = 0;

	bz_stream stream;
	std::memset(&stream, 0, sizeof(stream));
	int status = BZ2_bzDecompressInit(&stream, 0, 0);
	if (status != BZ_OK)
		return status;
	stream.next_in = const_cast<char *>(source);
	stream.avail_in = sourceSize;

	// Starts small and doubles when full: for 300000 expected bytes from a 1000-byte source the
	// capacities are 65536, 131072, 262144 and 300000.
	std::size_t capacity = std::min(expected, std::max<std::size_t>(Chunk, std::size_t(sourceSize) * 8));
	unsigned char *buffer = static_cast<unsigned char *>(std::malloc(std::max<std::size_t>(capacity, 1)));
	unsigned char scratch[4096];
	if (!buffer)
	{
		BZ2_bzDecompressEnd(&stream);
		return BZ_MEM_ERROR;
	}

	while (true)
	{
		// Once all expected bytes are in, decoding goes on into scratch. An exact stream still has
		// to report its end, and a longer one has its excess counted there.
		const bool overflowing = produced >= expected;
		if (!overflowing && produced == capacity)
		{
			const std::size_t grown = std::min(expected, capacity * 2);
			// A failed realloc leaves the old buffer allocated, so it is kept in buffer and freed
			// after the loop.
			auto *bigger = static_cast<unsigned char *>(std::realloc(buffer, grown));
			if (!bigger)
			{
				status = BZ_MEM_ERROR;
				break;
			}
			buffer = bigger;
			capacity = grown;
		}
		char *target = overflowing ? reinterpret_cast<char *>(scratch) : reinterpret_cast<char *>(buffer + produced);
		const std::size_t room = overflowing ? sizeof(scratch) : std::min<std::size_t>(capacity - std::size_t(produced), UINT_MAX);
		stream.next_out = target;
		stream.avail_out = unsigned(room);
		status = BZ2_bzDecompress(&stream);
		produced += room - stream.avail_out;
		if (status == BZ_STREAM_END)
		{
			status = BZ_OK;
			break;
		}
		if (status != BZ_OK)
			break;
		// Spare output room with no input left means the stream has nothing more to give. If the
		// output was full instead, bzip2 may still hold data, so the loop goes on.
		if (stream.avail_in == 0 && stream.avail_out != 0)
		{
			// The input ran out before the stream's end.
			status = BZ_UNEXPECTED_EOF;
			break;
		}
		// Leaves with BZ_OK on purpose: the caller then sees produced differ from expected and
		// reports the mismatch.
		if (produced > expected + ExcessCounted)
			break;
	}
	BZ2_bzDecompressEnd(&stream);
	if (status != BZ_OK)
	{
		std::free(buffer);
		return status;
	}
	*out = buffer;
	return BZ_OK;
}
}

// Returns a malloc'd file image, for std::free, or null on failure, in which case outSize is left
// untouched.
unsigned char *Canvas::EncodeVLi(const Pixel32 *pixels, int width, int height, int *outSize)
{
	if (!pixels || width < 0 || height < 0)
		return nullptr;
	const std::size_t n = std::size_t(width) * std::size_t(height);
	// bzip2 takes its lengths as unsigned int, so all three planes together must fit in one.
	if (3 * n > UINT_MAX)
		return nullptr;
	auto *planes = static_cast<unsigned char *>(std::malloc(std::max<std::size_t>(3 * n, 1)));
	auto *result = static_cast<unsigned char *>(std::malloc(3 * n + HeaderSize));
	if (!planes || !result)
	{
		std::free(planes);
		std::free(result);
		return nullptr;
	}
	// Splits the pixels into planes: with n = 2, red fills bytes 0 and 1, green 2 and 3, blue 4
	// and 5.
	for (std::size_t i = 0; i < n; ++i)
	{
		planes[i] = (pixels[i] >> 16) & 0xFF;
		planes[n + i] = (pixels[i] >> 8) & 0xFF;
		planes[2 * n + i] = pixels[i] & 0xFF;
	}
	result[0] = 'V';
	result[1] = 'L';
	result[2] = 'i';
	result[3] = 1;
	result[4] = width & 0xFF;
	result[5] = (width >> 8) & 0xFF;
	result[6] = height & 0xFF;
	result[7] = (height >> 8) & 0xFF;

	// In: the room after the header. Out: the bytes used. A stream that would outgrow the raw
	// planes fails, and the encode returns null.
	unsigned compressed = unsigned(3 * n);
	const int status = BZ2_bzBuffToBuffCompress(reinterpret_cast<char *>(result + HeaderSize), &compressed,
		reinterpret_cast<char *>(planes), unsigned(3 * n), 9, 0, 0);
	std::free(planes);
	if (status != BZ_OK || compressed > unsigned(INT_MAX - HeaderSize))
	{
		std::free(result);
		return nullptr;
	}
	if (outSize)
		*outSize = int(compressed) + HeaderSize;
	return result;
}

// A negative maxPixels means no limit. The sizes are written only on success, and the pixels are
// released with std::free.
Pixel32 *Canvas::DecodeVLi(const void *data, int size, int *outWidth, int *outHeight, long long maxPixels)
{
	const auto *bytes = static_cast<const unsigned char *>(data);
	if (!bytes || size < 16)
	{
		std::printf("Image empty\n");
		return nullptr;
	}
	if (bytes[0] != 'V' || bytes[1] != 'L' || bytes[2] != 'i')
	{
		std::printf("Image header invalid\n");
		return nullptr;
	}
	// Low byte first: 0x2C, 0x01 reads as 0x2C + 256 = 300.
	const int width = bytes[4] | bytes[5] << 8;
	const int height = bytes[6] | bytes[7] << 8;
	const std::size_t n = std::size_t(width) * std::size_t(height);
	// Checked before anything is allocated or decompressed for the claimed size.
	if (maxPixels >= 0 && (long long)n > maxPixels)
	{
		std::printf("Image too large, %d x %d\n", width, height);
		return nullptr;
	}
	const std::size_t expected = 3 * n;

	unsigned char *planes = nullptr;
	unsigned long long produced = 0;
	const int status = DecompressPlanes(reinterpret_cast<const char *>(bytes + HeaderSize), unsigned(size - HeaderSize),
		expected, &planes, produced);
	// Nothing to free here: on an error DecompressPlanes has released its buffer and left planes
	// null. After the size mismatch below, planes is ours to free.
	if (status != BZ_OK)
	{
		std::printf("Decompression failure, %d\n", status);
		return nullptr;
	}
	if (produced != expected)
	{
		std::printf("Result buffer size mismatch, %llu != %llu\n", produced, (unsigned long long)expected);
		std::free(planes);
		return nullptr;
	}

	auto *pixels = static_cast<Pixel32 *>(std::calloc(std::max<std::size_t>(n, 1), sizeof(Pixel32)));
	if (!pixels)
	{
		std::free(planes);
		return nullptr;
	}
	for (std::size_t i = 0; i < n; ++i)
		pixels[i] = Pixel32(planes[i]) << 16 | Pixel32(planes[n + i]) << 8 | Pixel32(planes[2 * n + i]);
	std::free(planes);
	if (outWidth)
		*outWidth = width;
	if (outHeight)
		*outHeight = height;
	return pixels;
}

// Unlike a VLi file, this data has no header, so the caller supplies the size, and the colours lie
// interleaved as triples instead of planes.
Pixel32 *Canvas::UnpackRGB(const void *data, int width, int height, int size)
{
	if (!data || width < 0 || height < 0 || size < 0)
		return nullptr;
	const std::size_t n = std::size_t(width) * std::size_t(height);
	if (3 * n > UINT_MAX)
		return nullptr;
	// Zeroed, so pixels past a shorter stream are black.
	auto *triples = static_cast<unsigned char *>(std::calloc(std::max<std::size_t>(3 * n, 1), 1));
	auto *pixels = static_cast<Pixel32 *>(std::malloc(std::max<std::size_t>(n, 1) * sizeof(Pixel32)));
	if (!triples || !pixels)
	{
		std::free(triples);
		std::free(pixels);
		return nullptr;
	}
	// Goes in as the buffer's capacity. A stream holding more than 3 * n bytes is an error and
	// gives null, while a shorter one is accepted.
	unsigned length = unsigned(3 * n);
	const int status = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char *>(triples), &length,
		const_cast<char *>(static_cast<const char *>(data)), unsigned(size), 0, 0);
	if (status != BZ_OK)
	{
		std::free(triples);
		std::free(pixels);
		return nullptr;
	}
	for (std::size_t i = 0; i < n; ++i)
		pixels[i] = Pixel32(triples[3 * i]) << 16 | Pixel32(triples[3 * i + 1]) << 8 | Pixel32(triples[3 * i + 2]);
	std::free(triples);
	return pixels;
}
