// The stamps browser and the local save browser as the game opens them through its seam,
// and what the game does with what they hand back.
#include "game/GameControllerTestSupport.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "screens/ProgramScreens.h"
#include "screens/WindowTexts.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "screens/stamps/LocalBrowserView.h"
#include "support/WaitFor.h"
#include "ui/ErrorMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"
#include "ui/ScrollPanel.h"

namespace
{
// Runs the game controller with the program's real screens, so a key press in the game view goes
// all the way to the browser and its result comes back to the game model.
class StampsFromTheGameTest : public GameControllerTest
{
protected:
	std::vector<ByteString> ids;

	void SetUp() override
	{
		GameControllerTest::SetUp();
		MakeController("{}", ProgramScreens());
		// The game view has to be on the window stack, with one frame run, before the tests send
		// it keys.
		engine.PushWindow(&View());
		engine.StepFrame();
	}

	// Two stamps; ids[0] is the newer, first in the index.
	void StoreTwoStamps()
	{
		// The widths differ so that a placed save can be traced to its stamp: 2 is the older, 3
		// the newer.
		GameSave older(2, 2), newer(3, 3);
		// A failed ASSERT leaves only this helper, not the test that called it.
		ASSERT_FALSE(client->StoreStamp(&older).empty());
		ASSERT_FALSE(client->StoreStamp(&newer).empty());
		ids = client->StampIdRange(0, 10);
		ASSERT_EQ(ids.size(), 2u);
	}

	LocalBrowserView *PressK()
	{
		engine.KeyPressed('k', 0, false, false, false, false);
		// The browser must be on top as soon as the key press returns. If it is not, the cast
		// gives null, so callers assert the result before using it.
		auto *view = dynamic_cast<LocalBrowserView *>(engine.CurrentWindow);
		EXPECT_TRUE(view);
		engine.StepFrame();
		return view;
	}

	void Click(ui::XY at)
	{
		uitest::PressAt(engine, at.x, at.y);
		uitest::ReleaseAt(engine, at.x, at.y);
	}
};

TEST_F(StampsFromTheGameTest, KOpensTheBrowserAndEscapeChangesNothing)
{
	StoreTwoStamps();
	// The second round shows that the browser can be opened again after one has ended.
	for (int opening = 0; opening < 2; ++opening)
	{
		LocalBrowserView *view = PressK();
		ASSERT_TRUE(view);
		EXPECT_EQ(view->StampButtons().size(), 2u);
		engine.KeyPressed(ui::keys::KeyEscape, 0, false, false, false, false);
		EXPECT_EQ(engine.CurrentWindow, &View());
		// The next frame deletes the ended browser (the sanitizers see a leak otherwise).
		engine.StepFrame();
	}
	EXPECT_FALSE(Logged("No stamps browser is installed"));
	EXPECT_EQ(Model().PlaceSave(), nullptr);
	EXPECT_EQ(client->StampIdRange(0, 10), ids);
}

TEST_F(StampsFromTheGameTest, APickIsPlacedAndMovedToTheFrontUnlessCtrlIsHeld)
{
	StoreTwoStamps();
	struct Row
	{
		const char *what;
		bool ctrl;
		std::vector<ByteString> index; // after the pick of the second tile
	};
	// The order of the rows matters. With Ctrl the index stays as it was, so the second tile is
	// ids[1] in both rows; the plain pick then swaps the two.
	const Row rows[] = {
		{ "Ctrl held", true, { ids[0], ids[1] } },
		{ "plain", false, { ids[1], ids[0] } },
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.what);
		// Clears what the row before placed, so that the check below sees this row's pick.
		Model().SetPlaceSave(nullptr);
		LocalBrowserView *view = PressK();
		ASSERT_TRUE(view);
		if (row.ctrl)
			engine.KeyPressed(ui::keys::KeyLeftCtrl, 0, false, false, true, false);
		ui::SaveButton *tile = view->StampButtons()[1];
		Click(tile->Position + ui::XY(30, 30));
		// The browser acts on the pick in its tick, so the game has the stamp only after this
		// frame.
		engine.StepFrame();
		EXPECT_EQ(engine.CurrentWindow, &View());
		ASSERT_NE(Model().PlaceSave(), nullptr);
		EXPECT_EQ(Model().PlaceSave()->widthCells, 2) << "the older stamp is the one placed";
		EXPECT_EQ(client->StampIdRange(0, 10), row.index);
		// Released again so that the next row really starts without Ctrl.
		if (row.ctrl)
			engine.KeyReleased(ui::keys::KeyLeftCtrl, 0, false, false, false, false);
		engine.StepFrame();
	}
}

// Ctrl is not held, so a readable stamp would have moved to the front. Here the index must keep
// its order and nothing may be placed.
TEST_F(StampsFromTheGameTest, APickedStampWithoutItsFileSaysSoAndKeepsItsPlace)
{
	StoreTwoStamps();
	ASSERT_EQ(std::remove(("stamps/" + ids[1] + ".stm").c_str()), 0);
	LocalBrowserView *view = PressK();
	ASSERT_TRUE(view);
	Click(view->StampButtons()[1]->Position + ui::XY(30, 30));
	engine.StepFrame();
	auto *error = dynamic_cast<ErrorMessage *>(engine.CurrentWindow);
	ASSERT_TRUE(error);
	const std::string texts = screentest::WindowTexts(error);
	EXPECT_NE(texts.find("Error loading stamp|"), std::string::npos) << texts;
	EXPECT_NE(texts.find("|The stamp file could not be read|"), std::string::npos) << texts;
	EXPECT_EQ(Model().PlaceSave(), nullptr);
	EXPECT_EQ(client->StampIdRange(0, 10), ids);
	// The error window gets a frame before Return is sent to it.
	engine.StepFrame();
	engine.KeyPressed(ui::keys::KeyReturn, 0, false, false, false, false);
	EXPECT_EQ(engine.CurrentWindow, &View());
}

TEST_F(StampsFromTheGameTest, ASaveChosenInTheLocalBrowserIsLoadedBehindAnUndoStep)
{
	ASSERT_EQ(Client::CreateFolder("Saves"), 0);
	GameSave save(4, 4);
	ASSERT_EQ(Client::WriteBytesToFile(save.EncodeToVector(), "Saves/mine.svf"), 0);
	const unsigned before = Model().HistoryPosition();
	controller->OpenLocalBrowse();
	auto *browser = dynamic_cast<FileBrowserActivity *>(engine.CurrentWindow);
	ASSERT_TRUE(browser);
	EXPECT_FALSE(Logged("No local save browser is installed"));
	// Both conditions are needed: the listing must have ended and the progress bar must be gone
	// before the item list is looked at. The frames inside the wait keep the browser moving.
	ASSERT_TRUE(WaitFor([&] {
		engine.StepFrame();
		return !browser->Listing() && !browser->Progress()->Visible;
	}));
	ASSERT_EQ(browser->ItemList()->ChildCount(), 1u);
	// Item positions are relative to their parents, so the window's and the list's positions are
	// added up; (40, 30) then falls within the only item.
	Click(browser->Position + browser->ItemList()->Position + ui::XY(40, 30));
	EXPECT_EQ(engine.CurrentWindow, &View());
	ASSERT_TRUE(Model().CurrentSaveFile());
	EXPECT_EQ(Model().CurrentSaveFile()->FileName(), "Saves/mine.svf");
	// One history step more than before: loading the save can be undone.
	EXPECT_EQ(Model().HistoryPosition(), before + 1);
	engine.StepFrame();
}
}
