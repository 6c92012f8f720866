// libFuzzer target: any bytes as a console line (decoded from UTF-8 leniently, as typed
// text is), coloured by the Lua highlighter. Taking the colour codes out again must give
// the line back: the highlighter may only add markup. The line's own code points 8 and
// 15 would be read as markup, so they are left out of it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/String.h"
#include "scripting/LuaHighlighter.h"

namespace
{
String WithoutMarkup(const String &text)
{
	String plain;
	for (std::size_t i = 0; i < text.size();)
	{
		if (text[i] == 15)
		{
			if (i + 4 > text.size())
				std::abort(); // a colour code cut short
			i += 4;
		}
		else if (text[i] == 8)
		{
			if (i + 2 > text.size() || text[i + 1] != U'w')
				std::abort(); // a token must end by selecting white
			i += 2;
		}
		else
			plain += text[i++];
	}
	return plain;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size > (1 << 14))
		return 0;
	String line = ByteString(reinterpret_cast<const char *>(data), size).DecodeUtf8(true);
	String kept;
	for (char32_t c : line)
		if (c != 8 && c != 15)
			kept += c;
	if (WithoutMarkup(HighlightLua(kept)) != kept)
		std::abort();
	return 0;
}
