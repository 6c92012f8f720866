// The profile window through the toolkit with the real request broker against the fake
// service; the test drives the client's polls as the main loop does.
#include <chrono>
#include <functional>
#include <thread>
#include "client/RequestBroker.h"
#include "core/StandInOpener.h"
#include "screens/ScreenTestKit.h"
#include "screens/profile/ProfileActivity.h"
#include "ui/AvatarButton.h"
#include "ui/Button.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/Textbox.h"

namespace
{
// The text starts with a backspace character and a "g", so label lookups have to compare against
// this constant and not against the bare words.
const String NotProvided = String("\bgNot Provided");

// The id, session and key match what AddAccount registers for its default id: 42 gives "sess-42"
// and "key-42". Change them together, or the signed-in user no longer agrees with the account held
// by the fake.
UserSession SignedInAs(const ByteString &name)
{
	UserSession user;
	user.userId = 42;
	user.username = name;
	user.sessionId = "sess-42";
	user.sessionKey = "key-42";
	return user;
}

class ProfileActivityTest : public screentest::ScreenTest
{
protected:
	// Runs once, after the suite's last test. The broker's worker outlives the single tests, so it
	// is stopped here, ahead of the base class's own teardown.
	static void TearDownTestSuite()
	{
		RequestBroker::Ref().StopWorker();
		ScreenTest::TearDownTestSuite();
	}

	void SetUp() override
	{
		ScreenTest::SetUp();
		// The broker's requests judge their replies and sign them through the one client.
		Client::Instance().SetHosts(screentest::TestHosts());
		// The client is one shared instance, so a user left over from elsewhere would still be
		// signed in. Tests start signed out and set a user when they need one.
		Client::Instance().SetCurrentUser(UserSession());
		// An empty profile is the starting point. A test that needs values calls AddAccount again
		// with the same name, before it opens the window.
		AddAccount("alice", Json::Value(Json::objectValue));
	}

	void TearDown() override
	{
		Client::Instance().SetCurrentUser(UserSession());
		ScreenTest::TearDown();
	}

	// Registers a signed-in account with the fake by command. Session and key are derived from the
	// id, so a second account beside the default one needs an id of its own, as "Alice" has with
	// 43.
	void AddAccount(const std::string &name, const Json::Value &profile, int id = 42)
	{
		Json::Value order;
		order["command"] = "account";
		order["username"] = name;
		order["password"] = "pw";
		order["id"] = id;
		order["session"] = "sess-" + std::to_string(id);
		order["key"] = "key-" + std::to_string(id);
		order["signed_in"] = true;
		order["profile"] = profile;
		fake->Command(order);
	}

	// Polls the client before each check, so a reply that has come in is handed out before the
	// condition is judged. The condition may also run frames, which tests waiting for a window to
	// close rely on.
	bool PollUntil(const std::function<bool()> &done)
	{
		return screentest::WaitFor([&] {
			Client::Instance().Poll();
			return done();
		});
	}

	// The window, once its profile is shown.
	ProfileActivity *Open(const ByteString &name)
	{
		// The constructor itself makes the window the engine's current one, as the next check
		// shows. The test keeps a plain pointer and never deletes it: closing takes the window out
		// of the engine, and a later frame deletes it.
		auto *window = new ProfileActivity(Client::Instance(), name);
		EXPECT_EQ(engine.CurrentWindow, window);
		// ScrollArea is null until the profile reply has been handled. A fatal assertion cannot be
		// used in a function that returns a value, so a caller that must stop here has to check
		// the panel itself.
		EXPECT_TRUE(PollUntil([&] { return window->ScrollArea() != nullptr; }));
		Frames();
		return window;
	}

	// The pointer is handed on here without being followed, so waiting loops can keep asking while
	// their frames may already have deleted the window.
	bool Closed(ProfileActivity *window) { return !engine.HoldsWindow(window); }

	// The panel's label of that text.
	static ui::Label *LabelOf(ProfileActivity *window, const String &text)
	{
		// Searches the panel's direct children and returns the first whose text matches exactly.
		// When two labels carry the same text the earlier child wins, and the panel must exist
		// already.
		for (ui::Component *child : window->ScrollArea()->Children)
			if (auto *label = dynamic_cast<ui::Label *>(child); label && label->Text == text)
				return label;
		return nullptr;
	}

	static ui::Button *ButtonOf(ProfileActivity *window, const String &text)
	{
		for (ui::Component *child : window->ScrollArea()->Children)
			if (auto *button = dynamic_cast<ui::Button *>(child); button && button->Text == text)
				return button;
		return nullptr;
	}

	// Clicks the middle of a component of the window or of its panel.
	void ClickOn(ui::Component *component)
	{
		// Halves are whole numbers: a 118 by 15 button at (118, 285) in the window is clicked at
		// (118 + 59, 285 + 7), which is (177, 292) from the window's corner. The component must
		// not be null.
		const ui::XY at = component->ScreenPosition() + ui::XY(component->Size.x / 2, component->Size.y / 2);
		Click(at.x, at.y);
	}

	std::vector<Json::Value> RequestsOf(const std::string &path)
	{
		return fake->RequestsOf(path);
	}

	// Lets go of a reply that was kept back with the "hold" behaviour for the same path.
	void Release(const std::string &path)
	{
		Json::Value order;
		order["command"] = "release";
		order["path"] = path;
		fake->Command(order);
	}

	// What the blocking message said: its title and text; Return dismisses it.
	std::string DismissedMessage;
	// Must be called before the message appears. The message blocks the test while it is open, so
	// the frames that read and dismiss it are queued in advance and run from inside it.
	void AnswerTheNextMessage()
	{
		// The message takes input from the frame after it was pushed.
		frontend.Idle(1);
		// Components 0 and 1 are the title and the text, joined as "Error / Could not save user
		// info: Too long". The string is appended to, so a test that expects several messages
		// clears it before each.
		frontend.Frame([this] {
			ui::Window *message = engine.CurrentWindow;
			for (unsigned i = 0; i < 2; i++)
				if (auto *label = dynamic_cast<ui::Label *>(message->ComponentAt(i)))
					DismissedMessage += (i ? " / " : "") + label->Text.EncodeUtf8();
			engine.KeyPressed(ui::keys::KeyReturn, 0, false, false, false, false);
		});
		frontend.Idle(2);
	}
};

TEST_F(ProfileActivityTest, OnlyTheOwnProfileCanBeEdited)
{
	// The second name differs from the first in its capital alone, so the middle case below shows
	// that a user does not own a profile whose name merely looks alike.
	AddAccount("Alice", Json::Value(Json::objectValue), 43);
	struct Case
	{
		const char *signedIn, *opened;
		bool editable;
	};
	for (const Case &c : { Case{ "alice", "alice", true }, Case{ "alice", "Alice", false }, Case{ nullptr, "alice", false } })
	{
		SCOPED_TRACE(std::string(c.signedIn ? c.signedIn : "nobody") + " opens " + c.opened);
		Client::Instance().SetCurrentUser(c.signedIn ? SignedInAs(c.signedIn) : UserSession());
		ProfileActivity *window = Open(c.opened);
		ASSERT_TRUE(window->ScrollArea());
		EXPECT_EQ(window->Editable(), c.editable);
		EXPECT_EQ(window->Size, ui::XY(236, 300));
		EXPECT_EQ(window->Position, ui::XY((WINDOWW - 236) / 2, (WINDOWH - 300) / 2));
		EXPECT_EQ(window->ScrollArea()->Position, ui::XY(1, 1));
		// The panel sits inside a one pixel border, 234 being 236 less 2, and ends at 1 + 284 =
		// 285, where the row of buttons begins.
		EXPECT_EQ(window->ScrollArea()->Size, ui::XY(234, 284));
		EXPECT_EQ(window->CloseButton()->Position, ui::XY(0, 285));
		// With a Save button, Close covers columns 0 to 118 and Save 118 to 235, so they share one
		// column and the pair fills the 236 pixels. Without it, Close takes the full width.
		EXPECT_EQ(window->CloseButton()->Size, ui::XY(c.editable ? 119 : 236, 15));
		EXPECT_EQ(window->SaveButton() != nullptr, c.editable);
		if (c.editable)
		{
			EXPECT_EQ(window->SaveButton()->Position, ui::XY(118, 285));
			EXPECT_EQ(window->SaveButton()->Size, ui::XY(118, 15));
			EXPECT_EQ(window->SaveButton()->Text, String("Save"));
		}
		const bool boxes = dynamic_cast<ui::Textbox *>(window->LocationField()) &&
			dynamic_cast<ui::Textbox *>(window->BiographyField());
		EXPECT_EQ(boxes, c.editable);
		ui::Button *editAvatar = ButtonOf(window, "Edit Avatar");
		EXPECT_EQ(editAvatar != nullptr, c.editable);
		if (editAvatar)
		{
			EXPECT_EQ(editAvatar->Position, ui::XY(105, 5));
		}
		// An empty location and biography: empty boxes to fill in, or the placeholder.
		const String empty = c.editable ? String() : NotProvided;
		EXPECT_EQ(window->LocationField()->CurrentText(), empty);
		EXPECT_EQ(window->BiographyField()->CurrentText(), empty);
		EXPECT_NE(LabelOf(window, NotProvided), nullptr) << "the empty web site";
		// The avatar is found by its place as the panel's second child, so adding a component
		// ahead of it breaks this lookup.
		auto *avatar = dynamic_cast<ui::AvatarButton *>(window->ScrollArea()->ChildAt(1));
		ASSERT_TRUE(avatar);
		EXPECT_EQ(avatar->UserName, ByteString(c.opened));
		EXPECT_EQ(avatar->Position, ui::XY(188, 5));
		Key(ui::keys::KeyEscape);
		EXPECT_TRUE(Closed(window));
		// Escape takes the window out of the engine at once; these frames let it be deleted before
		// the next case opens its own.
		Frames();
	}
}

TEST_F(ProfileActivityTest, ThePageIsLaidOutRowUnderRow)
{
	Json::Value profile;
	// The numbers in this profile differ from one another, because the rows below are looked up by
	// text and the first match would otherwise stand for two of them.
	profile["Age"] = 25;
	profile["Location"] = "Lisbon";
	profile["Website"] = "http://alice.invalid";
	profile["Biography"] = "Sand, mostly.";
	profile["SaveCount"] = 7;
	profile["AverageScore"] = 12.5;
	profile["HighestScore"] = 40;
	AddAccount("alice", profile);
	for (bool own : { true, false })
	{
		SCOPED_TRACE(own);
		Client::Instance().SetCurrentUser(own ? SignedInAs("alice") : UserSession());
		ProfileActivity *window = Open("alice");
		struct Row
		{
			ui::Component *widget;
			ui::XY position, size;
			bool caption;
		};
		// Captions are as wide as their text and set where the value begins: "Age:" ends at 4 + 18
		// and its value follows 4 pixels on, at 26, while "Count:" ends at 12 + 30 = 42 and its
		// value starts right there. The three score values all reach column 232. Just the location
		// differs by owner, starting at 53 as a box and at 49 as a label.
		const Row rows[] = {
			{ LabelOf(window, "alice"), { 4, 5 }, { 105, 15 }, false },
			{ LabelOf(window, "Age:"), { 4, 28 }, { 18, 15 }, true },
			{ LabelOf(window, "25"), { 26, 28 }, { 40, 15 }, false },
			{ LabelOf(window, "Location:"), { 4, 45 }, { 45, 15 }, true },
			{ window->LocationField(), own ? ui::XY(53, 45) : ui::XY(49, 45), own ? ui::XY(175, 17) : ui::XY(177, 17), false },
			{ LabelOf(window, "Website:"), { 4, 64 }, { 38, 15 }, true },
			{ LabelOf(window, "http://alice.invalid"), { 46, 64 }, { 182, 15 }, false },
			{ LabelOf(window, "Saves:"), { 4, 81 }, { 35, 15 }, true },
			{ LabelOf(window, "Count:"), { 12, 96 }, { 30, 15 }, true },
			{ LabelOf(window, "7"), { 42, 96 }, { 190, 15 }, false },
			{ LabelOf(window, "Average Score:"), { 12, 111 }, { 70, 15 }, true },
			{ LabelOf(window, "12.5"), { 82, 111 }, { 150, 15 }, false },
			{ LabelOf(window, "Highest Score:"), { 12, 126 }, { 69, 15 }, true },
			{ LabelOf(window, "40"), { 81, 126 }, { 151, 15 }, false },
			{ LabelOf(window, "Biography:"), { 4, 143 }, { 50, 15 }, true },
		};
		for (const Row &row : rows)
		{
			// Comes before the widget is used: a label that was not found is null, and its
			// expected position then tells which row is missing.
			ASSERT_TRUE(row.widget) << row.position.x << "," << row.position.y;
			SCOPED_TRACE(static_cast<ui::Label *>(row.widget)->Text.EncodeUtf8());
			EXPECT_EQ(row.widget->Position, row.position);
			EXPECT_EQ(row.widget->Size, row.size);
			EXPECT_EQ(row.widget->Style.HorizontalAlign, 0);
			EXPECT_EQ(row.widget->Style.VerticalAlign, 1);
			const ui::Colour colour = static_cast<ui::Label *>(row.widget)->TextColour;
			EXPECT_EQ(colour.Red, row.caption ? 180 : 255);
		}
		EXPECT_EQ(window->LocationField()->CurrentText(), String("Lisbon"));
		ui::Label *biography = window->BiographyField();
		EXPECT_EQ(biography->Position, ui::XY(4, 160));
		EXPECT_EQ(biography->Size.x, 224);
		EXPECT_EQ(biography->Style.VerticalAlign, 0);
		EXPECT_TRUE(biography->Multiline);
		EXPECT_EQ(biography->CurrentText(), String("Sand, mostly."));
		// The biography starts at 160 and 10 pixels are left beneath it, so the inner height is
		// 170 plus whatever height its text needs.
		EXPECT_EQ(window->ScrollArea()->InnerSize, ui::XY(236, 170 + biography->Size.y));
		Key(ui::keys::KeyEscape);
		Frames();
	}
}

TEST_F(ProfileActivityTest, AgesAndScoresAsTheyAreShown)
{
	struct Case
	{
		int age;
		double average;
		String ageText, averageText;
	};
	// An age of 0 counts as not given. Averages appear without padding, 12 as "12", and 3.7, which
	// has no exact binary form, without stray digits.
	for (const Case &c : { Case{ 0, 12.5, NotProvided, "12.5" }, Case{ 25, 12, "25", "12" }, Case{ 3, 3.7, "3", "3.7" } })
	{
		SCOPED_TRACE(c.average);
		Json::Value profile;
		profile["Age"] = c.age;
		profile["AverageScore"] = c.average;
		AddAccount("alice", profile);
		ProfileActivity *window = Open("alice");
		// In the first case the empty location shows the same placeholder. The position check
		// holds because the age label comes earlier among the panel's children.
		ui::Label *age = LabelOf(window, c.ageText);
		ASSERT_TRUE(age);
		EXPECT_EQ(age->Position, ui::XY(26, 28));
		ui::Label *average = LabelOf(window, c.averageText);
		ASSERT_TRUE(average);
		EXPECT_EQ(average->Position, ui::XY(82, 111));
		Key(ui::keys::KeyEscape);
		Frames();
	}
}

TEST_F(ProfileActivityTest, TypingAtTheEndOfALongBiographyKeepsTheEndInView)
{
	Json::Value profile;
	std::string longText;
	for (int i = 0; i < 40; i++)
		longText += "Line " + std::to_string(i) + "\n";
	profile["Biography"] = longText;
	AddAccount("alice", profile);
	Client::Instance().SetCurrentUser(SignedInAs("alice"));
	ProfileActivity *window = Open("alice");
	ui::ScrollPanel *panel = window->ScrollArea();
	ui::Label *biography = window->BiographyField();
	// Guards the premise: the text must be taller than the 284 pixel panel, or there would be
	// nothing to scroll.
	ASSERT_GT(biography->Size.y, 400);
	EXPECT_EQ(panel->InnerSize.y, 170 + biography->Size.y);

	panel->ScrollTo(panel->InnerSize.y - panel->Size.y);
	Frames();
	window->GiveFocus(biography);
	Key(ui::keys::KeyEnd);
	const int before = panel->InnerSize.y;
	Type("\nand more\nand more");
	Frames();
	EXPECT_GT(panel->InnerSize.y, before);
	EXPECT_EQ(panel->InnerSize.y, 170 + biography->Size.y);
	// The offset is the scroll distance made negative. With an inner height of 800, for instance,
	// the end is at 800 - 284 = 516 and the offset is -516.
	EXPECT_EQ(panel->ViewportOffset.y, -(panel->InnerSize.y - panel->Size.y));

	// Away from the end the view stays where it is.
	panel->ScrollTo(10);
	Frames();
	// The cursor is still at the end of the text, so the biography grows below the part in view.
	Type("\nfurther");
	EXPECT_EQ(panel->ViewportOffset.y, -10);
}

TEST_F(ProfileActivityTest, SavingSendsTheLocationAndBiographyOnceAndCloses)
{
	Client::Instance().SetCurrentUser(SignedInAs("alice"));
	Json::Value hold;
	hold["body"] = R"({"User": {"ID": 42, "Username": "alice", "Location": "", "Biography": "old"}})";
	fake->Behave("/User.json", "hold", hold);
	// Built directly and not through Open, which would wait for a panel that cannot come while the
	// reply is held.
	auto *window = new ProfileActivity(Client::Instance(), "alice");
	ASSERT_TRUE(PollUntil([&] { return RequestsOf("/User.json").size() == 1; }));
	ClickOn(window->SaveButton());
	EXPECT_EQ(window->SaveButton()->Text, String("Save")) << "nothing before the profile";
	EXPECT_TRUE(window->SaveButton()->Enabled);
	Release("/User.json");
	ASSERT_TRUE(PollUntil([&] { return window->ScrollArea() != nullptr; }));
	Frames();

	ClickOn(window->LocationField());
	Type("Porto");
	ClickOn(window->SaveButton());
	EXPECT_EQ(window->SaveButton()->Text, String("Saving..."));
	EXPECT_FALSE(window->SaveButton()->Enabled);
	// This click lands on the disabled button; the count of saves below shows that it sent no
	// second request.
	ClickOn(window->SaveButton());
	ASSERT_TRUE(PollUntil([&] {
		Frames();
		return Closed(window);
	}));
	std::vector<Json::Value> saves = RequestsOf("/Profile.json");
	ASSERT_EQ(saves.size(), 1u);
	const Json::Value &parts = saves[0]["parts"];
	// Both fields are sent although just the location was typed into, with the biography first.
	ASSERT_EQ(parts.size(), 2u);
	EXPECT_EQ(parts[0]["name"].asString(), "Biography");
	EXPECT_EQ(parts[1]["name"].asString(), "Location");
	Json::Value stored = fake->Command([] {
		Json::Value order;
		order["command"] = "profile";
		order["username"] = "alice";
		return order;
	}())["profile"];
	EXPECT_EQ(stored["Location"].asString(), "Porto");
	// "old" came from the held reply, while the account itself was registered with an empty
	// profile. Finding it stored shows that the untouched biography was sent as well.
	EXPECT_EQ(stored["Biography"].asString(), "old");
}

TEST_F(ProfileActivityTest, FailuresAreShownAndEndTheWindow)
{
	struct Case
	{
		bool saving;
		const char *path, *mode;
		int status;
		const char *body;
		std::string message;
	};
	for (const Case &c : {
			 Case{ false, "/User.json", "status", 404, "Error: 404", "Error / Could not load user info: HTTP Error 404: Not Found" },
			 Case{ false, "/User.json", "body", 200, "not json", "Error / Could not load user info: Could not read response: " },
			 Case{ true, "/Profile.json", "body", 200, R"({"Status": 0, "Error": "Too long"})",
				 "Error / Could not save user info: Too long" },
		 })
	{
		SCOPED_TRACE(c.message);
		fake->Reset();
		// The reset clears what the previous case set up in the fake, so the account is registered
		// anew.
		AddAccount("alice", Json::Value(Json::objectValue));
		Json::Value extra;
		extra["status"] = c.status;
		extra["body"] = c.body;
		fake->Behave(c.path, c.mode, extra);
		Client::Instance().SetCurrentUser(SignedInAs("alice"));
		auto *window = new ProfileActivity(Client::Instance(), "alice");
		if (c.saving)
		{
			ASSERT_TRUE(PollUntil([&] { return window->ScrollArea() != nullptr; }));
			Frames();
			ClickOn(window->LocationField());
			Type("Typed");
			ClickOn(window->SaveButton());
		}
		DismissedMessage.clear();
		// Queued before the polling starts, because the failed reply is handled inside a poll and
		// the message opens from there.
		AnswerTheNextMessage();
		ASSERT_TRUE(PollUntil([&] {
			Frames();
			return Closed(window);
		}));
		// The parser's own words follow the unreadable reply's text.
		EXPECT_EQ(DismissedMessage.substr(0, c.message.size()), c.message);
		EXPECT_EQ(engine.CurrentWindow, base);
		if (c.saving)
		{
			// The account began with an empty profile, so a Location member would be there only if
			// the refused save had been stored.
			EXPECT_FALSE(fake->Command([] {
				Json::Value order;
				order["command"] = "profile";
				order["username"] = "alice";
				return order;
			}())["profile"].isMember("Location"));
		}
	}
}

TEST_F(ProfileActivityTest, EscapeWhileSavingClosesAtOnceAndTheLateReplyReachesNobody)
{
	Client::Instance().SetCurrentUser(SignedInAs("alice"));
	Json::Value hold;
	hold["body"] = R"({"Status": 1})";
	fake->Behave("/Profile.json", "hold", hold);
	ProfileActivity *window = Open("alice");
	ClickOn(window->SaveButton());
	// Waits until the save has reached the fake, so that Escape comes while the request is truly
	// under way.
	ASSERT_TRUE(PollUntil([&] { return RequestsOf("/Profile.json").size() == 1; }));
	Key(ui::keys::KeyEscape);
	EXPECT_TRUE(Closed(window));
	Frames(); // deleted now
	Release("/Profile.json");
	// No open connection is left once the released reply has gone out, but the client may still
	// have to hand it on. The 50 polls below give it that chance after the window is gone.
	ASSERT_TRUE(PollUntil([&] { return fake->Command("connections")["open"].asInt() == 0; }));
	for (int i = 0; i < 50; i++)
	{
		Client::Instance().Poll();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	// Still the base window: the late reply brought up no message.
	EXPECT_EQ(engine.CurrentWindow, base);
}

TEST_F(ProfileActivityTest, EditAvatarOpensTheServicesAvatarPage)
{
	StandInOpener opener(directory);
	Client::Instance().SetCurrentUser(SignedInAs("alice"));
	ProfileActivity *window = Open("alice");
	ClickOn(ButtonOf(window, "Edit Avatar"));
	// The whole record is compared, so a second opening, or a page on another host, would fail
	// here.
	EXPECT_EQ(opener.Opened(), "[http://" + screentest::TestHosts().api + "/Profile/Avatar.html]\n");
	Key(ui::keys::KeyEscape);
	Frames();
}
}
