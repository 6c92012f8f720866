/*
 * Lays out a question window from the top down, then turns a press on either button into a call of
 * the callback. The public constructors differ in button text and starting height and share the
 * private one. A button's close action dismisses the window, answers, then schedules its
 * destruction, and the destructor frees the callback. The blocking form passes a callback that
 * stores the answer in a local and asks the main loop to end.
 */
#include "ui/ConfirmPrompt.h"

#include "ui/private/DialogParts.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Palette.h"

using namespace ui;

ConfirmPrompt::ConfirmPrompt(String title, String message, ConfirmDialogueCallback *callback)
	: ConfirmPrompt(std::move(title), std::move(message), "Continue", 35, callback)
{
}

ConfirmPrompt::ConfirmPrompt(String title, String message, String buttonText, ConfirmDialogueCallback *callback)
	: ConfirmPrompt(std::move(title), std::move(message), std::move(buttonText), 50, callback)
{
}

ConfirmPrompt::ConfirmPrompt(String title, String message, String buttonText, int height,
	ConfirmDialogueCallback *callback)
	: Window(XY(-1, -1), XY(250, height)), callback(callback)
{
	dialog::AddLabel(*this, XY(4, 5), XY(Size.x - 8, 15), std::move(title), Palette::Orange);
	// The buttons hang from the bottom edge, so the height must be final before they are placed. A
	// 20-pixel label gives a 24-pixel panel: a start of 35 becomes 35 + 24 + 12 = 71, with the
	// buttons at y 55.
	Size.y += dialog::AddScrolledMessage(*this, std::move(message), Size.x - 28, true) + 12;

	auto answer = [this](int result) {
		return [this, result] {
			if (this->callback)
				this->callback->Answered(result);
		};
	};
	CancelButton = dialog::AddButton(*this, XY(0, Size.y - 16), XY(Size.x - 75, 16), "Cancel",
		new dialog::CloseAction(this, answer(0)));
	// Shares its left column with the cancel button's right edge.
	OkayButton = dialog::AddButton(*this, XY(Size.x - 76, Size.y - 16), XY(76, 16), std::move(buttonText),
		new dialog::CloseAction(this, answer(1)));
	OkayButton->Style.TextNormal = Palette::Orange;
	// Comes last because a position of -1 is centred from Size when the engine pushes the window.
	Present();
}

ConfirmPrompt::~ConfirmPrompt()
{
	delete callback;
}

void ConfirmPrompt::OnDraw()
{
	dialog::DrawFrame(*this);
}

bool ConfirmPrompt::AnswerCloseRequest()
{
	return dialog::AnswerCloseRequest(*this, closeConfirms);
}

bool ConfirmPrompt::Blocking(String title, String message, String buttonText, bool closeConfirms)
{
	class BlockingPromptCallback : public ConfirmDialogueCallback
	{
		bool *answer;

	public:
		explicit BlockingPromptCallback(bool *answer) : answer(answer) {}
		void Answered(int result) override
		{
			*answer = result == 1;
			Engine::Instance().RequestLoopExit();
		}
	};
	bool answer = false;
	dialog::WaitForAnswer([&] {
		auto *prompt = new ConfirmPrompt(title, message, buttonText, new BlockingPromptCallback(&answer));
		prompt->closeConfirms = closeConfirms;
	});
	return answer;
}
