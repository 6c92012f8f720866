/*
 * Turns the command line into a map of options that starts out filled with defaults. Words are
 * taken in order, a later one replacing an earlier one, and unknown words are skipped.
 */
#include "shell/Frontend.h"

namespace Frontend
{
namespace
{
bool BeginsWith(const ByteString &text, const char *prefix)
{
	return text.rfind(prefix, 0) == 0;
}
}

ArgumentMap ParseArguments(int argc, char **argv)
{
	ArgumentMap arguments{
		{ "scale", "" },
		{ "proxy", "" },
		{ "nohud", "false" },
		{ "sound", "false" },
		{ "kiosk", "false" },
		{ "scripts", "false" },
		{ "open", "" },
		{ "ddir", "" },
		{ "vlsave", "" },
	};
	for (int i = 1; i < argc; i++)
	{
		ByteString word = argv[i];
		bool hasNext = i + 1 < argc;
		// Both prefixes are six characters long, so "scale:2" stores "2". The words open and ddir
		// also consume the word after them, so "open kiosk" sets open to "kiosk" and leaves kiosk
		// off; as the last word they are ignored.
		if (BeginsWith(word, "scale:"))
			arguments["scale"] = word.substr(6);
		else if (BeginsWith(word, "proxy:"))
			arguments["proxy"] = word.substr(6);
		else if (BeginsWith(word, "nohud"))
			arguments["nohud"] = "true";
		else if (BeginsWith(word, "kiosk"))
			arguments["kiosk"] = "true";
		else if (BeginsWith(word, "sound"))
			arguments["sound"] = "true";
		else if (word == "scripts")
			arguments["scripts"] = "true";
		else if (word == "open" && hasNext)
			arguments["open"] = argv[++i];
		else if (word == "ddir" && hasNext)
			arguments["ddir"] = argv[++i];
		else if (word == "vlsave")
		{
			// The link is the last thing read: a browser hands it over with nothing after it.
			if (hasNext)
				arguments["vlsave"] = argv[i + 1];
			break;
		}
	}
	return arguments;
}
}
