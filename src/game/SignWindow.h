#pragma once
// The sign tool's dialog: the text and the pointer of a new sign, or of an existing one,
// which it also moves with the mouse and deletes. An edited sign takes each typed text
// at once; a text emptied is not taken, so no sign is left invisible. While the dialog
// is up it draws every sign over the screen behind it; while a sign is being moved only
// the signs are drawn. It shows itself when made and deletes itself when closed.
#include "ui/Window.h"

class Sign;
class SignTool;
class Simulation;

namespace ui
{
class DropDown;
class Textbox;
}

class SignWindow : public ui::Window
{
public:
	// editIndex: the sign edited, -1 for a new one at the point.
	SignWindow(SignTool *tool, Simulation *sim, int editIndex, ui::XY point);

	void DispatchDraw() override;
	void DispatchMouseMove(int x, int y, int dx, int dy) override;
	void DispatchMouseDown(int x, int y, unsigned button) override;
	void DispatchMouseUp(int x, int y, unsigned button) override;
	void DispatchMouseWheel(int x, int y, int delta) override;
	void DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void DispatchKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void OnDraw() override;
	void OnTryExit(int method) override;

	ui::DropDown *AlignChoice() const { return alignChoice; }
	ui::Textbox *MessageField() const { return messageField; }
	bool Dragging() const { return dragging; }

	// The buttons' and the text field's actions.
	void Okay();
	void Delete();
	void Move();
	void TextChanged();

private:
	ui::DropDown *alignChoice;
	ui::Textbox *messageField;
	SignTool *ownerTool;
	Sign *draggedSign = nullptr;
	bool dragging = false;
	Simulation *sim;
	int editIndex;
	ui::XY anchor;

	bool Editing() const;
	int Justification() const;
	void Close();
};
