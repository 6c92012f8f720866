// The local screens' background tasks beside the main thread that ticks and paints their
// windows: the save listing (also cut short by a search and by closing), and the removal
// of stamps under its task window. The tiles' thumbnails come from the broker's worker.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "save/GameSave.h"
#include "screens/filebrowser/FileBrowserActivity.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "screens/stamps/LocalBrowserView.h"
#include "support/WaitFor.h"
#include "ui/ProgressBar.h"
#include "ui/UiTestHelpers.h"

namespace
{
class LocalScreenTasksTest : public uitest::EngineTest
{
protected:
	std::string directory;
	ui::Window *base = nullptr;

	void SetUp() override
	{
		char pattern[] = "/tmp/velmora_tsan_local_XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		directory = pattern;
		ASSERT_EQ(chdir(directory.c_str()), 0);
		EngineTest::SetUp();
		base = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
		Show(base);
	}

	void TearDown() override
	{
		RequestBroker::Ref().StopWorker();
		EngineTest::TearDown();
		ASSERT_EQ(chdir("/"), 0);
		std::system(("rm -rf " + directory).c_str());
	}

	void Frame()
	{
		engine.StepFrame();
		engine.PaintFrame();
	}
};

TEST_F(LocalScreenTasksTest, TheListingRunsWhileTheBrowserTicks)
{
	ASSERT_EQ(Client::CreateFolder("Saves"), 0);
	for (int i = 0; i < 24; ++i)
	{
		GameSave save(1 + i % 5, 1 + i % 3);
		ASSERT_EQ(Client::WriteBytesToFile(save.EncodeToVector(), "Saves/save" + std::to_string(i) + ".svf"), 0);
	}
	auto *browser = new FileBrowserActivity("Saves/", nullptr);
	const auto settled = [&] {
		Frame();
		return !browser->Listing() && !browser->Progress()->Visible;
	};
	ASSERT_TRUE(WaitFor(settled));
	// Searches start new listings while the tiles of the last one still render.
	for (const char *query : { "SAVE1", "", "save2" })
	{
		browser->DoSearch(query);
		ASSERT_TRUE(WaitFor(settled));
	}
	browser->Finish();
	Frame();

	// Closed while its listing runs: the browser waits for the worker as it goes.
	browser = new FileBrowserActivity("Saves/", nullptr);
	Frame();
	browser->Finish();
	Frame();
	EXPECT_EQ(engine.CurrentWindow, base);
}

TEST_F(LocalScreenTasksTest, TheRemovalRunsWhileItsTaskWindowTicks)
{
	auto client = std::make_unique<Client>();
	for (int i = 0; i < 40; ++i)
	{
		GameSave save(1 + i % 4, 1 + i % 6);
		ASSERT_FALSE(client->StoreStamp(&save).empty());
	}
	LocalBrowserController controller(*client, nullptr);
	Show(controller.GetView());
	for (const ByteString &id : client->StampIdRange(0, 30))
		controller.GetModel()->SelectSave(id);
	controller.removeSelectedC();
	EXPECT_NE(engine.CurrentWindow, controller.GetView());
	ASSERT_TRUE(WaitFor([&] {
		Frame();
		return engine.CurrentWindow == controller.GetView();
	}));
	EXPECT_EQ(client->StampCount(), 10);
	EXPECT_TRUE(controller.GetModel()->GetSelected().empty());
	Frame();
}
}
