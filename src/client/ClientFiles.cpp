/*
 * Gives the client its path checks, its whole-file reads and writes and its folder listings.
 * Reading and writing go through Platform::ReadFile and ReplaceFile; the code here turns their
 * failures into a line on stderr and a simple return value. The two name checks judge the text
 * alone, without looking at the disk. No state is kept between calls.
 */
#include "client/Client.h"
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <exception>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "client/FileReplace.h"
#include "core/Platform.h"
#include "core/TextHelpers.h"
#include "save/SaveLimits.h"

namespace
{
	bool EndsWith(const ByteString &text, const ByteString &ending)
	{
		// The length test comes first because size() is unsigned: with a text shorter than the
		// ending the subtraction would wrap around.
		return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
	}
}

int Client::CreateFolder(const ByteString &path)
{
	// A folder that already exists gives -1 too, so the result alone does not mean that the folder
	// is unusable.
	return mkdir(path.c_str(), 0755) == 0 ? 0 : -1;
}

bool Client::PathExists(const ByteString &path)
{
	// Looked at, not opened: opening a FIFO would wait for a writer.
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

bool Client::AnythingAtPath(const ByteString &path)
{
	// lstat does not follow links, so a link whose target is gone counts here, while PathExists
	// follows it and finds nothing.
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}

bool Client::IsSafeSaveName(const ByteString &name)
{
	return name.find('\\') == ByteString::npos && IsNameInsideFolder(name);
}

bool Client::IsNameInsideFolder(const ByteString &name)
{
	if (!name.empty() && name[0] == '/')
	{
		return false;
	}
	if (HasControlCharacter(name))
	{
		return false;
	}
	// Whole parts between slashes are compared: "a/../b" is refused at its second part, "a..b"
	// passes. An empty name passes too.
	size_t start = 0;
	while (start <= name.size())
	{
		size_t end = name.find('/', start);
		if (end == ByteString::npos)
		{
			end = name.size();
		}
		if (name.compare(start, end - start, "..") == 0)
		{
			return false;
		}
		start = end + 1;
	}
	return true;
}

std::vector<char> Client::ReadFileBytes(const ByteString &path)
{
	return ReadFileBytesUpTo(path, Platform::FileLimit{ LargestSaveFile, "a save" });
}

std::vector<char> Client::ReadFileBytesUpTo(const ByteString &path, Platform::FileLimit limit)
{
	std::vector<char> data;
	ByteString error;
	const Platform::FileRead result = Platform::ReadFile(path, data, error, limit);
	// A missing file is no error worth a message; the caller just gets the bytes as they stand.
	if (result != Platform::FileRead::Read && result != Platform::FileRead::Missing)
		std::fprintf(stderr, "Readfile: %s\n", error.c_str());
	return data;
}

int Client::WriteBytesToFile(const std::vector<char> &data, const ByteString &path)
{
	try
	{
		ByteString error;
		if (ReplaceFile(path, data.data(), data.size(), OrdinaryFileMode(), error))
			return 0;
		std::fprintf(stderr, "WriteFile: %s: %s\n", path.c_str(), error.c_str());
		return 1;
	}
	catch (const std::exception &e)
	{
		std::fprintf(stderr, "WriteFile:%s\n", e.what());
		return 1;
	}
}

std::vector<ByteString> Client::FindFiles(const ByteString &directory, const ByteString &search,
	const ByteString &extension)
{
	return FindFilesWithExtensions(directory, LowerAscii(search), { extension });
}

std::vector<ByteString> Client::FindFilesWithExtensions(const ByteString &directory, const ByteString &search,
	const std::vector<ByteString> &extensions)
{
	ByteString folder = directory;
	if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
		folder += '/';
	DIR *listing = opendir(folder.c_str());
	if (!listing)
		return {};
	std::vector<ByteString> candidates;
	while (dirent *entry = readdir(listing))
	{
		ByteString name = entry->d_name;
		// Drops "." and ".." along with every name too short to have anything before a
		// four-character extension.
		if (name.size() > 4)
			candidates.push_back(folder + name);
	}
	closedir(listing);

	std::vector<ByteString> kept;
	for (auto &path : candidates)
	{
		if (extensions.empty())
		{
			if (search.empty() || path.find(search) != ByteString::npos)
				kept.push_back(path);
			continue;
		}
		for (auto &extension : extensions)
		{
			if (!EndsWith(path, extension))
				continue;
			// Only the path is lowered here, so the search must arrive in lower case, as FindFiles
			// passes it.
			if (search.empty() || LowerAscii(path).find(search) != ByteString::npos)
				kept.push_back(path);
			// One matching extension settles the path, so it cannot be listed twice.
			break;
		}
	}
	return kept;
}
