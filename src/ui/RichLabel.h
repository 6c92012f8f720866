#pragma once
// A text with clickable regions written in braces: "{a:address|text}" shows "text" and
// opens the address on a press. The notation is parsed whenever the text is set; a text
// with bad notation shows a red error instead and has no links.
#include "ui/Component.h"

#include <exception>
#include <vector>

namespace ui
{
// Indices into the shown text; end is one past the region's last own character.
struct RichTextRegion
{
	int start = 0;
	int end = 0;
	int action = 0;
	String actionData;
};

class RichTextParseException : public std::exception
{
	ByteString message;

public:
	explicit RichTextParseException(const String &text) : message(text.EncodeUtf8()) {}
	const char *what() const noexcept override { return message.c_str(); }
};

class RichLabel : public Component
{
public:
	String textSource;
	String displayText;
	std::vector<RichTextRegion> regions; // in the order they were closed, inner first

	RichLabel(XY position, XY size, String richText);

	void Paint(const XY &screenPosition) override;
	void MouseDownOn(int x, int y, unsigned button) override;

	virtual void ChangeText(String text);
	virtual String ShownText() { return displayText; }
	virtual String CurrentText() { return textSource; }
	// False while the text's notation did not parse and the red error is shown instead.
	bool TextParsed() const { return parsed; }

	void ParseRichText();

private:
	bool parsed = true;
};
}
