#pragma once
// What the modal dialogs share: their frame, their labels, the scrolled message, their
// buttons, the order in which they close, and the wait of their blocking forms.
#include "core/String.h"
#include "ui/ButtonAction.h"
#include "ui/Colour.h"
#include "ui/Point.h"

#include <functional>

namespace ui
{
class Button;
class Label;
class Window;

namespace dialog
{
enum Align
{
	Left = 0,
	Centre = 1,
	Top = 0,
	Middle = 1,
};

// Clears the area under the dialog to black and draws its one-pixel frame.
void DrawFrame(Window &dialog);

// A one-line label added to the dialog.
Label *AddLabel(Window &dialog, XY position, XY size, String text, Colour colour, int horizontalAlign = Left,
	int verticalAlign = Middle);

// A left/top label of the given width, wrapped, whose height becomes that of its text.
Label *MakeMessage(XY position, int width, String text);

// The message in a scroll panel at (4, 24), as wide as the dialog less 8 and 206 high;
// with `shrink`, a message shorter than the panel shrinks it to fit. Returns the
// panel's height.
int AddScrolledMessage(Window &dialog, String message, int labelWidth, bool shrink);

// A button with its caption left/middle; the button owns the action.
Button *AddButton(Window &dialog, XY position, XY size, String text, ButtonAction *action);

// Closes the dialog: off the stack first, so that a window the answer opens shows above
// the window below; then the answer; the dialog is deleted when the running dispatch ends.
void Close(Window &dialog, const std::function<void()> &answer);

// The button action that closes its dialog with an answer.
class CloseAction : public ButtonAction
{
	Window *dialog;
	std::function<void()> answer;

public:
	CloseAction(Window *dialog, std::function<void()> answer);
	void Pressed(Button *) override;
};

// The program's close request answered as Escape answers the dialog, or as Return does
// with `confirm`, so that a wait for it ends: true when that closed the dialog, which is
// then deleted as the dispatch under way in it ends, or at the next frame step.
bool AnswerCloseRequest(Window &dialog, bool confirm);

// Shows the dialog that `show` makes and runs the front end's main loop until the answer
// is in or the engine stops. Without a main loop nothing is shown and std::logic_error
// says why.
void WaitForAnswer(const std::function<void()> &show);
}
}
