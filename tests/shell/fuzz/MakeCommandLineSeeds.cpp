// Writes the command-line fuzzer's seed corpus: argument lists of the shapes users and
// browsers pass, words separated by zero bytes.
#include <string>
#include <vector>

#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	const std::vector<std::vector<std::string>> lists = {
		{ "scale:2" }, { "scale:abc", "kiosk" }, { "proxy:127.0.0.1:8080" }, { "proxy:false", "open", "Saves/a.svf" },
		{ "ddir", "/tmp/velmora" }, { "vlsave", "vlsave:123#frame" }, { "vlsave", "vlsave:", "open", "x" },
		{ "open" }, { "scale:4294967298", "nohud", "sound", "scripts" }, { "ddir" }, {},
	};
	for (const auto &list : lists)
	{
		std::string bytes;
		for (std::size_t i = 0; i < list.size(); ++i)
			bytes += (i ? std::string(1, '\0') : std::string()) + list[i];
		if (!corpus.Write(bytes))
			return 1;
	}
	return 0;
}
