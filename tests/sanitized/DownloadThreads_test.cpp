// The download queue's worker stepping transfers while the main thread adds, polls,
// takes and abandons them, and at last stops the queue.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include "client/DownloadQueue.h"
#include "client/FakeService.h"
#include "client/HttpDownload.h"
#include "client/http/Http.h"

// Each round takes four transfers to different ends: one is finished and taken, one is finished,
// taken and restarted, one is abandoned with its outcome unchecked, and one is abandoned without
// ever being begun. The main thread polls while the queue's worker moves the transfers on, so both
// touch the same objects. The queue is stopped only after the last round, once every transfer has
// been taken or abandoned.
TEST(DownloadThreads, OwnersAndTheWorkerShareTheTransfers)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	Json::Value info;
	info["ID"] = 1;
	info["Date"] = 1;
	fake.AddSave(info, std::vector<char>(5000, 'x'));
	fake.Behave("/slow.svf", "slow", [] { Json::Value extra; extra["delay"] = 0.001; extra["body"] = "abc"; return extra; }());
	Http::Setup(nullptr);
	const std::string base = "http://" + fake.HostAndPort();

	int taken = 0;
	for (int round = 0; round < 10; round++)
	{
		auto *whole = new HttpDownload(base + "/1.svf", false);
		whole->Begin();
		auto *kept = new HttpDownload(base + "/1.svf", true);
		kept->SetCredentials("42", "sess");
		kept->Begin();
		auto *dropped = new HttpDownload(base + "/slow.svf", false);
		dropped->Begin();
		auto *unbegun = new HttpDownload(base + "/1.svf", false);
		int total = 0, received = 0;
		auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
		// The deadline keeps a stuck transfer from hanging the test.
		while (!(whole->IsDone() && kept->IsDone()) && std::chrono::steady_clock::now() < end)
		{
			whole->Progress(total, received);
			dropped->Progress(total, received);
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
		dropped->Abandon();
		unbegun->Abandon();
		int length = 0, status = 0;
		std::free(whole->TakeResult(&length, &status));
		// Adds 1 only when status and length are both right, so ten rounds of two transfers give
		// 20.
		taken += status == 200 && length == 5000;
		std::free(kept->TakeResult(&length, &status));
		taken += status == 200 && length == 5000;
		// The result of IsDone is ignored: the restarted transfer is abandoned straight away,
		// whether or not it has finished.
		if (kept->Restart(base + "/1_1.svf"))
			kept->IsDone();
		kept->Abandon();
	}
	EXPECT_EQ(taken, 20);
	DownloadQueue::Ref().Stop();
	EXPECT_FALSE(DownloadQueue::Ref().WorkerRunning());
}
