// Writes the seed corpora of the start-up reply and the picture body fuzz targets: the
// service's start-up replies in their shapes, written by our JSON writer, and pictures
// written by our own VLi encoder. Built twice, with SEED_KIND "startup" or "pictures".
// usage: PROGRAM OUTPUT_DIR
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <json/json.h>

#include "core/PixelImage.h"
#include "graphics/VLiImage.h"

namespace
{
std::string Write(const Json::Value &value)
{
	return Json::writeString(Json::StreamWriterBuilder(), value);
}

// Pairs four reply bodies with both selector bytes, eight seeds in all. The start-up target takes
// the lowest bit of the first byte as its choice of server, so each body is applied once as either
// server's reply, mismatched pairings included.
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
	// The target aborts when a snapshot numbered 2 or lower is announced, so 3 is the lowest
	// number that may be offered.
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
		for (int i = 0; i < width * height; i++)
			image.Buffer[i] = Pixel32(i % 7 ? 0x204060 : 0xFFEEDD);
		std::vector<char> data = EncodeVLiImage(image);
		// The picture target scales into a box with sides of 1 + byte % 64: 16 gives 17 and 40
		// gives 41, so those pictures already fit, while 153 gives 26 and the picture has to
		// shrink.
		seeds.push_back(std::string(1, char(width)) + std::string(data.begin(), data.end()));
	}
	seeds.push_back(std::string("\x20") + "not a picture");
	return seeds;
}
}

int main(int argc, char **argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
		return 2;
	}
	std::string output = argv[1];
	// An empty argument also lands here, since output[0] is then the terminating zero, and comes
	// to mean the current directory.
	if (output[0] != '/')
	{
		char here[4096];
		if (!getcwd(here, sizeof(here)))
			return 1;
		output = std::string(here) + "/" + output;
	}
	// strcmp answers nonzero for a difference, so a kind other than "startup" yields pictures.
	std::vector<std::string> seeds = std::strcmp(SEED_KIND, "startup") ? PictureSeeds() : StartupSeeds();
	int index = 0;
	for (const std::string &seed : seeds)
	{
		std::ofstream file(output + "/seed" + std::to_string(index++), std::ios::binary);
		file << seed;
		if (!file)
			return 1;
	}
	return seeds.empty() ? 1 : 0;
}
