// libFuzzer target for the client's two readers of saved data: the first byte chooses.
// Even: the rest is a stamp index file, read, written back and read again; every id
// read stays inside the stamps folder and survives the round trip.
// Odd: the rest is two JSON records split at the first zero byte, the work in progress
// and a pasted record; after the merge and a copy no link tree is deeper than a save keeps.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "client/Client.h"
#include "save/GameSave.h"

namespace
{
void Check(bool condition)
{
	if (!condition)
		std::abort();
}

bool ReadJson(const std::string &text, Json::Value &value)
{
	Json::CharReaderBuilder builder;
	std::istringstream stream(text);
	std::string errors;
	return Json::parseFromStream(builder, stream, &value, &errors);
}

int LinkDepth(const Json::Value &record, int limit)
{
	if (limit < 0 || !record.isObject() || !record.isMember("links") || !record["links"].isArray())
		return 0;
	int deepest = 0;
	for (const Json::Value &link : record["links"])
		deepest = std::max(deepest, 1 + LinkDepth(link, limit - 1));
	return deepest;
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	char folder[] = "/tmp/velmora-stamps-fuzz-XXXXXX";
	if (!mkdtemp(folder) || chdir(folder) != 0 || mkdir("stamps", 0755) != 0)
		std::abort();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1)
		return 0;
	const std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
	Client client;
	if (!(data[0] & 1))
	{
		std::ofstream("stamps/stamps.def", std::ios::binary | std::ios::trunc) << rest;
		client.LoadStampIndex();
		std::vector<ByteString> ids = client.StampIdRange(0, client.StampCount());
		for (const ByteString &id : ids)
			Check(Client::IsStampId(id) && id.size() <= 10);
		Check(client.SaveStampIndex());
		Client again;
		again.LoadStampIndex();
		Check(again.StampIdRange(0, again.StampCount()) == ids);
		return 0;
	}
	const std::size_t split = rest.find('\0');
	Json::Value work, pasted;
	if (!ReadJson(rest.substr(0, split), work))
		return 0;
	if (split != std::string::npos && !ReadJson(rest.substr(split + 1), pasted))
		return 0;
	client.SetAuthorship(Client::CutAuthorship(work));
	client.MergePastedAuthorship(pasted);
	const int most = GameSave::DeepestAuthorsLevel + 1;
	Check(LinkDepth(client.Authorship(), most + 2) <= most);
	Json::Value record(Json::objectValue);
	record["username"] = "someone";
	client.CopyAuthorshipInto(record);
	Check(LinkDepth(record, most + 2) <= most);
	return 0;
}
