// Writes the preferences fuzzer's seed corpus: documents written by our own JSON writer
// in the shapes the program stores, and a few that are not objects.
#include <string>
#include <vector>

#include <json/json.h>

#include "fuzz/SeedCorpus.h"

int main(int argc, char **argv)
{
	SeedCorpus corpus;
	if (!corpus.Open(argc, argv))
		return 2;
	Json::Value full(Json::objectValue);
	full["Scale"] = 2;
	full["Fullscreen"] = false;
	full["Proxy"] = "";
	full["Renderer"]["ColourMode"] = 0;
	full["Renderer"]["DisplayModes"].append(1);
	full["Renderer"]["RenderModes"].append(0x3F380);
	full["Simulation"]["EdgeMode"] = 1;
	full["Decoration"]["Red"] = 200;
	full["Favorites"].append("DEFAULT_PT_SAND");
	full["User"]["ID"] = 7;
	full["User"]["Username"] = "someone";
	full["User"]["SessionID"] = "abc";
	full["User"]["SessionKey"] = "def";
	full["User"]["Elevation"] = "None";
	Json::Value odd(Json::objectValue);
	odd["Scale"] = "two";
	odd["Renderer"] = 5;
	odd["Favorites"] = Json::Value(Json::objectValue);
	odd["User"] = Json::Value(Json::arrayValue);
	std::vector<std::string> texts = { Json::writeString(Json::StreamWriterBuilder(), full),
		Json::writeString(Json::StreamWriterBuilder(), odd), "{}", "[1, 2]", "\"text\"", "{\"Scale\": ", "" };
	for (const std::string &text : texts)
		if (!corpus.Write(text))
			return 1;
	return 0;
}
