// The program's screens as the game controller opens them through its seam.
#include "screens/GameScreensTestKit.h"
#include "screens/login/LoginView.h"
#include "ui/KeyCodes.h"
#include "ui/Textbox.h"

namespace
{
class ProgramScreensTest : public GameScreensTest
{
protected:
	LoginView *OpenSignIn()
	{
		controller->OpenLogin();
		auto *view = dynamic_cast<LoginView *>(engine.CurrentWindow);
		EXPECT_NE(view, nullptr);
		engine.StepFrame();
		return view;
	}
};

TEST_F(ProgramScreensTest, EscapeKeepsTheUserAndTheScreenGoesInTheNextFrame)
{
	UserSession alice;
	alice.userId = 42;
	alice.username = "alice";
	client->SetCurrentUser(alice);
	LoginView *view = OpenSignIn();
	ASSERT_TRUE(view);
	EXPECT_FALSE(Logged("No sign-in screen is installed"));
	EXPECT_EQ(view->UsernameField()->CurrentText(), String("alice"));
	engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(client->CurrentUser().userId, 42);
	// Opened again at once, and ended again: each one is deleted (the sanitizers see a leak).
	view = OpenSignIn();
	ASSERT_TRUE(view);
	engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
	engine.StepFrame();
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(client->CurrentUser().userId, 42);
}
}
