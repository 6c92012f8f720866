/*
 * Lays out an error window from top to bottom, growing it to fit the wrapped message, and reports
 * dismissal through a callback. The blocking form passes a callback that asks the engine to leave
 * the nested loop, so its caller resumes after the answer.
 */
#include "ui/ErrorMessage.h"

#include "ui/private/DialogParts.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Palette.h"

using namespace ui;

ErrorMessage::ErrorMessage(String title, String message, ErrorMessageCallback *callback)
	: Window(XY(-1, -1), XY(200, 35)), callback(callback)
{
	dialog::AddLabel(*this, XY(4, 5), XY(Size.x - 8, 16), std::move(title), Palette::Red);
	// No scroll panel: a long message makes a tall window.
	Label *text = dialog::MakeMessage(XY(4, 24), Size.x - 8, std::move(message));
	AddComponent(text);
	// A text 27 high gives 35 + 27 + 12 = 74. The button's y is taken from this height (74 - 16 =
	// 58), so the button can only be added afterwards.
	Size.y += text->Size.y + 12;
	OkayButton = CancelButton = dialog::AddButton(*this, XY(0, Size.y - 16), XY(Size.x, 16), "Dismiss",
		new dialog::CloseAction(this, [this] {
			if (this->callback)
				this->callback->Dismissed();
		}));
	Present();
}

ErrorMessage::~ErrorMessage()
{
	delete callback;
}

void ErrorMessage::OnDraw()
{
	dialog::DrawFrame(*this);
}

bool ErrorMessage::AnswerCloseRequest()
{
	return dialog::AnswerCloseRequest(*this, false);
}

void ErrorMessage::Blocking(String title, String message)
{
	class BlockingDismissCallback : public ErrorMessageCallback
	{
	public:
		void Dismissed() override { Engine::Instance().RequestLoopExit(); }
	};
	dialog::WaitForAnswer([&] { new ErrorMessage(title, message, new BlockingDismissCallback()); });
}
