#include "client/FileReplace.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

bool ReplaceFile(const ByteString &path, const char *data, std::size_t size, mode_t mode, ByteString &error)
{
	// A file kept behind a symbolic link is replaced where it lives; the link stays.
	ByteString target = path;
	if (char *resolved = realpath(path.c_str(), nullptr))
	{
		target = resolved;
		std::free(resolved);
	}
	ByteString pattern = target + ".XXXXXX";
	std::vector<char> temporary(pattern.begin(), pattern.end());
	temporary.push_back(0);
	// mkstemp creates the file with mode 0600, so a secret is never readable by
	// others, not even for a moment.
	int fd = mkstemp(temporary.data());
	if (fd < 0)
	{
		error = std::strerror(errno);
		return false;
	}
	bool written = fchmod(fd, mode) == 0;
	for (std::size_t done = 0; written && done < size;)
	{
		ssize_t count = write(fd, data + done, size - done);
		if (count < 0 && errno == EINTR)
			continue;
		if (count <= 0)
		{
			if (count == 0)
				errno = EIO;
			written = false;
		}
		else
			done += std::size_t(count);
	}
	written = written && fsync(fd) == 0;
	int savedErrno = written ? 0 : errno;
	if (close(fd) != 0 && written)
	{
		written = false;
		savedErrno = errno;
	}
	if (written && rename(temporary.data(), target.c_str()) != 0)
	{
		written = false;
		savedErrno = errno;
	}
	if (!written)
	{
		unlink(temporary.data());
		error = std::strerror(savedErrno ? savedErrno : EIO);
	}
	return written;
}
