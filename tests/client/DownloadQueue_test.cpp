// Background transfers against the fake service, addressed at 127.0.0.1 directly (no
// proxy), so that a test can also put a slow name look-up in the way.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include "client/DownloadQueue.h"
#include "client/FakeService.h"
#include "client/HttpDownload.h"
#include "client/ShortDeadlines.h"
#include "client/http/Http.h"
#include "support/WaitFor.h"

namespace
{
std::atomic<std::int64_t> fakeSeconds{ 5000 };
std::int64_t FakeClock()
{
	return fakeSeconds.load();
}

std::string TakeText(HttpDownload *download, int *status)
{
	int length = 0;
	char *body = download->TakeResult(&length, status);
	std::string text = body ? std::string(body, std::size_t(length)) : std::string();
	std::free(body);
	return text;
}

// A name look-up that takes as long as the test wants, then finds the fake service.
std::atomic<bool> lookUpMayEnd{ true };
std::atomic<int> lookUpsWaiting{ 0 };
std::atomic<int> fakePort{ 0 };
bool SlowLookUp(const char *, sockaddr_in &out)
{
	lookUpsWaiting++;
	while (!lookUpMayEnd)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	lookUpsWaiting--;
	out = {};
	out.sin_family = AF_INET;
	out.sin_port = htons(std::uint16_t(fakePort.load()));
	out.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	return true;
}
}

class DownloadQueueTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		fake = new FakeService("api.fake.invalid", "static.fake.invalid", "update.fake.invalid");
		fakePort = fake->port;
		Http::Setup(nullptr);
	}

	static void TearDownTestSuite()
	{
		Http::SetResolver(nullptr);
		Http::Teardown();
		delete fake;
	}

	void SetUp() override
	{
		fake->Reset();
		DownloadQueue::Ref().SetClock(nullptr);
	}

	std::string Url(const std::string &path) { return "http://" + fake->HostAndPort() + path; }

	Json::Value LastRequest(const std::string &path)
	{
		Json::Value found;
		for (auto &request : fake->Requests())
			if (request["path"].asString() == path)
				found = request;
		return found;
	}

	static FakeService *fake;
};

FakeService *DownloadQueueTest::fake = nullptr;

TEST_F(DownloadQueueTest, AGetAndAMultipartPostWithTheirCredentials)
{
	fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	auto *get = new HttpDownload(Url("/Browse/Comments.json?ID=5"), false);
	get->SetCredentials("42", "sess-42");
	get->Begin();
	EXPECT_TRUE(get->IsStarted());
	auto *post = new HttpDownload(Url("/Browse/Comments.json?ID=5"), false);
	post->SetFormFields({ { "Comment", "hello & more" } });
	post->SetCredentials("0", "sess-42");
	post->Begin();
	ASSERT_TRUE(WaitFor([&] { return get->IsDone() && post->IsDone(); }));
	int status = 0;
	EXPECT_EQ(TakeText(get, &status), "[]");
	EXPECT_EQ(status, 200);
	// The user id "0" is nobody: the session alone names no user, so none goes out.
	EXPECT_EQ(TakeText(post, &status), "{\"Status\": 0, \"Error\": \"Not signed in\"}");

	auto requests = fake->Requests();
	ASSERT_EQ(requests.size(), 2u);
	const Json::Value &got = requests[0]["method"] == "GET" ? requests[0] : requests[1];
	const Json::Value &posted = requests[0]["method"] == "GET" ? requests[1] : requests[0];
	EXPECT_EQ(got["headers"]["x-auth-user-id"], "42");
	EXPECT_EQ(got["headers"]["x-auth-session-key"], "sess-42");
	EXPECT_FALSE(posted["headers"].isMember("x-auth-user-id"));
	EXPECT_FALSE(posted["headers"].isMember("x-auth-session-key"));
	ASSERT_EQ(posted["parts"].size(), 1u);
	EXPECT_EQ(posted["parts"][0]["name"], "Comment");
	EXPECT_EQ(FakeService::FromBase64(posted["parts"][0]["value"].asString()), "hello & more");
	// Taken without keep-alive, both transfers now belong to the queue, which deletes
	// them on its next pass: the owner does not touch them again.
}

TEST_F(DownloadQueueTest, AKeptAliveTransferRestartsOnTheSameConnection)
{
	fake->AddSave([] { Json::Value info; info["ID"] = 7; info["Date"] = 1; return info; }(), { 'S', 'V', 'F', '1' });
	int before = fake->Command("connections")["connections"].asInt();
	auto *download = new HttpDownload(Url("/7.svf"), true);
	EXPECT_FALSE(download->Restart(Url("/7.svf"))) << "not finished yet";
	download->Begin();
	ASSERT_TRUE(WaitFor([&] { return download->IsDone(); }));
	int status = 0;
	EXPECT_EQ(TakeText(download, &status), "SVF1");
	ASSERT_TRUE(download->Restart(Url("/7_1.svf")));
	ASSERT_TRUE(WaitFor([&] { return download->IsDone(); }));
	EXPECT_EQ(TakeText(download, &status), "SVF1");
	EXPECT_EQ(fake->Command("connections")["connections"].asInt(), before + 1);
	EXPECT_FALSE(download->IsCancelled()) << "kept until abandoned";
	download->Abandon();
	EXPECT_FALSE(download->Restart(Url("/7.svf")));

	auto *plain = new HttpDownload(Url("/7.svf"), false);
	plain->Begin();
	ASSERT_TRUE(WaitFor([&] { return plain->IsDone(); }));
	EXPECT_FALSE(plain->Restart(Url("/7.svf"))) << "no keep-alive";
	TakeText(plain, &status);
}

TEST_F(DownloadQueueTest, ARestartAfterTheWorkerWentIdleStillFinishes)
{
	auto &queue = DownloadQueue::Ref();
	queue.SetClock(FakeClock);
	fake->AddSave([] { Json::Value info; info["ID"] = 8; info["Date"] = 1; return info; }(), { 'S', 'V', 'F', '2' });
	auto *download = new HttpDownload(Url("/8.svf"), true);
	download->Begin();
	ASSERT_TRUE(WaitFor([&] { return download->IsDone(); }));
	int status = 0;
	EXPECT_EQ(TakeText(download, &status), "SVF2");
	// The finished transfer is no work: past the idle time the worker ends.
	fakeSeconds += DownloadQueue::IdleSeconds + 1;
	ASSERT_TRUE(WaitFor([&] { return !queue.WorkerRunning(); }));
	ASSERT_TRUE(download->Restart(Url("/8_1.svf")));
	ASSERT_TRUE(queue.WorkerRunning()) << "the restart wakes the worker";
	ASSERT_TRUE(WaitFor([&] { return download->IsDone(); }));
	EXPECT_EQ(TakeText(download, &status), "SVF2");
	EXPECT_EQ(status, 200);
	download->Abandon();
}

TEST_F(DownloadQueueTest, ATransferThatTricklesEndsAtTheLongerDeadlineOfATransfer)
{
	ShortDeadlines deadlines(500, 1500);
	fake->Behave("/7.svf", "trickle");
	const auto start = std::chrono::steady_clock::now();
	auto *download = new HttpDownload(Url("/7.svf"), false);
	download->AllowLongTransfer();
	download->Begin();
	ASSERT_TRUE(WaitFor([&] { return download->IsDone(); }));
	// Not before its own deadline: the request's shorter one is not a transfer's.
	EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
	int status = 0;
	TakeText(download, &status);
	EXPECT_EQ(status, 605);
}

TEST_F(DownloadQueueTest, ATransferNotAllowedLongerEndsAtTheDeadlineOfARequest)
{
	ShortDeadlines deadlines(1000, 600000);
	fake->Behave("/Browse/View.json", "trickle");
	const auto start = std::chrono::steady_clock::now();
	auto *download = new HttpDownload(Url("/Browse/View.json?ID=7"), false);
	download->Begin();
	ASSERT_TRUE(WaitFor([&] { return download->IsDone(); }));
	EXPECT_LT(std::chrono::steady_clock::now() - start, ShortDeadlines::Bound);
	int status = 0;
	TakeText(download, &status);
	EXPECT_EQ(status, 605);
}

TEST_F(DownloadQueueTest, AbandonedAndUnbegunTransfersDoNotKeepTheWorker)
{
	auto &queue = DownloadQueue::Ref();
	queue.SetClock(FakeClock);
	fake->Behave("/held", "hold");
	auto *held = new HttpDownload(Url("/held"), false);
	held->Begin();
	auto *unbegun = new HttpDownload(Url("/never"), false);
	ASSERT_TRUE(WaitFor([&] { return !LastRequest("/held").isNull(); }));
	int total = -1, received = -1;
	held->Progress(total, received);
	EXPECT_EQ(total, 0);
	// Abandoned, it is the queue's to delete: the owner does not touch it again.
	held->Abandon();
	// Once the abandoned one is gone only the unbegun one is left, which is no work.
	std::uint64_t passes = queue.WorkerPasses();
	ASSERT_TRUE(WaitFor([&] { return queue.WorkerPasses() > passes + 5; }));
	fakeSeconds += 30;
	passes = queue.WorkerPasses();
	ASSERT_TRUE(WaitFor([&] { return queue.WorkerPasses() > passes + 5; }));
	EXPECT_TRUE(queue.WorkerRunning()) << "30 seconds are not more than 30";
	fakeSeconds += 1;
	ASSERT_TRUE(WaitFor([&] { return !queue.WorkerRunning(); }));
	EXPECT_TRUE(LastRequest("/never").isNull());

	// Begun after the worker ended: nothing moves until a registration starts one.
	unbegun->Begin();
	auto *later = new HttpDownload(Url("/later"), false);
	later->Begin();
	EXPECT_TRUE(queue.WorkerRunning());
	ASSERT_TRUE(WaitFor([&] { return unbegun->IsDone() && later->IsDone(); }));
	int status = 0;
	TakeText(unbegun, &status);
	EXPECT_EQ(status, 404);
	TakeText(later, &status);
	fake->Release("/held");
}

TEST_F(DownloadQueueTest, OwnersDoNotWaitWhileANameIsLookedUp)
{
	Http::SetResolver(SlowLookUp);
	lookUpMayEnd = false;
	auto *slow = new HttpDownload("http://slow.fake.invalid/Browse/Comments.json?ID=1", false);
	slow->Begin();
	ASSERT_TRUE(WaitFor([] { return lookUpsWaiting == 1; }));
	// Every owner's call comes back while the look-up is still held on its helper thread.
	EXPECT_FALSE(slow->IsDone());
	EXPECT_TRUE(slow->IsStarted());
	int total = -1, received = -1;
	slow->Progress(total, received);
	EXPECT_EQ(received, 0);
	auto *other = new HttpDownload("http://slow.fake.invalid/Browse/Comments.json?ID=2", false);
	other->Begin();
	EXPECT_FALSE(other->IsDone());
	other->Abandon();
	// The other one may be looking its name up beside it by now.
	EXPECT_GE(lookUpsWaiting, 1);
	EXPECT_FALSE(slow->IsDone());
	lookUpMayEnd = true;
	ASSERT_TRUE(WaitFor([&] { return slow->IsDone(); }));
	int status = 0;
	EXPECT_EQ(TakeText(slow, &status), "[]");
	Http::SetResolver(nullptr);
}

// The queue takes no work after it was stopped, for the rest of the process: so the stop
// happens in a process of its own, and the other tests find the queue running whatever
// their order.
TEST_F(DownloadQueueTest, NothingIsAdvancedAfterStop)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			auto &queue = DownloadQueue::Ref();
			fake->Behave("/held", "hold");
			auto *held = new HttpDownload(Url("/held"), false);
			held->Begin();
			if (!WaitFor([&] { return !LastRequest("/held").isNull(); }))
				std::_Exit(2);
			held->Abandon();
			queue.Stop();
			if (queue.WorkerRunning())
				std::_Exit(3);
			auto *late = new HttpDownload(Url("/late"), false);
			late->Begin();
			if (!WaitFor([&] { return !queue.WorkerRunning(); }))
				std::_Exit(4);
			const std::uint64_t passes = queue.WorkerPasses();
			const bool idle = !late->IsDone() && LastRequest("/late").isNull() && queue.WorkerPasses() == passes;
			late->Abandon();
			fake->Release("/held");
			std::_Exit(idle ? 0 : 5);
		},
		::testing::ExitedWithCode(0), "");
}
