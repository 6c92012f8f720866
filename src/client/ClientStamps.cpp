// Stamps: save files in "stamps" named by their ids, and the index of those ids,
// newest first, in "stamps/stamps.def".
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <algorithm>
#include <iterator>
#include <memory>
#include <unistd.h>
#include "client/Client.h"
#include "client/FileReplace.h"
#include "core/Platform.h"
#include "core/TextHelpers.h"
#include "save/GameSave.h"
#include "save/SaveExceptions.h"
#include "save/SaveFile.h"
#include "save/SaveLimits.h"

namespace
{
constexpr char StampFolder[] = "stamps";
constexpr char StampIndexFile[] = "stamps/stamps.def";
// Eight digits of time and two of counter, as StampId writes them. It is also the record size of
// the index file, so another value would misread the indexes already stored.
constexpr std::size_t StampIdLength = 10;
// Room for a hundred thousand stamps, far more than anyone keeps.
constexpr Platform::FileLimit StampIndexLimit{ std::size_t(1) << 20, "a stamp index" };
constexpr Platform::FileLimit StampLimit{ LargestSaveFile, "a stamp" };
// Two hexadecimal digits count the stamps of one second.
constexpr int StampsPerSecond = 256;

ByteString StampPath(const ByteString &id)
{
	return ByteString(StampFolder) + "/" + id + ".stm";
}

ByteString StampId(unsigned int seconds, int counter)
{
	// Second 1700000000 with counter 3 gives "6553f10003". Both parts are zero-padded, so the id
	// keeps its length for every counter below StampsPerSecond.
	char id[StampIdLength + 1];
	std::snprintf(id, sizeof(id), "%08x%02x", seconds, unsigned(counter));
	return id;
}
}

bool Client::IsStampId(const ByteString &id)
{
	// An id becomes part of a path in StampPath, so it must not be able to leave the folder. Its
	// length is not checked here.
	return !id.empty() && id.find('/') == ByteString::npos && id.find("..") == ByteString::npos &&
		!HasControlCharacter(id);
}

bool Client::StampFileExists(const ByteString &id)
{
	return IsStampId(id) && PathExists(StampPath(id));
}

void Client::SetStampClock(std::time_t (*clock)())
{
	stampClock = clock;
}

std::time_t Client::StampTime() const
{
	// Without a clock of its own, or after SetStampClock(nullptr), the client uses the system
	// time.
	return stampClock ? stampClock() : std::time(nullptr);
}

// Writes the save as a new stamp and returns its id, or an empty string when nothing was stored.
// The id depends on the second and a counter, the file is created without replacing another, and
// IndexNewStamp then lists it. The save's authors are overwritten with the stamp's record and stay
// so after the call.
ByteString Client::StoreStamp(GameSave *save)
{
	if (!save)
		return ByteString();
	std::time_t now = StampTime();
	unsigned int seconds = unsigned(now);
	// A further stamp in the same second continues after the last counter tried; a new second
	// starts again at 0.
	int counter = int(seconds) == lastStampTime ? lastStampCounter + 1 : 0;
	CreateFolder(StampFolder);
	Json::Value record(Json::objectValue);
	record["type"] = "stamp";
	record["username"] = CurrentUser().username;
	record["date"] = Json::UInt64(now);
	Json::Value current = Authorship();
	if (!current.isNull() && !(current.isObject() && current.empty()))
		record["links"].append(CutAuthorship(current));

	// A stamp never replaces a file: an id whose file exists (left by another run)
	// takes the next counter.
	std::unique_ptr<char[]> data;
	unsigned length = 0;
	for (;; counter++)
	{
		// Counter 256 would need a third hexadecimal digit, which the id has no room for, so the
		// store gives up.
		if (counter >= StampsPerSecond)
			return ByteString();
		ByteString id = StampId(seconds, counter);
		ByteString path = StampPath(id);
		if (PathExists(path))
			continue;
		// Remembered before encoding and writing, so an attempt that fails still uses up its
		// counter.
		lastStampTime = int(seconds);
		lastStampCounter = counter;
		if (!data)
		{
			// The name has to be in the record before Encode, since the record travels inside the
			// encoded save.
			record["name"] = path;
			save->authors = record;
			data.reset(save->Encode(length));
			if (!data)
				return ByteString();
		}
		ByteString error;
		bool exists = false;
		if (CreateFileOnce(path, data.get(), length, OrdinaryFileMode(), error, exists))
			return IndexNewStamp(id) ? id : ByteString();
		if (!exists)
		{
			std::fprintf(stderr, "Could not store stamp %s: %s\n", id.c_str(), error.c_str());
			return ByteString();
		}
		// The name appeared meanwhile; the record names the path it was encoded with,
		// so encode again for the next one.
		data.reset();
	}
}

bool Client::IndexNewStamp(const ByteString &id)
{
	ByteString path = StampPath(id);
	stampIndex.push_front(id);
	if (SaveStampIndex())
		return true;
	// Without a stored index the stamp is taken back, both from the list and from the disk, so
	// that StoreStamp does not leave a file behind that it reported as failed.
	stampIndex.pop_front();
	unlink(path.c_str());
	return false;
}

// Returns a SaveFile that the caller owns, never null. A missing file leaves it without content or
// error text; one that cannot be read or parsed leaves it with an error text.
SaveFile *Client::LoadStamp(const ByteString &id)
{
	auto file = std::make_unique<SaveFile>(id);
	ByteString path = IsStampId(id) ? StampPath(id) : ByteString();
	// Anything at the stamp's path, even something unreadable, keeps that path, so its failure is
	// reported instead of the id being tried as a file name.
	if (path.empty() || !AnythingAtPath(path))
		path = id; // a caller naming a file: it is only read
	std::vector<char> bytes;
	ByteString error;
	const Platform::FileRead read = Platform::ReadFile(path, bytes, error, StampLimit);
	if (read == Platform::FileRead::Missing)
		return file.release();
	if (read != Platform::FileRead::Read)
	{
		std::fprintf(stderr, "Client: Could not read stamp %s\n", error.c_str());
		file->SetErrorText(error.DecodeUtf8(true));
		return file.release();
	}
	try
	{
		file->SetContent(new GameSave(bytes));
	}
	catch (const ParseException &error)
	{
		std::fprintf(stderr, "Client: Invalid stamp file, %s %s\n", id.c_str(), error.what());
		file->SetErrorText(ByteString(error.what()).DecodeUtf8(true));
	}
	return file.release();
}

void Client::RemoveStamp(const ByteString &id)
{
	if (!IsStampId(id))
		return;
	for (auto it = stampIndex.begin(); it != stampIndex.end(); ++it)
		if (*it == id)
		{
			unlink(StampPath(id).c_str());
			stampIndex.erase(it);
			return;
		}
	SaveStampIndex();
}

void Client::BringStampToFront(const ByteString &id)
{
	if (!IsStampId(id))
		return;
	for (auto it = stampIndex.begin(); it != stampIndex.end(); ++it)
		if (*it == id)
		{
			stampIndex.erase(it);
			break;
		}
	// An id that was not in the list is added in front just the same.
	stampIndex.push_front(id);
	SaveStampIndex();
}

void Client::ReindexStamps()
{
	DIR *folder = opendir(StampFolder);
	if (!folder)
		return;
	// Cleared only once the folder is open, so a folder that cannot be opened leaves the list as
	// it was.
	stampIndex.clear();
	while (dirent *entry = readdir(folder))
	{
		ByteString name = entry->d_name;
		if (name == "." || name == "..")
			continue;
		// Only names of fourteen characters ending in ".stm" count, which passes over stamps.def
		// and other files.
		if (name.size() == StampIdLength + 4 && name.compare(StampIdLength, 4, ".stm") == 0)
		{
			ByteString id = name.substr(0, StampIdLength);
			if (IsStampId(id))
				stampIndex.push_back(id);
		}
	}
	closedir(folder);
	SaveStampIndex();
}

bool Client::SaveStampIndex()
{
	CreateFolder(StampFolder);
	ByteString bytes;
	for (const ByteString &id : stampIndex)
	{
		// Each id fills exactly one record, a shorter one padded with zero bytes. With the closing
		// zero byte, three ids make 31 bytes.
		ByteString record = id.substr(0, StampIdLength);
		record.resize(StampIdLength, '\0');
		bytes += record;
	}
	bytes.push_back('\0');
	ByteString error;
	if (ReplaceFile(StampIndexFile, bytes.data(), bytes.size(), OrdinaryFileMode(), error))
		return true;
	std::fprintf(stderr, "Could not write %s: %s\n", StampIndexFile, error.c_str());
	return false;
}

void Client::LoadStampIndex()
{
	std::vector<char> bytes;
	ByteString error;
	const Platform::FileRead read = Platform::ReadFile(StampIndexFile, bytes, error, StampIndexLimit);
	if (read != Platform::FileRead::Read)
	{
		// A missing index is normal before the first stamp. On any failure the list in memory
		// stays as it was.
		if (read != Platform::FileRead::Missing)
			std::fprintf(stderr, "Could not read the stamp index: %s\n", error.c_str());
		return;
	}
	stampIndex.clear();
	// Records of StampIdLength bytes; a short last one is taken as far as it goes.
	for (std::size_t start = 0; start < bytes.size(); start += StampIdLength)
	{
		// One byte longer than a record and zeroed, so the text ends even after a full or short
		// record. In a file of 31 bytes the fourth record starts at byte 30 with the closing zero
		// and ends the loop.
		char record[StampIdLength + 1] = {};
		std::copy_n(bytes.begin() + std::ptrdiff_t(start), std::min<std::size_t>(StampIdLength, bytes.size() - start),
			record);
		if (!record[0])
			break;
		ByteString id(record);
		// A record that would name a file outside "stamps" is dropped.
		if (IsStampId(id))
			stampIndex.push_back(id);
	}
}

std::vector<ByteString> Client::StampIdRange(int start, int count) const
{
	long size = long(stampIndex.size());
	if (start < 0 || count < 0 || start >= size)
		return {};
	// Added as long, which does not overflow where long is wider than int. With 25 stamps, start
	// 20 and count 20 the end is 25, giving five ids.
	long end = std::min(size, long(start) + long(count));
	std::vector<ByteString> ids;
	auto it = std::next(stampIndex.begin(), start);
	for (long i = start; i < end; i++, ++it)
		ids.push_back(*it);
	return ids;
}

int Client::StampCount() const
{
	return int(stampIndex.size());
}
