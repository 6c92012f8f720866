/*
 * Turns marked-up text into a shown text plus index ranges, then draws the one and tests presses
 * against the other. The constructor and ChangeText both run the parser, which replaces the shown
 * text, the regions and the parse flag together, so painting and hit testing work from the same
 * result. Code that assigns textSource directly must call ParseRichText itself.
 */
#include "ui/RichLabel.h"

#include "core/Platform.h"
#include "graphics/Canvas.h"

namespace ui
{
namespace
{
constexpr std::size_t MaxOpenRegions = 256;

enum class ParseState
{
	Text,
	ActionCharacter,
	Colon,
	ActionData,
};
}

RichLabel::RichLabel(XY position, XY size, String richText) : Component(position, size), textSource(std::move(richText))
{
	ParseRichText();
}

void RichLabel::ChangeText(String text)
{
	textSource = std::move(text);
	ParseRichText();
}

void RichLabel::ParseRichText()
{
	regions.clear();
	displayText.clear();
	try
	{
		String shown;
		std::vector<RichTextRegion> open;
		ParseState state = ParseState::Text;
		for (char32_t c : textSource)
		{
			switch (state)
			{
			case ParseState::Text:
				if (c == U'{')
				{
					if (open.size() >= MaxOpenRegions)
						throw RichTextParseException("Too many nested regions");
					RichTextRegion region;
					region.start = region.end = int(shown.size());
					open.push_back(region);
					state = ParseState::ActionCharacter;
				}
				else if (c == U'}')
				{
					if (open.empty())
						throw RichTextParseException("Unexpected '}'");
					regions.push_back(std::move(open.back()));
					open.pop_back();
				}
				else
				{
					shown.push_back(c);
					// Only the innermost open region grows. In "{a:x|one{a:y|two}}" the outer
					// region stays at 0 to 3 and the inner one gets 3 to 6.
					if (!open.empty())
						open.back().end = int(shown.size());
				}
				break;
			case ParseState::ActionCharacter:
				open.back().action = int(c);
				state = ParseState::Colon;
				break;
			case ParseState::Colon:
				if (c != U':')
					throw RichTextParseException("Expected ':'");
				state = ParseState::ActionData;
				break;
			case ParseState::ActionData:
				// Only '|' ends the data, so braces and further colons in an address are kept as
				// they are.
				if (c == U'|')
					state = ParseState::Text;
				else
					open.back().actionData.push_back(c);
				break;
			}
		}
		// A source that ends in the middle of an action is caught here too, as its region is still
		// open.
		if (!open.empty())
			throw RichTextParseException("Unclosed region");
		displayText = std::move(shown);
		parsed = true;
	}
	catch (const RichTextParseException &error)
	{
		// 0x08 'r' switches the text to red.
		displayText = String("\x08r[Parse exception: ");
		displayText.append(ByteString(error.what()).DecodeUtf8(true));
		displayText.push_back(U']');
		regions.clear();
		parsed = false;
	}
	PlaceText(displayText);
}

void RichLabel::Paint(const XY &p)
{
	const Colour &colour = Style.TextNormal;
	DrawingCanvas()->DrawText(p.x + TextPosition.x, p.y + TextPosition.y, displayText, colour.Red, colour.Green,
		colour.Blue, 255);
}

void RichLabel::MouseDownOn(int x, int y, unsigned)
{
	// Paint adds TextPosition, so it is taken off again before the lookup; the index then counts
	// in displayText, as the regions do.
	const int index = Canvas::CharIndexAtPoint(displayText, x - TextPosition.x, y - TextPosition.y);
	for (const RichTextRegion &region : regions)
		// The message of the day comes over plain HTTP: only web addresses reach the opener.
		if (region.start <= index && index <= region.end && region.action == U'a')
			Platform::OpenWebLink(region.actionData.EncodeUtf8());
}
}
