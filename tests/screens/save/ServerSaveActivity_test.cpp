// The upload dialog on the headless engine against the fake online service: the
// interactive form's settings, questions and failures, and the immediate form.
#include <algorithm>
#include <ctime>
#include <sstream>
#include "core/PixelImage.h"
#include "save/OnlineSave.h"
#include "screens/save/SaveDialogKit.h"
#include "screens/save/SaveHelpTexts.h"
#include "screens/save/ServerSaveActivity.h"
#include "screens/save/UploadLog.h"
#include "ui/Checkbox.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/SaveIDMessage.h"
#include "ui/Textbox.h"

namespace
{
// Opens the upload dialog on prepared records and drives it with typed text, keys and clicks. The
// outcome is read from three places: the window on top of the engine, the fake service's log of
// requests, and the strings this callback appends to the fixture's vector. The callback keeps a
// reference, so the vector has to outlive a dialog that can still report. Uploads are picked from
// the log by path, and their Data part is decoded as a save again. After a reset of the fake, the
// account is added again before the next dialog opens.
class RecordingCallback : public ServerSaveActivity::SaveUploadedCallback
{
public:
	explicit RecordingCallback(std::vector<std::string> &calls) : calls(calls) {}
	void UploadFinished(OnlineSave save) override
	{
		// One string for a finished upload, such as "1001 Tower by alice published". The tests
		// take an empty vector as proof that nothing was reported.
		calls.push_back(std::to_string(save.GetID()) + " " + save.GetName().EncodeUtf8() + " by " +
			save.GetUsername() + (save.GetPublished() ? " published" : " unpublished"));
	}

private:
	std::vector<std::string> &calls;
};

class ServerSaveActivityTest : public savetest::SaveDialogTest
{
protected:
	void SetUp() override
	{
		SaveDialogTest::SetUp();
		// The session id and key have to match what User() builds from its default id 42,
		// "sess-42" and "key-42", so that client and service agree on who is signed in.
		fake->AddAccount("alice", "pw", 42, "sess-42", "key-42", "None", true);
		client->SetCurrentUser(savetest::User("alice"));
	}

	static OnlineSave Record(int id, const ByteString &owner, const String &name, bool published, bool paused = false)
	{
		OnlineSave save(id, 0, 0, 0, 0, owner, name);
		save.SetDescription("about it");
		save.SetPublished(published);
		// release() gives up the scene's unique_ptr, so nothing in this function frees it; the raw
		// pointer goes to the record.
		save.SetContent(savetest::SandScene(paused).release());
		return save;
	}

	ServerSaveActivity *Open(const OnlineSave &save)
	{
		// The constructor itself puts the dialog on the engine, which the next line checks. The
		// pointer is not owned here, and the tests do not reach through it once the dialog has
		// closed.
		auto *dialog = new ServerSaveActivity(*client, save, new RecordingCallback(calls));
		EXPECT_EQ(engine.CurrentWindow, dialog);
		return dialog;
	}

	ServerSaveActivity *OpenImmediate(const OnlineSave &save)
	{
		// The extra true selects the immediate form, which starts its upload without waiting for
		// Enter.
		auto *dialog = new ServerSaveActivity(*client, save, true, new RecordingCallback(calls));
		EXPECT_EQ(engine.CurrentWindow, dialog);
		return dialog;
	}

	std::vector<Json::Value> Uploads() { return savetest::UploadsIn(Requests()); }

	static std::string Part(const Json::Value &upload, const std::string &name)
	{
		return savetest::FormPart(upload, name);
	}

	// The save that went up, read back by the save format.
	static std::unique_ptr<GameSave> PostedSave(const Json::Value &upload)
	{
		// The part comes back as raw bytes, already out of base64. A form without it would hand
		// the six characters "(none)" to the decoder, not an empty buffer.
		const std::string data = Part(upload, "Data");
		auto save = std::make_unique<GameSave>(std::vector<char>(data.begin(), data.end()));
		save->Decode();
		return save;
	}

	void ClickOn(ui::Component *component)
	{
		// The frame runs before the position is read, so the click lands where the component is
		// after that tick.
		engine.StepFrame();
		const ui::XY at = component->ScreenPosition() + ui::XY(component->Size.x / 2, component->Size.y / 2);
		Click(at.x, at.y);
	}

	// Ticks until the window has left the engine.
	bool TickUntilGone(const ui::Window *window)
	{
		// The condition steps the engine itself: the polling is what moves the dialog on, and no
		// other loop ticks meanwhile.
		return screentest::WaitFor([&] {
			engine.StepFrame();
			return !Holds(window);
		});
	}

	// Googletest builds a new fixture for each test, so this starts empty; a loop that uploads
	// more than once in one test has to clear it.
	std::vector<std::string> calls;
};

TEST_F(ServerSaveActivityTest, TheUploadPostsTheFormWithTheDialogsSettingsAndTheSaveAuthorship)
{
	// Set once, before the loop: both passes expect bob's save as the single link, so the first
	// upload must not add itself to the client's authorship.
	const Json::Value loaded = savetest::SaveRecordOf("bob", 5);
	client->SetAuthorship(loaded);
	for (bool publish : { true, false })
	{
		SCOPED_TRACE(publish ? "published" : "private");
		calls.clear();
		fake->Reset();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key-42", "None", true);
		// The record starts with the opposite of the wanted publish state and with paused set, so
		// one click on each box gives the values checked below and proves that the boxes, not the
		// record, decide.
		ServerSaveActivity *dialog = Open(Record(77, "alice", "Old name", !publish, true));
		EXPECT_TRUE(dialog->PausedBox()->IsChecked());
		// The text typed next has no click or focus call before it, so it relies on the name box
		// having the focus when the dialog opens.
		dialog->NameBox()->ChangeText("");
		TypeText("Tower");
		dialog->DescriptionBox()->ChangeText("Sand on sand");
		ClickOn(dialog->PublishBox());
		EXPECT_EQ(dialog->PublishBox()->IsChecked(), publish);
		ClickOn(dialog->PausedBox());
		// The two clock readings bracket the upload, which is over when Enter returns. They count
		// whole seconds, so the date may equal either of them.
		const auto before = std::uint64_t(std::time(nullptr));
		Enter();
		const auto after = std::uint64_t(std::time(nullptr));
		EXPECT_FALSE(Holds(dialog));

		const std::vector<Json::Value> uploads = Uploads();
		ASSERT_EQ(uploads.size(), 1u);
		std::vector<std::string> names;
		// Builds "name" or "name:filename" for each part, so the comparison covers the order of
		// the parts and that Data alone is sent as a file.
		for (const Json::Value &part : uploads[0]["parts"])
			names.push_back(part["name"].asString() + (part["filename"].isString() ? ":" + part["filename"].asString() : ""));
		EXPECT_EQ(names, (std::vector<std::string>{ "Name", "Description", "Data:save.bin", "Publish" }));
		EXPECT_EQ(Part(uploads[0], "Name"), "Tower");
		EXPECT_EQ(Part(uploads[0], "Description"), "Sand on sand");
		EXPECT_EQ(Part(uploads[0], "Publish"), publish ? "Public" : "Private");
		std::unique_ptr<GameSave> posted = PostedSave(uploads[0]);
		EXPECT_FALSE(posted->paused) << "the box was unchecked";
		const Json::Value &authors = posted->authors;
		EXPECT_EQ(authors["type"].asString(), "save");
		// The record was opened with id 77 and renamed from "Old name" to "Tower", and the
		// authorship is expected to say 0. The immediate form, which renames nothing, sends 77.
		EXPECT_EQ(authors["id"].asInt(), 0);
		EXPECT_EQ(authors["username"].asString(), "alice");
		EXPECT_EQ(authors["title"].asString(), "Tower");
		EXPECT_EQ(authors["description"].asString(), "Sand on sand");
		EXPECT_EQ(authors["published"].asInt(), publish ? 1 : 0);
		EXPECT_GE(authors["date"].asUInt64(), before);
		EXPECT_LE(authors["date"].asUInt64(), after);
		ASSERT_EQ(authors["links"].size(), 1u);
		EXPECT_EQ(authors["links"][0]["username"].asString(), "bob");

		// The new id, in the message and in the record the callback gets.
		ASSERT_NE(dynamic_cast<SaveIDMessage *>(engine.CurrentWindow), nullptr);
		// 1001 is the first id the fake gives out. Both passes expect it, because the reset
		// restarts the numbering.
		bool idShown = false;
		for (ui::Component *component : engine.CurrentWindow->Components)
			if (auto *button = dynamic_cast<ui::Button *>(component); button && button->Text == String("1001"))
				idShown = true;
		EXPECT_TRUE(idShown);
		EXPECT_EQ(calls, (std::vector<std::string>{ std::string("1001 Tower by alice ") + (publish ? "published" : "unpublished") }));
		// Closes the id message, so that it does not stay beneath the dialog of the next pass.
		Escape();
	}
}

TEST_F(ServerSaveActivityTest, TheHeadingAndThePublishBoxFollowWhoseSaveItIs)
{
	struct Case
	{
		ByteString owner;
		bool published;
		std::string typed; // replaces the name; "=" keeps it
		const char *heading;
		bool publishChecked;
	};
	// The heading says "Modify" when the owner is the signed-in user and the name is unchanged.
	// The publish box takes over the record's state for the user's own save, but starts unchecked
	// for bob's even when that is published.
	const Case cases[] = {
		{ "alice", true, "=", "Modify simulation properties:", true },
		{ "alice", false, "=", "Modify simulation properties:", false },
		{ "alice", true, "Other", "Upload new simulation:", true },
		{ "alice", true, "", "Upload new simulation:", true },
		{ "bob", true, "=", "Upload new simulation:", false },
		{ "bob", false, "=", "Upload new simulation:", false },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.owner + (c.published ? " published, typed " : " unpublished, typed ") + c.typed);
		ServerSaveActivity *dialog = Open(Record(9, c.owner, "Tower", c.published));
		if (c.typed != "=")
		{
			// Typed over the name, and back for the own save: the heading follows each edit.
			dialog->NameBox()->SelectEverything();
			// Typing an empty string would send no key and leave the selected name in place. An
			// "x" replaces the selection and Backspace removes it, so the box becomes empty
			// through real edits.
			TypeText(c.typed.empty() ? "x" : c.typed);
			if (c.typed.empty())
				Press(ui::keys::KeyBackspace);
		}
		EXPECT_EQ(dialog->HeadingLabel()->Text.EncodeUtf8(), c.heading);
		EXPECT_EQ(dialog->PublishBox()->IsChecked(), c.publishChecked);
		if (c.typed == "Other")
		{
			dialog->NameBox()->SelectEverything();
			TypeText("Tower");
			EXPECT_EQ(dialog->HeadingLabel()->Text.EncodeUtf8(), "Modify simulation properties:");
		}
		Escape();
		EXPECT_FALSE(Holds(dialog));
	}
	EXPECT_TRUE(Uploads().empty());
	EXPECT_TRUE(calls.empty());
}

TEST_F(ServerSaveActivityTest, PublishingAnotherUsersSaveAsksFirst)
{
	ServerSaveActivity *dialog = Open(Record(9, "bob", "Bridge", false));
	ClickOn(dialog->PublishBox());
	// With the box ticked on bob's save, Enter leads to the question and not yet to an upload.
	Enter();
	ASSERT_NE(dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow), nullptr);
	EXPECT_EQ(TopMessage(), "Publish / This save was created by bob, you're about to publish this under your own name; "
		"If you haven't been given permission by the author to do so, please uncheck the publish box, otherwise continue");
	Escape();
	EXPECT_EQ(engine.CurrentWindow, dialog) << "cancel keeps the dialog as it was";
	EXPECT_TRUE(dialog->PublishBox()->IsChecked());
	EXPECT_TRUE(Uploads().empty());
	// The first Enter brings the question up again, since the cancelled one left no consent
	// behind; the second accepts it.
	Enter();
	Enter();
	EXPECT_FALSE(Holds(dialog));
	ASSERT_EQ(Uploads().size(), 1u);
	EXPECT_EQ(Part(Uploads()[0], "Publish"), "Public");
	EXPECT_EQ(calls, (std::vector<std::string>{ "1001 Bridge by alice published" }));
	Escape();

	// Left unchecked, it uploads without asking.
	dialog = Open(Record(9, "bob", "Bridge", true));
	// The record is published, yet the box starts unchecked because bob owns it, so the Enter
	// below has nothing to ask about.
	EXPECT_FALSE(dialog->PublishBox()->IsChecked());
	Enter();
	EXPECT_FALSE(Holds(dialog));
	// The fake was not reset in between, so the count includes the upload made after the question.
	EXPECT_EQ(Uploads().size(), 2u);
}

TEST_F(ServerSaveActivityTest, AnEmptyNameIsRefusedAndTheDialogStays)
{
	ServerSaveActivity *dialog = Open(Record(0, "alice", "", false));
	// The box and the record hold the same name, both empty, and alice is the owner, yet the
	// heading is the one for a new save.
	EXPECT_EQ(dialog->HeadingLabel()->Text.EncodeUtf8(), "Upload new simulation:");
	Enter();
	EXPECT_EQ(TopMessage(), "Error / You must specify a save name.");
	// This Enter goes to the error message and dismisses it, which brings the dialog back to the
	// top.
	Enter();
	EXPECT_EQ(engine.CurrentWindow, dialog);
	EXPECT_TRUE(Uploads().empty());
}

TEST_F(ServerSaveActivityTest, AFailedUploadNamesTheReasonAndCallsNothing)
{
	struct Case
	{
		const char *what;
		std::function<void()> arrange;
		std::string text;
	};
	// The inner lambdas are called on the spot to build the reply. "OK many" fails because the
	// text after "OK " has to be a number, and "OK 0" because a zero id counts as none.
	const Case cases[] = {
		{ "a refusal", [&] { fake->Behave("/Save.api", "body", [] { Json::Value v; v["body"] = "Save refused"; return v; }()); },
			"Save refused" },
		{ "an HTTP error", [&] { fake->Behave("/Save.api", "status", [] { Json::Value v; v["status"] = 500; return v; }()); },
			"HTTP Error 500: Internal Server Error" },
		{ "a non-number id", [&] { fake->Behave("/Save.api", "body", [] { Json::Value v; v["body"] = "OK many"; return v; }()); },
			"Not a number" },
		{ "no id", [&] { fake->Behave("/Save.api", "body", [] { Json::Value v; v["body"] = "OK 0"; return v; }()); },
			"Server did not return Save ID" },
		{ "signed out meanwhile", [&] { client->SetCurrentUser(UserSession()); }, "Not authenticated" },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		fake->Reset();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key-42", "None", true);
		// Signing in again on each pass keeps the cases independent of their order, since one of
		// them signs the user out.
		client->SetCurrentUser(savetest::User("alice"));
		ServerSaveActivity *dialog = Open(Record(3, "alice", "Tower", false));
		// Arranged after the dialog has opened, so that the signed-out case loses its session
		// while the form is already up.
		c.arrange();
		Enter();
		EXPECT_FALSE(Holds(dialog)) << "closed before the upload, with what was typed";
		EXPECT_EQ(TopMessage(), "Error / Upload failed with error:\n" + c.text);
		Enter();
	}
	EXPECT_TRUE(calls.empty());
}

TEST_F(ServerSaveActivityTest, TheDescriptionTakes254CharactersAndEscapeAloneCloses)
{
	ServerSaveActivity *dialog = Open(Record(3, "alice", "Tower", false));
	// The record brings "about it" as its description; cleared first, so that the limit is reached
	// by the typed characters alone, 254 of the 300.
	dialog->DescriptionBox()->ChangeText("");
	engine.StepFrame();
	// Needed because the name box has the focus at first and would otherwise take the characters.
	dialog->GiveFocus(dialog->DescriptionBox());
	TypeText(std::string(300, 'd'));
	EXPECT_EQ(dialog->DescriptionBox()->CurrentText().size(), ServerSaveActivity::DescriptionLimit);
	// A press outside leaves it open; Escape closes it without uploading.
	engine.StepFrame();
	Click(2, 2);
	engine.StepFrame();
	EXPECT_EQ(engine.CurrentWindow, dialog);
	Escape();
	EXPECT_FALSE(Holds(dialog));
	EXPECT_TRUE(Uploads().empty());
	EXPECT_TRUE(calls.empty());
}

TEST_F(ServerSaveActivityTest, TheHelpTextsOpenOverTheDialog)
{
	ServerSaveActivity *dialog = Open(Record(3, "alice", "Tower", false));
	const std::pair<const char *, String> helps[] = { { "Publishing Info", SaveHelpTexts::Publishing() },
		{ "Save Uploading Rules", SaveHelpTexts::UploadRules() } };
	for (const auto &[title, text] : helps)
	{
		// The button's text is also the title of the message it opens. If no button carries that
		// text, nothing is clicked and the assertion below fails with the title.
		for (ui::Component *component : dialog->Components)
			if (auto *found = dynamic_cast<ui::Button *>(component); found && found->Text.EncodeUtf8() == title)
				ClickOn(found);
		ASSERT_NE(dynamic_cast<InformationMessage *>(engine.CurrentWindow), nullptr) << title;
		const std::vector<std::string> shown = TopTexts();
		EXPECT_NE(std::find(shown.begin(), shown.end(), title), shown.end());
		EXPECT_NE(std::find(shown.begin(), shown.end(), text.EncodeUtf8()), shown.end());
		Enter();
		EXPECT_EQ(engine.CurrentWindow, dialog);
	}
}

TEST(SaveHelpTexts, TheTextsKeepTheirOutlineAndColourCodes)
{
	const std::string publishing = SaveHelpTexts::Publishing().EncodeUtf8();
	// The size is in UTF-8 bytes and includes the colour codes, so a change to the wording has to
	// change this number too.
	EXPECT_EQ(publishing.size(), 2357u);
	EXPECT_EQ(publishing.rfind("In The Velmora, one can save simulations to their account in two privacy levels: "
		"Published and unpublished.", 0), 0u);
	std::size_t at = 0;
	for (const char *phrase : { "Published saves", "Unpublished saves", "'Reupload the current simulation'",
			"'Modify simulation properties'", "unpublish or delete saves", "front page", "save history" })
	{
		// Each search starts at the previous hit, so the phrases have to appear in this order.
		// After a miss the position is npos and the remaining phrases fail as well.
		at = publishing.find(std::string("\bt") + phrase + "\bw", at);
		EXPECT_NE(at, std::string::npos) << phrase;
	}

	const std::string rules = SaveHelpTexts::UploadRules().EncodeUtf8();
	EXPECT_EQ(rules.size(), 10087u);
	std::vector<std::string> headings, headlines;
	std::istringstream lines(rules);
	for (std::string line; std::getline(lines, line);)
	{
		// A code is two characters, a backspace and a letter, so the text starts at 2. For
		// "Section R: Other" the closing code is found at 18, and 18 - 2 gives its 16 characters.
		if (line.rfind("\bo", 0) == 0)
			headings.push_back(line.substr(2, line.find("\bw") - 2));
		else if (line.rfind("\bt", 0) == 0)
			headlines.push_back(line.substr(2, line.find("\bw") - 2));
	}
	EXPECT_EQ(headings, (std::vector<std::string>{ "Section S: Social and Community Rules", "Section G: In-Game Rules",
		"Section R: Other" }));
	// Asserted, because fixed positions are read below. The list is two runs numbered 1 to 11:
	// index 10 ends the first and index 11 begins the second.
	ASSERT_EQ(headlines.size(), 22u);
	EXPECT_EQ(headlines[0], "1. Try to use proper grammar.");
	EXPECT_EQ(headlines[10], "11. Do not stalk or harass any user.");
	EXPECT_EQ(headlines[11], "1. Don't claim other people's work.");
	EXPECT_EQ(headlines[21], "11. Do not ask for saves to be demoted or removed from the front-page.");
	// No real site is named.
	for (const std::string &text : { publishing, rules })
		EXPECT_EQ(text.find("http"), std::string::npos);
}

TEST_F(ServerSaveActivityTest, TheThumbnailArrivesBesideTheForm)
{
	ServerSaveActivity *dialog = Open(Record(3, "alice", "Tower", false));
	// The picture is not there when the dialog opens; it is delivered later, so the test waits
	// before it reads the size.
	ASSERT_TRUE(DeliveredUntil([&] { return dialog->Thumbnail() != nullptr; }));
	EXPECT_EQ(dialog->Thumbnail()->Width, 204);
	EXPECT_EQ(dialog->Thumbnail()->Height, 128);
	engine.StepFrame();
	engine.PaintFrame();
	// Centred in the right half, 25 below the top, framed in grey; the white divider.
	const ui::XY corner = dialog->Position + ui::XY(220 + (220 - 204) / 2, 25);
	// The corner is 228 right of and 25 below the dialog's own. Adding 203 and 127 reaches the
	// opposite corner of the 204 x 128 frame, and column 219 is the last of the left half.
	EXPECT_EQ(At(corner.x, corner.y), Pixel32(0xB4B4B4));
	EXPECT_EQ(At(corner.x + 203, corner.y + 127), Pixel32(0xB4B4B4));
	EXPECT_EQ(At(dialog->Position.x + 219, dialog->Position.y + 100), Pixel32(0xFFFFFF));
}

TEST_F(ServerSaveActivityTest, TheImmediateFormCannotBeClosedAndEndsByItself)
{
	// Held until Release, so the form is certain to be still uploading while the keys and the
	// click try to close it.
	fake->Behave("/Save.api", "hold", [] { Json::Value v; v["body"] = "Save refused"; return v; }());
	ServerSaveActivity *dialog = OpenImmediate(Record(77, "alice", "Tower", true));
	EXPECT_EQ(TopTexts(), (std::vector<std::string>{ "Saving to server..." }));
	Escape();
	Enter();
	engine.StepFrame();
	Click(2, 2);
	engine.StepFrame();
	EXPECT_EQ(engine.CurrentWindow, dialog);
	fake->Release("/Save.api");
	// The held reply refuses: the client's text alone, no "Upload failed".
	ASSERT_TRUE(TickUntilGone(dialog));
	EXPECT_EQ(TopMessage(), "Error / Save refused");
	EXPECT_TRUE(calls.empty());
	Enter();

	// A good upload: no id message, and the record with the id the service answered.
	fake->Reset();
	fake->AddAccount("alice", "pw", 42, "sess-42", "key-42", "None", true);
	dialog = OpenImmediate(Record(77, "alice", "Tower", true));
	ASSERT_TRUE(TickUntilGone(dialog));
	EXPECT_EQ(engine.CurrentWindow, base) << "no message over the game";
	// Two ids are in play: the callback's record carries the service's answer, 1001, while the
	// posted authorship keeps 77, the id the record came with.
	EXPECT_EQ(calls, (std::vector<std::string>{ "1001 Tower by alice published" }));
	ASSERT_EQ(Uploads().size(), 1u);
	const Json::Value authors = PostedSave(Uploads()[0])->authors;
	EXPECT_EQ(authors["id"].asInt(), 77) << "the authorship names the save it re-uploads";
	EXPECT_EQ(Part(Uploads()[0], "Publish"), "Public");
}
}
