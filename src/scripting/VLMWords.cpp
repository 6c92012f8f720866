// The command language's words on their own: splitting, classes, number and point
// reading, and the colours the console shows them in. Nothing here touches the game.
#include <cstdint>
#include <cstdlib>
#include "core/CStringHelpers.h"
#include "scripting/VLMScriptInterface.h"

namespace
{
constexpr const char *CommandWords[] = { "set", "create", "delete", "kill", "load", "reset", "bubble", "quit" };

bool IsDigit(char32_t c)
{
	return c >= U'0' && c <= U'9';
}

bool IsHexDigit(char32_t c)
{
	return IsDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// One or more characters from start to the end, all of them passing test.
template<class Test>
bool RestIs(const String &word, std::size_t start, Test test)
{
	// An empty rest fails, which makes words such as "1." or "5," plain text.
	if (start >= word.size())
		return false;
	for (std::size_t i = start; i < word.size(); ++i)
		if (!test(word[i]))
			return false;
	return true;
}

// Expects hex digits only, as it checks nothing itself. Unsigned arithmetic wraps, so of a longer
// word just the last eight digits count.
std::uint32_t ReadHex(const String &word, std::size_t start)
{
	std::uint32_t value = 0;
	for (std::size_t i = start; i < word.size(); ++i)
	{
		const char32_t c = word[i];
		// Lower-case letters have higher codes than upper-case ones, so one comparison tells them
		// apart: "1F" gives 1 * 16 + 15 = 31.
		const std::uint32_t digit = IsDigit(c) ? c - U'0' : (c >= U'a' ? c - U'a' : c - U'A') + 10;
		value = value * 16 + digit;
	}
	return value;
}
}

std::vector<String> VLMScriptInterface::SplitWords(const String &line)
{
	return line.SplitOn(U' ', false);
}

int VLMScriptInterface::ClassifyWord(const String &word)
{
	for (const char *command : CommandWords)
		if (word == ByteString(command).DecodeLatin1())
			return ScriptValue::Function;
	// The first character that is neither a digit nor a leading minus decides the class, and all
	// after it must fit: "-1.5" is a Float and "12,5" a Point, but "10,-5" is Text because a minus
	// is no digit.
	for (std::size_t i = 0; i < word.size(); ++i)
	{
		const char32_t c = word[i];
		if (IsDigit(c) || (c == U'-' && i == 0))
			continue;
		if (c == U'.')
			return RestIs(word, i + 1, IsDigit) ? ScriptValue::Float : ScriptValue::Text;
		if (c == U',')
			return RestIs(word, i + 1, IsDigit) ? ScriptValue::Point : ScriptValue::Text;
		if (c == U'#')
			return RestIs(word, i + 1, IsHexDigit) ? ScriptValue::Number : ScriptValue::Text;
		// Beyond this test i is at least 1, which keeps word[i - 1] below inside the word.
		if (i == 0)
			return ScriptValue::Text;
		if (c == U'x' && word[i - 1] == U'0')
			return RestIs(word, i + 1, IsHexDigit) ? ScriptValue::Number : ScriptValue::Text;
		return ScriptValue::Text;
	}
	return ScriptValue::Number;
}

int VLMScriptInterface::ParseNumber(const String &word)
{
	if (!word.empty() && word[0] == U'#')
		return int(ReadHex(word, 1));
	if (word.size() >= 2 && word[0] == U'0' && word[1] == U'x')
		return int(ReadHex(word, 2));
	long long value = 0;
	const auto scan = word.ParseInt64(0, value);
	// The scan has to end exactly at the end of the word, so a number with other characters behind
	// it is refused.
	if (word.empty() || scan.end != word.size())
		throw GeneralException(String("Not a number"));
	// Keeps the low 32 bits instead of saturating: 4294967295 becomes -1, as #FFFFFFFF does.
	return int(std::uint32_t(std::uint64_t(value)));
}

ScriptValue VLMScriptInterface::WordValue(const String &word, int kind)
{
	switch (kind)
	{
	case ScriptValue::Number:
		return ScriptValue::MakeNumber(ParseNumber(word));
	case ScriptValue::Float:
		return ScriptValue::MakeFloat(ScriptValue::NarrowToFloat(CStringToDouble(word.EncodeUtf8().c_str())));
	case ScriptValue::Point:
	{
		long long x = 0, y = 0;
		const auto first = word.ParseInt64(0, x);
		if (first.end == String::npos || first.end >= word.size() || word[first.end] != U',')
			return ScriptValue::MakePoint(0, 0);
		// The second scan starts just past the comma: in "12,5" the first ends at 2 and this one
		// begins at 3. Coordinates wrap to 32 bits as plain numbers do.
		if (word.ParseInt64(first.end + 1, y).end == String::npos)
			return ScriptValue::MakePoint(0, 0);
		return ScriptValue::MakePoint(int(std::uint32_t(std::uint64_t(x))), int(std::uint32_t(std::uint64_t(y))));
	}
	default:
		return ScriptValue::MakeString(word);
	}
}

String VLMScriptInterface::HighlightWords(const String &line)
{
	String out;
	for (const String &word : SplitWords(line))
	{
		// Floats have no case below and keep this colour.
		char32_t colour = U'w';
		switch (ClassifyWord(word))
		{
		case ScriptValue::Number:
		case ScriptValue::Point:
			colour = U'o';
			break;
		case ScriptValue::Text:
			colour = U'g';
			break;
		case ScriptValue::Function:
			colour = U't';
			break;
		}
		// Character 8 and the letter after it go before each word, so the result is longer than
		// the line, and runs of blanks shrink to one; positions in the two don't correspond.
		out += char32_t(8);
		out += colour;
		out += word;
		out += U' ';
	}
	return out;
}
