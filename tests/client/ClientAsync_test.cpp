// The client's asynchronous API calls and the broker's API and web requests, run by the
// broker against the fake service (through the HTTP client's proxy) and delivered at
// the poll.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>
#include "client/APIRequest.h"
#include "client/BrokerProbes.h"
#include "client/Client.h"
#include "client/FakeServiceTest.h"
#include "client/RequestBroker.h"
#include "client/ShortDeadlines.h"
#include "client/UserInfo.h"
#include "client/WebRequest.h"
#include "save/OnlineSave.h"

namespace
{
// The identifier and session equal those of the account SetUp gives the fake service, so a request
// made as this user is taken as alice's.
const UserSession Signed = { 42, "alice", "sess-42", "key42", ElevationNone };

// Polls the client itself, as the main loop does.
bool PollUntil(const std::function<bool()> &done)
{
	// DeliverUntil hands out the broker's finished requests first and then asks this predicate, so
	// the client's own poll runs once a round, just before done() is evaluated.
	return DeliverUntil([&] {
		Client::Instance().Poll();
		return done();
	});
}
}

// The client is one instance shared by all the tests in the program, so each test here starts by
// pointing it at the fake hosts and signing it out; a user set by an earlier test would otherwise
// add session headers to later requests.
class ClientAsyncTest : public FakeServiceTest
{
protected:
	void SetUp() override
	{
		FakeServiceTest::SetUp();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
		Client::Instance().SetHosts(TestHosts);
		Client::Instance().SetCurrentUser(UserSession());
	}
};

// Checks only what the calls build: no request is submitted, so nothing is sent and the addresses
// are read straight from the objects.
TEST_F(ClientAsyncTest, TheCallsAddresses)
{
	Client &client = Client::Instance();
	struct Case
	{
		// The broker never gets these requests, so the test has to delete them itself.
		std::unique_ptr<RequestBroker::Request> request;
		std::string url;
	};
	UserInfo info;
	// The user name shows the escaping: space, & and = become %20, %26 and %3D, so a name cannot
	// add a parameter of its own. A date of 0 means no date: save 5 gives "5.svf", while date 9
	// gives "5_9.svf".
	Case cases[] = {
		{ std::unique_ptr<RequestBroker::Request>(client.GetUserInfoAsync("a b&c=d")),
			"http://api.fake.invalid/User.json?Name=a%20b%26c%3Dd" },
		{ std::unique_ptr<RequestBroker::Request>(client.GetSaveAsync(5, 0)), "http://api.fake.invalid/Browse/View.json?ID=5" },
		{ std::unique_ptr<RequestBroker::Request>(client.GetSaveAsync(5, 77)),
			"http://api.fake.invalid/Browse/View.json?ID=5&Date=77" },
		{ std::unique_ptr<RequestBroker::Request>(client.GetCommentsAsync(5, 20, 10)),
			"http://api.fake.invalid/Browse/Comments.json?ID=5&Start=20&Count=10" },
		{ std::unique_ptr<RequestBroker::Request>(client.SaveUserInfoAsync(info)), "http://api.fake.invalid/Profile.json" },
		{ std::unique_ptr<RequestBroker::Request>(client.RequestSaveDataAsync(5, 0)), "http://static.fake.invalid/5.svf" },
		{ std::unique_ptr<RequestBroker::Request>(client.RequestSaveDataAsync(5, 9)), "http://static.fake.invalid/5_9.svf" },
	};
	for (auto &c : cases)
	{
		// The calls leave the listener null and the identifier 0; the other tests pass both to
		// Submit.
		EXPECT_EQ(c.request->type, RequestBroker::HttpRequest);
		EXPECT_EQ(c.request->listener, nullptr);
		EXPECT_EQ(c.request->identifier, 0);
		// The two request classes each have their own url, without a common base member, so the
		// class has to be found before it can be compared.
		if (auto *api = dynamic_cast<APIRequest *>(c.request.get()))
			EXPECT_EQ(api->url, c.url);
		else
			EXPECT_EQ(static_cast<WebRequest *>(c.request.get())->url, c.url);
	}
}

// Runs the same call signed out and signed in, and compares the headers the service received.
TEST_F(ClientAsyncTest, AProfileComesWithTheSessionHeadersOnlyWhenSignedIn)
{
	for (bool signedIn : { false, true })
	{
		SCOPED_TRACE(signedIn);
		// OnlyRequest expects a single recorded request, so the first round's must be gone before
		// the second; the account is then added again.
		fake->Reset();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
		Client::Instance().SetCurrentUser(signedIn ? Signed : UserSession());
		RecordingListener listener(RecordingListener::Kind::Other);
		RequestBroker::Ref().Submit(Client::Instance().GetUserInfoAsync("alice"), &listener, 3);
		ASSERT_TRUE(PollUntil([&] { return listener.heard.size() == 1; }));
		ASSERT_EQ(listener.heard[0], "result 3");
		// The result is delivered on the thread that polls, not on the broker's worker, so a
		// listener needs no locking of its own.
		EXPECT_EQ(listener.threads[0], std::this_thread::get_id());
		// Results of kind Other are not deleted by the listener, since it cannot know their type;
		// the test takes them over.
		std::unique_ptr<UserInfo> info(static_cast<UserInfo *>(listener.results[0]));
		EXPECT_EQ(info->username, "alice");
		EXPECT_EQ(info->userId, 42);
		Json::Value headers = OnlyRequest()["headers"];
		EXPECT_EQ(headers.isMember("x-auth-user-id"), signedIn);
		EXPECT_EQ(headers.isMember("x-auth-session-key"), signedIn);
		if (signedIn)
		{
			EXPECT_EQ(headers["x-auth-user-id"], "42");
			EXPECT_EQ(headers["x-auth-session-key"], "sess-42");
		}
	}
}

// Only two fields of the profile are sent, and their order in the form is fixed.
TEST_F(ClientAsyncTest, SavingTheProfileSendsTheBiographyThenTheLocation)
{
	Client::Instance().SetCurrentUser(Signed);
	UserInfo info;
	info.location = String(U"Kraków");
	info.biography = String(U"likes & sand");
	// Set only to show that they stay behind: neither may appear among the parts or in the stored
	// profile.
	info.website = "http://not.sent.invalid/";
	info.age = 99;
	RecordingListener listener(RecordingListener::Kind::Other);
	RequestBroker::Ref().Submit(Client::Instance().SaveUserInfoAsync(info), &listener, 8);
	ASSERT_TRUE(PollUntil([&] { return listener.heard.size() == 1; }));
	EXPECT_EQ(listener.heard[0], "result 8");
	Json::Value request = OnlyRequest();
	ASSERT_EQ(request["parts"].size(), 2u);
	EXPECT_EQ(request["parts"][0]["name"], "Biography");
	EXPECT_EQ(request["parts"][1]["name"], "Location");
	// Asks the service what it stored, which shows that the accented letter and the & survived the
	// form encoding. The size of 2 rules out the website and the age.
	Json::Value order;
	order["command"] = "profile";
	order["username"] = "alice";
	Json::Value profile = fake->Command(order)["profile"];
	EXPECT_EQ(profile["Location"], "Kraków");
	EXPECT_EQ(profile["Biography"], "likes & sand");
	EXPECT_EQ(profile.size(), 2u);
}

TEST_F(ClientAsyncTest, AReplyTheParserRefusesFailsWithTheLastError)
{
	// Nobody signed in: the service refuses with a status the parser does not accept.
	RecordingListener listener(RecordingListener::Kind::Other);
	// The request itself completes, but the listener hears a failure, and the text of the refusal
	// becomes the client's last error.
	RequestBroker::Ref().Submit(Client::Instance().SaveUserInfoAsync(UserInfo()), &listener, 8);
	ASSERT_TRUE(PollUntil([&] { return listener.heard.size() == 1; }));
	EXPECT_EQ(listener.heard[0], "failure 8");
	EXPECT_EQ(Client::Instance().GetLastError(), String("Not signed in"));

	// A fresh listener, so that waiting for one entry does not end at once on the failure heard
	// above.
	RecordingListener missing(RecordingListener::Kind::Other);
	RequestBroker::Ref().Submit(Client::Instance().GetUserInfoAsync("nobody"), &missing, 2);
	ASSERT_TRUE(PollUntil([&] { return missing.heard.size() == 1; }));
	EXPECT_EQ(missing.heard[0], "failure 2");
	EXPECT_EQ(Client::Instance().GetLastError(), String("HTTP Error 404: Not Found"));
}

TEST_F(ClientAsyncTest, SaveInfoAndACommentPage)
{
	Json::Value info;
	info["ID"] = 5;
	info["Username"] = "alice";
	info["Name"] = "Bridge";
	info["Date"] = 3;
	info["ScoreUp"] = 1;
	info["ScoreDown"] = 0;
	info["Tags"] = Json::Value(Json::arrayValue);
	fake->AddSave(info);
	Json::Value comments;
	comments["command"] = "comments";
	comments["id"] = 5;
	for (const char *text : { "one", "two", "three" })
	{
		Json::Value comment;
		comment["UserID"] = "7";
		comment["Username"] = "ann";
		comment["FormattedUsername"] = "ann";
		comment["Text"] = text;
		// The first append turns the missing "comments" member into an array.
		comments["comments"].append(comment);
	}
	fake->Command(comments);

	RecordingListener listener(RecordingListener::Kind::Other);
	RequestBroker::Ref().Submit(Client::Instance().GetSaveAsync(5, 3), &listener, 1);
	// Start 1 and count 2 out of "one", "two", "three" skip the first comment and give the other
	// two.
	RequestBroker::Ref().Submit(Client::Instance().GetCommentsAsync(5, 1, 2), &listener, 2);
	ASSERT_TRUE(PollUntil([&] { return listener.heard.size() == 2; }));
	// Both ran at once; either may finish first.
	for (std::size_t i = 0; i < 2; i++)
		if (listener.heard[i] == "result 1")
		{
			// heard[i] and results[i] belong together only while nothing fails, because a failure
			// adds no result. The assertion in the other branch leaves the test on a failure
			// before its result is used.
			std::unique_ptr<OnlineSave> save(static_cast<OnlineSave *>(listener.results[i]));
			EXPECT_EQ(save->GetName(), String("Bridge"));
		}
		else
		{
			ASSERT_EQ(listener.heard[i], "result 2");
			// The page and each comment in it are separate allocations, all of them the receiver's
			// to delete.
			auto *page = static_cast<std::vector<SaveComment *> *>(listener.results[i]);
			ASSERT_EQ(page->size(), 2u);
			EXPECT_EQ((*page)[0]->comment, String("two"));
			EXPECT_EQ((*page)[1]->comment, String("three"));
			for (SaveComment *comment : *page)
				delete comment;
			delete page;
		}
}

TEST_F(ClientAsyncTest, AWebRequestGivesTheBody)
{
	Json::Value info;
	info["ID"] = 6;
	info["Date"] = 2;
	// The zero byte in the middle shows that the body is kept by length: all 6 bytes must arrive,
	// where a C string would end after "SVF1".
	fake->AddSave(info, { 'S', 'V', 'F', '1', '\0', 'x' });
	RecordingListener listener(RecordingListener::Kind::Other);
	RequestBroker::Ref().Submit(Client::Instance().RequestSaveDataAsync(6, 2), &listener, 4);
	// No save 404 was added, so this one must fail without disturbing the other.
	RequestBroker::Ref().Submit(Client::Instance().RequestSaveDataAsync(404, 0), &listener, 5);
	ASSERT_TRUE(PollUntil([&] { return listener.heard.size() == 2; }));
	// Either may finish first; only the result is kept among the results.
	std::vector<std::string> heard = listener.heard;
	// Sorting makes the comparison independent of which finished first; "failure 5" sorts before
	// "result 4".
	std::sort(heard.begin(), heard.end());
	EXPECT_EQ(heard, std::vector<std::string>({ "failure 5", "result 4" }));
	ASSERT_EQ(listener.results.size(), 1u);
	std::unique_ptr<std::vector<char>> body(static_cast<std::vector<char> *>(listener.results[0]));
	EXPECT_EQ(*body, std::vector<char>({ 'S', 'V', 'F', '1', '\0', 'x' }));
}

TEST_F(ClientAsyncTest, BrokerCallsThatNeverFinishEndAtTheDeadlineOfARequest)
{
	ShortDeadlines deadlines(1000, 600000);
	// One path for each kind of request: the first is that of GetSaveAsync, the second that of
	// RequestSaveDataAsync for save 5 without a date.
	for (const char *path : { "/Browse/View.json", "/5.svf" })
		fake->Behave(path, "trickle");
	RecordingListener listener(RecordingListener::Kind::Other);
	const auto start = std::chrono::steady_clock::now();
	// The two requests run one after the other, because the client keeps a single last error and
	// each check must see the one its own request left.
	RequestBroker::Ref().Submit(Client::Instance().GetSaveAsync(5, 0), &listener, 1);
	ASSERT_TRUE(PollUntil([&] { return listener.heard.size() == 1; }));
	EXPECT_EQ(listener.heard[0], "failure 1");
	EXPECT_EQ(Client::Instance().GetLastError(), String("HTTP Error 605: Request Timed Out"));
	RequestBroker::Ref().Submit(Client::Instance().RequestSaveDataAsync(5, 0), &listener, 2);
	ASSERT_TRUE(PollUntil([&] { return listener.heard.size() == 2; }));
	EXPECT_EQ(listener.heard[1], "failure 2");
	EXPECT_EQ(Client::Instance().GetLastError(), String("HTTP Error 605: Request Timed Out"));
	// The clock started before the first request, so the limit covers both, one bound for each.
	EXPECT_LT(std::chrono::steady_clock::now() - start, 2 * ShortDeadlines::Bound);
}
