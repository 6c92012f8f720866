// libFuzzer target: any text as a rich label. Whatever the notation, the label is built
// without an escaping exception, keeps its source, and every region lies within the
// shown text; parsing the shown text again holds the same.
// Input: one byte choosing how the rest becomes text (UTF-8, or whole 32-bit characters
// so that any code point, even one sharing its low byte with a brace, is reached).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/RichLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 1 || size > (1 << 16))
		return 0;
	String text;
	if (data[0] & 1)
	{
		for (std::size_t i = 1; i + 4 <= size; i += 4)
		{
			std::uint32_t c;
			std::memcpy(&c, data + i, 4);
			text.push_back(char32_t(c));
		}
	}
	else
	{
		text = ByteString(reinterpret_cast<const char *>(data + 1), size - 1).DecodeUtf8(true);
	}
	ui::RichLabel label(ui::XY(0, 0), ui::XY(200, 16), text);
	const int shown = int(label.displayText.size());
	for (const ui::RichTextRegion &region : label.regions)
		if (region.start < 0 || region.start > region.end || region.end > shown)
			std::abort();
	if (label.CurrentText() != text)
		std::abort();
	label.ChangeText(label.ShownText());
	return 0;
}
