// Writes the rich label fuzzer's seed corpus from our own texts: links, nested regions,
// colour escapes and each kind of bad notation, behind the byte choosing UTF-8.
#include <string>
#include <vector>

#include "core/String.h"
#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	const std::vector<ByteString> texts = {
		ByteString("Visit {a:https://velmora.invalid/page?a=1&b=2|our page} now"),
		ByteString("{a:http://x.invalid/|ab{a:http://y.invalid/|cd}}"),
		ByteString("\x08gWelcome! \x08w{a:https://velmora.invalid/news|Read the news}, {b:x|or not}"),
		String(U"{\u00e9:a{b}:|z|x} \u017B\u017D \U0001F600").EncodeUtf8(),
		ByteString("a}"), ByteString("{ab:x|y}"), ByteString("{a:x|text"), ByteString("{a:x|}"), ByteString(""),
		ByteString(std::string(300, '{')),
	};
	for (const ByteString &text : texts)
		if (!corpus.Write(std::string(1, '\0') + text))
			return 1;
	return 0;
}
