#pragma once
// A stand-in for the desktop's browser opener, for tests of everything that opens links.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

// An xdg-open of the test's own, first on PATH while it lives, that writes down each
// link it is given.
class StandInOpener
{
public:
	explicit StandInOpener(const std::string &directory) : record(directory + "/opened")
	{
		const std::string opener = directory + "/xdg-open";
		{
			std::ofstream script(opener);
			script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" << record << "'; done\necho >> '"
				   << record << "'\n";
		}
		chmod(opener.c_str(), 0755);
		oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
		setenv("PATH", (directory + ":" + oldPath).c_str(), 1);
	}
	~StandInOpener() { setenv("PATH", oldPath.c_str(), 1); }

	// Each opening as "[link]" on a line of its own.
	std::string Opened() const
	{
		std::ifstream in(record);
		return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	}

private:
	std::string record;
	std::string oldPath;
};
