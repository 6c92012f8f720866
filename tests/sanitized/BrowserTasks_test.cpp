// The save browser's delete and publish tasks raise its refresh flag on their threads
// while the main thread ticks the browser, which takes the flag and fetches the page
// again; the last task ends after the browser is gone.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/http/Http.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "support/WaitFor.h"
#include "ui/Engine.h"

namespace
{
int Requests(FakeService &fake, const std::string &path)
{
	return int(fake.RequestsOf(path).size());
}
}

TEST(BrowserTasks, TasksRaiseTheRefreshFlagWhileTheBrowserTicks)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	fake.AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	for (int id = 1; id <= 40; id++)
	{
		Json::Value info;
		info["ID"] = id;
		info["Username"] = "alice";
		info["Name"] = "Save " + std::to_string(id);
		info["ScoreUp"] = info["ScoreDown"] = 0;
		fake.AddSave(info);
	}
	Http::Setup(nullptr);
	ui::Engine &engine = ui::Engine::Instance();
	engine.Start(629, 424);
	{
		Client client;
		ServiceHosts hosts = ServiceHosts::Defaults();
		hosts.api = hosts.staticContent = hosts.update = fake.HostAndPort();
		client.SetHosts(hosts);
		client.SetCurrentUser({ 42, "alice", "sess-42", "key42", ElevationNone });
		auto controller = std::make_unique<SearchController>(client, nullptr);
		auto tick = [&] {
			controller->Update();
			// The task windows on top run their tasks' polls.
			engine.StepFrame();
		};
		ASSERT_TRUE(WaitFor([&] {
			tick();
			return controller->GetModel()->GetSavesLoaded();
		}));
		for (int round = 0; round < 6; round++)
		{
			SCOPED_TRACE(round);
			const int before = Requests(fake, "/Browse.json");
			for (int id = 1 + round * 5; id <= 5 + round * 5; id++)
				controller->Selected(id, true);
			if (round % 2)
				controller->unpublishSelectedC(round % 4 == 1);
			else
				controller->removeSelectedC();
			// The task's thread runs while the browser keeps ticking.
			ASSERT_TRUE(WaitFor([&] {
				tick();
				return !engine.CurrentWindow && controller->GetModel()->GetSavesLoaded() &&
					Requests(fake, "/Browse.json") > before;
			}));
			controller->ClearSelection();
		}

		// A task still running when the browser goes: its flag outlives the browser.
		Json::Value reply;
		reply["body"] = "{\"Status\":1}";
		fake.Behave("/Browse/Delete.json", "hold", reply);
		const int deletes = Requests(fake, "/Browse/Delete.json");
		controller->Selected(40, true);
		controller->removeSelectedC();
		ASSERT_TRUE(WaitFor([&] { return Requests(fake, "/Browse/Delete.json") > deletes; }));
		controller.reset();
		fake.Release("/Browse/Delete.json");
		EXPECT_TRUE(WaitFor([&] {
			engine.StepFrame();
			return !engine.CurrentWindow;
		}));
		engine.StepFrame();
	}
	Http::Teardown();
}
