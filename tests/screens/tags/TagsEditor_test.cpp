// The tag editor driven through the toolkit with scripted input, against the fake service.
#include <algorithm>
#include <list>
#include "save/OnlineSave.h"
#include "screens/GameModelScreenTest.h"
#include "screens/tags/TagsController.h"
#include "screens/tags/TagsView.h"
#include "ui/Button.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Textbox.h"

namespace
{
using uitest::ShownError;

constexpr int SaveId = 1234;

using screentest::CountingCallback;

// Builds the session id and key from the user id in the pattern SetUp registers with the fake
// service. Id 7 gives "sess-7" and "key-7", which the service knows; other ids give sessions it
// does not.
UserSession Session(int id, const char *name, ElevationLevel elevation = ElevationNone)
{
	UserSession user;
	user.userId = id;
	user.username = name;
	user.sessionId = "sess-" + std::to_string(id);
	user.sessionKey = "key-" + std::to_string(id);
	user.elevation = elevation;
	return user;
}

// Each test edits one save that exists twice: as the fake service's record and as the local object
// the editor is given. Both start with the same two tags.
class TagsEditorTest : public screentest::ScreenTest
{
protected:
	// The editor gets a bare pointer to this save, so the save must outlive the controller.
	std::unique_ptr<OnlineSave> save;
	std::unique_ptr<TagsController> controller;
	int finished = 0;

	void SetUp() override
	{
		ScreenTest::SetUp();
		fake->AddAccount("owner", "pass", 7, "sess-7", "key-7", "None", true);
		Json::Value info;
		info["ID"] = SaveId;
		info["Username"] = "owner";
		info["Tags"].append("alpha");
		info["Tags"].append("bravo");
		fake->AddSave(info);
		save = std::make_unique<OnlineSave>(SaveId, 1, 1, 0, 0, "owner", String("Reactor"));
		// Kept equal to the tags in the record above, so that a difference after a test comes from
		// the editor.
		save->SetTags({ "alpha", "bravo" });
	}

	void TearDown() override
	{
		// An error dialog may still cover the editor: its window leaves the stack first.
		if (controller)
			engine.RemoveWindow(controller->GetView(), false);
		// Goes before the base fixture, whose client the controller was built on.
		controller.reset();
		ScreenTest::TearDown();
	}

	TagsView *Open()
	{
		controller = std::make_unique<TagsController>(*client, new CountingCallback(finished), save.get());
		Show(controller->GetView());
		return controller->GetView();
	}

	// A frame first, as between any two presses of a user: a rebuild halts the window's
	// input until its next tick.
	void ClickOn(ui::Component *component)
	{
		Frames();
		const ui::XY at = screentest::CentreOf(*component);
		Click(at.x, at.y);
	}

	std::vector<std::string> Labels(TagsView *view)
	{
		// Rows holds labels and delete buttons in one list, so the type of each component decides
		// which it is.
		std::vector<std::string> texts;
		for (ui::Component *row : view->Rows())
			if (auto *label = dynamic_cast<ui::Label *>(row))
				texts.push_back(label->Text.EncodeUtf8());
		return texts;
	}

	std::vector<ui::Button *> DeleteButtons(TagsView *view)
	{
		// Keeps the row order, so index 0 belongs to the first tag. The pointers are good only
		// until the rows are rebuilt.
		std::vector<ui::Button *> buttons;
		for (ui::Component *row : view->Rows())
			if (auto *button = dynamic_cast<ui::Button *>(row))
				buttons.push_back(button);
		return buttons;
	}

	// The tag requests the fake has seen, as "op tag".
	std::vector<std::string> TagRequests()
	{
		// Only requests to the tag address count; whatever else the client asks of the service is
		// left out.
		std::vector<std::string> seen;
		for (const Json::Value &request : Requests())
			if (request["path"].asString() == "/Browse/EditTag.json")
				seen.push_back(request["params"]["Op"].asString() + " " + request["params"]["Tag"].asString());
		return seen;
	}

	void TypeTag(TagsView *view, const char *text)
	{
		// The click gives the box the focus, without which the typed text would not reach it.
		ClickOn(view->TagBox());
		Type(ByteString(text).DecodeUtf8(false));
	}

	void DismissError()
	{
		// One frame lets the dialog take input, the other lets the editor below tick again before
		// the next press.
		Frames();
		engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
		Frames();
	}
};

TEST_F(TagsEditorTest, RowsAndDeleteButtonsFollowWhoIsSignedIn)
{
	struct Case
	{
		const char *who;
		UserSession user;
		bool deletes;
	};
	// Everyone sees the tags, but only the owner, an Admin or a Mod can delete them. Adding needs
	// no more than being signed in, so another user has an enabled Add button and no delete
	// buttons.
	for (const Case &c : { Case{ "the owner", Session(7, "owner"), true },
			 Case{ "an Admin", Session(8, "admin", ElevationAdmin), true },
			 Case{ "a Mod", Session(9, "mod", ElevationModerator), true },
			 Case{ "another user", Session(10, "other"), false }, Case{ "nobody", UserSession(), false } })
	{
		SCOPED_TRACE(c.who);
		client->SetCurrentUser(c.user);
		TagsView *view = Open();
		EXPECT_EQ(Labels(view), (std::vector<std::string>{ "alpha", "bravo" }));
		EXPECT_EQ(view->AddButton()->Enabled, c.user.userId != 0);
		const std::vector<ui::Button *> buttons = DeleteButtons(view);
		ASSERT_EQ(buttons.size(), c.deletes ? 2u : 0u);
		for (std::size_t k = 0; k < buttons.size(); ++k)
		{
			// Rows are 16 apart, so the two buttons sit at y 37 and 53, each 2 below the top of
			// its label.
			EXPECT_EQ(buttons[k]->Position, ui::XY(15, 37 + 16 * int(k)));
			EXPECT_EQ(buttons[k]->Size, ui::XY(11, 12));
		}
		controller.reset();
	}
}

TEST_F(TagsEditorTest, ASaveWithoutTagsShowsNoRowsAndMoreRowsThanFitRunOnDownward)
{
	client->SetCurrentUser(Session(7, "owner"));
	save->SetTags({});
	TagsView *view = Open();
	EXPECT_TRUE(view->Rows().empty());
	// Without rows only the editor's four fixed components remain.
	EXPECT_EQ(view->ComponentCount(), 4u);
	controller.reset();

	std::list<ByteString> many;
	// Twelve tags, "tagaa" to "tagll". Each adds a label and a button, which makes the 24 rows
	// expected below.
	for (char c = 'a'; c < 'a' + 12; ++c)
		many.push_back(ByteString("tag") + c + c);
	save->SetTags(many);
	view = Open();
	ASSERT_EQ(view->Rows().size(), 24u);
	// The last of twelve rows lies below the tag box (y 210).
	EXPECT_EQ(view->Rows().back()->Position.y, 35 + 16 * 11 + 2);
	// Index 22 is the label of the twelfth tag, at y 35 + 176 = 211; its button follows as the
	// last row at 213.
	EXPECT_EQ(view->Rows()[22]->Position, ui::XY(35, 35 + 16 * 11));
}

// Three letters is one below the minimum. The text stays in the box so that the user can lengthen
// it, unlike after a refusal by the service.
TEST_F(TagsEditorTest, AShortTagSendsNothingAndKeepsTheText)
{
	client->SetCurrentUser(Session(7, "owner"));
	TagsView *view = Open();
	TypeTag(view, "abc");
	ClickOn(view->AddButton());
	EXPECT_EQ(ShownError(engine), std::make_pair(std::string("Tag not long enough"), std::string("Must be at least 4 letters")));
	EXPECT_TRUE(TagRequests().empty());
	EXPECT_EQ(view->TagBox()->CurrentText(), String("abc"));
}

TEST_F(TagsEditorTest, ALongerTagIsSentAsOneValueAndTheBoxEmptied)
{
	client->SetCurrentUser(Session(7, "owner"));
	TagsView *view = Open();
	// The text contains an ampersand, an equals sign and spaces. If it were put into the request
	// unescaped, it would break into several parameters.
	TypeTag(view, "a&b = c");
	ClickOn(view->AddButton());
	EXPECT_EQ(ShownError(engine).first, "");
	EXPECT_EQ(TagRequests(), (std::vector<std::string>{ "add a&b = c" }));
	EXPECT_EQ(view->TagBox()->CurrentText(), String());
	EXPECT_EQ(Labels(view), (std::vector<std::string>{ "a&b = c", "alpha", "bravo" }));
	// The save object must follow the labels, since the game goes on using it after the editor
	// closes.
	EXPECT_EQ(save->GetTags(), (std::list<ByteString>{ "a&b = c", "alpha", "bravo" }));
}

TEST_F(TagsEditorTest, RefusalsShowTheirTitleAndTheClientsTextAndChangeNothing)
{
	// Signed in here, but the service knows no such session.
	client->SetCurrentUser(Session(11, "owner"));
	// The delete buttons appear although the id is not the owner's 7: the user name matches, so
	// the request can be made and then refused.
	TagsView *view = Open();
	TypeTag(view, "delta");
	ClickOn(view->AddButton());
	const auto added = ShownError(engine);
	EXPECT_EQ(added.first, "Could not add tag");
	EXPECT_EQ(added.second, client->GetLastError().EncodeUtf8());
	EXPECT_FALSE(added.second.empty());
	// Refused or not, the box is emptied.
	EXPECT_EQ(view->TagBox()->CurrentText(), String());
	DismissError();

	ClickOn(DeleteButtons(view)[0]);
	const auto removed = ShownError(engine);
	EXPECT_EQ(removed.first, "Could not remove tag");
	EXPECT_EQ(removed.second, client->GetLastError().EncodeUtf8());
	DismissError();
	EXPECT_EQ(Labels(view), (std::vector<std::string>{ "alpha", "bravo" }));
	EXPECT_EQ(save->GetTags(), (std::list<ByteString>{ "alpha", "bravo" }));
	// Both requests reached the service, so the refusals are its answers and not a check made
	// beforehand.
	EXPECT_EQ(TagRequests(), (std::vector<std::string>{ "add delta", "delete alpha" }));
}

TEST_F(TagsEditorTest, ADeleteButtonLeavesTheWindowAtOnceAndIsDeletedAtTheNextTick)
{
	client->SetCurrentUser(Session(7, "owner"));
	TagsView *view = Open();
	// The pointer is kept on purpose, to look at the button after its own action has taken it out
	// of the window.
	ui::Button *pressed = DeleteButtons(view)[0];
	ClickOn(pressed);
	EXPECT_EQ(TagRequests(), (std::vector<std::string>{ "delete alpha" }));
	EXPECT_EQ(Labels(view), (std::vector<std::string>{ "bravo" }));
	EXPECT_EQ(std::count(view->Components.begin(), view->Components.end(), pressed), 0);
	// Still alive after its own action (the sanitizer build sees a freed one read here),
	// and out of the window.
	EXPECT_EQ(pressed->ParentWindow, nullptr);
	EXPECT_EQ(pressed->Size, ui::XY(11, 12));
	// From here on the pressed button may be deleted, so the pointer must not be used again.
	Frames(2);
	ASSERT_EQ(DeleteButtons(view).size(), 1u);
	ClickOn(DeleteButtons(view)[0]);
	Frames();
	EXPECT_TRUE(view->Rows().empty());
	EXPECT_TRUE(save->GetTags().empty());
}

TEST_F(TagsEditorTest, EnterAddsOnceAndOnlyFromTheTagBox)
{
	client->SetCurrentUser(Session(7, "owner"));
	TagsView *view = Open();
	TypeTag(view, "delta");
	// The second argument marks a key repeat; false is a fresh press.
	KeyWith(ui::keys::KeyReturn, false);
	// Held down: the repeats add nothing, not even a "too short" message.
	KeyWith(ui::keys::KeyReturn, true);
	KeyWith(ui::keys::KeyKeypadEnter, true);
	// The add emptied the box, so a repeat that was acted on would raise the message for a short
	// tag and cover the editor.
	EXPECT_EQ(engine.CurrentWindow, view);
	TypeTag(view, "echo");
	KeyWith(ui::keys::KeyKeypadEnter, false);
	EXPECT_EQ(TagRequests(), (std::vector<std::string>{ "add delta", "add echo" }));

	Type(ByteString("foxtrot").DecodeUtf8(false));
	// The text left in the box is long enough to be sent, so the missing focus is the only thing
	// that stops Enter here.
	view->GiveFocus(nullptr);
	KeyWith(ui::keys::KeyReturn, false);
	EXPECT_EQ(TagRequests().size(), 2u);
	EXPECT_EQ(engine.CurrentWindow, view);
}

// No user is set, so the Add button is disabled. Enter does not go by the button's state: it
// tries, and the client refuses before any request is made.
TEST_F(TagsEditorTest, EnterWhileSignedOutTriesAndShowsNotAuthenticated)
{
	TagsView *view = Open();
	EXPECT_FALSE(view->AddButton()->Enabled);
	TypeTag(view, "delta");
	KeyWith(ui::keys::KeyReturn, false);
	EXPECT_EQ(ShownError(engine), std::make_pair(std::string("Could not add tag"), std::string("Not authenticated")));
	EXPECT_TRUE(TagRequests().empty());
}

TEST_F(TagsEditorTest, EscapeAndCloseEndTheEditorOnceAndAPressOutsideDoesNothing)
{
	TagsView *view = Open();
	// A point near the corner of the screen, outside the editor's window.
	Click(2, 2);
	EXPECT_EQ(engine.CurrentWindow, view);
	EXPECT_EQ(finished, 0);
	KeyWith(ui::keys::KeyEscape, false);
	EXPECT_NE(engine.CurrentWindow, view);
	EXPECT_TRUE(controller->HasExited);
	// The count runs on over both openings: 1 after Escape and 2 after Close shows that each
	// ending calls back once.
	EXPECT_EQ(finished, 1);
	controller.reset();

	view = Open();
	ClickOn(view->CloseButton());
	EXPECT_NE(engine.CurrentWindow, view);
	EXPECT_EQ(finished, 2);
	// The save is the game's: it outlives the editor.
	controller.reset();
	EXPECT_EQ(save->GetTags().size(), 2u);
}
}
