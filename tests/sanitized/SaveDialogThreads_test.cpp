// The save dialogs' threads under ThreadSanitizer: the immediate upload runs the client's
// call on its task's thread while the main thread ticks and paints, and thumbnails that
// the broker's worker renders for dialogs already closed reach nobody.
#include <atomic>
#include <gtest/gtest.h>
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/RequestBroker.h"
#include "client/http/Http.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "screens/save/LocalSaveActivity.h"
#include "screens/save/ServerSaveActivity.h"
#include "screens/save/UploadLog.h"
#include "support/WaitFor.h"
#include "ui/KeyCodes.h"
#include "ui/UiTestHelpers.h"

namespace
{
std::atomic<int> lateThumbnails{ 0 };

class RecordingCallback : public ServerSaveActivity::SaveUploadedCallback
{
public:
	explicit RecordingCallback(int &uploadedID) : uploadedID(uploadedID) {}
	void UploadFinished(OnlineSave save) override { uploadedID = save.GetID(); }

private:
	int &uploadedID;
};

// A dialog as it is, counting any thumbnail that reaches it.
template<class Dialog>
class Counting : public Dialog
{
public:
	using Dialog::Dialog;
	void ReceiveResult(void *result, int identifier) override
	{
		++lateThumbnails;
		Dialog::ReceiveResult(result, identifier);
	}
};

class Kept : public RequestListener
{
public:
	std::atomic<int> results{ 0 };
	void ReceiveResult(void *result, int) override
	{
		delete static_cast<PixelImage *>(result);
		++results;
	}
};

std::unique_ptr<GameSave> Scene()
{
	auto save = std::make_unique<GameSave>(153, 96);
	save->paused = true;
	return save;
}

class SaveDialogThreads : public uitest::EngineTest
{
protected:
	void SetUp() override
	{
		EngineTest::SetUp();
		fake = std::make_unique<FakeService>("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
		fake->AddAccount("alice", "pw", 42, "sess-42", "key-42", "None", true);
		Http::Setup(nullptr);
		client = std::make_unique<Client>();
		client->SetHosts(
			{ fake->HostAndPort(), fake->HostAndPort(), fake->HostAndPort(), "Velmora", "www.fake.invalid" });
		client->SetCurrentUser(savetest::User("alice"));
	}

	void TearDown() override
	{
		RequestBroker::Ref().StopWorker();
		EngineTest::TearDown();
		client.reset();
		fake.reset();
	}

	void Frame()
	{
		engine.StepFrame();
		engine.PaintFrame();
	}

	std::unique_ptr<FakeService> fake;
	std::unique_ptr<Client> client;
};

TEST_F(SaveDialogThreads, TheImmediateUploadRunsWhileTheMainThreadTicks)
{
	fake->Behave("/Save.api", "hold", [] { Json::Value v; v["body"] = "OK 4321"; return v; }());
	OnlineSave record(77, 0, 0, 0, 0, "alice", "Tower");
	record.SetContent(Scene().release());
	int uploadedID = 0;
	ServerSaveActivity *dialog = new ServerSaveActivity(*client, record, true, new RecordingCallback(uploadedID));
	for (int i = 0; i < 50; ++i)
	{
		Frame();
		// The session changes on the main thread while the worker reads it.
		client->SetCurrentUser(client->CurrentUser());
	}
	EXPECT_EQ(engine.CurrentWindow, dialog);
	fake->Release("/Save.api");
	ASSERT_TRUE(WaitFor([&] {
		Frame();
		return !engine.HoldsWindow(dialog);
	}));
	EXPECT_EQ(uploadedID, 4321);
}

TEST_F(SaveDialogThreads, ADialogClosedBeforeItsThumbnailReceivesNothing)
{
	Kept kept;
	for (int round = 0; round < 4; ++round)
	{
		OnlineSave record(0, 0, 0, 0, 0, "alice", "");
		record.SetContent(Scene().release());
		auto *upload = new Counting<ServerSaveActivity>(*client, record, nullptr);
		SaveFile file((ByteString()));
		file.SetContent(Scene().release());
		auto *local = new Counting<LocalSaveActivity>(*client, file, nullptr);
		// Both closed at once, while their renders run on the broker's worker.
		local->Finish();
		upload->Finish();
		Frame();
		EXPECT_FALSE(engine.HoldsWindow(upload));
		EXPECT_FALSE(engine.HoldsWindow(local));
		GameSave probe(153, 96);
		RequestBroker::Ref().QueueThumbnailRender(&probe, false, false, 204, -1, &kept);
	}
	// Everything queued has been rendered once the last probe is in.
	ASSERT_TRUE(WaitFor([&] {
		RequestBroker::Ref().DeliverFinished();
		Frame();
		return kept.results == 4;
	}));
	RequestBroker::Ref().StopWorker();
	RequestBroker::Ref().DeliverFinished();
	EXPECT_EQ(lateThumbnails, 0);
}
}
