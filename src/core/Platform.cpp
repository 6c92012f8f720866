/*
 * Wraps the Linux calls for restarting the program, opening links, timing and reading files.
 * Restarting depends on the executable's path from /proc, and web links pass a scheme check before
 * the browser helper forks. File reading opens first, then judges the kind and size from the
 * descriptor, and collects the bytes in a local vector that reaches the caller only once complete.
 * Its failures go through one helper that empties the data and words the error.
 */
#include "core/Platform.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Platform
{
ByteString ExecutableName()
{
	std::vector<char> buffer(64, 0);
	while (true)
	{
		ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
		if (length < 0)
			return ByteString();
		// readlink does not say whether it truncated: a full buffer may have.
		if (std::size_t(length) >= buffer.size() - 1)
		{
			// The path is used as a C string, but readlink adds no terminator. Growing until at
			// least two bytes stay unused keeps a zero after it: a 63-byte path in 64 bytes is
			// read again with 128.
			buffer.assign(buffer.size() * 2, 0);
			continue;
		}
		return ByteString(buffer.data());
	}
}

void RestartSelf()
{
	ByteString path = ExecutableName();
	if (!path.empty())
	{
		char programName[] = "velmo";
		char *arguments[] = { programName, nullptr };
		// Returns only on failure, so reaching the exit below means that the restart did not
		// happen.
		execv(path.c_str(), arguments);
	}
	std::exit(-1);
}

void OpenInBrowser(const ByteString &uri)
{
	if (!uri.empty() && uri[0] == '-')
		return;
	// Everything the child needs is made before fork: after it only exec and _exit.
	char opener[] = "xdg-open";
	// The argument array needs writable characters, which the const uri cannot give.
	ByteString link = uri;
	char *arguments[] = { opener, link.data(), nullptr };
	pid_t child = fork();
	if (child < 0)
		return;
	if (child == 0)
	{
		execvp(opener, arguments);
		// Unlike exit, this skips the exit handlers and stdio buffers copied from the parent,
		// which would otherwise run or be flushed twice.
		_exit(127);
	}
	int status;
	// Collects the child so that it does not stay a zombie; a signal only restarts the wait.
	while (waitpid(child, &status, 0) < 0 && errno == EINTR)
	{
	}
}

bool OpenWebLink(const ByteString &link)
{
	// Only the link is lowercased, so scheme must be given in lower case.
	auto startsWith = [&link](const char *scheme) {
		for (std::size_t i = 0; scheme[i]; ++i)
			if (i >= link.size() || std::tolower((unsigned char)link[i]) != scheme[i])
				return false;
		return true;
	};
	if (!startsWith("http://") && !startsWith("https://"))
		return false;
	OpenInBrowser(link);
	return true;
}

void SleepMilliseconds(long milliseconds)
{
	if (milliseconds <= 0)
		return;
	timespec duration;
	// The nanosecond part must stay below one second: 1500 becomes 1 s and 500000000 ns.
	duration.tv_sec = milliseconds / 1000;
	duration.tv_nsec = (milliseconds % 1000) * 1000000L;
	nanosleep(&duration, nullptr);
}

std::int64_t MonotonicMilliseconds()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

namespace
{
const char *KindOf(mode_t mode)
{
	if (S_ISDIR(mode))
		return "a folder";
	if (S_ISFIFO(mode))
		return "a FIFO";
	if (S_ISSOCK(mode))
		return "a socket";
	if (S_ISCHR(mode) || S_ISBLK(mode))
		return "a device";
	return "something else";
}

// Returns the result it is given, so a caller can clean up, report and leave in one statement.
FileRead Refuse(FileRead result, const ByteString &path, const char *why, std::vector<char> &data, ByteString &error)
{
	data.clear();
	error = path + ": " + why;
	return result;
}

// Closes the descriptor on every way out of the read.
struct OpenFile
{
	int fd;
	~OpenFile() { close(fd); }
};

FileRead NotRegular(const ByteString &path, mode_t mode, std::vector<char> &data, ByteString &error)
{
	return Refuse(FileRead::NotRegular, path, (ByteString(KindOf(mode)) + ", not a regular file").c_str(), data, error);
}
}

FileRead ReadFile(const ByteString &path, std::vector<char> &data, ByteString &error, FileLimit limit)
{
	data.clear();
	error.clear();
	int fd;
	do
		fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	while (fd < 0 && errno == EINTR);
	struct stat info;
	if (fd < 0)
	{
		// Saved at once, since the stat below may overwrite errno.
		const int failure = errno;
		// A socket cannot be opened at all: say what it is rather than why the open failed.
		if (failure != ENOENT && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
			return NotRegular(path, info.st_mode, data, error);
		return Refuse(failure == ENOENT ? FileRead::Missing : FileRead::Failed, path, std::strerror(failure), data,
			error);
	}
	// From here every return, and an exception too, closes the descriptor.
	const OpenFile file{ fd };
	if (fstat(fd, &info) != 0)
		return Refuse(FileRead::Failed, path, std::strerror(errno), data, error);
	if (!S_ISREG(info.st_mode))
		return NotRegular(path, info.st_mode, data, error);
	if (info.st_size > 0 && std::uintmax_t(info.st_size) > limit.bytes)
		return Refuse(FileRead::TooLarge, path,
			(std::to_string(info.st_size) + " bytes, more than the " + std::to_string(limit.bytes) + " " + limit.what +
				" may have").c_str(),
			data, error);
	// A regular file never blocks, but the reads below mean to wait for what they ask.
	const int flags = fcntl(fd, F_GETFL);
	if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
		return Refuse(FileRead::Failed, path, std::strerror(errno), data, error);
	try
	{
		// The size is a hint only: a file may shrink or grow while it is read, and some
		// (those of /proc) report none.
		std::vector<char> bytes;
		bytes.reserve(info.st_size > 0 ? std::size_t(info.st_size) : 0);
		char buffer[65536];
		while (true)
		{
			const ssize_t count = read(fd, buffer, sizeof(buffer));
			if (count == 0)
				break;
			if (count < 0)
			{
				if (errno == EINTR)
					continue;
				return Refuse(FileRead::Failed, path, std::strerror(errno), data, error);
			}
			// The bytes held never exceed the limit, so this subtraction cannot wrap, while adding
			// count first could. With a limit of 100 and 90 held, a read of 20 is refused because
			// only 10 are left.
			if (std::size_t(count) > limit.bytes - bytes.size())
				return Refuse(FileRead::TooLarge, path,
					("more than the " + std::to_string(limit.bytes) + " bytes " + limit.what + " may have").c_str(),
					data, error);
			bytes.insert(bytes.end(), buffer, buffer + count);
		}
		data = std::move(bytes);
		return FileRead::Read;
	}
	catch (const std::bad_alloc &)
	{
		return Refuse(FileRead::Failed, path, "not enough memory to read it", data, error);
	}
}
}
