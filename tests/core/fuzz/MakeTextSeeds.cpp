// Writes the text fuzzer's seed corpus: UTF-8 made by our own encoder, broken UTF-8 and
// numbers in the forms the composers read, each behind the flag byte the target reads first.
#include <string>
#include <vector>

#include "core/String.h"
#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	std::vector<ByteString> texts = {
		String(U"plain ASCII").EncodeUtf8(),
		String(U"Gr\u00fc\u00dfe \u2603 \U0001F600 \u00e9").EncodeUtf8(),
		ByteString("\xC3\x28 \xE2\x82 \xF0\x9F\x98 \xED\xA0\x80 \xC0\xAF \xFF"),
		ByteString("-12345"), ByteString("0x1F"), ByteString("  +7e10 rest"), ByteString("1.5e-300"),
		ByteString("nan"), ByteString("-inf"), ByteString("18446744073709551616"), ByteString("0777"),
	};
	for (const ByteString &text : texts)
		for (unsigned char flags : { 0, 1, 2, 5, 8 })
			if (!corpus.Write(std::string(1, char(flags)) + text))
				return 1;
	return 0;
}
