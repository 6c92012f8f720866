#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "shell/Frontend.h"

namespace
{
	Frontend::ArgumentMap Parse(std::vector<std::string> words)
	{
		words.insert(words.begin(), "velmora");
		std::vector<char *> argv;
		for (auto &word : words)
			argv.push_back(word.data());
		return Frontend::ParseArguments(int(argv.size()), argv.data());
	}

	const Frontend::ArgumentMap Defaults{
		{ "scale", "" }, { "proxy", "" }, { "nohud", "false" }, { "sound", "false" }, { "kiosk", "false" },
		{ "scripts", "false" }, { "open", "" }, { "ddir", "" }, { "vlsave", "" },
	};
}

TEST(ParseArguments, NoArgumentsGiveEveryKeyItsDefault)
{
	EXPECT_EQ(Parse({}), Defaults);
	// Argument 0 is the program's name and is never read.
	std::string zero = "kiosk";
	char *argv[] = { zero.data() };
	EXPECT_EQ(Frontend::ParseArguments(1, argv), Defaults);
}

TEST(ParseArguments, RuleTable)
{
	struct Case
	{
		std::vector<std::string> words;
		Frontend::ArgumentMap changed;
	};
	const Case cases[] = {
		{ { "scale:3" }, { { "scale", "3" } } },
		{ { "scale:" }, {} },
		{ { "scale:abc" }, { { "scale", "abc" } } },
		{ { "proxy:localhost:3128" }, { { "proxy", "localhost:3128" } } },
		{ { "proxy:false" }, { { "proxy", "false" } } },
		// Prefix rules: anything may follow the five characters.
		{ { "kiosk" }, { { "kiosk", "true" } } },
		{ { "kioskmode" }, { { "kiosk", "true" } } },
		{ { "nohud", "sound=on" }, { { "nohud", "true" }, { "sound", "true" } } },
		// "scripts" must be the whole word.
		{ { "scripts" }, { { "scripts", "true" } } },
		{ { "scriptsplease" }, {} },
		// Byte comparisons are case-sensitive; unknown words are skipped.
		{ { "KIOSK", "Scale:2", "whatever" }, {} },
		// "open" and "ddir" consume the next word, whatever it is.
		{ { "open", "save.svf", "kiosk" }, { { "open", "save.svf" }, { "kiosk", "true" } } },
		{ { "open", "kiosk" }, { { "open", "kiosk" } } },
		{ { "ddir", "/tmp/data", "scale:2" }, { { "ddir", "/tmp/data" }, { "scale", "2" } } },
		// As the last word they have nothing to take and are skipped.
		{ { "kiosk", "open" }, { { "kiosk", "true" } } },
		{ { "ddir" }, {} },
		// A later word overwrites an earlier one.
		{ { "scale:2", "scale:4", "open", "a.svf", "open", "b.svf" }, { { "scale", "4" }, { "open", "b.svf" } } },
		// "vlsave" takes its link and ends the parse; words after it are never read.
		{ { "vlsave", "vlsave:42", "kiosk" }, { { "vlsave", "vlsave:42" } } },
		{ { "scale:2", "vlsave", "vlsave:7#top", "scale:5" }, { { "scale", "2" }, { "vlsave", "vlsave:7#top" } } },
		{ { "vlsave" }, {} },
		{ { "vlsave", "open", "a.svf" }, { { "vlsave", "open" } } },
		// A word taken by "open" is not read as a rule.
		{ { "open", "vlsave", "kiosk" }, { { "open", "vlsave" }, { "kiosk", "true" } } },
	};
	for (const Case &c : cases)
	{
		Frontend::ArgumentMap expected = Defaults;
		for (auto &[key, value] : c.changed)
			expected[key] = value;
		std::string shown;
		for (auto &word : c.words)
			shown += word + " ";
		EXPECT_EQ(Parse(c.words), expected) << shown;
	}
}
