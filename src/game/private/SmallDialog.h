#pragma once
// The parts the game screen's small dialogs (the property and sign windows) share: a
// title in the dialogs' blue, an okay button across the bottom edge that answers Enter,
// and the cleared, outlined frame.
#include <utility>
#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Label.h"
#include "ui/Window.h"

namespace small_dialog
{
inline ui::Label *AddTitle(ui::Window &dialog, ui::XY position, ui::XY size, String text, int verticalAlign)
{
	auto *title = new ui::Label(position, size, std::move(text));
	title->TextColour = ui::Colour(140, 140, 255, 255);
	title->Style.HorizontalAlign = 0;
	title->Style.VerticalAlign = verticalAlign;
	dialog.AddComponent(title);
	return title;
}

inline ui::Button *AddButton(ui::Window &dialog, ui::XY position, ui::XY size, String text, ui::ButtonAction *action)
{
	auto *button = new ui::Button(position, size, std::move(text));
	button->Style.HorizontalAlign = 0;
	button->Style.VerticalAlign = 1;
	button->Style.BorderNormal = ui::Colour(200, 200, 200, 255);
	button->AttachAction(action);
	dialog.AddComponent(button);
	return button;
}

inline void AddOkayButton(ui::Window &dialog, int top, int height, ui::ButtonAction *action)
{
	dialog.OkayButton = AddButton(dialog, ui::XY(0, top), ui::XY(dialog.Size.x, height), "OK", action);
}

inline void DrawFrame(ui::Window &dialog)
{
	Canvas &canvas = *dialog.DrawingCanvas();
	const ui::XY p = dialog.Position, s = dialog.Size;
	canvas.EraseRect(p.x - 2, p.y - 2, s.x + 3, s.y + 3);
	canvas.DrawRect(p.x, p.y, s.x, s.y, 200, 200, 200, 255);
}

// A button action that runs one member of its dialog.
template<class Dialog>
class MemberAction : public ui::ButtonAction
{
public:
	MemberAction(Dialog *dialog, void (Dialog::*member)()) : dialog(dialog), member(member) {}
	void Pressed(ui::Button *) override { (dialog->*member)(); }

private:
	Dialog *dialog;
	void (Dialog::*member)();
};
}
