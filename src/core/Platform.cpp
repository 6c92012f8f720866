#include "core/Platform.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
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
	ByteString link = uri;
	char *arguments[] = { opener, link.data(), nullptr };
	pid_t child = fork();
	if (child < 0)
		return;
	if (child == 0)
	{
		execvp(opener, arguments);
		_exit(127);
	}
	int status;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR)
	{
	}
}

bool OpenWebLink(const ByteString &link)
{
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
}
