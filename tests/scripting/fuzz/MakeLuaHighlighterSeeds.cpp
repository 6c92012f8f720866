// Writes the Lua highlighter fuzzer's seed corpus: lines with each kind of token the
// console colours, closed and left open.
#include <string>

#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	const char *lines[] = {
		"local x = nil",
		"for i=1,3 do print(i) end",
		"0x1F + 1.5e-3 - .5 + 1.2.3 + 1e+",
		"--[==[ x ]==] y",
		"--[=[ open",
		"-- line comment\nnext",
		"'a\\'b' .. \"c\\\"d\" .. 'open",
		"[[long]] [=[a]]b]=] [==[open",
		"function f(...) return {...} end",
		"a..b ... t[1] {}",
		"!set type 0 1",
		"x = \xc3\xa9 \xff\xfe",
		"",
	};
	for (const char *line : lines)
		if (!corpus.Write(line))
			return 1;
	return 0;
}
