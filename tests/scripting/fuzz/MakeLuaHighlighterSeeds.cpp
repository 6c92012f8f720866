// Writes the Lua highlighter fuzzer's seed corpus: lines with each kind of token the
// console colours, closed and left open.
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
