// Writes the command-line fuzzer's seed corpus: argument lists of the shapes users and
// browsers pass, words separated by zero bytes.
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
		return 2;
	}
	const std::vector<std::vector<std::string>> lists = {
		{ "scale:2" }, { "scale:abc", "kiosk" }, { "proxy:127.0.0.1:8080" }, { "proxy:false", "open", "Saves/a.svf" },
		{ "ddir", "/tmp/velmora" }, { "vlsave", "vlsave:123#frame" }, { "vlsave", "vlsave:", "open", "x" },
		{ "open" }, { "scale:4294967298", "nohud", "sound", "scripts" }, { "ddir" }, {},
	};
	int index = 0;
	for (const auto &list : lists)
	{
		std::string path = std::string(argv[1]) + "/seed" + std::to_string(index++);
		FILE *file = std::fopen(path.c_str(), "wb");
		if (!file)
			return 1;
		for (std::size_t i = 0; i < list.size(); ++i)
		{
			if (i)
				std::fputc(0, file);
			std::fwrite(list[i].data(), 1, list[i].size(), file);
		}
		if (std::fclose(file) != 0)
			return 1;
	}
	return 0;
}
