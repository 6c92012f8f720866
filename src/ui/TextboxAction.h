#pragma once
// What a screen attaches to a text box; the box owns it.

namespace ui
{
class Textbox;

class TextboxAction
{
public:
	// The user edited the text (also when the limit or the width stopped the edit).
	virtual void TextChanged(Textbox *) {}
	virtual ~TextboxAction() = default;
};
}
