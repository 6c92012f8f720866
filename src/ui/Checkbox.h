#pragma once
// A small check box with a caption (or an icon in its place) that toggles on press.
#include "ui/Component.h"

namespace ui
{
class CheckboxAction;

class Checkbox : public Component
{
public:
	String Text;
	String ToolTip;
	bool Checked = false;
	bool Hovered = false;
	CheckboxAction *Action = nullptr; // owned

	Checkbox(XY position, XY size, String text = String(), String toolTip = String());
	~Checkbox() override;

	void Paint(const XY &screenPosition) override;
	void MouseHover(int x, int y) override;
	void MouseEntered(int x, int y) override;
	void MouseLeft(int x, int y) override;
	void MouseUpAnywhere(int x, int y, unsigned button) override;
	void MouseDownOn(int x, int y, unsigned button) override;

	void ChangeText(String text) { Text = std::move(text); }
	bool IsChecked() const { return Checked; }
	// Runs no action: a view that mirrors its model sets it this way.
	void SetChecked(bool checked) { Checked = checked; }
	String CurrentText() const { return Text; }
	void ChangeIcon(IconId icon);
	// Deletes the previous action.
	void AttachAction(CheckboxAction *action);
};
}
