#pragma once
// A button whose caption goes to the system clipboard when it is pressed; a linked label
// then reads "Copied!".
#include "ui/Button.h"

namespace ui
{
class Label;

class CopyTextButton : public Button
{
public:
	Label *CopyLabel; // not owned; may be null

	CopyTextButton(XY position, XY size, String text, Label *copyLabel);

	void MouseEntered(int x, int y) override;
	void MouseLeft(int x, int y) override;
	// Copies on the press itself, with any mouse button.
	void MouseDownOn(int x, int y, unsigned button) override;
};
}
