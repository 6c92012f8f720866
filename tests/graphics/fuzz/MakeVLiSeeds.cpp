// Writes the VLi fuzzer's seed corpus with our own encoder: pictures of a few shapes with
// bands of colour (the encoder only keeps what compresses), each behind the cap-choosing
// byte the fuzz target reads first.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/SeedCorpus.h"
#include "graphics/Canvas.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	const int sizes[][2] = { { 40, 40 }, { 64, 64 }, { 200, 3 }, { 3, 300 }, { 300, 200 } };
	for (auto &size : sizes)
	{
		std::vector<Pixel32> pixels(std::size_t(size[0]) * size[1]);
		for (std::size_t i = 0; i < pixels.size(); ++i)
			pixels[i] = 0xFF000000u | Pixel32((i / 37) * 0x10305u & 0xFFFFFFu);
		int encodedSize = 0;
		unsigned char *encoded = Canvas::EncodeVLi(pixels.data(), size[0], size[1], &encodedSize);
		if (!encoded)
			return 1;
		for (unsigned char cap = 0; cap < 4; ++cap)
			if (!corpus.Write(std::string(1, char(cap)) + std::string(reinterpret_cast<char *>(encoded), std::size_t(encodedSize))))
				return 1;
		std::free(encoded);
	}
	return 0;
}
