#pragma once
// The sign-in window: a name box, a masked password box, "Sign in" and "Sign Out", and a
// status line under the boxes that the window grows to show.
#include "core/String.h"
#include "ui/Window.h"

class LoginController;
class LoginModel;

namespace ui
{
class Button;
class Label;
class Textbox;
}

class LoginView : public ui::Window
{
public:
	// The name box starts with that of the signed-in user (empty when nobody is).
	explicit LoginView(const String &signedInName);
	~LoginView() override;

	void AttachController(LoginController *controller) { this->controller = controller; }
	// The model's notification; tests attach recording stand-ins.
	virtual void NotifyStatusChanged(LoginModel *sender);

	void OnTick(float dt) override;
	void OnDraw() override;
	// Escape or a press outside: the screen ends and the session stays as it was.
	void OnTryExit(int method) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	ui::Button *SignInButton() const { return signInButton; }
	ui::Button *SignOutButton() const { return signOutButton; }
	ui::Label *InfoLabel() const { return infoLabel; }
	ui::Textbox *UsernameField() const { return usernameField; }
	ui::Textbox *PasswordField() const { return passwordField; }
	ui::XY TargetSize() const { return targetSize; }

	static constexpr int BaseWidth = 200;
	static constexpr int BaseHeight = 87;

private:
	LoginController *controller = nullptr;
	ui::Button *signInButton;
	ui::Button *signOutButton;
	ui::Label *headingLabel;
	ui::Label *infoLabel;
	ui::Textbox *usernameField;
	ui::Textbox *passwordField;
	ui::XY targetSize{ BaseWidth, BaseHeight };

	void SignIn();
	void SignOut();
};
