// The save browser's two workers under ThreadSanitizer: the main thread starts, polls and
// joins them and reads what they brought, while the client's user changes under the
// save-list worker that asks for it; and at exit, while both wait on the service, the main
// thread writes the preferences and ends their requests.
#include <gtest/gtest.h>
#include <string>
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/ScratchDirectory.h"
#include "client/http/Http.h"
#include "save/OnlineSave.h"
#include "screens/search/SearchModel.h"
#include "support/WaitFor.h"

TEST(SearchThreads, BothWorkersBesideTheMainThreadAndAChangingUser)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	fake.AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	for (int id = 1; id <= 30; id++)
	{
		Json::Value info;
		info["ID"] = id;
		info["Username"] = "bob";
		info["Name"] = "Save " + std::to_string(id);
		info["ScoreUp"] = info["ScoreDown"] = 0;
		fake.AddSave(info); // no tags, so every front page fetches them again
	}
	Http::Setup(nullptr);
	Client client;
	ServiceHosts hosts = ServiceHosts::Defaults();
	hosts.api = hosts.staticContent = hosts.update = fake.HostAndPort();
	client.SetHosts(hosts);
	const UserSession signedIn = { 42, "alice", "sess-42", "key42", ElevationNone };
	{
		SearchModel model(client);
		int flips = 0;
		auto flipUser = [&] { client.SetCurrentUser(flips++ % 2 ? signedIn : UserSession()); };
		for (int round = 0; round < 24; round++)
		{
			SCOPED_TRACE(round);
			model.SetShowOwn(round % 3 == 2);
			model.SetShowFavourite(round % 4 == 3);
			ASSERT_TRUE(model.UpdateSaveList(1 + round % 2, ""));
			flipUser();
			// Refused while the worker reads them.
			EXPECT_FALSE(model.UpdateSaveList(1, "refused"));
			model.SetSort(round % 2 ? "new" : "best");
			model.SetShowOwn(round % 3 != 2);
			model.SetShowFavourite(round % 4 != 3);
			ASSERT_TRUE(WaitFor([&] {
				flipUser();
				model.Update();
				return model.GetSavesLoaded();
			}));
			std::size_t names = 0;
			for (OnlineSave *save : model.GetSaveList())
				names += save->GetName().size();
			if (!model.GetShowFavourite()) // nobody's favourites are kept
			{
				EXPECT_GT(names, 0u);
			}
			EXPECT_GE(model.GetPageCount(), 1);
			model.GetTagList();
		}
		// One of each still running when the model goes.
		model.SetShowOwn(false);
		model.SetShowFavourite(false);
		ASSERT_TRUE(model.UpdateSaveList(1, ""));
		flipUser();
	}
	Http::Teardown();
}

class SearchThreadsAtExit : public ScratchDirectoryTest
{
};

TEST_F(SearchThreadsAtExit, BothWorkersStuckOnTheServiceEndWhenTheProgramBeginsToClose)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	fake.AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	fake.Behave("/Browse.json", "hold");
	fake.Behave("/Browse/Tags.json", "trickle");
	Http::Setup(nullptr);
	Client client;
	ServiceHosts hosts = ServiceHosts::Defaults();
	hosts.api = hosts.staticContent = hosts.update = fake.HostAndPort();
	client.SetHosts(hosts);
	client.SetCurrentUser({ 42, "alice", "sess-42", "key42", ElevationNone });
	auto asked = [&fake](const char *path) { return int(fake.RequestsOf(path).size()); };
	{
		SearchModel model(client);
		ASSERT_TRUE(model.UpdateSaveList(1, ""));
		ASSERT_TRUE(WaitFor([&] { return asked("/Browse.json") == 1 && asked("/Browse/Tags.json") == 1; }));
		client.BeginClose();
		ASSERT_TRUE(WaitFor([&] {
			model.Update();
			return model.GetSavesLoaded();
		}));
		EXPECT_TRUE(model.GetSaveList().empty());
		// A worker started now ends at once, and is still joined with the model.
		ASSERT_TRUE(model.UpdateSaveList(2, ""));
	}
	EXPECT_EQ(asked("/Browse.json"), 1);
	fake.Release("/Browse.json");
	Http::Teardown();
}
