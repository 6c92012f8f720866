#pragma once
// The few operating-system services beyond sockets, and the one way files are read.
// Stateless, so any thread may call them.
#include "core/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{
// The absolute path of the running executable; empty when it cannot be read.
ByteString ExecutableName();

// Starts the same executable afresh in place of this process; exits with -1 when
// that is impossible. Never returns.
[[noreturn]] void RestartSelf();

// Runs "xdg-open" with uri as its single argument word (no shell) and waits for it.
// A uri starting with "-" would read as an option and is not opened.
void OpenInBrowser(const ByteString &uri);

// Opens the link in the browser only when it is an http or https address (any case of
// the scheme); anything else, which may come from the service or a save, is refused
// (false) so that it can never become a local file, a program or an option of the opener.
bool OpenWebLink(const ByteString &link);

// One sleep; a signal may end it early. Zero or negative returns at once.
void SleepMilliseconds(long milliseconds);

// Milliseconds of the monotonic clock (arbitrary origin, never backwards).
std::int64_t MonotonicMilliseconds();

enum class FileRead
{
	Read,       // the data holds the whole file (possibly nothing)
	Missing,    // nothing is at the path, or a link points nowhere
	NotRegular, // a folder, FIFO, device or socket: refused, nothing read
	TooLarge,   // more bytes than the reader's limit: refused, nothing kept
	Failed,     // it could not be opened or read (no permission, an I/O error, no memory)
};

// The most a reader takes from one file, and what it calls such a file when it refuses
// a larger one ("a preferences file"). The size of a file must never decide how much
// memory the program takes.
struct FileLimit
{
	std::size_t bytes;
	const char *what;
};

// Reads the whole regular file at the path into data. Whatever else is there is refused
// without waiting on it: the open does not block (a FIFO with no writer would hold it for
// ever) and the kind is taken from the opened file itself. A file of more than the limit
// is refused before anything is read, and one that grows past it while it is read is
// refused too. Anything but Read empties data and says why in error, a line that names
// the path ("velmo.pref: a FIFO, not a regular file", "velmo.pref: 1073741824 bytes, more
// than the 16777216 a preferences file may have"). No failure to allocate escapes.
FileRead ReadFile(const ByteString &path, std::vector<char> &data, ByteString &error, FileLimit limit);
}
