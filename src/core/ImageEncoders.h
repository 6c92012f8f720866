#pragma once
// PNG, BMP and PPM files of a picture, returned whole for the caller to write.
// The alpha byte of the pixels is never written.
#include "core/String.h"
#include "core/PixelImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// 8-bit RGB, the Up filter on every row, one IDAT chunk. Empty when the picture
// has no pixels or cannot be compressed; the caller must treat that as a failure.
std::vector<char> EncodePng(const PixelImage &image);

// 24-bit, rows bottom-up padded to 4 bytes.
std::vector<char> EncodeBmp(const PixelImage &image);

// Binary "P6", rows top-down.
std::vector<char> EncodePpm(const PixelImage &image);

// One PNG chunk under construction: data is zero-filled and length bytes long.
struct PngChunkData
{
	int length;
	char name[4];
	std::vector<std::uint8_t> data;

	// A name that is not four bytes throws std::runtime_error "Invalid chunk name";
	// a negative length throws std::invalid_argument.
	PngChunkData(int length, const ByteString &name);
};

// The CRC-32 of PNG and zlib (reflected polynomial 0xEDB88320).
void Crc32BuildTable();
// Applies the table without the initial and final inversion.
std::uint32_t Crc32Update(std::uint32_t crc, const std::uint8_t *data, std::size_t length);
// The standard CRC-32; 0 for a length of 0 or less.
std::uint32_t Crc32Compute(const std::uint8_t *data, int length);
