// libFuzzer target: any bytes as "velmo.pref", read by the client with every typed read,
// then a setting stored and the file written back. A file that is not a JSON object
// leaves every read on its default; whatever the client writes is a valid object that
// holds what was stored.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

#include <json/json.h>

#include "client/Client.h"

namespace
{
bool ParsesAsObject(const std::string &text, Json::Value &root)
{
	Json::CharReaderBuilder builder;
	std::istringstream stream(text);
	std::string errors;
	return Json::parseFromStream(builder, stream, &root, &errors) && root.isObject();
}

void Check(bool condition)
{
	if (!condition)
		std::abort();
}

// Reads one key through every typed read; true when each answered its default.
bool ReadsGiveDefaults(const Client &client, const ByteString &key)
{
	bool defaults = true;
	defaults &= client.ReadByteStringPref(key, "default") == "default";
	defaults &= client.ReadStringPref(key, String("default")) == String("default");
	defaults &= client.ReadNumberPref(key, -1.5) == -1.5;
	defaults &= client.ReadIntegerPref(key, -12345) == -12345;
	defaults &= client.ReadUnsignedPref(key, 12345u) == 12345u;
	defaults &= client.ReadBoolPref(key, true) == true;
	defaults &= client.ReadByteStringListPref(key).empty();
	defaults &= client.ReadStringListPref(key).empty();
	defaults &= client.ReadNumberListPref(key).empty();
	defaults &= client.ReadIntegerListPref(key).empty();
	defaults &= client.ReadUnsignedListPref(key).empty();
	defaults &= client.ReadBoolListPref(key).empty();
	return defaults;
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	char folder[] = "/tmp/velmora-prefs-fuzz-XXXXXX";
	if (!mkdtemp(folder) || chdir(folder) != 0)
		std::abort();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	const std::string text(reinterpret_cast<const char *>(data), size);
	{
		std::ofstream file("velmo.pref", std::ios::binary | std::ios::trunc);
		file << text;
	}
	Json::Value root;
	const bool valid = ParsesAsObject(text, root);

	Client client;
	for (const char *key : { "Scale", "Renderer.ColourMode", "Renderer.DisplayModes", "Favorites", "User.Username",
			 "a.b.c.d", "", "." })
	{
		const bool defaults = ReadsGiveDefaults(client, key);
		if (!valid)
			Check(defaults);
	}
	client.StorePref("Simulation.EdgeMode", Json::Value(2));
	if (client.SavePreferences())
	{
		std::ifstream file("velmo.pref", std::ios::binary);
		const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		Json::Value parsed;
		Check(ParsesAsObject(written, parsed));
		// A store through a value that is not an object is refused and changes nothing.
		const Json::Value &again = parsed;
		const Json::Value &before = root;
		if (!valid || !before.isMember("Simulation") || before["Simulation"].isObject())
			Check(again["Simulation"].isObject() && again["Simulation"]["EdgeMode"] == Json::Value(2));
		else
			// The same kind of value; a text of bytes that are not UTF-8 is written back
			// as the JSON writer can spell it, so its bytes may differ.
			Check(again["Simulation"].type() == before["Simulation"].type());
	}
	else
	{
		// The client refuses to write only over a valid document it cannot extend.
		Json::Value any;
		Json::CharReaderBuilder builder;
		std::istringstream stream(text);
		std::string errors;
		Check(Json::parseFromStream(builder, stream, &any, &errors) && !any.isObject() && !any.isNull());
	}
	return 0;
}
