#pragma once
// A question answered with a text field. It shows itself when made, answers through its
// callback and deletes itself; the blocking form waits for the answer.
#include "ui/Window.h"

namespace ui
{
class Textbox;
}

class TextDialogueCallback
{
public:
	// result 1 for "Okay", 0 for "Cancel"; text is the field's text at closing either way.
	virtual void Answered(int result, String text) = 0;
	virtual ~TextDialogueCallback() = default;
};

class TextPrompt : public ui::Window
{
	ui::Textbox *textField;          // one of the components
	TextDialogueCallback *callback; // owned; may be null

public:
	// text is the field's first content, placeholder the grey text shown while it is empty.
	TextPrompt(String title, String message, String text, String placeholder, bool multiline,
		TextDialogueCallback *callback);
	~TextPrompt() override;

	// The entered text; the empty text when cancelled (a request to close the program
	// cancels) or when the engine stopped first.
	static String Blocking(String title, String message, String text, String placeholder, bool multiline);

	void OnDraw() override;
	bool AnswerCloseRequest() override;
};
