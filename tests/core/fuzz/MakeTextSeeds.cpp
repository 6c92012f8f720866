// Writes the text fuzzer's seed corpus: UTF-8 made by our own encoder, broken UTF-8 and
// numbers in the forms the composers read, each behind the flag byte the target reads first.
#include <cstdio>
#include <string>
#include <vector>

#include "core/String.h"

int main(int argc, char **argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
		return 2;
	}
	std::vector<ByteString> texts = {
		String(U"plain ASCII").EncodeUtf8(),
		String(U"Gr\u00fc\u00dfe \u2603 \U0001F600 \u00e9").EncodeUtf8(),
		ByteString("\xC3\x28 \xE2\x82 \xF0\x9F\x98 \xED\xA0\x80 \xC0\xAF \xFF"),
		ByteString("-12345"), ByteString("0x1F"), ByteString("  +7e10 rest"), ByteString("1.5e-300"),
		ByteString("nan"), ByteString("-inf"), ByteString("18446744073709551616"), ByteString("0777"),
	};
	int index = 0;
	for (const ByteString &text : texts)
		for (unsigned char flags : { 0, 1, 2, 5, 8 })
		{
			std::string path = std::string(argv[1]) + "/seed" + std::to_string(index++);
			FILE *file = std::fopen(path.c_str(), "wb");
			if (!file)
				return 1;
			std::fputc(flags, file);
			std::fwrite(text.data(), 1, text.size(), file);
			if (std::fclose(file) != 0)
				return 1;
		}
	return 0;
}
