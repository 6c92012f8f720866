#pragma once
// Whole files as text, for tests that look at what was written.
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

// The file's bytes; empty when it cannot be read.
inline std::string ReadFileText(const std::string &name)
{
	std::ifstream file(name, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

// Replaces the file with the bytes, then gives it the mode.
inline void WriteFileText(const std::string &name, const std::string &text, mode_t mode = 0644)
{
	std::ofstream(name, std::ios::binary) << text;
	chmod(name.c_str(), mode);
}
