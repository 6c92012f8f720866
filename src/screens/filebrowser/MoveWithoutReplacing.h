#pragma once
// Moving a save file to a new name without ever replacing a file that is there: the
// system's rename would overwrite it, also one that appears after the name was checked.
#include "core/String.h"

enum class MoveOutcome
{
	Moved,
	TargetTaken, // something is already at the new path; nothing moved
	Failed,      // nothing moved
};

MoveOutcome MoveWithoutReplacing(const ByteString &from, const ByteString &to);
// The same through a new link and the old name's removal, for file systems without the
// system's no-replace rename.
MoveOutcome MoveByNewLink(const ByteString &from, const ByteString &to);
// True when both paths name one and the same file on disk.
bool SameFile(const ByteString &first, const ByteString &second);
