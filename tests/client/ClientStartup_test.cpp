// The start-up check against the fake service, polled by the test as the main loop
// polls the client, with the fake reached through the HTTP client's proxy.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "client/Client.h"
#include "client/FakeServiceTest.h"
#include "client/http/Http.h"
#include "core/Platform.h"

namespace
{
// The values repeat those of the account that SetUp gives the fake (42, sess-42, key42), so a
// check sent for this user finds a session that holds. Change both places together.
const UserSession Signed = { 42, "alice", "sess-42", "key42", ElevationModerator };

struct Heard : public ClientListener
{
	std::vector<std::string> events;
	void NotifyUpdateAvailable(Client *) override { events.push_back("update"); }
	void NotifySessionChanged(Client *client) override
	{
		// The id is read while the notification runs, so "session 0" also shows that the user was
		// already cleared when listeners were told.
		events.push_back("session " + std::to_string(client->CurrentUser().userId));
	}
	void NotifyStartupMessage(Client *client) override
	{
		events.push_back("motd " + client->CurrentMessageOfTheDay().EncodeUtf8());
	}
	void NotifyNewNotification(Client *, std::pair<String, ByteString> notification) override
	{
		events.push_back("note " + notification.first.EncodeUtf8() + " " + notification.second);
	}
};

// Kept outside the fixture because the hook is a plain function that takes no arguments; SetUp
// puts it back to 0.
int completions = 0;
int CountCompletion()
{
	return ++completions;
}
}

class ClientStartupTest : public FakeServiceTest
{
protected:
	void SetUp() override
	{
		FakeServiceTest::SetUp();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "Mod", true);
		Client::SetCompletePendingHook(CountCompletion);
		completions = 0;
	}

	void TearDown() override
	{
		// The hook is static and would outlive this test, so it is taken out before another test
		// makes a client.
		Client::SetCompletePendingHook(nullptr);
		ScratchDirectoryTest::TearDown();
	}

	// A client as the program makes it, with the user signed in or not.
	std::unique_ptr<Client> Start(bool signedIn, Heard &heard, const std::string &preferences = "{}")
	{
		// The temporary stream is destroyed at the end of this statement, which flushes and closes
		// the file before the client is made. A named stream could still hold the text in its
		// buffer.
		std::ofstream("velmo.pref") << preferences;
		auto client = std::make_unique<Client>();
		client->SetHosts(TestHosts);
		// The user is set before the services start, so the check goes out for that user. A test
		// that wants a sign-in during the check calls SetCurrentUser after Start instead.
		if (signedIn)
			client->SetCurrentUser(Signed);
		// The client calls this object later, from polling, so callers declare it before the
		// client and it is destroyed after it.
		client->AttachListener(&heard);
		client->StartServices("");
		return client;
	}

	void PollToEnd(Client &client)
	{
		// The bound turns a check that never ends into a failure: 100000 rounds of at least 1 ms
		// are well over a minute and a half.
		for (int i = 0; i < 100000 && client.StartupPending(); i++)
		{
			client.Poll();
			Platform::SleepMilliseconds(1);
		}
		// A failed ASSERT leaves only this helper. The calling test goes on and checks a client
		// whose start-up has not ended.
		ASSERT_FALSE(client.StartupPending());
	}

	void Reply(const char *role, const std::string &path, const std::string &body)
	{
		Json::Value extra;
		extra["role"] = role;
		extra["body"] = body;
		fake->Behave(path, "body", extra);
	}
};

namespace
{
// The arguments are the numbers that decide whether a channel is newer. The cases treat build 340
// and snapshot 2 as not newer, so 341 and 3 are the smallest values that offer an update.
std::string Updates(int stable, int beta, int snapshot)
{
	return "{\"MessageOfTheDay\": \"Hello\", \"Updates\": {"
		"\"Stable\": {\"Major\": 93, \"Minor\": 4, \"Build\": " + std::to_string(stable) + ", \"File\": \"/s.ptu\", \"Changelog\": \"S\"},"
		"\"Beta\": {\"Major\": 94, \"Minor\": 0, \"Build\": " + std::to_string(beta) + ", \"File\": \"/b.ptu\", \"Changelog\": \"B\"},"
		"\"Snapshot\": {\"Snapshot\": " + std::to_string(snapshot) + ", \"File\": \"/n.ptu\", \"Changelog\": \"N\"}}}";
}
}

TEST_F(ClientStartupTest, RepliesAreAppliedAsTheyRead)
{
	struct Case
	{
		const char *name;
		std::string api;    // empty: the fake's own reply (the session holds)
		std::string update; // empty: the fake's own reply (an empty message, no updates)
		std::vector<std::string> events;
		int userAfter;
		// In the cases below 0 is stable, 1 is beta and 2 is the snapshot.
		int channel; // of the pending update; -1 for none
		int build, snapshot;
		const char *file;
	};
	// Updates(341, 0, 3) offers both a newer stable build and a newer snapshot. The snapshot wins,
	// and the expected build is 0, so nothing of stable's 341 may remain. In the broken replies,
	// what was read before the fault stands: "first" is heard, while "third" and the message after
	// it are not.
	const std::vector<Case> cases = {
		{ "the session holds", "", "", { "motd " }, 42, -1, 0, 0, "" },
		{ "no Session member", "{\"Notifications\": []}", "", { "session 0", "motd " }, 0, -1, 0, 0, "" },
		{ "Session false, and the API reply's message and updates are ignored",
			"{\"Session\": false, \"MessageOfTheDay\": \"no\", \"Updates\": {\"Stable\": {\"Build\": 999}}}", "",
			{ "session 0", "motd " }, 0, -1, 0, 0, "" },
		{ "notifications of both, in order",
			"{\"Session\": true, \"Notifications\": [{\"Text\": \"a\", \"Link\": \"http://x.invalid/a\"}]}",
			"{\"Notifications\": [{\"Text\": \"b\\u00e9\", \"Link\": \"l\"}], \"MessageOfTheDay\": \"m\"}",
			{ "note a http://x.invalid/a", "note b\xC3\xA9 l", "motd m" }, 42, -1, 0, 0, "" },
		{ "stable wins over beta", "", Updates(341, 400, 2), { "motd Hello", "update" }, 42, 0, 341, 0, "/s.ptu" },
		{ "beta when stable is not newer", "", Updates(340, 341, 2), { "motd Hello", "update" }, 42, 1, 341, 0, "/b.ptu" },
		{ "a snapshot replaces stable", "", Updates(341, 0, 3), { "motd Hello", "update" }, 42, 2, 0, 3, "/n.ptu" },
		{ "nothing newer: a message, no update", "", Updates(340, 340, 2), { "motd Hello" }, 42, -1, 0, 0, "" },
		{ "a malformed notification stops the rest", "",
			"{\"Notifications\": [{\"Text\": \"first\"}, {\"Text\": {}}, {\"Text\": \"third\"}], \"MessageOfTheDay\": \"m\"}",
			{ "note first " }, 42, -1, 0, 0, "" },
		{ "not JSON", "{\"Session\": fal", "<html>", {}, 42, -1, 0, 0, "" },
		{ "a wrong type in the updates keeps the message", "",
			"{\"MessageOfTheDay\": \"m\", \"Updates\": {\"Stable\": {\"Build\": \"soon\"}}}", { "motd m" }, 42, -1, 0, 0, "" },
	};
	for (auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		fake->Reset();
		// The account goes back in after the reset, because cases without an API reply of their
		// own rely on the fake finding alice's session.
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "Mod", true);
		if (!c.api.empty())
			Reply("api", "/Startup.json", c.api);
		if (!c.update.empty())
			Reply("update", "/VLM/Startup.json", c.update);
		Heard heard;
		auto client = Start(true, heard);
		// This has to come before PollToEnd, or it would erase the events that the replies cause.
		heard.events.clear(); // the sign-in the test made
		PollToEnd(*client);
		// The two replies may complete in either order; each keeps its own.
		auto fromApi = [](const std::string &event) { return event == "session 0" || event.find("x.invalid") != std::string::npos; };
		// Two lists keep the order within a reply but not between replies. API events are known by
		// "session 0" or an x.invalid link, so a new case with an API notification needs such a
		// link, or the result would depend on which reply came first.
		std::vector<std::string> heardApi, heardUpdate, expectedApi, expectedUpdate;
		for (auto &event : heard.events)
			(fromApi(event) ? heardApi : heardUpdate).push_back(event);
		for (auto &event : c.events)
			(fromApi(event) ? expectedApi : expectedUpdate).push_back(event);
		EXPECT_EQ(heardApi, expectedApi);
		EXPECT_EQ(heardUpdate, expectedUpdate);
		EXPECT_EQ(client->CurrentUser().userId, c.userAfter);
		AvailableUpdate update = client->PendingUpdate();
		if (c.channel < 0)
			EXPECT_EQ(update.file, "");
		else
		{
			EXPECT_EQ(update.channel, c.channel);
			EXPECT_EQ(update.build, c.build);
			EXPECT_EQ(update.snapshot, c.snapshot);
			EXPECT_EQ(update.file, c.file);
		}
		client->DetachListener(&heard);
	}
}

TEST_F(ClientStartupTest, ASignOutIsHeardEvenWhenNobodyWasSignedIn)
{
	Heard heard, other;
	auto client = Start(false, heard);
	// Attached after the services started but before the first poll, this listener must still hear
	// the verdict, once, like the first one.
	client->AttachListener(&other);
	PollToEnd(*client);
	EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "session 0"), 1);
	EXPECT_EQ(std::count(other.events.begin(), other.events.end(), "session 0"), 1);
}

TEST_F(ClientStartupTest, ASignInMadeWhileTheCheckRunsIsNotUndoneByItsReply)
{
	// The check went out for nobody; its "no session" verdict is about that, not about
	// the user who signed in before it came back.
	Heard heard;
	auto client = Start(false, heard);
	// The place matters: after Start, so the check was made for nobody, and before the first poll,
	// so its verdict has not been applied yet.
	client->SetCurrentUser(Signed);
	PollToEnd(*client);
	EXPECT_EQ(client->CurrentUser().userId, 42);
	EXPECT_EQ(std::count(heard.events.begin(), heard.events.end(), "session 0"), 0);
	client->DetachListener(&heard);
}

TEST_F(ClientStartupTest, FailedRepliesChangeNothing)
{
	struct Case
	{
		const char *mode;
		int status;
		const char *body;
	};
	// The 500 carries a body that would sign the user out if it were read, so that case shows that
	// the status is judged first.
	for (const Case &c : { Case{ "status", 500, "{\"Session\": false}" }, Case{ "status", 404, "" },
			 Case{ "redirect", 0, "" }, Case{ "body", 0, "" } })
	{
		SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.status));
		fake->Reset();
		Json::Value extra;
		extra["status"] = c.status;
		extra["body"] = c.body;
		fake->Behave("/Startup.json", c.mode, extra);
		fake->Behave("/VLM/Startup.json", c.mode, extra);
		Heard heard;
		auto client = Start(true, heard);
		heard.events.clear();
		PollToEnd(*client);
		EXPECT_TRUE(heard.events.empty());
		EXPECT_EQ(client->CurrentUser().userId, 42);
		// The placeholder is still there. An applied reply replaces it even when its message is
		// empty, as the first case of the table above expects.
		EXPECT_EQ(client->CurrentMessageOfTheDay(), String("Fetching the message of the day..."));
		EXPECT_EQ(client->PendingUpdate().file, "");
		client->DetachListener(&heard);
	}
}

TEST_F(ClientStartupTest, EachRequestCarriesItsOwnHeaders)
{
	Heard heard;
	auto client = Start(true, heard);
	PollToEnd(*client);
	Json::Value api, update;
	// The conditional picks the variable to assign to, so the last request of each role is the one
	// kept.
	for (auto &request : fake->Requests())
		(request["role"] == "api" ? api : update) = request;
	EXPECT_EQ(api["path"], "/Startup.json");
	EXPECT_EQ(api["headers"]["x-auth-user-id"], "42");
	EXPECT_EQ(api["headers"]["x-auth-session-key"], "sess-42");
	EXPECT_EQ(update["path"], "/VLM/Startup.json");
	EXPECT_EQ(update["headers"]["x-auth-user"], "alice");
	// The session key and the user id go to the API alone; the update host learns just the name.
	EXPECT_FALSE(update["headers"].isMember("x-auth-session-key"));
	EXPECT_FALSE(update["headers"].isMember("x-auth-user-id"));

	// Drops the recorded requests of the signed-in client, whose headers would fail the checks
	// below.
	fake->Reset();
	Heard nobody;
	auto signedOut = Start(false, nobody);
	PollToEnd(*signedOut);
	for (auto &request : fake->Requests())
		for (const char *header : { "x-auth-user", "x-auth-user-id", "x-auth-session-key" })
			EXPECT_FALSE(request["headers"].isMember(header)) << request["path"] << " " << header;
}

TEST_F(ClientStartupTest, AnInstalledUpdateIsCompletedOnce)
{
	Heard heard;
	auto client = Start(false, heard, "{\"version\": {\"update\": true}}");
	EXPECT_EQ(completions, 1);
	// The default passed is true, so false can only come from the stored preference: completing
	// the update cleared the flag.
	EXPECT_FALSE(client->ReadBoolPref("version.update", true));
	PollToEnd(*client);
	// Start writes the preference file anew, so this client reads an explicit false, and the count
	// must stay at 1.
	auto again = Start(false, heard, "{\"version\": {\"update\": false}}");
	EXPECT_EQ(completions, 1);
	PollToEnd(*again);
	client->DetachListener(&heard);
	again->DetachListener(&heard);
}
