#pragma once
// The listing of one folder's saves on a thread of its own: the paths found, sorted so
// that the alphabetically first comes last, each read and parsed into a record. A file
// that cannot be read or parsed is left out of the list, with the line that the reader or
// the save parser prints for it.
#include <functional>
#include <memory>
#include <vector>
#include "core/String.h"
#include "save/SaveFile.h"
#include "ui/Task.h"

// One save's file whole; empty when it cannot be read.
using ReadSaveFile = std::function<std::vector<char>(const ByteString &path)>;

class LoadFilesTask : public Task
{
public:
	// Called on the worker thread.
	LoadFilesTask(ByteString directory, ByteString search, ReadSaveFile read);
	~LoadFilesTask() override;

	void BeforeStart() override {}
	void AfterFinish() override {}
	bool Execute() override;

	// Only once the task has finished; the records pass to the caller.
	std::vector<std::unique_ptr<SaveFile>> TakeResult() { return std::move(saveFiles); }

	// The part after the last "/", the whole path when there is none.
	static ByteString FileNameOf(const ByteString &path);
	// The name shown for a save at that path: the file's name up to its first ".".
	static String DisplayNameOf(const ByteString &path);
	// Descending by the paths' lower-case forms, compared as unsigned bytes.
	static void SortForListing(std::vector<ByteString> &paths);

private:
	ByteString directory;
	ByteString search;
	ReadSaveFile read;
	std::vector<std::unique_ptr<SaveFile>> saveFiles;
};
