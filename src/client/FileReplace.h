#pragma once
// Writing a file that matters without ever leaving it half written.
#include <cstddef>
#include <sys/types.h>
#include "core/String.h"

// Writes the bytes to a new file in the same folder as path (created with the
// given mode), flushes it to disk and renames it over path (over the file a
// symbolic link at path points to). On failure path is
// untouched, the temporary file is gone and error names the cause.
bool ReplaceFile(const ByteString &path, const char *data, std::size_t size, mode_t mode, ByteString &error);
