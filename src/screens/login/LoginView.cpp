/*
 * Lays out the sign-in window and turns its input into controller calls. A press of "Sign in" goes
 * through the controller to the model, whose status comes back as a notification, and a successful
 * one ends the screen from there. The notification only sets a target height; each tick then moves
 * the real size towards it and keeps the buttons at the bottom edge.
 */
#include "screens/login/LoginView.h"
#include "graphics/Canvas.h"
#include "screens/Easing.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

LoginView::LoginView(const String &signedInName) :
	ui::Window(ui::XY(-1, -1), ui::XY(BaseWidth, BaseHeight))
{
	class LoginAction : public ui::ButtonAction
	{
	public:
		explicit LoginAction(LoginView *view) : view(view) {}
		void Pressed(ui::Button *) override { view->SignIn(); }

	private:
		LoginView *view;
	};
	class CancelAction : public ui::ButtonAction
	{
	public:
		explicit CancelAction(LoginView *view) : view(view) {}
		void Pressed(ui::Button *) override { view->SignOut(); }

	private:
		LoginView *view;
	};

	signInButton = new ui::Button(ui::XY(100, 70), ui::XY(100, 17), "Sign in");
	signInButton->Style.HorizontalAlign = 2;
	signInButton->Style.TextNormal = ui::Colour(255, 255, 50, 255);
	signInButton->AttachAction(new LoginAction(this));
	AddComponent(signInButton);
	OkayButton = signInButton;

	signOutButton = new ui::Button(ui::XY(0, 70), ui::XY(101, 17), "Sign Out");
	signOutButton->Style.HorizontalAlign = 0;
	signOutButton->AttachAction(new CancelAction(this));
	AddComponent(signOutButton);

	headingLabel = new ui::Label(ui::XY(4, 5), ui::XY(184, 16), "Server login");
	headingLabel->Style.HorizontalAlign = 0;
	AddComponent(headingLabel);

	infoLabel = new ui::Label(ui::XY(8, 67), ui::XY(184, 16), String());
	infoLabel->Style.HorizontalAlign = 1;
	infoLabel->Style.VerticalAlign = 0;
	infoLabel->SetWrapping(true);
	// Hidden until the first status text; its visibility also tells NotifyStatusChanged that the
	// window may have grown already.
	infoLabel->Visible = false;
	AddComponent(infoLabel);

	usernameField = new ui::Textbox(ui::XY(8, 25), ui::XY(184, 17), signedInName, "[username]");
	usernameField->Style.HorizontalAlign = 0;
	usernameField->Style.Icon = IconUsername;
	AddComponent(usernameField);

	passwordField = new ui::Textbox(ui::XY(8, 46), ui::XY(184, 17), String(), "[password]");
	passwordField->Style.HorizontalAlign = 0;
	passwordField->Style.Icon = IconPassword;
	passwordField->MaskInput(true);
	AddComponent(passwordField);

	GiveFocus(usernameField);
}

LoginView::~LoginView()
{
	// The casts give the list one element type. Each component leaves the window before it is
	// freed, so the base destructor, which runs later, no longer finds it.
	for (ui::Component *component : { static_cast<ui::Component *>(signInButton),
			 static_cast<ui::Component *>(signOutButton), static_cast<ui::Component *>(headingLabel),
			 static_cast<ui::Component *>(infoLabel), static_cast<ui::Component *>(usernameField),
			 static_cast<ui::Component *>(passwordField) })
	{
		RemoveComponent(component);
		delete component;
	}
}

void LoginView::SignIn()
{
	if (controller)
		controller->Login(usernameField->CurrentText().EncodeUtf8(), passwordField->CurrentText().EncodeUtf8());
}

void LoginView::SignOut()
{
	if (controller)
		controller->Exit();
}

void LoginView::NotifyStatusChanged(LoginModel *sender)
{
	// Starts again from the base height, so texts do not add up: a label 30 high gives 87 + 30 + 2
	// = 119, and a second one of that height gives 119 again, not 151.
	if (infoLabel->Visible)
		targetSize.y = BaseHeight;
	infoLabel->ChangeText(sender->StatusText());
	infoLabel->FitHeightToText();
	if (!sender->StatusText().empty())
	{
		targetSize.y += infoLabel->Size.y + 2;
		infoLabel->Visible = true;
	}
	// This still runs inside the model's Login call, so the model has to outlive this Exit.
	if (sender->LoggedIn() && controller)
		controller->Exit();
}

void LoginView::OnTick(float)
{
	const int dx = targetSize.x - Size.x;
	const int dy = targetSize.y - Size.y;
	Size.x += EaseStep(dx);
	Size.y += EaseStep(dy);
	// At the base height this is 87 - 17 = 70, the y both buttons were made with.
	signInButton->Position.y = Size.y - 17;
	signOutButton->Position.y = Size.y - 17;
}

void LoginView::OnDraw()
{
	Canvas *canvas = DrawingCanvas();
	canvas->EraseRect(Position.x - 2, Position.y - 2, Size.x + 3, Size.y + 3);
	canvas->DrawRect(Position.x, Position.y, Size.x, Size.y, 255, 255, 255, 255);
}

void LoginView::OnTryExit(int)
{
	if (controller)
		controller->Close();
	else
		DismissIfTop();
}

void LoginView::OnKeyPress(int key, int, bool repeat, bool, bool, bool)
{
	if (key != ui::keys::KeyTab || repeat)
		return;
	// Focus anywhere but in the name box goes to the name box. A held Tab is ignored above, so it
	// cannot flip between the two.
	GiveFocus(HasFocusOn(usernameField) ? static_cast<ui::Component *>(passwordField) : usernameField);
}
