// The save preview as the game screen opens it through the program's makers: from a
// sign's save link, from the reload button's right click and in the instant form that
// scripts use, against the fake service.
#include <gtest/gtest.h>
#include <memory>
#include "client/FakeService.h"
#include "game/GameControllerTestSupport.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "screens/ProgramScreens.h"
#include "screens/ScreenTestKit.h"
#include "screens/preview/PreviewView.h"
#include "records/Sign.h"
#include "ui/KeyCodes.h"

namespace
{
constexpr int SaveId = 777;

class PreviewGameTest : public GameControllerTest
{
protected:
	static void SetUpTestSuite()
	{
		const ServiceHosts hosts = screentest::TestHosts();
		fake = FakeService::StartBehindProxy(hosts.api, hosts.staticContent, hosts.update);
	}

	static void TearDownTestSuite()
	{
		RequestBroker::Ref().StopWorker();
		FakeService::StopBehindProxy(fake);
	}

	void SetUp() override
	{
		GameControllerTest::SetUp();
		fake->Reset();
		MakeController("{}", ProgramScreens());
		client->SetHosts(screentest::TestHosts());
		engine.PushWindow(&View());
		engine.StepFrame();

		// The service's save: dust at (200, 200) on an empty field.
		ASSERT_GE(Sim().CreateParticle(-1, 200, 200, PT_DUST, -1), 0);
		Json::Value info;
		info["ID"] = SaveId;
		info["Name"] = "Dusty";
		info["Username"] = "bob";
		info["Date"] = 5;
		info["DateCreated"] = 5;
		info["ScoreUp"] = 1;
		info["ScoreDown"] = 0;
		info["Tags"] = Json::Value(Json::arrayValue);
		fake->AddSave(info, Sim().SaveWhole(true)->EncodeToVector());
		Sim().Clear();
		// The user's own stroke.
		ASSERT_GE(Sim().CreateParticle(-1, 300, 150, PT_METL, -1), 0);
	}

	void Key(int key) { engine.KeyPressed(key, 0, false, false, false, false); }

	// The preview on top with its save in, stepping the engine as the main loop does.
	PreviewView *PreviewLoaded()
	{
		auto *preview = dynamic_cast<PreviewView *>(engine.CurrentWindow);
		EXPECT_NE(preview, nullptr);
		if (!preview)
			return nullptr;
		EXPECT_TRUE(screentest::WaitFor([&] {
			engine.StepFrame();
			return preview->OpenButton()->Enabled && preview->Thumbnail();
		}));
		return preview;
	}

	bool FieldIsTheSave() { return TypeAt(200, 200) == PT_DUST && TypeAt(300, 150) == 0; }
	bool FieldIsTheStroke() { return TypeAt(200, 200) == 0 && TypeAt(300, 150) == PT_METL; }

	static inline FakeService *fake = nullptr;
};

TEST_F(PreviewGameTest, ASignsSaveLinkOpensThePreviewAndOpenLoadsTheSaveBehindOneUndoStep)
{
	Sim().signs.emplace_back(String("{c:777|A save}"), 100, 100, Sign::Middle);
	const unsigned position = Model().HistoryPosition();
	EXPECT_FALSE(controller->ViewMouseDown(100, 90, 1));
	EXPECT_FALSE(controller->ViewMouseUp(100, 90, 1, 0));
	EXPECT_FALSE(Logged("No save preview is installed"));
	PreviewView *preview = PreviewLoaded();
	ASSERT_TRUE(preview);
	EXPECT_TRUE(FieldIsTheStroke()) << "nothing changes before Open";
	engine.StepFrame();
	Key(ui::keys::KeyReturn);
	ASSERT_TRUE(screentest::WaitFor([&] {
		engine.StepFrame();
		return engine.CurrentWindow == &View();
	}));
	EXPECT_TRUE(FieldIsTheSave());
	ASSERT_NE(Model().OnlineSave(), nullptr);
	EXPECT_EQ(Model().OnlineSave()->GetID(), SaveId);
	EXPECT_EQ(Model().HistoryPosition(), position + 1);
	// The frames after it delete the preview; the stroke comes back with undo.
	engine.StepFrame();
	engine.StepFrame();
	controller->UndoStep();
	EXPECT_TRUE(FieldIsTheStroke());
}

TEST_F(PreviewGameTest, TheReloadButtonsRightClickPreviewsTheCurrentSaveAndClosingChangesNothing)
{
	// Without a current online save the right click opens nothing.
	const ui::XY reload = View().Bar().reload->Position + ui::XY(5, 5);
	engine.MouseMovedTo(reload.x, reload.y);
	engine.MouseButtonDown(reload.x, reload.y, 3);
	engine.MouseButtonUp(reload.x, reload.y, 3);
	EXPECT_EQ(engine.CurrentWindow, &View());

	OnlineSave current(SaveId, 5, 5, 1, 0, "bob", "Dusty");
	// Details alone: the field keeps the stroke.
	Model().UseOnlineSave(&current);
	const unsigned position = Model().HistoryPosition();
	engine.StepFrame();
	engine.MouseButtonDown(reload.x, reload.y, 3);
	engine.MouseButtonUp(reload.x, reload.y, 3);
	PreviewView *preview = PreviewLoaded();
	ASSERT_TRUE(preview);
	EXPECT_EQ(preview->TitleLabel()->Text, String("Dusty"));
	Key(ui::keys::KeyEscape);
	EXPECT_EQ(engine.CurrentWindow, &View());
	engine.StepFrame();
	EXPECT_TRUE(FieldIsTheStroke());
	EXPECT_EQ(Model().HistoryPosition(), position) << "no undo step without Open";
}

TEST_F(PreviewGameTest, OpeningAtOnceLoadsTheSaveWithoutAComment)
{
	controller->ShowSavePreview(SaveId, 0, true);
	ASSERT_NE(dynamic_cast<PreviewView *>(engine.CurrentWindow), nullptr);
	ASSERT_TRUE(screentest::WaitFor([&] {
		engine.StepFrame();
		return engine.CurrentWindow == &View();
	}));
	EXPECT_TRUE(FieldIsTheSave());
	for (const Json::Value &request : fake->Requests())
		EXPECT_NE(request["path"].asString(), "/Browse/Comments.json");
}
}
