// The new program of the ReplaceExecutable tests: it writes its argument 0 and the
// number of its arguments into "started.txt" of the working folder.
#include <cstdio>

int main(int argc, char **argv)
{
	std::FILE *record = std::fopen("started.txt", "w");
	if (!record)
		return 1;
	std::fprintf(record, "%s %d\n", argv[0], argc);
	std::fclose(record);
	return 0;
}
