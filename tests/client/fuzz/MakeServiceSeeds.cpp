// Writes the seed corpora of the client's fuzz targets: replies in the shapes the
// service sends (the calls' and the start-up check's), written by our JSON writer; stamp
// indexes written by the client's own stamp store; authorship records as saves carry
// them; pictures written by our own VLi encoder. Built once per target, with SEED_KIND
// "replies", "stamps", "startup" or "pictures". usage: PROGRAM OUTPUT_DIR
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <json/json.h>

#include "client/Client.h"
#include "core/PixelImage.h"
#include "fuzz/SeedCorpus.h"
#include "graphics/VLiImage.h"
#include "save/GameSave.h"

namespace
{
std::string Write(const Json::Value &value)
{
	return Json::writeString(Json::StreamWriterBuilder(), value);
}

// Puts each of twelve bodies behind both selector bytes, 24 seeds in all. The reply target reads
// bit 0 as the kind of check and the higher bits as an index into its statuses, so 0 and 1 both
// mean status 200, checked once as plain text and once as JSON.
std::vector<std::string> Replies()
{
	Json::Value info;
	info["ID"] = 5;
	info["Username"] = "bob";
	info["Name"] = "Bridge";
	info["Tags"].append("lava");
	info["Favourite"] = true;
	Json::Value list;
	list["Count"] = 1;
	// append stores a copy, so info must be complete by now; a field set later would be absent
	// from the list.
	list["Saves"].append(info);
	Json::Value tags;
	tags["TagTotal"] = 1;
	tags["Tags"][0]["Tag"] = "lava";
	tags["Tags"][0]["Count"] = 3;
	Json::Value login;
	login["Status"] = 1;
	login["UserID"] = 7;
	login["SessionID"] = "s";
	login["SessionKey"] = "k";
	login["Elevation"] = "Mod";
	login["Notifications"][0]["Text"] = "hi";
	login["Notifications"][0]["Link"] = "http://x.invalid/";
	Json::Value profile;
	profile["User"]["ID"] = 3;
	profile["User"]["Saves"]["AverageScore"] = 2.5;
	profile["User"]["Forum"]["Topics"] = 1;
	Json::Value comments;
	// Indexing a null value by number turns it into an array, so the root of this reply is an
	// array, not an object.
	comments[0]["UserID"] = "7";
	comments[0]["Username"] = "ann";
	comments[0]["FormattedUsername"] = "Velmora";
	comments[0]["Text"] = "nice";
	Json::Value refused;
	refused["Status"] = 0;
	refused["Error"] = "No such save";
	std::vector<std::string> bodies = { Write(info), Write(list), Write(tags), Write(login), Write(profile),
		Write(comments), Write(refused), "{}", "[]", "OK 12345", "OK", "Error: 404" };
	std::vector<std::string> seeds;
	for (const std::string &body : bodies)
		for (char selector : { '\0', '\1' })
			seeds.push_back(std::string(1, selector) + body);
	return seeds;
}

// Has a real client store three stamps in a scratch folder and takes the bytes of the index file
// after each. If the folder cannot be made or entered it returns no seeds, which main turns into a
// failing exit status. The working directory stays changed for the rest of the run.
std::vector<std::string> StampSeeds()
{
	char folder[] = "/tmp/velmora-stamp-seeds-XXXXXX";
	if (!mkdtemp(folder) || chdir(folder) != 0)
		return {};
	std::vector<std::string> seeds;
	Client client;
	for (int i = 0; i < 3; i++)
	{
		GameSave save(1, 1);
		client.StoreStamp(&save);
		std::ifstream file("stamps/stamps.def", std::ios::binary);
		std::stringstream bytes;
		bytes << file.rdbuf();
		// An even first byte sends the rest to the stamp index reader.
		seeds.push_back(std::string(1, '\0') + bytes.str());
	}
	Json::Value work;
	work["type"] = "save";
	work["username"] = "ann";
	Json::Value pasted;
	pasted["type"] = "stamp";
	pasted["username"] = "bob";
	pasted["links"].append(work);
	// An odd first byte means two records, split at the first zero byte; neither text holds one
	// itself, so the split falls between them. The next seed swaps the two, so the record with a
	// link is once the pasted one and once the work in progress.
	seeds.push_back(std::string(1, '\1') + Write(work) + std::string(1, '\0') + Write(pasted));
	seeds.push_back(std::string(1, '\1') + Write(pasted) + std::string(1, '\0') + Write(work));
	std::system((std::string("rm -rf ") + folder).c_str());
	return seeds;
}

std::vector<std::string> StartupSeeds()
{
	Json::Value api;
	api["Session"] = true;
	api["Notifications"][0]["Text"] = "News";
	api["Notifications"][0]["Link"] = "http://x.invalid/";
	Json::Value update;
	update["MessageOfTheDay"] = "Hello";
	update["Notifications"] = Json::Value(Json::arrayValue);
	for (const char *channel : { "Stable", "Beta" })
	{
		update["Updates"][channel]["Major"] = 93;
		update["Updates"][channel]["Minor"] = 4;
		update["Updates"][channel]["Build"] = 341;
		update["Updates"][channel]["File"] = "/Download/Builds/Build-341/-.ptu";
		update["Updates"][channel]["Changelog"] = "Changes";
	}
	update["Updates"]["Snapshot"]["Snapshot"] = 3;
	update["Updates"]["Snapshot"]["File"] = "/snapshot.ptu";
	std::vector<std::string> seeds;
	for (const std::string &body : { Write(api), Write(update), std::string("{\"Session\": false}"), std::string("[]") })
		for (char selector : { '\0', '\1' })
			seeds.push_back(std::string(1, selector) + body);
	return seeds;
}

std::vector<std::string> PictureSeeds()
{
	std::vector<std::string> seeds;
	for (auto [width, height] : { std::pair{ 16, 16 }, std::pair{ 40, 30 }, std::pair{ 153, 96 } })
	{
		PixelImage image(width, height);
		// Pixels 0, 7, 14 and so on are light. None of the widths is a multiple of 7, so the light
		// pixels shift from row to row instead of lining up in columns.
		for (int i = 0; i < width * height; i++)
			image.Buffer[i] = Pixel32(i % 7 ? 0x204060 : 0xFFEEDD);
		std::vector<char> data = EncodeVLiImage(image);
		seeds.push_back(std::string(1, char(width)) + std::string(data.begin(), data.end()));
	}
	seeds.push_back(std::string("\x20") + "not a picture");
	return seeds;
}
}

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	const std::string kind = SEED_KIND;
	// A kind that matches none of the three names falls through to pictures. Open has already run
	// when StampSeeds changes directory, while a relative output path still meant the caller's.
	std::vector<std::string> seeds = kind == "replies" ? Replies() : kind == "stamps" ? StampSeeds()
		: kind == "startup" ? StartupSeeds() : PictureSeeds();
	for (const std::string &seed : seeds)
		if (!corpus.Write(seed))
			return 1;
	return seeds.empty() ? 1 : 0;
}
