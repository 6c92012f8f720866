// libFuzzer target: any bytes as a "!" console line (decoded from UTF-8 leniently, as
// typed text is). Every word is classified, valued and converted to every kind; the only
// way out is the language's own error. The highlighting, with its colour codes taken
// out, must be the words joined by single blanks, each followed by one.
#include <cstdint>
#include <cstdlib>

#include "scripting/ScriptValue.h"
#include "scripting/VLMScriptInterface.h"

namespace
{
template<class Conversion>
void TryConversion(Conversion conversion)
{
	try
	{
		conversion();
	}
	catch (const GeneralException &)
	{
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size > (1 << 14))
		return 0;
	const String line = ByteString(reinterpret_cast<const char *>(data), size).DecodeUtf8(true);
	String expected;
	for (const String &word : VLMScriptInterface::SplitWords(line))
	{
		if (word.empty())
			std::abort(); // empty pieces are dropped
		expected += word;
		expected += U' ';
		const int kind = VLMScriptInterface::ClassifyWord(word);
		if (kind == ScriptValue::Function)
			continue;
		TryConversion([&] {
			const ScriptValue value = VLMScriptInterface::WordValue(word, kind);
			if (value.Kind() != kind)
				std::abort();
			TryConversion([&] { value.ToNumber(); });
			TryConversion([&] { value.ToFloat(); });
			TryConversion([&] { value.ToPoint(); });
			TryConversion([&] { value.ToString(); });
		});
	}
	const String shown = VLMScriptInterface::HighlightWords(line);
	String plain;
	for (std::size_t i = 0; i < shown.size(); ++i)
	{
		if (shown[i] == 8)
		{
			if (i + 1 >= shown.size())
				std::abort(); // a colour code cut short
			++i;
			continue;
		}
		plain += shown[i];
	}
	// Words may hold code point 8 themselves; only lines without it are compared.
	if (line.find(char32_t(8)) == String::npos && plain != expected)
		std::abort();
	return 0;
}
