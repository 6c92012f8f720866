// The game controller's three openers through the program's makers: each opens its
// dialog, and what the dialog saved comes back to the game as its current save.
#include "client/FakeService.h"
#include "client/RequestBroker.h"
#include "client/http/Http.h"
#include "game/GameControllerTestSupport.h"
#include "game/GameModel.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "screens/ProgramScreens.h"
#include "screens/save/LocalSaveActivity.h"
#include "screens/save/ServerSaveActivity.h"
#include "screens/save/UploadLog.h"
#include "support/WaitFor.h"
#include "ui/KeyCodes.h"
#include "ui/Textbox.h"

namespace
{
// Opens the save dialogs through the game controller and checks what the game model holds as its
// current file or online save afterwards. One fake service lasts for the whole suite and is reset
// for each test, which then points the client at it and pushes the game view. Top steps a frame
// and gives the window on top if it is of the type asked for; Key sends it a key and steps
// another.
class SaveOpenersTest : public GameControllerTest
{
protected:
	static void SetUpTestSuite()
	{
		fake = new FakeService("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	}

	static void TearDownTestSuite()
	{
		// The worker stops before the fake is deleted, so no request is still talking to it.
		RequestBroker::Ref().StopWorker();
		delete fake;
		fake = nullptr;
	}

	void SetUp() override
	{
		GameControllerTest::SetUp();
		fake->Reset();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key-42", "None", true);
		Http::Setup(nullptr);
		MakeController("{}", ProgramScreens());
		// The first three hosts all lead to the one fake service.
		client->SetHosts({ fake->HostAndPort(), fake->HostAndPort(), fake->HostAndPort(), "Velmora", "www.fake.invalid" });
		engine.PushWindow(&View());
		engine.StepFrame();
	}

	void TearDown() override
	{
		// Stopped before the base fixture goes, so no request outlives what it was started for.
		RequestBroker::Ref().StopWorker();
		GameControllerTest::TearDown();
	}

	void SignIn()
	{
		client->SetCurrentUser(savetest::User("alice"));
	}

	template<class Dialog>
	Dialog *Top()
	{
		// Gives null when another window is on top, which a test also uses to show that no dialog
		// opened.
		engine.StepFrame();
		return dynamic_cast<Dialog *>(engine.CurrentWindow);
	}

	void Key(int key)
	{
		engine.KeyPressed(key, 0, false, false, false, false);
		engine.StepFrame();
	}

	static inline FakeService *fake = nullptr;
};

TEST_F(SaveOpenersTest, TheSaveToComputerDialogMakesTheWrittenFileTheCurrentOne)
{
	controller->OpenLocalSaveWindow(false);
	auto *dialog = Top<LocalSaveActivity>();
	ASSERT_NE(dialog, nullptr);
	EXPECT_TRUE(dialog->NameBox()->CurrentText().empty());
	engine.TextTyped("first");
	Key(ui::keys::KeyReturn);
	EXPECT_EQ(engine.CurrentWindow, &View());
	ASSERT_NE(Model().CurrentSaveFile(), nullptr);
	// The typed name gains the folder and the extension: first becomes Saves/first.svf.
	EXPECT_EQ(Model().CurrentSaveFile()->FileName(), ByteString("Saves/first.svf"));
	// Opened again, it starts with the current file's name; over the current file it
	// writes at once without a dialog.
	controller->OpenLocalSaveWindow(false);
	dialog = Top<LocalSaveActivity>();
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->NameBox()->CurrentText(), String("first"));
	Key(ui::keys::KeyEscape);
	controller->OpenLocalSaveWindow(true);
	EXPECT_EQ(Top<LocalSaveActivity>(), nullptr);
	// This line in the log would mean that the controller had no maker for the dialog.
	EXPECT_FALSE(Logged("No save-to-computer dialog is installed"));
}

TEST_F(SaveOpenersTest, AnUploadBecomesTheCurrentSaveAndAReuploadKeepsTheNewId)
{
	SignIn();
	controller->OpenSaveWindow();
	auto *dialog = Top<ServerSaveActivity>();
	ASSERT_NE(dialog, nullptr);
	ASSERT_NE(dialog->NameBox(), nullptr);
	EXPECT_EQ(dialog->Record().GetUsername(), ByteString("alice"));
	// A save not yet uploaded has id 0; the service gives it 1001 below.
	EXPECT_EQ(dialog->Record().GetID(), 0);
	engine.TextTyped("Tower");
	Key(ui::keys::KeyReturn);
	ASSERT_NE(Model().OnlineSave(), nullptr) << client->GetLastError().EncodeUtf8();
	EXPECT_EQ(Model().OnlineSave()->GetID(), 1001);
	EXPECT_EQ(Model().OnlineSave()->GetScoreMine(), 1);
	EXPECT_EQ(Model().OnlineSave()->GetScoreUp(), 1);
	Key(ui::keys::KeyEscape); // the save id message

	// The own save goes up again at once; the service answers with another id, which the
	// game keeps.
	controller->SaveAsCurrent();
	auto *immediate = Top<ServerSaveActivity>();
	ASSERT_NE(immediate, nullptr);
	EXPECT_EQ(immediate->NameBox(), nullptr);
	// The upload finishes on a later frame, so frames are stepped until the window is gone. The
	// pointer is only compared, as the window may be deleted by then.
	ASSERT_TRUE(WaitFor([&] {
		engine.StepFrame();
		return !engine.HoldsWindow(immediate);
	}));
	EXPECT_EQ(engine.CurrentWindow, &View());
	// The second id replaces 1001, while the name is carried over.
	EXPECT_EQ(Model().OnlineSave()->GetID(), 1002);
	EXPECT_EQ(Model().OnlineSave()->GetName(), String("Tower"));
	EXPECT_EQ(Model().OnlineSave()->GetScoreMine(), 1) << "a re-upload keeps the votes";
	EXPECT_FALSE(Logged("No upload dialog is installed"));
}
}
