#include "screens/update/Updater.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "core/Platform.h"

namespace
{
// Writes everything, through short writes and interruptions.
bool WriteAll(int fd, const char *data, unsigned length)
{
	while (length)
	{
		const ssize_t written = write(fd, data, length);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return false;
		data += written;
		length -= unsigned(written);
	}
	return true;
}
}

namespace Updater
{
int ReplaceExecutable(const char *data, unsigned length)
{
	return ReplaceExecutableAt(Platform::ExecutableName(), data, length);
}

int ReplaceExecutableAt(const ByteString &path, const char *data, unsigned length)
{
	if (path.empty())
		return 1;
	const ByteString temporary = path + "-update";
	// A leftover or a link planted under the temporary name is removed, never written
	// through: the file is then made new, and a name that appears in between is refused.
	if (unlink(temporary.c_str()) != 0 && errno != ENOENT)
		return 1;
	const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
	if (fd < 0)
		return 1;
	const bool written = WriteAll(fd, data, length);
	const bool closed = close(fd) == 0;
	if (!written || !closed || chmod(temporary.c_str(), 0755) != 0 || rename(temporary.c_str(), path.c_str()) != 0)
	{
		unlink(temporary.c_str());
		return 1;
	}
	// Started directly, never through a shell.
	char argument0[] = "velmo-update";
	char *arguments[] = { argument0, nullptr };
	execv(path.c_str(), arguments);
	return 0;
}

int CompletePending()
{
	return 0;
}

void DiscardLeftovers()
{
}
}
