/*
 * Shared building blocks for dialogs: a frame, labels, a scrolling message, buttons, and the
 * closing sequence. The Add functions hand each new widget to the dialog. Buttons made with a
 * CloseAction end in Close, and a request to close the program goes through the dialog's own okay
 * or exit handler instead. WaitForAnswer shows a dialog and runs the main loop until it stops.
 */
#include "ui/private/DialogParts.h"

#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/Engine.h"
#include "ui/Frontend.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/Window.h"

namespace ui::dialog
{
namespace
{
constexpr int PanelHeight = 206;
}

void DrawFrame(Window &dialog)
{
	Canvas &g = *dialog.DrawingCanvas();
	const XY p = dialog.Position, s = dialog.Size;
	g.EraseRect(p.x - 2, p.y - 2, s.x + 3, s.y + 3);
	g.DrawRect(p.x, p.y, s.x, s.y, 200, 200, 200, 255);
}

Label *AddLabel(Window &dialog, XY position, XY size, String text, Colour colour, int horizontalAlign,
	int verticalAlign)
{
	auto *label = new Label(position, size, std::move(text));
	label->Style.HorizontalAlign = horizontalAlign;
	label->Style.VerticalAlign = verticalAlign;
	label->TextColour = colour;
	dialog.AddComponent(label);
	return label;
}

Label *MakeMessage(XY position, int width, String text)
{
	auto *label = new Label(position, XY(width, -1), std::move(text));
	label->Style.HorizontalAlign = Left;
	label->Style.VerticalAlign = Top;
	label->SetWrapping(true);
	return label;
}

int AddScrolledMessage(Window &dialog, String message, int labelWidth, bool shrink)
{
	auto *panel = new ScrollPanel(XY(4, 24), XY(dialog.Size.x - 8, PanelHeight));
	// In the window first, so the label learns its window as it joins the panel.
	dialog.AddComponent(panel);
	Label *label = MakeMessage(XY(4, 0), labelWidth, std::move(message));
	panel->InsertChild(label);
	// Read after the label has joined the panel. A 60-pixel label with shrink set gives a panel
	// and inner height of 64, leaving nothing to scroll; a 300-pixel one keeps the panel at 206
	// with 304 inside. Callers use the returned height to place what comes below.
	const int labelHeight = label->Size.y;
	panel->InnerSize = XY(panel->Size.x, labelHeight + 4);
	if (shrink && labelHeight < panel->Size.y)
		panel->Size.y = labelHeight + 4;
	return panel->Size.y;
}

Button *AddButton(Window &dialog, XY position, XY size, String text, ButtonAction *action)
{
	auto *button = new Button(position, size, std::move(text), String());
	button->Style.HorizontalAlign = Left;
	button->Style.VerticalAlign = Middle;
	button->AttachAction(action);
	dialog.AddComponent(button);
	return button;
}

void Close(Window &dialog, const std::function<void()> &answer)
{
	// Dismissed first, so a window opened by the answer is not stacked on this dialog. Destruction
	// comes last because the answer may still use the dialog and what it owns, such as a prompt's
	// callback.
	dialog.DismissIfTop();
	if (answer)
		answer();
	dialog.ScheduleDestroy();
}

CloseAction::CloseAction(Window *dialog, std::function<void()> answer) : dialog(dialog), answer(std::move(answer))
{
}

void CloseAction::Pressed(Button *)
{
	Close(*dialog, answer);
}

bool AnswerCloseRequest(Window &dialog, bool confirm)
{
	if (confirm)
		dialog.OnTryOkay(0);
	else
		dialog.OnTryExit(1);
	// The handler may decline to close. False then tells the engine to treat the request as
	// unanswered.
	if (!dialog.DestroyPending)
		return false;
	// With no dispatch of its own under way, nothing would act on the pending destruction, so the
	// engine deletes the dialog at its next frame step.
	if (!dialog.InDispatch())
		Engine::Instance().DeleteLater(&dialog);
	return true;
}

void WaitForAnswer(const std::function<void()> &show)
{
	Frontend::RequireMainLoop();
	show();
	// Returns only when the loop has stopped, which lets a caller's dialog write its answer into
	// the caller's locals.
	Frontend::RunMainLoop();
}
}
