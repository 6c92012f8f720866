#pragma once
// What a screen attaches to a button; the button owns it.

namespace ui
{
class Button;

class ButtonAction
{
public:
	virtual ~ButtonAction() = default;
	// A left click completed on the button.
	virtual void Pressed(Button *) {}
	// A right click completed on the button.
	virtual void AltPressed(Button *) {}
	virtual void PointerEntered(Button *) {}
};
}
