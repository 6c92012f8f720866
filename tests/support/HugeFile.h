#pragma once
// Files far larger than any reader should take, made sparse so that they cost no disk:
// past what is written at their start they read as zero bytes.
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <unistd.h>

constexpr std::int64_t OneGigabyte = std::int64_t(1) << 30;
constexpr std::int64_t OneTerabyte = std::int64_t(1) << 40;

inline bool PlantSparseFile(const std::string &path, std::int64_t size, const std::string &start = "")
{
	const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0)
		return false;
	const bool made = write(fd, start.data(), start.size()) == ssize_t(start.size()) && ftruncate(fd, off_t(size)) == 0;
	close(fd);
	return made;
}
