// The sign-in window driven through the toolkit with scripted input, against the fake.
#include "client/http/Http.h"
#include "screens/ScreenTestKit.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"
#include "ui/Button.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
using screentest::NoteLog;

class LoginWindowTest : public screentest::ScreenTest
{
protected:
	std::unique_ptr<LoginController> controller;

	void SetUp() override
	{
		ScreenTest::SetUp();
		fake->AddAccount("alice", "right pass", 42, "sess-42", "key-42", "Mod");
	}

	void TearDown() override
	{
		controller.reset();
		ScreenTest::TearDown();
	}

	LoginView *Open()
	{
		controller = std::make_unique<LoginController>(*client, nullptr);
		Show(controller->GetView());
		return controller->GetView();
	}

	// Types into whichever box has the focus.
	void TypeInFocus(const char *text) { Type(ByteString(text).DecodeUtf8(false)); }
};

TEST_F(LoginWindowTest, TheWidgetsAsTheWindowOpens)
{
	UserSession signedIn;
	signedIn.userId = 9;
	signedIn.username = "Br\xc3\xbc" "cke";
	client->SetCurrentUser(signedIn);
	LoginView *view = Open();

	EXPECT_EQ(view->Size, ui::XY(200, 87));
	EXPECT_EQ(view->Position, ui::XY((WINDOWW - 200) / 2, (WINDOWH - 87) / 2));
	struct Row
	{
		ui::Component *widget;
		ui::XY position, size;
	};
	for (const Row &row : { Row{ view->SignInButton(), { 100, 70 }, { 100, 17 } },
			 Row{ view->SignOutButton(), { 0, 70 }, { 101, 17 } }, Row{ view->InfoLabel(), { 8, 67 }, { 184, 16 } },
			 Row{ view->UsernameField(), { 8, 25 }, { 184, 17 } }, Row{ view->PasswordField(), { 8, 46 }, { 184, 17 } } })
	{
		EXPECT_EQ(row.widget->Position, row.position);
		EXPECT_EQ(row.widget->Size, row.size);
	}
	EXPECT_EQ(view->ComponentCount(), 6u);
	EXPECT_EQ(view->SignInButton()->Text, String("Sign in"));
	EXPECT_EQ(view->SignOutButton()->Text, String("Sign Out"));
	EXPECT_EQ(view->OkayButton, view->SignInButton());
	EXPECT_FALSE(view->InfoLabel()->Visible);
	EXPECT_EQ(view->UsernameField()->Placeholder, String("[username]"));
	EXPECT_EQ(view->PasswordField()->Placeholder, String("[password]"));
	EXPECT_EQ(view->UsernameField()->Style.Icon, IconUsername);
	EXPECT_EQ(view->PasswordField()->Style.Icon, IconPassword);
	// The signed-in user's name, decoded, with the focus.
	EXPECT_EQ(view->UsernameField()->CurrentText(), ByteString("Br\xc3\xbc" "cke").DecodeUtf8(false));
	EXPECT_TRUE(view->HasFocusOn(view->UsernameField()));

	// The password box keeps what was typed and shows only masks.
	Key(ui::keys::KeyTab);
	TypeInFocus("right pass");
	EXPECT_EQ(view->PasswordField()->CurrentText(), String("right pass"));
	EXPECT_EQ(view->PasswordField()->Text.find(U"right"), String::npos);
	EXPECT_EQ(view->PasswordField()->Text.size(), std::size_t(10));
}

TEST_F(LoginWindowTest, TabMovesBetweenTheBoxesAndAHeldTabDoesNothingMore)
{
	LoginView *view = Open();
	Key(ui::keys::KeyTab);
	EXPECT_TRUE(view->HasFocusOn(view->PasswordField()));
	KeyWith(ui::keys::KeyTab, true);
	KeyWith(ui::keys::KeyTab, true);
	EXPECT_TRUE(view->HasFocusOn(view->PasswordField()));
	Key(ui::keys::KeyTab);
	EXPECT_TRUE(view->HasFocusOn(view->UsernameField()));
	// From neither box, Tab goes to the name box.
	view->GiveFocus(nullptr);
	Key(ui::keys::KeyTab);
	EXPECT_TRUE(view->HasFocusOn(view->UsernameField()));
}

TEST_F(LoginWindowTest, TheWindowEasesDownUnderEachStatusLineWithTheButtonsAtTheBottom)
{
	LoginView *view = Open();
	for (int attempt = 0; attempt < 2; ++attempt)
	{
		SCOPED_TRACE(attempt);
		TypeInFocus("alice");
		controller->Login("alice", attempt ? "wrong again, with a longer text" : "wrong");
		ASSERT_TRUE(view->InfoLabel()->Visible);
		// Each attempt starts again from the window's own height.
		const int target = LoginView::BaseHeight + view->InfoLabel()->Size.y + 2;
		EXPECT_EQ(view->TargetSize(), ui::XY(200, target));
		int height = view->Size.y;
		for (int tick = 0; height != target && tick < 100; ++tick)
		{
			const int step = (target - height) / 5;
			height += step ? step : (target > height ? 1 : -1);
			Frames();
			ASSERT_EQ(view->Size.y, height);
			EXPECT_EQ(view->Size.x, 200);
			EXPECT_EQ(view->SignInButton()->Position.y, height - 17);
			EXPECT_EQ(view->SignOutButton()->Position.y, height - 17);
		}
		EXPECT_EQ(height, target);
		Frames();
		EXPECT_EQ(view->Size.y, target);
	}
	EXPECT_FALSE(controller->HasExited);
	EXPECT_EQ(client->CurrentUser().userId, 0);
}

TEST_F(LoginWindowTest, ANameWithAnAtSignGrowsTheWindowUnderTheHint)
{
	LoginView *view = Open();
	TypeInFocus("alice@example.com");
	Key(ui::keys::KeyReturn);
	EXPECT_EQ(Requests().size(), 0u);
	EXPECT_EQ(view->InfoLabel()->Text.EncodeUtf8().rfind("Use your Velmora account", 0), 0u);
	// The hint wraps over several lines.
	EXPECT_GT(view->InfoLabel()->Size.y, 16);
	EXPECT_EQ(view->TargetSize().y, LoginView::BaseHeight + view->InfoLabel()->Size.y + 2);
}

TEST_F(LoginWindowTest, EnterSignsInAndEveryListenerHearsOfItInOrder)
{
	NoteLog log;
	screentest::SessionListener first("first", log), second("second", log);
	client->AttachListener(&first);
	client->AttachListener(&second);
	LoginView *view = Open();
	TypeInFocus("alice");
	Key(ui::keys::KeyTab);
	TypeInFocus("right pass");
	Key(ui::keys::KeyReturn);

	EXPECT_TRUE(controller->HasExited);
	EXPECT_FALSE(engine.HoldsWindow(view));
	EXPECT_EQ(log, (NoteLog{ "first session 42", "second session 42" }));
	EXPECT_EQ(client->CurrentUser().username, "alice");
	EXPECT_EQ(client->CurrentUser().elevation, ElevationModerator);
	const Json::Value requests = Requests();
	ASSERT_EQ(requests.size(), 1u);
	EXPECT_EQ(requests[0]["path"].asString(), "/Login.json");
	EXPECT_FALSE(requests[0]["headers"].isMember("x-auth-user-id"));
	EXPECT_FALSE(requests[0]["headers"].isMember("x-auth-session-key"));
	char hash[33];
	Http::SignInHash(hash, "alice", "right pass");
	EXPECT_EQ(FakeService::FromBase64(requests[0]["parts"][1]["value"].asString()), hash);
	client->DetachListener(&first);
	client->DetachListener(&second);
}

TEST_F(LoginWindowTest, SignOutSignsTheUserOutAndEscapeKeepsThem)
{
	UserSession signedIn;
	signedIn.userId = 42;
	signedIn.username = "alice";
	signedIn.sessionId = "sess-42";
	signedIn.sessionKey = "key-42";
	NoteLog log;
	screentest::SessionListener first("first", log), second("second", log);

	for (const char *way : { "escape", "outside" })
	{
		SCOPED_TRACE(way);
		client->SetCurrentUser(signedIn);
		client->AttachListener(&first);
		LoginView *view = Open();
		if (std::string(way) == "escape")
			Key(ui::keys::KeyEscape);
		else
			Click(2, 2);
		EXPECT_TRUE(controller->HasExited);
		EXPECT_FALSE(engine.HoldsWindow(view));
		EXPECT_EQ(client->CurrentUser().userId, 42);
		EXPECT_TRUE(log.empty());
		client->DetachListener(&first);
	}

	client->AttachListener(&first);
	client->AttachListener(&second);
	LoginView *view = Open();
	Click(view->Position.x + 10, view->Position.y + view->Size.y - 8);
	EXPECT_TRUE(controller->HasExited);
	EXPECT_FALSE(engine.HoldsWindow(view));
	EXPECT_EQ(client->CurrentUser().userId, 0);
	EXPECT_TRUE(client->CurrentUser().sessionKey.empty());
	EXPECT_EQ(log, (NoteLog{ "first session 0", "second session 0" }));
	client->DetachListener(&first);
	client->DetachListener(&second);
	EXPECT_EQ(Requests().size(), 0u);
}
}
