/*
 * Encodes a PixelImage in memory as PNG, BMP or PPM, and supplies the CRC-32 that PNG chunks
 * carry. All three formats store red, green and blue and drop the pixel's top byte; rows are read
 * as lying exactly Width pixels apart. EncodePng filters the rows, deflates them and wraps the
 * result in chunks, returning an empty vector on a size it cannot encode or a failed compression.
 * The other two write a header and plain pixels, and treat a negative size as zero.
 */
#include "core/ImageEncoders.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <zlib.h>

namespace
{
std::array<std::uint32_t, 256> crcTable;
std::once_flag crcTableFilled;

void PutLittleEndian32(std::vector<char> &out, std::uint32_t value)
{
	out.push_back(char(value));
	out.push_back(char(value >> 8));
	out.push_back(char(value >> 16));
	out.push_back(char(value >> 24));
}

void PutLittleEndian16(std::vector<char> &out, std::uint16_t value)
{
	out.push_back(char(value));
	out.push_back(char(value >> 8));
}

// Red sits in bits 16 to 23, and the cast drops everything above: 0x00123456 gives 0x12.
std::uint8_t Red(Pixel32 pixel)
{
	return std::uint8_t(pixel >> 16);
}

std::uint8_t Green(Pixel32 pixel)
{
	return std::uint8_t(pixel >> 8);
}

std::uint8_t Blue(Pixel32 pixel)
{
	return std::uint8_t(pixel);
}

// Rows from the top, each a filter byte 2 (Up) and the differences to the row above.
std::vector<std::uint8_t> UpFilteredRows(const PixelImage &image)
{
	const std::size_t width = std::size_t(image.Width);
	const std::size_t height = std::size_t(image.Height);
	// A row takes one filter byte and three per pixel, so a width of 2 needs 7 bytes.
	const std::size_t stride = 1 + 3 * width;
	std::vector<std::uint8_t> raw(height * stride);
	for (std::size_t y = 0; y < height; ++y)
	{
		std::uint8_t *row = raw.data() + y * stride;
		row[0] = 2;
		const Pixel32 *pixels = image.Buffer + y * width;
		// PNG treats the row above the first as zeros, so the first row stores its own values.
		const Pixel32 *above = y ? pixels - width : nullptr;
		for (std::size_t x = 0; x < width; ++x)
		{
			Pixel32 up = above ? above[x] : 0;
			// Differences wrap modulo 256: 5 below 10 is stored as 251, and a decoder gets 5 back
			// from 251 + 10.
			row[1 + 3 * x] = std::uint8_t(Red(pixels[x]) - Red(up));
			row[2 + 3 * x] = std::uint8_t(Green(pixels[x]) - Green(up));
			row[3 + 3 * x] = std::uint8_t(Blue(pixels[x]) - Blue(up));
		}
	}
	return raw;
}

// One deflate call into a buffer that deflateBound guarantees is large enough;
// false (never an exit) when zlib cannot start or does not finish.
bool Deflate(const std::vector<std::uint8_t> &input, std::vector<std::uint8_t> &output)
{
	// zlib counts the input in a uInt, so a larger size would be cut short by the cast further
	// down.
	if (input.size() > UINT_MAX)
		return false;
	z_stream stream{};
	// Positive window bits request the zlib wrapper that PNG image data must have; 10 means a
	// window of 1024 bytes.
	if (deflateInit2(&stream, 9, Z_DEFLATED, 10, 1, Z_DEFAULT_STRATEGY) != Z_OK)
		return false;
	uLong bound = deflateBound(&stream, uLong(input.size()));
	// A chunk's length field is a 31-bit number.
	if (bound > uLong(INT_MAX) || bound > UINT_MAX)
	{
		deflateEnd(&stream);
		return false;
	}
	output.assign(bound, 0);
	stream.next_in = const_cast<Bytef *>(input.data());
	stream.avail_in = uInt(input.size());
	stream.next_out = output.data();
	stream.avail_out = uInt(bound);
	int status = deflate(&stream, Z_FINISH);
	// avail_out now holds the unused room, so this trims the buffer to the bytes written.
	output.resize(bound - stream.avail_out);
	deflateEnd(&stream);
	// Only Z_STREAM_END shows that all the input and the closing checksum went out.
	return status == Z_STREAM_END;
}

char *PutBigEndian32(char *out, std::uint32_t value)
{
	*out++ = char(value >> 24);
	*out++ = char(value >> 16);
	*out++ = char(value >> 8);
	*out++ = char(value);
	return out;
}

// Writes 12 bytes besides the data (length, name and CRC) and returns the position after them. The
// caller provides the room, and chunk.length must match the size of chunk.data, because the two
// are written independently.
char *PutChunk(char *out, const PngChunkData &chunk)
{
	out = PutBigEndian32(out, std::uint32_t(chunk.length));
	out = std::copy(chunk.name, chunk.name + 4, out);
	out = std::copy(chunk.data.begin(), chunk.data.end(), out);
	// The CRC covers the name and the data but not the length. Both calls continue one register,
	// which is inverted only once, at the end.
	std::uint32_t crc = Crc32Update(0xFFFFFFFFu, reinterpret_cast<const std::uint8_t *>(chunk.name), 4);
	crc = Crc32Update(crc, chunk.data.data(), chunk.data.size());
	return PutBigEndian32(out, crc ^ 0xFFFFFFFFu);
}
}

PngChunkData::PngChunkData(int length, const ByteString &name) : length(length)
{
	if (name.size() != 4)
		throw std::runtime_error("Invalid chunk name");
	// This check must precede the cast below, where -1 would become an enormous size.
	if (length < 0)
		throw std::invalid_argument("Invalid chunk length");
	std::memcpy(this->name, name.data(), 4);
	data.assign(std::size_t(length), 0);
}

void Crc32BuildTable()
{
	std::call_once(crcTableFilled, [] {
		for (std::uint32_t i = 0; i < 256; ++i)
		{
			std::uint32_t c = i;
			// One round per bit of the index, lowest bit first, which is why the CRC-32 polynomial
			// appears here bit-reversed.
			for (int k = 0; k < 8; ++k)
				c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
			crcTable[i] = c;
		}
	});
}

// Works on the raw register, so data can be fed in pieces: start with 0xFFFFFFFF, pass each result
// on, and invert the last one.
std::uint32_t Crc32Update(std::uint32_t crc, const std::uint8_t *data, std::size_t length)
{
	Crc32BuildTable();
	for (std::size_t i = 0; i < length; ++i)
		crc = (crc >> 8) ^ crcTable[(crc ^ data[i]) & 0xFF];
	return crc;
}

std::uint32_t Crc32Compute(const std::uint8_t *data, int length)
{
	// Zero is also what the formula below yields for no bytes, since the two inversions cancel
	// out.
	if (length <= 0)
		return 0;
	return Crc32Update(0xFFFFFFFFu, data, std::size_t(length)) ^ 0xFFFFFFFFu;
}

std::vector<char> EncodePng(const PixelImage &image)
{
	// A PNG of zero width or height is not a valid file.
	if (image.Width <= 0 || image.Height <= 0)
		return {};
	std::vector<std::uint8_t> compressed;
	if (!Deflate(UpFilteredRows(image), compressed))
		return {};

	PngChunkData header(13, "IHDR");
	std::uint32_t width = std::uint32_t(image.Width);
	std::uint32_t height = std::uint32_t(image.Height);
	for (int i = 0; i < 4; ++i)
	{
		// PNG numbers are big-endian: a width of 640 (0x280) becomes the bytes 0, 0, 2, 128.
		header.data[i] = std::uint8_t(width >> (24 - 8 * i));
		header.data[4 + i] = std::uint8_t(height >> (24 - 8 * i));
	}
	// Bytes 10 to 12 keep the zeros from the constructor: deflate compression, the standard filter
	// set and no interlacing.
	header.data[8] = 8;  // bit depth
	header.data[9] = 2;  // truecolour RGB
	// The size must be taken before the vector is moved from. It fits an int because Deflate
	// refuses a bound above INT_MAX.
	PngChunkData imageData(int(compressed.size()), "IDAT");
	imageData.data = std::move(compressed);
	PngChunkData end(0, "IEND");

	static constexpr unsigned char signature[8] = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };
	// The signature takes 8 bytes and each of the three chunks adds 12 to its data; IEND has no
	// data.
	std::vector<char> file(8 + 3 * 12 + std::size_t(header.length) + std::size_t(imageData.length));
	char *out = std::copy(signature, signature + 8, file.data());
	out = PutChunk(out, header);
	out = PutChunk(out, imageData);
	PutChunk(out, end);
	return file;
}

std::vector<char> EncodeBmp(const PixelImage &image)
{
	const std::uint32_t width = std::uint32_t(std::max(image.Width, 0));
	const std::uint32_t height = std::uint32_t(std::max(image.Height, 0));
	// BMP rows end on a multiple of four bytes: width 5 gives 15 bytes and 1 of padding, while for
	// width 4 the outer remainder turns 4 into 0.
	const std::uint32_t padding = (4 - (3 * width) % 4) % 4;
	const std::uint32_t rowSize = 3 * width + padding;
	const std::uint32_t imageSize = height * rowSize;

	std::vector<char> file;
	file.reserve(54 + std::size_t(imageSize));
	file.push_back('B');
	file.push_back('M');
	// The pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
	PutLittleEndian32(file, 54 + imageSize);
	PutLittleEndian32(file, 0);
	PutLittleEndian32(file, 54);
	PutLittleEndian32(file, 40);
	PutLittleEndian32(file, width);
	PutLittleEndian32(file, height);
	PutLittleEndian16(file, 1);
	PutLittleEndian16(file, 24);
	PutLittleEndian32(file, 0);
	PutLittleEndian32(file, imageSize);
	PutLittleEndian32(file, 2835);
	PutLittleEndian32(file, 2835);
	PutLittleEndian32(file, 0);
	PutLittleEndian32(file, 0);
	// A positive BMP height means the bottom row comes first. Testing before the decrement lets
	// the unsigned counter handle row 0 and an empty image.
	for (std::uint32_t row = height; row-- > 0;)
	{
		const Pixel32 *pixels = image.Buffer + std::size_t(row) * width;
		for (std::uint32_t x = 0; x < width; ++x)
		{
			// BMP stores each pixel as blue, green, red, the reverse of the PPM order.
			file.push_back(char(Blue(pixels[x])));
			file.push_back(char(Green(pixels[x])));
			file.push_back(char(Red(pixels[x])));
		}
		file.insert(file.end(), padding, 0);
	}
	return file;
}

std::vector<char> EncodePpm(const PixelImage &image)
{
	const std::size_t width = std::size_t(std::max(image.Width, 0));
	const std::size_t height = std::size_t(std::max(image.Height, 0));
	char header[64];
	// The 255 is the largest channel value, and the single newline after it ends the header; raw
	// pixel bytes follow at once.
	int headerLength = std::snprintf(header, sizeof(header), "P6\n%d %d\n255\n", int(width), int(height));
	std::vector<char> file(header, header + headerLength);
	file.reserve(file.size() + 3 * width * height);
	for (std::size_t i = 0; i < width * height; ++i)
	{
		file.push_back(char(Red(image.Buffer[i])));
		file.push_back(char(Green(image.Buffer[i])));
		file.push_back(char(Blue(image.Buffer[i])));
	}
	return file;
}
