#pragma once
// The seed programs' common frame: the corpus folder named on the command line, and one
// file a seed, numbered in the order written.
#include <cstddef>
#include <cstdio>
#include <string>
#include <unistd.h>

class SeedCorpus
{
public:
	// Takes the folder from the command line, made absolute so that a program may change
	// its working directory meanwhile; false, with a usage line, when there is none.
	bool Open(int argc, char **argv)
	{
		if (argc != 2)
		{
			std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
			return false;
		}
		folder = argv[1];
		char here[4096];
		if (folder[0] != '/' && getcwd(here, sizeof(here)))
			folder = std::string(here) + "/" + folder;
		return true;
	}

	// The seeds written so far.
	int Count() const { return count; }

	// The next seed file, holding the bytes; false when it could not be written whole.
	bool Write(const void *data, std::size_t size)
	{
		const std::string path = folder + "/seed" + std::to_string(count++);
		FILE *file = std::fopen(path.c_str(), "wb");
		if (!file)
		{
			std::fprintf(stderr, "could not write %s\n", path.c_str());
			return false;
		}
		const bool whole = std::fwrite(data, 1, size, file) == size;
		return std::fclose(file) == 0 && whole;
	}
	bool Write(const std::string &bytes) { return Write(bytes.data(), bytes.size()); }

private:
	std::string folder;
	int count = 0;
};
