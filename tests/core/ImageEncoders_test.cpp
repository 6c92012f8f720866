/*
 * Checks the PNG, BMP and PPM encoders and the CRC code from two sides. Byte-level tests compare
 * headers, padding, filter output and checksums with values worked out by hand or by zlib. The
 * fixture instead writes encoded pictures to a temporary folder, remembers their paths, has PIL
 * decode them all in one Python run, and compares the pixels as hex text. Pictures come from a
 * seeded generator, so a given size and seed produce the same pixels on each run.
 */
#include "core/ImageEncoders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <zlib.h>

namespace
{
PixelImage Picture(int width, int height, std::uint32_t seed)
{
	PixelImage image(width, height);
	std::uint32_t state = seed;
	for (int i = 0; i < width * height; ++i)
	{
		// Unsigned arithmetic wraps modulo 2^32, which keeps the sequence well defined and
		// repeatable.
		state = state * 1664525u + 1013904223u;
		// The top byte is set on purpose: no encoder may write it.
		image.Buffer[i] = state;
	}
	return image;
}

std::string ExpectedRgb(const PixelImage &image)
{
	static constexpr char hex[] = "0123456789abcdef";
	std::string out;
	// Shifts 16, 8 and 0 pick red, green and blue and skip the top byte, so 0xFF336699 becomes
	// "336699", the form in which PIL's output is printed.
	for (int i = 0; i < image.Width * image.Height; ++i)
		for (int shift : { 16, 8, 0 })
		{
			unsigned byte = (image.Buffer[i] >> shift) & 0xFF;
			out += hex[byte >> 4];
			out += hex[byte & 0xF];
		}
	return out;
}

std::uint32_t BigEndian(const std::vector<char> &data, std::size_t at)
{
	// The cast to unsigned char comes first because plain char may be signed: 0xFF would otherwise
	// widen to 0xFFFFFFFF and overwrite the higher bytes.
	return (std::uint32_t((unsigned char)data[at]) << 24) | (std::uint32_t((unsigned char)data[at + 1]) << 16) |
		(std::uint32_t((unsigned char)data[at + 2]) << 8) | std::uint32_t((unsigned char)data[at + 3]);
}

std::uint32_t LittleEndian(const std::vector<char> &data, std::size_t at)
{
	return std::uint32_t((unsigned char)data[at]) | (std::uint32_t((unsigned char)data[at + 1]) << 8) |
		(std::uint32_t((unsigned char)data[at + 2]) << 16) | (std::uint32_t((unsigned char)data[at + 3]) << 24);
}

struct Chunk
{
	std::string name;
	std::vector<unsigned char> data;
};

// Splits a PNG into its chunks, checking each CRC against zlib's crc32.
std::vector<Chunk> PngChunks(const std::vector<char> &file)
{
	static const char signature[] = "\x89PNG\r\n\x1A\n";
	EXPECT_EQ(std::string(file.begin(), file.begin() + 8), std::string(signature, 8));
	std::vector<Chunk> chunks;
	std::size_t at = 8;
	// A chunk takes 12 bytes besides its data: four each for the length, the name and the CRC.
	while (at + 12 <= file.size())
	{
		std::uint32_t length = BigEndian(file, at);
		Chunk chunk{ std::string(&file[at + 4], 4), {} };
		chunk.data.assign(file.begin() + at + 8, file.begin() + at + 8 + length);
		// The CRC covers the name and the data but not the length field, hence the start at offset
		// 4 and the size 4 + length.
		uLong crc = crc32(0, reinterpret_cast<const Bytef *>(&file[at + 4]), uInt(4 + length));
		EXPECT_EQ(BigEndian(file, at + 8 + length), std::uint32_t(crc)) << chunk.name;
		chunks.push_back(std::move(chunk));
		at += 12 + length;
	}
	// Ending exactly at the file size shows that no bytes trail the last chunk.
	EXPECT_EQ(at, file.size());
	return chunks;
}

std::vector<unsigned char> Inflate(const std::vector<unsigned char> &compressed, std::size_t size)
{
	// The spare byte lets a stream that is one byte too long inflate and fail the caller's
	// comparison; a longer one makes uncompress report an error. rawSize goes in as the capacity
	// and comes back as the real length.
	std::vector<unsigned char> raw(size + 1);
	uLongf rawSize = uLongf(raw.size());
	EXPECT_EQ(uncompress(raw.data(), &rawSize, compressed.data(), uLong(compressed.size())), Z_OK);
	raw.resize(rawSize);
	return raw;
}

class EncodedFiles : public testing::Test
{
protected:
	// The process id keeps test programs running at the same time out of each other's folder.
	std::string dir = testing::TempDir() + "/encoders_" + std::to_string(getpid());
	std::vector<std::string> written;

	void SetUp() override
	{
		ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
	}

	void TearDown() override
	{
		// rmdir removes only an empty folder, so the files have to go first.
		for (const auto &path : written)
			std::remove(path.c_str());
		rmdir(dir.c_str());
	}

	std::string Write(const std::string &name, const std::vector<char> &data)
	{
		std::string path = dir + "/" + name;
		// The temporary stream closes at the end of this statement, so the file is complete before
		// its path is handed out.
		std::ofstream(path, std::ios::binary).write(data.data(), std::streamsize(data.size()));
		written.push_back(path);
		return path;
	}

	// Reads each file with PIL, an independent decoder: name -> "FORMAT MODE W H rgbhex".
	std::map<std::string, std::string> DecodeWithPil()
	{
		// The script sits inside single quotes for the shell, so its own strings must use double
		// quotes. A picture without pixel bytes prints "-", which keeps the number of fields
		// constant.
		std::string command = "/usr/bin/python3 -c '"
			"import sys\n"
			"from PIL import Image\n"
			"for path in sys.argv[1:]:\n"
			"    im = Image.open(path)\n"
			"    im.load()\n"
			"    print(path, im.format, im.mode, im.size[0], im.size[1], im.tobytes().hex() or \"-\")\n"
			"'";
		for (const auto &path : written)
			command += " '" + path + "'";
		std::map<std::string, std::string> decoded;
		FILE *pipe = popen(command.c_str(), "r");
		if (!pipe)
			return decoded;
		std::string output;
		char buffer[65536];
		std::size_t got;
		while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
			output.append(buffer, got);
		// A Python exception, such as PIL refusing a file, gives a non-zero exit status and fails
		// here.
		EXPECT_EQ(pclose(pipe), 0) << output;
		std::istringstream lines(output);
		std::string line;
		while (std::getline(lines, line))
		{
			// The line is split at its first space, so neither the folder nor a file name may
			// contain one.
			auto space = line.find(' ');
			decoded[line.substr(0, space)] = line.substr(space + 1);
		}
		return decoded;
	}
};
}

TEST_F(EncodedFiles, PilReadsEveryPixelOfEachFormat)
{
	// Widths 1, 2, 4 and 7 give rows of 3, 6, 12 and 21 bytes, which need 1, 2, 0 and 3 bytes of
	// BMP padding: every possible remainder.
	const std::pair<int, int> sizes[] = { { 1, 1 }, { 1, 2 }, { 2, 1 }, { 2, 2 }, { 4, 3 }, { 5, 3 }, { 7, 5 }, { 612, 384 } };
	std::map<std::string, std::string> expected;
	std::uint32_t seed = 1;
	for (auto [w, h] : sizes)
	{
		PixelImage image = Picture(w, h, seed++);
		std::string pixels = std::to_string(w) + " " + std::to_string(h) + " " + ExpectedRgb(image);
		std::string base = std::to_string(w) + "x" + std::to_string(h);
		expected[Write(base + ".png", EncodePng(image))] = "PNG RGB " + pixels;
		expected[Write(base + ".bmp", EncodeBmp(image))] = "BMP RGB " + pixels;
		expected[Write(base + ".ppm", EncodePpm(image))] = "PPM RGB " + pixels;
	}
	auto decoded = DecodeWithPil();
	ASSERT_EQ(decoded.size(), expected.size());
	// A plain comparison with a shortened message is used because the largest picture alone is 612
	// * 384 * 6 = 1410048 hex digits.
	for (const auto &[path, text] : expected)
		EXPECT_TRUE(decoded[path] == text) << path << ": " << decoded[path].substr(0, 80);
}

TEST(EncodePng, LayoutFilterAndCompressionSettings)
{
	PixelImage image(2, 2);
	for (int i = 0; i < 4; ++i)
		image.Buffer[i] = 0xFF336699;
	auto file = EncodePng(image);
	auto chunks = PngChunks(file);
	ASSERT_EQ(chunks.size(), 3u);
	EXPECT_EQ(chunks[0].name, "IHDR");
	// Big-endian width 2 and height 2, then 8 bits per channel and colour type 2 (RGB); the zeros
	// are the compression, filter and interlace methods.
	EXPECT_EQ(chunks[0].data, (std::vector<unsigned char>{ 0, 0, 0, 2, 0, 0, 0, 2, 8, 2, 0, 0, 0 }));
	EXPECT_EQ(chunks[1].name, "IDAT");
	EXPECT_EQ(chunks[2].name, "IEND");
	EXPECT_TRUE(chunks[2].data.empty());
	EXPECT_EQ(std::string(file.end() - 4, file.end()), "\xAE\x42\x60\x82");

	// A zlib stream with a 1 KB window (CINFO 2) at the best level.
	ASSERT_GE(chunks[1].data.size(), 2u);
	// The low four bits, 8, mean deflate; the high four, 2, give a window of 2^(2 + 8) = 1024
	// bytes.
	EXPECT_EQ(chunks[1].data[0], 0x28);
	EXPECT_EQ((chunks[1].data[1] >> 6) & 3, 3);
	// Each row is a filter byte and 2 * 3 colour bytes, 14 in all. Filter 2 (Up) stores the
	// difference from the row above, so the identical second row is all zeros.
	EXPECT_EQ(Inflate(chunks[1].data, 14),
		(std::vector<unsigned char>{ 2, 0x33, 0x66, 0x99, 0x33, 0x66, 0x99, 2, 0, 0, 0, 0, 0, 0 }));
}

TEST(EncodePng, UpFilterWrapsModulo256)
{
	PixelImage image(1, 3);
	image.Buffer[0] = 0x10F000;
	image.Buffer[1] = 0x0000FF;
	image.Buffer[2] = 0x0100FF;
	auto chunks = PngChunks(EncodePng(image));
	ASSERT_EQ(chunks.size(), 3u);
	// The first row is taken against zeros. In the second, 0x00 - 0x10 wraps to 0xF0 and 0x00 -
	// 0xF0 to 0x10; the third differs from it only in red, by 1.
	EXPECT_EQ(Inflate(chunks[1].data, 12),
		(std::vector<unsigned char>{ 2, 0x10, 0xF0, 0x00, 2, 0xF0, 0x10, 0xFF, 2, 0x01, 0x00, 0x00 }));
}

TEST(EncodePng, PicturesWithoutPixelsFailWithAnEmptyResult)
{
	EXPECT_TRUE(EncodePng(PixelImage(0, 0)).empty());
	EXPECT_TRUE(EncodePng(PixelImage(0, 5)).empty());
	EXPECT_TRUE(EncodePng(PixelImage(5, 0)).empty());
}

TEST(EncodeBmp, HeaderRowsAndPadding)
{
	PixelImage red(1, 1);
	red.Buffer[0] = 0xAAFF0000;
	auto file = EncodeBmp(red);
	// Little-endian fields: the file size 58 is 54 header bytes plus one row of 3 bytes padded to
	// 4. The pixels start at 54, the info header takes 40, and a pixel has 24 bits.
	const unsigned char header[54] = {
		'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
		40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
		0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
	};
	ASSERT_EQ(file.size(), 58u);
	EXPECT_EQ(std::vector<char>(file.begin(), file.begin() + 54), std::vector<char>(header, header + 54));
	EXPECT_EQ(std::vector<char>(file.begin() + 54, file.end()), (std::vector<char>{ 0, 0, char(0xFF), 0 }));

	// Rows are rounded up to a multiple of four: 4 pixels take 12 bytes, 5 take 15 and become 16,
	// 2 take 6 and become 8.
	for (auto [width, rowSize] : { std::pair{ 4, 12u }, std::pair{ 5, 16u }, std::pair{ 2, 8u } })
	{
		PixelImage image = Picture(width, 3, 7);
		auto bmp = EncodeBmp(image);
		EXPECT_EQ(LittleEndian(bmp, 34), 3 * rowSize) << width;
		EXPECT_EQ(bmp.size(), 54 + 3 * rowSize) << width;
		// The first stored row is the bottom one, blue first; padding bytes are zero.
		Pixel32 bottomLeft = image.Buffer[2 * width];
		EXPECT_EQ((unsigned char)bmp[54], bottomLeft & 0xFF);
		EXPECT_EQ((unsigned char)bmp[56], (bottomLeft >> 16) & 0xFF);
		for (std::size_t pad = 3 * width; pad < rowSize; ++pad)
			EXPECT_EQ(bmp[54 + pad], 0);
	}
}

TEST(EncodePpm, HeaderThenTopDownRgb)
{
	PixelImage red(1, 1);
	red.Buffer[0] = 0xFFFF0000;
	auto file = EncodePpm(red);
	// The length is given because the pixel holds zero bytes, at which a C string would end: 11
	// header bytes plus 3.
	EXPECT_EQ(std::string(file.begin(), file.end()), std::string("P6\n1 1\n255\n\xFF\x00\x00", 14));
	auto empty = EncodePpm(PixelImage(0, 0));
	EXPECT_EQ(std::string(empty.begin(), empty.end()), "P6\n0 0\n255\n");
}

TEST(Crc32, MatchesZlib)
{
	const auto *digits = reinterpret_cast<const std::uint8_t *>("123456789");
	EXPECT_EQ(Crc32Compute(digits, 9), 0xCBF43926u);
	EXPECT_EQ(Crc32Compute(digits, 0), 0u);
	// A negative length counts as no data.
	EXPECT_EQ(Crc32Compute(digits, -3), 0u);
	EXPECT_EQ(Crc32Compute(reinterpret_cast<const std::uint8_t *>("IEND"), 4), 0xAE426082u);

	std::vector<std::uint8_t> data(10000);
	for (std::size_t i = 0; i < data.size(); ++i)
		data[i] = std::uint8_t(i * 131 + (i >> 7));
	for (std::size_t length : { std::size_t(1), std::size_t(255), data.size() })
	{
		// Crc32Update works on the raw register, so the caller supplies the all-ones start and the
		// final inversion; Crc32Compute gives the finished value.
		std::uint32_t ours = Crc32Update(0xFFFFFFFFu, data.data(), length) ^ 0xFFFFFFFFu;
		EXPECT_EQ(ours, std::uint32_t(crc32(0, data.data(), uInt(length)))) << length;
		EXPECT_EQ(Crc32Compute(data.data(), int(length)), ours);
	}
}

TEST(PngChunkData, NamesAreFourBytes)
{
	PngChunkData chunk(3, "tEXt");
	EXPECT_EQ(chunk.length, 3);
	EXPECT_EQ(chunk.data, (std::vector<std::uint8_t>{ 0, 0, 0 }));
	for (const char *bad : { "IDA", "IDATX", "" })
	{
		try
		{
			PngChunkData wrong(0, bad);
			ADD_FAILURE() << bad;
		}
		catch (const std::runtime_error &error)
		{
			EXPECT_STREQ(error.what(), "Invalid chunk name");
		}
	}
	// std::invalid_argument is not a std::runtime_error, so a bad length and a bad name need
	// different handlers.
	EXPECT_THROW(PngChunkData(-1, "IDAT"), std::invalid_argument);
}
