// Writes the rich label fuzzer's seed corpus from our own texts: links, nested regions,
// colour escapes and each kind of bad notation, behind the byte choosing UTF-8.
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
	const std::vector<ByteString> texts = {
		ByteString("Visit {a:https://velmora.invalid/page?a=1&b=2|our page} now"),
		ByteString("{a:http://x.invalid/|ab{a:http://y.invalid/|cd}}"),
		ByteString("\x08gWelcome! \x08w{a:https://velmora.invalid/news|Read the news}, {b:x|or not}"),
		String(U"{\u00e9:a{b}:|z|x} \u017B\u017D \U0001F600").EncodeUtf8(),
		ByteString("a}"), ByteString("{ab:x|y}"), ByteString("{a:x|text"), ByteString("{a:x|}"), ByteString(""),
		ByteString(std::string(300, '{')),
	};
	int index = 0;
	for (const ByteString &text : texts)
	{
		std::string path = std::string(argv[1]) + "/seed" + std::to_string(index++);
		FILE *file = std::fopen(path.c_str(), "wb");
		if (!file)
			return 1;
		std::fputc(0, file);
		std::fwrite(text.data(), 1, text.size(), file);
		if (std::fclose(file) != 0)
			return 1;
	}
	return 0;
}
