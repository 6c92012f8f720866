// The client's shutdown: the broker's worker first, then the downloads with the HTTP
// client, then the preferences file.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "client/BrokerProbes.h"
#include "client/Client.h"
#include "client/DownloadQueue.h"
#include "client/FakeServiceTest.h"
#include "client/HttpDownload.h"
#include "client/RequestBroker.h"
#include "client/http/Http.h"

namespace
{
std::vector<std::string> steps;

// Notes whether the other worker still runs before stopping its own, so that the recorded steps
// prove the order of the shutdown.
void StopBroker()
{
	steps.push_back(std::string("broker, downloads ") + (DownloadQueue::Ref().WorkerRunning() ? "running" : "stopped"));
	RequestBroker::Ref().StopWorker();
}

void StopDownloads()
{
	steps.push_back(std::string("downloads, broker ") + (RequestBroker::Ref().WorkerRunning() ? "running" : "stopped"));
	DownloadQueue::Ref().Stop();
}
}

class ClientCloseTest : public ScratchDirectoryTest
{
protected:
	static void SetUpTestSuite()
	{
		fake = FakeService::StartBehindProxy("api.fake->invalid", "static.fake->invalid", "update.fake->invalid");
	}

	static void TearDownTestSuite() { FakeService::StopBehindProxy(fake); }

	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		fake->Reset();
		// Each Close tears the HTTP client down.
		Http::Setup(nullptr);
	}

	// Static because the suite's set-up and tear-down are: one service is shared by the tests, and
	// SetUp resets it before each.
	static FakeService *fake;
};

FakeService *ClientCloseTest::fake = nullptr;

// First: the other test stops the download queue, which takes no work after that.
TEST_F(ClientCloseTest, AStopsTheBrokerThroughTheHookItInstalls)
{
	Client client;
	GateRequest::Counters counters;
	RecordingListener listener;
	RequestBroker::Ref().Submit(new GateRequest(1, counters), &listener, 0);
	// Waits until the worker has advanced the request at least once, so that Close meets one under
	// way. Its gate never opens, so it cannot finish by itself.
	ASSERT_TRUE(DeliverUntil([&] { return counters.advances > 0; }));
	client.Close();
	EXPECT_FALSE(RequestBroker::Ref().WorkerRunning());
	// A request dropped unfinished still has its result released, once, before it is deleted; the
	// result is null here, as none was made.
	EXPECT_EQ(counters.released, 1);
	EXPECT_EQ(counters.deleted, 1);
}

TEST_F(ClientCloseTest, CloseStopsTheBrokerThenTheDownloadsAndHttpThenSaves)
{
	fake->Behave("/held", "hold");
	Client client;

	GateRequest::Counters counters;
	RecordingListener listener;
	RequestBroker::Ref().Submit(new GateRequest(1, counters), &listener, 0);
	auto *download = new HttpDownload("http://static.fake->invalid/held", false);
	download->Begin();
	// Both workers must be busy before Close: the broker with the gated request, the downloads
	// with one that has reached the service.
	ASSERT_TRUE(DeliverUntil([&] { return counters.advances > 0 && fake->Requests().size() == 1; }));
	download->Abandon();

	Client::SetBrokerStopHook(StopBroker);
	Http::SetTeardownHook(StopDownloads);
	client.Close();
	// The broker's step comes first and finds the downloads running; the downloads' step then
	// finds the broker stopped.
	EXPECT_EQ(steps, std::vector<std::string>({ "broker, downloads running", "downloads, broker stopped" }));
	EXPECT_EQ(counters.released, 1);
	EXPECT_FALSE(DownloadQueue::Ref().WorkerRunning());
	// The HTTP client is down: a request now fails on our side at once.
	int status = 0;
	std::free(Http::Get("http://api.fake->invalid/", &status, nullptr));
	EXPECT_EQ(status, HttpNetworkNotAvailable);
	EXPECT_TRUE(Client::PathExists("velmo.pref"));
	Json::Value release;
	release["command"] = "release";
	release["path"] = "/held";
	fake->Command(release);
	// The hook is static and outlives this client, so it is cleared for whatever runs next.
	Client::SetBrokerStopHook(nullptr);
}

