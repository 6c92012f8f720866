#pragma once
// The self-update's installer.
#include "core/String.h"

namespace Updater
{
// Writes the new program beside the running one (its path with "-update" appended, made
// afresh), makes it executable, moves it over the running program and starts it in this
// process's place with the single argument "velmo-update". Does not return when that
// works; 0 when the new program is in place but could not be started; non-zero when
// nothing was installed, in which case the running program and its folder are as before.
int ReplaceExecutable(const char *data, unsigned length);
// The same for the program at path; an empty path installs nothing (1).
int ReplaceExecutableAt(const ByteString &path, const char *data, unsigned length);
// Finishes an update that the previous run installed. On this platform the new
// executable is complete once it is in place, so there is nothing left to do: 0.
int CompletePending();
// After a failed installation. A failed ReplaceExecutable has already removed what it
// wrote, so there is nothing left here to remove.
void DiscardLeftovers();
}
