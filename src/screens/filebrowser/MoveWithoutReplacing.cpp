/*
 * Renames atomically without overwriting, or links and unlinks where the system cannot, and
 * compares files by identity.
 */
#include "screens/filebrowser/MoveWithoutReplacing.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

MoveOutcome MoveWithoutReplacing(const ByteString &from, const ByteString &to)
{
	if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
		return MoveOutcome::Moved;
	if (errno == EEXIST)
		return MoveOutcome::TargetTaken;
	// A file system without the flag answers EINVAL, a kernel without the call ENOSYS; only these
	// two go on to the link.
	if (errno != EINVAL && errno != ENOSYS)
		return MoveOutcome::Failed;
	return MoveByNewLink(from, to);
}

MoveOutcome MoveByNewLink(const ByteString &from, const ByteString &to)
{
	// A new link refuses a taken name as the no-replace rename does.
	if (link(from.c_str(), to.c_str()) != 0)
		return errno == EEXIST ? MoveOutcome::TargetTaken : MoveOutcome::Failed;
	if (unlink(from.c_str()) != 0)
	{
		// Takes the new name back, so the file is left under its old one.
		unlink(to.c_str());
		return MoveOutcome::Failed;
	}
	return MoveOutcome::Moved;
}

bool SameFile(const ByteString &first, const ByteString &second)
{
	struct stat a, b;
	if (stat(first.c_str(), &a) != 0 || stat(second.c_str(), &b) != 0)
		return false;
	// An inode number is unique only within its device, so both must match.
	return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
