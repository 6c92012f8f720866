#pragma once
// Writing a file that matters without ever leaving it half written.
#include <cstddef>
#include <sys/types.h>
#include "core/String.h"

// Writes the bytes to a new file in the same folder as path (created with the
// given mode), flushes it to disk and renames it over path. A symbolic link at path
// is itself replaced: whoever planted it does not choose where the bytes go. On
// failure path is untouched, the temporary file is gone and error names the cause.
bool ReplaceFile(const ByteString &path, const char *data, std::size_t size, mode_t mode, ByteString &error);

// Writes the bytes to a new file at path, which must not exist yet (exists tells
// when it did): never replaces anything, never leaves a half-written file at path.
bool CreateFileOnce(const ByteString &path, const char *data, std::size_t size, mode_t mode, ByteString &error,
	bool &exists);

// The mode open() would give a new file: 0666 less the umask.
mode_t OrdinaryFileMode();
