// Replaces itself by the program in the file named by its argument, as the self-update
// does, and says what ReplaceExecutable returned when it returns at all.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>
#include "screens/update/Updater.h"

int main(int argc, char **argv)
{
	if (argc != 2)
		return 2;
	std::ifstream file(argv[1], std::ios::binary);
	const std::vector<char> program((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	const int result = Updater::ReplaceExecutable(program.data(), unsigned(program.size()));
	std::printf("returned %d\n", result);
	return 0;
}
