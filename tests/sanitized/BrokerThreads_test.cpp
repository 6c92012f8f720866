// The request broker's worker running pictures, thumbnails and API calls while the main
// thread submits, delivers, forgets listeners, signs in and out and stops the worker.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "client/APIRequest.h"
#include "client/BrokerProbes.h"
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/RequestBroker.h"
#include "client/UserInfo.h"
#include "client/http/Http.h"
#include "graphics/SaveRenderer.h"
#include "graphics/VLiImage.h"
#include "save/GameSave.h"

TEST(BrokerThreads, TheMainThreadAndTheWorkerShareTheBroker)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	fake.AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	PixelImage picture(32, 32);
	Json::Value order;
	order["command"] = "picture";
	for (int i = 0; i < 8; i++)
		order["paths"].append("/avatars/user" + std::to_string(i) + ".vli");
	order["data"] = FakeService::Base64(EncodeVLiImage(picture));
	fake.Command(order);
	Http::Setup(nullptr);
	Client &client = Client::Instance();
	client.SetHosts({ fake.HostAndPort(), fake.HostAndPort(), fake.HostAndPort(), "Velmora", "www.fake.invalid" });
	auto &broker = RequestBroker::Ref();
	GameSave save(8, 8);

	GateRequest::Counters counters;
	counters.open = true;
	RecordingListener kept(RecordingListener::Kind::Picture);
	int expected = 0;
	for (int round = 0; round < 6; round++)
	{
		// Listeners that go away at once, before, during or after their work.
		for (int i = 0; i < 3; i++)
		{
			auto gone = std::make_unique<RecordingListener>(RecordingListener::Kind::Picture);
			broker.FetchAvatar("user" + std::to_string(i + round % 3), 16, 16, gone.get());
			broker.QueueThumbnailRender(&save, true, false, 20, 20, gone.get());
			if (i == 1)
				broker.DeliverFinished();
		}
		broker.FetchAvatar("user" + std::to_string(round), 8, 8, &kept);
		broker.QueueFullThumbnailRender(&save, 10, 10, &kept);
		expected += 2;
		RecordingListener api(RecordingListener::Kind::Other);
		broker.Submit(client.GetUserInfoAsync("alice"), &api, round);
		client.SetCurrentUser(round % 2 ? UserSession{ 42, "alice", "sess-42", "key42", ElevationNone } : UserSession());
		std::unique_ptr<PixelImage> drawn(SaveRenderer::Ref().RenderThumbnail(&save, false, false));
		ASSERT_TRUE(DeliverUntil([&] { return api.heard.size() == 1; }));
		for (void *result : api.results)
			delete static_cast<UserInfo *>(result);
		api.results.clear();
		if (round == 3)
		{
			// A stop in the middle of the work; the next submission starts a new worker.
			broker.StopWorker();
			expected = int(kept.heard.size());
		}
	}
	ASSERT_TRUE(DeliverUntil([&] { return int(kept.heard.size()) >= expected; }));
	broker.StopWorker();
	EXPECT_FALSE(broker.WorkerRunning());
}
