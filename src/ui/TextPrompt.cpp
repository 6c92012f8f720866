/*
 * Builds a title, a message, a text field and two buttons, stacked by the measured height of the
 * message, and reports the choice through the callback. Blocking wraps the same window: its local
 * callback stores the answer and then ends the waiting loop.
 */
#include "ui/TextPrompt.h"

#include "ui/private/DialogParts.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Palette.h"
#include "ui/Textbox.h"

using namespace ui;

TextPrompt::TextPrompt(String title, String message, String text, String placeholder, bool multiline,
	TextDialogueCallback *callback)
	: Window(XY(-1, -1), XY(multiline ? 300 : 200, 65)), textField(nullptr), callback(callback)
{
	dialog::AddLabel(*this, XY(4, 5), XY(Size.x - 8, 18), std::move(title), Palette::Orange);
	Label *messageLabel = dialog::MakeMessage(XY(4, 25), Size.x - 8, std::move(message));
	AddComponent(messageLabel);
	const int labelHeight = messageLabel->Size.y;
	// A message 14 high makes the window 65 + 18 = 83: the field spans 46 to 62 and the buttons
	// start at 67. With multiline the field ends at 106, the window is 128 high and the buttons
	// start at 112.
	Size.y += labelHeight + 4;

	textField = new Textbox(XY(4, 25 + labelHeight + 7), XY(Size.x - 8, 16), std::move(text), std::move(placeholder));
	textField->Style.HorizontalAlign = dialog::Left;
	if (multiline)
	{
		textField->SetWrapping(true);
		// The caret of a first text follows it onto its wrapped lines.
		textField->RecomputeCaretPosition();
		textField->Size.y = 60;
		textField->Style.VerticalAlign = dialog::Top;
		Size.y += 45;
	}
	else
	{
		textField->Style.VerticalAlign = dialog::Middle;
	}
	AddComponent(textField);
	GiveFocus(textField);

	// Makes one closure per result. The field is read when the closure runs, not here, so the
	// answer holds what was typed last.
	auto answer = [this](int result) {
		return [this, result] {
			if (this->callback)
				this->callback->Answered(result, textField->CurrentText());
		};
	};
	CancelButton = dialog::AddButton(*this, XY(0, Size.y - 16), XY(Size.x / 2 + 1, 16), "Cancel",
		new dialog::CloseAction(this, answer(0)));
	OkayButton = dialog::AddButton(*this, XY(Size.x / 2, Size.y - 16), XY(Size.x / 2, 16), "Okay",
		new dialog::CloseAction(this, answer(1)));
	OkayButton->Style.HorizontalAlign = 2;
	OkayButton->Style.TextNormal = Palette::Orange;
	// Last, so that the window is complete when it is pushed.
	Present();
}

TextPrompt::~TextPrompt()
{
	delete callback;
}

void TextPrompt::OnDraw()
{
	dialog::DrawFrame(*this);
}

bool TextPrompt::AnswerCloseRequest()
{
	return dialog::AnswerCloseRequest(*this, false);
}

String TextPrompt::Blocking(String title, String message, String text, String placeholder, bool multiline)
{
	class BlockingTextCallback : public TextDialogueCallback
	{
		String *answer;

	public:
		explicit BlockingTextCallback(String *answer) : answer(answer) {}
		void Answered(int result, String text) override
		{
			*answer = result == 1 ? std::move(text) : String();
			Engine::Instance().RequestLoopExit();
		}
	};
	// Stays empty if the loop ends before Answered has run.
	String answer;
	dialog::WaitForAnswer([&] {
		new TextPrompt(title, message, text, placeholder, multiline, new BlockingTextCallback(&answer));
	});
	return answer;
}
