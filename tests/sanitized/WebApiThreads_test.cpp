// Web API calls on two threads at once, against the fake service, while the main
// thread replaces the session: each call gets its own result and the last error is
// always one whole text.
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/http/Http.h"
#include "save/OnlineSave.h"

namespace
{
// Two workers each fetch their own save, ask for one that does not exist and mark a favourite,
// while a third thread keeps signing the user in and out. Mismatches from both workers go into one
// atomic counter, which is checked after all threads have been joined.
Json::Value Save(int id, const char *name)
{
	Json::Value info;
	info["ID"] = id;
	info["Username"] = "alice";
	info["Name"] = name;
	info["ScoreUp"] = 0;
	info["ScoreDown"] = 0;
	return info;
}
}

TEST(WebApiThreads, EachThreadGetsItsOwnResults)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	fake.AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	fake.AddSave(Save(1, "One"));
	fake.AddSave(Save(2, "Two"));
	Http::Setup(nullptr);
	Client client;
	client.SetHosts({ fake.HostAndPort(), fake.HostAndPort(), fake.HostAndPort(), "Velmora", "www.fake.invalid" });

	// The session may change at any moment, so any of these texts can be current; a mixture of two
	// would not be in the set.
	const std::set<std::string> wholeTexts = { "", "Not Found", "Not authenticated", "Not signed in" };
	std::atomic<int> wrong{ 0 };
	std::atomic<bool> running{ true };
	auto worker = [&](int id, const char *name) {
		for (int round = 0; round < 20; round++)
		{
			std::unique_ptr<OnlineSave> save(client.FetchSaveInfo(id, 0));
			// The name shows whose result arrived: the worker for save 1 must get "One", never
			// "Two".
			if (!save || save->GetName() != ByteString(name).DecodeUtf8(true))
				wrong++;
			// Asks for 101 or 102, which were never added, so a result is wrong.
			if (client.FetchSaveInfo(100 + id, 0))
				wrong++;
			client.ChangeFavourite(id, true);
			if (!wholeTexts.count(client.GetLastError().EncodeUtf8()))
				wrong++;
		}
	};
	std::thread sessions([&] {
		for (int i = 0; running; i++)
			client.SetCurrentUser(i % 2 ? UserSession{ 42, "alice", "sess-42", "key42", ElevationNone } : UserSession());
	});
	std::thread first(worker, 1, "One");
	std::thread second(worker, 2, "Two");
	first.join();
	second.join();
	// Cleared after both workers end, so the session changes throughout their calls, and before
	// the join, which would otherwise never return.
	running = false;
	sessions.join();
	Http::Teardown();
	EXPECT_EQ(wrong, 0);
}
