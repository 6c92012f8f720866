#include "client/FileReplace.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
	// Writes everything and flushes it to disk; false with errno set otherwise.
	bool WriteWhole(int fd, const char *data, std::size_t size)
	{
		for (std::size_t done = 0; done < size;)
		{
			ssize_t count = write(fd, data + done, size - done);
			if (count < 0 && errno == EINTR)
				continue;
			if (count <= 0)
			{
				if (count == 0)
					errno = EIO;
				return false;
			}
			done += std::size_t(count);
		}
		return fsync(fd) == 0;
	}

	// Writes the bytes to a new temporary file beside target (its name in temporary)
	// and hands it to place, which puts it where it belongs; the temporary name is
	// gone afterwards. mkstemp creates the file with mode 0600, so a secret is never
	// readable by others, not even for a moment.
	template<class Place>
	bool WriteBeside(const ByteString &target, const char *data, std::size_t size, mode_t mode, ByteString &error,
		Place place)
	{
		ByteString pattern = target + ".XXXXXX";
		std::vector<char> temporary(pattern.begin(), pattern.end());
		temporary.push_back(0);
		int fd = mkstemp(temporary.data());
		if (fd < 0)
		{
			error = std::strerror(errno);
			return false;
		}
		bool written = fchmod(fd, mode) == 0 && WriteWhole(fd, data, size);
		int savedErrno = written ? 0 : errno;
		if (close(fd) != 0 && written)
		{
			written = false;
			savedErrno = errno;
		}
		if (written && !place(temporary.data()))
		{
			written = false;
			savedErrno = errno;
		}
		unlink(temporary.data()); // after a rename there is nothing left to remove
		if (!written)
			error = std::strerror(savedErrno ? savedErrno : EIO);
		return written;
	}
}

bool ReplaceFile(const ByteString &path, const char *data, std::size_t size, mode_t mode, ByteString &error)
{
	return WriteBeside(path, data, size, mode, error,
		[&path](const char *temporary) { return rename(temporary, path.c_str()) == 0; });
}

bool CreateFileOnce(const ByteString &path, const char *data, std::size_t size, mode_t mode, ByteString &error,
	bool &exists)
{
	// Linked in rather than renamed: link() refuses a name that exists, and the file
	// appears only once it is whole.
	exists = false;
	return WriteBeside(path, data, size, mode, error, [&](const char *temporary) {
		bool linked = link(temporary, path.c_str()) == 0;
		exists = !linked && errno == EEXIST;
		return linked;
	});
}

mode_t OrdinaryFileMode()
{
	// Read from the process's status rather than with umask(), which would change it
	// for a moment under the feet of other threads.
	mode_t mask = 022;
	std::ifstream status("/proc/self/status");
	std::string line;
	while (std::getline(status, line))
		if (line.rfind("Umask:", 0) == 0)
		{
			mask = mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
			break;
		}
	return 0666 & ~mask;
}
