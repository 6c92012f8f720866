// The save browser as the game controller opens it through its seam, against the fake:
// made once and kept with its query and page, and the chosen save loaded behind one undo
// step.
#include "client/FakeService.h"
#include "client/ServiceHosts.h"
#include "client/http/Http.h"
#include "game/GameControllerTestSupport.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "simulation/Simulation.h"
#include "screens/ProgramScreens.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchScreen.h"
#include "screens/search/SearchView.h"
#include "support/WaitFor.h"
#include "ui/KeyCodes.h"
#include "ui/Textbox.h"

namespace
{
// Runs the real program screens on the game controller, with one fake service shared by the whole
// suite. The game's view is at the bottom of the window stack, so closing the browser must bring
// it back.
class SearchOpenerTest : public GameControllerTest
{
protected:
	static void SetUpTestSuite()
	{
		// The fake stands in for the default hosts behind the proxy, so the client's requests
		// reach it without any change of address.
		const ServiceHosts hosts = ServiceHosts::Defaults();
		fake = FakeService::StartBehindProxy(hosts.api, hosts.staticContent, hosts.update);
	}

	static void TearDownTestSuite() { FakeService::StopBehindProxy(fake); }

	void SetUp() override
	{
		GameControllerTest::SetUp();
		// The fake outlives each test, so requests and saves left by the one before are cleared
		// before the thirty saves go in. At twenty a page they give the browser a second page to
		// turn to.
		fake->Reset();
		for (int id = 1; id <= 30; ++id)
		{
			Json::Value info;
			info["ID"] = id;
			info["Name"] = "Save " + std::to_string(id);
			info["Username"] = "bob";
			info["ScoreUp"] = info["ScoreDown"] = 0;
			fake->AddSave(info);
		}
		MakeController("{}", ProgramScreens());
		engine.PushWindow(&View());
		engine.StepFrame();
	}

	int Browses()
	{
		int count = 0;
		// Adds each comparison as 0 or 1. Only list requests count; a tag fetch has another path.
		for (const Json::Value &request : fake->Requests())
			count += request["path"].asString() == "/Browse.json";
		return count;
	}

	// Steps the engine until the browser on top has its page.
	void SettleBrowser(SearchView *view)
	{
		// The browser needs frames to take in its replies. It is settled when the status label is
		// gone and there are tiles to show.
		ASSERT_TRUE(WaitFor([&] {
			engine.StepFrame();
			return !view->StatusLabel() && !view->SaveTiles().empty();
		}));
		engine.StepFrame();
	}

	// A field with one DMND particle at the point.
	static std::unique_ptr<GameSave> SaveWithDiamondAt(int x, int y)
	{
		// Built in a simulation of its own, so the field under test is untouched until the save is
		// loaded.
		auto scratch = std::make_unique<Simulation>();
		scratch->CreateParticle(-1, x, y, PT_DMND, -1);
		return scratch->SaveWhole(true);
	}

	static inline FakeService *fake = nullptr;
};

TEST_F(SearchOpenerTest, TheBrowserIsMadeOnceAndKeepsItsPageBetweenOpenings)
{
	controller->OpenSearch(String());
	auto *view = dynamic_cast<SearchView *>(engine.CurrentWindow);
	ASSERT_NE(view, nullptr);
	EXPECT_FALSE(Logged("No save browser is installed"));
	SettleBrowser(view);
	EXPECT_EQ(Browses(), 1);
	// The second page is a second request; reopening below must add none to it.
	view->NextButton()->FireAction();
	SettleBrowser(view);
	EXPECT_TRUE(WaitFor([&] { return Browses() == 2; }));

	engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
	EXPECT_EQ(engine.CurrentWindow, &View());
	controller->OpenSearch(String());
	EXPECT_EQ(engine.CurrentWindow, view) << "the same browser";
	engine.StepFrame();
	EXPECT_EQ(Browses(), 2) << "nothing fetched again";
	EXPECT_EQ(view->PageBox()->CurrentText(), String("2"));

	// A sign's search link runs its query in the kept browser.
	engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
	controller->OpenSearch("Save 2");
	EXPECT_EQ(engine.CurrentWindow, view);
	EXPECT_EQ(view->SearchBox()->CurrentText(), String("Save 2"));
	SettleBrowser(view);
	EXPECT_TRUE(WaitFor([&] { return Browses() == 3; }));
	engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
	EXPECT_EQ(engine.CurrentWindow, &View());
}

TEST_F(SearchOpenerTest, TheChosenSaveLoadsBehindOneUndoStepAndIsForgotten)
{
	std::unique_ptr<ScreenHandle> kept;
	SearchScreen::Open(*client, *controller, kept, String());
	SearchController *browser = static_cast<SearchScreen &>(*kept).Get();
	engine.PushWindow(browser->GetView());

	// Closed with nothing chosen: nothing happens.
	const std::size_t history = Model().HistorySize();
	// Exit is also the way out without a choice, so it must not leave an undo step that changes
	// nothing.
	browser->Exit();
	EXPECT_EQ(Model().HistorySize(), history);
	EXPECT_EQ(Model().OnlineSave(), nullptr);

	Sim().CreateParticle(-1, 90, 90, PT_DMND, -1);
	OnlineSave chosen(55, 0, 0, 0, 0, "author", String("A save"));
	chosen.SetContent(SaveWithDiamondAt(40, 30).release());
	// The model keeps a copy, so a save on the stack will do here.
	browser->GetModel()->SetLoadedSave(&chosen);
	// The first Exit closed the window, so it is opened again for the second.
	engine.PushWindow(browser->GetView());
	browser->Exit();
	// Loading replaces the field and does not add to it: the particle from the save is there and
	// the one at 90, 90 is gone.
	EXPECT_EQ(TypeAt(40, 30), PT_DMND);
	EXPECT_EQ(TypeAt(90, 90), 0);
	ASSERT_NE(Model().OnlineSave(), nullptr);
	EXPECT_EQ(Model().OnlineSave()->GetID(), 55);
	EXPECT_EQ(browser->ChosenSave(), nullptr) << "forgotten once loaded";
	// A single undo brings the old particle back, so the load made exactly one step.
	controller->UndoStep();
	EXPECT_EQ(TypeAt(90, 90), PT_DMND);
	kept.reset();
}
}
