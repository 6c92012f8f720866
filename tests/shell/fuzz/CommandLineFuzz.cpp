// libFuzzer target: any bytes as a command line (words split at zero bytes), read by the
// argument parser and by the start-up rules that turn its words into numbers. The map
// always holds its nine keys, every value is a default or comes from the words, and a
// scale or save link that is not a number is refused, never thrown past its callers.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/Startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	std::vector<std::string> words{ "velmora" };
	std::string word;
	for (size_t i = 0; i < size && words.size() < 64; ++i)
	{
		if (data[i])
			word.push_back(char(data[i]));
		else
		{
			words.push_back(word);
			word.clear();
		}
	}
	if (!word.empty() && words.size() < 64)
		words.push_back(word);
	std::vector<char *> argv;
	for (std::string &each : words)
		argv.push_back(each.data());
	argv.push_back(nullptr);

	const Frontend::ArgumentMap arguments = Frontend::ParseArguments(int(words.size()), argv.data());
	static const std::set<ByteString> keys = { "scale", "proxy", "nohud", "sound", "kiosk", "scripts", "open", "ddir",
		"vlsave" };
	if (arguments.size() != keys.size())
		std::abort();
	const std::set<std::string> given(words.begin() + 1, words.end());
	for (const auto &[key, value] : arguments)
	{
		if (!keys.count(key))
			std::abort();
		const bool flag = key == "nohud" || key == "sound" || key == "kiosk" || key == "scripts";
		if (flag ? (value != "true" && value != "false") : (!value.empty() && !given.count(value) &&
				!given.count((key == "scale" ? "scale:" : "proxy:") + value)))
			std::abort();
	}
	(void)Startup::WholeNumber(arguments.at("scale"), true);
	try
	{
		(void)Startup::WholeNumber(arguments.at("scale"), false);
	}
	catch (const std::runtime_error &)
	{
	}
	try
	{
		(void)Startup::ParseSaveLink(arguments.at("vlsave"));
	}
	catch (const std::runtime_error &)
	{
	}
	return 0;
}
