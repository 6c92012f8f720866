#pragma once
// The push and toggle button: a caption cut to fit, an optional icon, a tooltip, and a
// click (press and release on the button) reported to its action.
#include "ui/Component.h"

namespace ui
{
class ButtonAction;

class Button : public Component
{
public:
	String Text;
	String ToolTip;
	String ShownText;
	bool LeftHeld = false;
	bool RightHeld = false;
	bool Hovered = false;
	bool Togglable = false;
	bool ToggledOn = false;
	ButtonAction *Action = nullptr; // owned

	Button(XY position, XY size, String text = String(), String toolTip = String());
	~Button() override;

	void PlaceText(const String &caption) override;
	void Paint(const XY &screenPosition) override;
	void MouseHover(int x, int y) override;
	void MouseEntered(int x, int y) override;
	void MouseLeft(int x, int y) override;
	void MouseUpAnywhere(int x, int y, unsigned button) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void MouseUpOn(int x, int y, unsigned button) override;
	virtual void FireAction();
	virtual void FireAltAction();

	void ChangeText(String text);
	void ChangeIcon(IconId icon);
	void MakeToggle(bool togglable);
	bool IsTogglable() const { return Togglable; }
	bool IsToggledOn() const { return ToggledOn; }
	// Sets the state without calling the action.
	void ForceToggle(bool on) { ToggledOn = on; }
	// Deletes the previous action.
	void AttachAction(ButtonAction *action);
};
}
