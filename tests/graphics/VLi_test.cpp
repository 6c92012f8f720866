/*
 * Exercises the VLi picture codec from both sides: encoding and decoding through Canvas,
 * UnpackRGB, and the PixelImage wrappers. Small synthetic pictures go through the encoder and
 * back, while the external bzip2 program builds and unpacks streams independently, so the codec is
 * not judged only by its own inverse. The decoder reports refusals on standard output, so the
 * tests capture that text and compare it exactly. Pixel and file buffers from Canvas are released
 * with free, whereas a decoded PixelImage is deleted.
 */
#include "graphics/Canvas.h"
#include "graphics/VLiImage.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// ctest runs each case as its own process in parallel: keep their files apart.
std::string TempPath(const char *name)
{
	return std::string(VELMORA_BINARY_DIR) + "/vli_test_" + std::to_string(getpid()) + "_" + name;
}

// Runs the real bzip2 program over bytes ("-9c" compresses, "-dc" decompresses).
Bytes Bzip2(const Bytes &input, const char *flags)
{
	const std::string in = TempPath("in"), out = TempPath("out");
	// The temporary stream is destroyed at the end of this statement, which flushes and closes the
	// file before the shell command reads it.
	std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char *>(input.data()), std::streamsize(input.size()));
	const std::string command = std::string("bzip2 ") + flags + " < " + in + " > " + out;
	EXPECT_EQ(std::system(command.c_str()), 0) << command;
	Bytes result;
	{
		std::ifstream file(out, std::ios::binary);
		result.assign(std::istreambuf_iterator<char>(file), {});
	}
	std::remove(in.c_str());
	std::remove(out.c_str());
	return result;
}

// Sizes are stored low byte first in two bytes each: 300 becomes 0x2C, 0x01. A side above 65535
// cannot be expressed.
Bytes Header(int width, int height, int version = 1)
{
	return { 'V', 'L', 'i', (unsigned char)version, (unsigned char)(width & 0xFF), (unsigned char)(width >> 8),
		(unsigned char)(height & 0xFF), (unsigned char)(height >> 8) };
}

Bytes Concat(Bytes a, const Bytes &b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

// Banded colours compress well, so even small pictures fit the encoder's output buffer.
std::vector<Pixel32> Picture(int width, int height)
{
	std::vector<Pixel32> pixels(size_t(width) * height);
	// Red steps by 40 every 8 columns and green by 30 every 4 rows, both wrapping at 256: at x =
	// 56 red is 280 % 256 = 24. The top byte is 0xAB, not zero, so a test can see whether decoding
	// clears it.
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			pixels[size_t(y) * width + x] = 0xAB000000u | Pixel32((x / 8) * 40 % 256) << 16 | Pixel32((y / 4) * 30 % 256) << 8 | 0x33;
	return pixels;
}

// Owns the decoder's buffer. Freeing null is harmless, so a refused decode needs no special case,
// but a copy would free the pixels twice; pass it by reference.
struct Decoded
{
	Pixel32 *pixels = nullptr;
	int width = -1, height = -1;
	std::string printed;
	~Decoded() { std::free(pixels); }
};

// Keeps the capture around the decoder call alone. Googletest allows one stdout capture at a time,
// so don't call this while another is open.
void Decode(const Bytes &data, Decoded &result, long long maxPixels = -1)
{
	testing::internal::CaptureStdout();
	result.pixels = Canvas::DecodeVLi(data.data(), int(data.size()), &result.width, &result.height, maxPixels);
	result.printed = testing::internal::GetCapturedStdout();
}

TEST(VLi, RoundTripClearsTopBytes)
{
	// 300 needs the high byte of the width field, and 65535 is the largest side the header can
	// hold, tried in each direction.
	const int sizes[][2] = { { 40, 24 }, { 300, 2 }, { 65535, 1 }, { 1, 65535 } };
	for (const auto &size : sizes)
	{
		const std::vector<Pixel32> pixels = Picture(size[0], size[1]);
		int encodedSize = 0;
		unsigned char *encoded = Canvas::EncodeVLi(pixels.data(), size[0], size[1], &encodedSize);
		ASSERT_NE(encoded, nullptr) << size[0] << "x" << size[1];
		Decoded decoded;
		Decode(Bytes(encoded, encoded + encodedSize), decoded);
		// Decode was given its own copy of the bytes, so the encoder's buffer can go before an
		// assertion has the chance to leave the test.
		std::free(encoded);
		ASSERT_NE(decoded.pixels, nullptr) << decoded.printed;
		EXPECT_EQ(decoded.width, size[0]);
		EXPECT_EQ(decoded.height, size[1]);
		for (size_t i = 0; i < pixels.size(); ++i)
			ASSERT_EQ(decoded.pixels[i], pixels[i] & 0xFFFFFF) << i;
		EXPECT_EQ(decoded.printed, "");
	}
}

TEST(VLi, HeaderAndStreamMatchTheRealBzip2)
{
	const std::vector<Pixel32> pixels = Picture(300, 2);
	int size = 0;
	unsigned char *encoded = Canvas::EncodeVLi(pixels.data(), 300, 2, &size);
	ASSERT_NE(encoded, nullptr);
	const Bytes file(encoded, encoded + size);
	std::free(encoded);
	EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes { 'V', 'L', 'i', 0x01, 0x2C, 0x01, 0x02, 0x00 }));

	Bytes planes;
	// The stream holds whole planes, not triples: 600 red bytes, then 600 green, then 600 blue for
	// this 300 x 2 picture.
	for (int shift : { 16, 8, 0 })
		for (Pixel32 p : pixels)
			planes.push_back((p >> shift) & 0xFF);
	EXPECT_EQ(Bzip2(Bytes(file.begin() + 8, file.end()), "-dc"), planes);

	// A file made by the bzip2 program, with version byte 2, decodes alike.
	Decoded decoded;
	Decode(Concat(Header(300, 2, 2), Bzip2(planes, "-9c")), decoded);
	ASSERT_NE(decoded.pixels, nullptr) << decoded.printed;
	EXPECT_EQ(decoded.pixels[299], pixels[299] & 0xFFFFFF);
	EXPECT_EQ(decoded.pixels[599], pixels[599] & 0xFFFFFF);
}

// One pixel has only 3 bytes of planes, fewer than the fixed overhead of a bzip2 stream. On
// failure the size output must stay untouched, hence the starting value of -1.
TEST(VLi, EncoderFailsWhenTheStreamDoesNotFit)
{
	const Pixel32 one = 0x123456;
	int size = -1;
	EXPECT_EQ(Canvas::EncodeVLi(&one, 1, 1, &size), nullptr);
	EXPECT_EQ(size, -1);
}

TEST(VLi, DecoderDiagnostics)
{
	const Bytes planes300(300, 7);  // 10 x 10 pixels
	struct Case
	{
		const char *name;
		Bytes data;
		std::string printed;
	};
	Bytes truncated = Bzip2(planes300, "-9c");
	// A bzip2 stream ends with a 10-byte marker and checksum, so dropping 6 bytes cuts inside that
	// trailer and leaves the data before it whole.
	truncated.erase(truncated.end() - 6, truncated.end());
	// The 15 bytes also have a wrong magic, yet count as empty: length is checked before the
	// header. The next case has 16 bytes to get past that check. -5 and -7 are libbzip2's codes
	// for a bad magic and an unexpected end. 297 and 303 miss 300 by one pixel's three bytes, and
	// 65535 * 65535 * 3 = 12884508675 needs 64-bit arithmetic.
	const Case cases[] = {
		{ "15 bytes", Bytes(15, 'V'), "Image empty\n" },
		{ "wrong magic", Concat({ 'V', 'L', 'x', 1, 10, 0, 10, 0 }, Bytes(8, 0)), "Image header invalid\n" },
		{ "not bzip2", Concat(Header(10, 10), Bytes(20, 'x')), "Decompression failure, -5\n" },
		{ "cut short", Concat(Header(10, 10), truncated), "Decompression failure, -7\n" },
		{ "short stream", Concat(Header(10, 10), Bzip2(Bytes(297, 7), "-9c")), "Result buffer size mismatch, 297 != 300\n" },
		{ "long stream", Concat(Header(10, 10), Bzip2(Bytes(303, 7), "-9c")), "Result buffer size mismatch, 303 != 300\n" },
		{ "lying header", Concat(Header(65535, 65535), Bzip2(planes300, "-9c")),
			"Result buffer size mismatch, 300 != 12884508675\n" },
	};
	for (const Case &c : cases)
	{
		Decoded decoded;
		Decode(c.data, decoded);
		EXPECT_EQ(decoded.pixels, nullptr) << c.name;
		EXPECT_EQ(decoded.printed, c.printed) << c.name;
	}
	Decoded missing;
	testing::internal::CaptureStdout();
	missing.pixels = Canvas::DecodeVLi(nullptr, 100, &missing.width, &missing.height);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Image empty\n");
	EXPECT_EQ(missing.pixels, nullptr);
}

// Decodes under 256 MB of address space, far less than the 12.9 GB of planes the
// header claims, with the diagnostics sent to standard error for the death test to
// match; exits 0 when the decoder refused the data.
[[noreturn]] void DecodeWithLittleMemory(const Bytes &data)
{
	// Flushing first keeps text buffered earlier out of standard error once descriptor 1 is
	// redirected there.
	std::fflush(stdout);
	dup2(2, 1);
	rlimit limit {};
	limit.rlim_cur = limit.rlim_max = rlim_t(256) << 20;
	setrlimit(RLIMIT_AS, &limit);
	int w = 0, h = 0;
	Pixel32 *pixels = Canvas::DecodeVLi(data.data(), int(data.size()), &w, &h);
	// _Exit does not flush stdio buffers, so without this the diagnostic would be lost and the
	// death test would have nothing to match.
	std::fflush(stdout);
	std::_Exit(pixels ? 1 : 0);
}

TEST(VLi, LyingHeaderNeedsNoMemoryForTheSizeItClaims)
{
#ifdef __SANITIZE_ADDRESS__
	GTEST_SKIP() << "cannot run under AddressSanitizer, whose shadow memory alone needs far more address space than the limit this test sets";
#endif
	// The data is built in the parent, where bzip2 can run normally; the memory limit applies only
	// in the death test's child process.
	const Bytes data = Concat(Header(65535, 65535), Bzip2(Bytes(300, 7), "-9c"));
	EXPECT_EXIT(DecodeWithLittleMemory(data), testing::ExitedWithCode(0), "Result buffer size mismatch, 300 != 12884508675");
}

TEST(VLi, CallersCapThePictureSize)
{
	const std::vector<Pixel32> pixels = Picture(64, 64);
	int size = 0;
	unsigned char *encoded = Canvas::EncodeVLi(pixels.data(), 64, 64, &size);
	ASSERT_NE(encoded, nullptr);
	const Bytes file(encoded, encoded + size);
	std::free(encoded);
	Decoded refused, accepted;
	// The cap counts pixels and is inclusive: 64 x 64 = 4096 is refused at 4032 and accepted at
	// exactly 4096.
	Decode(file, refused, 64 * 63);
	EXPECT_EQ(refused.pixels, nullptr);
	EXPECT_EQ(refused.printed, "Image too large, 64 x 64\n");
	Decode(file, accepted, 64 * 64);
	EXPECT_NE(accepted.pixels, nullptr);
}

// Unlike the planes of a VLi file, this stream holds interleaved triples, first byte highest: 1,
// 2, 3 becomes 0x010203. Data that is not bzip2 gives null.
TEST(VLi, UnpackRGB)
{
	const Bytes triples = { 1, 2, 3, 4, 5, 6 };
	const Bytes stream = Bzip2(triples, "-9c");
	Pixel32 *pixels = Canvas::UnpackRGB(stream.data(), 2, 1, int(stream.size()));
	ASSERT_NE(pixels, nullptr);
	EXPECT_EQ(pixels[0], 0x010203u);
	EXPECT_EQ(pixels[1], 0x040506u);
	std::free(pixels);
	const Bytes junk(30, 'x');
	EXPECT_EQ(Canvas::UnpackRGB(junk.data(), 2, 1, int(junk.size())), nullptr);
}

TEST(VLi, PictureWrappers)
{
	PixelImage picture(40, 24);
	const std::vector<Pixel32> pixels = Picture(40, 24);
	std::copy(pixels.begin(), pixels.end(), picture.Buffer);
	const std::vector<char> file = EncodeVLiImage(picture);
	ASSERT_FALSE(file.empty());
	PixelImage *back = DecodeVLiImage(file);
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->Width, 40);
	EXPECT_EQ(back->Height, 24);
	EXPECT_EQ(back->Buffer[24 * 40 - 1], pixels.back() & 0xFFFFFF);
	delete back;

	// The capture only keeps diagnostics out of the test log; its text is not checked.
	testing::internal::CaptureStdout();
	EXPECT_EQ(DecodeVLiImage({}), nullptr);
	testing::internal::GetCapturedStdout();
	EXPECT_TRUE(EncodeVLiImage(PixelImage(1, 1)).empty());
}
}
