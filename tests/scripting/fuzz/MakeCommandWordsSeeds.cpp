// Writes the command words fuzzer's seed corpus: lines with every class of word.
#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
		return 2;
	}
	const char *lines[] = {
		"set type all 5",
		"  create dust 100,100   kill 10,10 ",
		"#FFFFFFFF 0x1f -7 - 12#ff 10x5 #",
		"1.5 .5 -2.25 1. 1111111111111111111111111111111111111111.5",
		"10,20 -3,4 5,-5 ,5 99999999999999999999,1",
		"set temp all 100C 212F 100K",
		"bubble 300,200 reset sparks load 1234 quit",
		"d\xc3\xa9j\xc3\xa0 \xff\xfe",
		"",
	};
	int index = 0;
	for (const char *line : lines)
	{
		const std::string path = std::string(argv[1]) + "/seed" + std::to_string(index++);
		FILE *out = std::fopen(path.c_str(), "wb");
		if (!out)
			return 1;
		std::fputs(line, out);
		std::fclose(out);
	}
	return 0;
}
