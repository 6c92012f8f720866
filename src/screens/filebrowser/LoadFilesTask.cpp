/*
 * Finds a folder's ".svf" files, sorts their paths and parses each into a SaveFile record. Execute
 * does this on the worker and fills saveFiles, which TakeResult hands over afterwards, so the two
 * must not overlap.
 */
#include "screens/filebrowser/LoadFilesTask.h"
#include <algorithm>
#include <exception>
#include "client/Client.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"

namespace
{
unsigned char Lowered(char c)
{
	// Unsigned, so that bytes above 127 rank after ASCII instead of before it.
	const auto byte = static_cast<unsigned char>(c);
	return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// The lower-case forms compared as unsigned bytes, a form ranking after its own prefixes.
bool LowerFormBefore(const ByteString &a, const ByteString &b)
{
	return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
		[](char x, char y) { return Lowered(x) < Lowered(y); });
}
}

LoadFilesTask::LoadFilesTask(ByteString directory, ByteString search, ReadSaveFile read) :
	directory(std::move(directory)), search(std::move(search)), read(std::move(read))
{
}

LoadFilesTask::~LoadFilesTask()
{
	// Joined here, while the members that Execute uses still exist.
	JoinWorker();
}

ByteString LoadFilesTask::FileNameOf(const ByteString &path)
{
	const std::size_t slash = path.rfind('/');
	return slash == ByteString::npos ? path : ByteString(path.substr(slash + 1));
}

String LoadFilesTask::DisplayNameOf(const ByteString &path)
{
	ByteString name = FileNameOf(path);
	// The first dot counts, so "base.old.svf" is shown as "base".
	const std::size_t dot = name.find('.');
	if (dot != ByteString::npos)
		name.resize(dot);
	return name.DecodeUtf8(true);
}

void LoadFilesTask::SortForListing(std::vector<ByteString> &paths)
{
	// The swapped arguments give descending order: "a", "C", "b" becomes "C", "b", "a".
	std::stable_sort(paths.begin(), paths.end(), [](const ByteString &a, const ByteString &b) { return LowerFormBefore(b, a); });
}

bool LoadFilesTask::Execute()
{
	std::vector<ByteString> paths = Client::FindFiles(directory, search, ".svf");
	SortForListing(paths);
	PostProgress(-1);
	for (const ByteString &path : paths)
	{
		// Owned here, so a file that is skipped takes its record with it.
		auto file = std::make_unique<SaveFile>(path);
		file->ChangeDisplayName(path.DecodeUtf8(true));
		try
		{
			// A throw while reading or parsing skips the push_back below, and the loop goes on
			// with the next path.
			file->SetContent(new GameSave(read(path)));
			file->ChangeDisplayName(DisplayNameOf(path));
			saveFiles.push_back(std::move(file));
		}
		catch (const std::exception &)
		{
		}
	}
	return true;
}
