// Writes the command words fuzzer's seed corpus: lines with every class of word.
#include <string>

#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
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
	for (const char *line : lines)
		if (!corpus.Write(line))
			return 1;
	return 0;
}
