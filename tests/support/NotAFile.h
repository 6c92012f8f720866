#pragma once
// Things that are at a path but are no regular file, for the tests of every reader that
// must refuse them at once, and a bound that ends a test program whose read hangs.
#include <csignal>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

struct NotAFile
{
	const char *kind; // as the readers' messages name it
	bool (*plant)(const std::string &path);
};

inline bool PlantFifo(const std::string &path)
{
	return mkfifo(path.c_str(), 0644) == 0;
}

inline bool PlantFolder(const std::string &path)
{
	return mkdir(path.c_str(), 0755) == 0;
}

// A link to a device: the readers follow links, as they always did.
inline bool PlantDevice(const std::string &path)
{
	return symlink("/dev/null", path.c_str()) == 0;
}

// The socket's file stays when the socket is closed; opening it fails at once.
inline bool PlantSocket(const std::string &path)
{
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	if (path.size() >= sizeof(address.sun_path))
		return false;
	std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
	const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
	if (fd < 0)
		return false;
	const bool bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
	close(fd);
	return bound;
}

inline const std::vector<NotAFile> &NotAFileKinds()
{
	static const std::vector<NotAFile> kinds = {
		{ "a FIFO", PlantFifo },
		{ "a folder", PlantFolder },
		{ "a device", PlantDevice },
		{ "a socket", PlantSocket },
	};
	return kinds;
}

// While it lives, a read that blocks ends the whole test program after the bound with a
// line that says so, instead of holding the run for ever.
class HangBound
{
public:
	explicit HangBound(unsigned seconds = 60)
	{
		previous = std::signal(SIGALRM, &HangBound::Expired);
		alarm(seconds);
	}
	~HangBound()
	{
		alarm(0);
		std::signal(SIGALRM, previous);
	}
	HangBound(const HangBound &) = delete;
	HangBound &operator=(const HangBound &) = delete;

private:
	static void Expired(int)
	{
		static const char message[] = "\nA read that must never block has blocked: the test program ends here.\n";
		(void)!write(STDERR_FILENO, message, sizeof(message) - 1);
		_exit(1);
	}

	void (*previous)(int) = SIG_DFL;
};
