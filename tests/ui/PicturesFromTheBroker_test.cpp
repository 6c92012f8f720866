// Save tiles and avatars with the real request broker against the fake service,
// reached through the HTTP client's proxy.
#include <algorithm>
#include <string>
#include "UiTestHelpers.h"

#include "client/BrokerProbes.h"
#include "client/Client.h"
#include "client/FakePictures.h"
#include "client/FakeService.h"
#include "client/RequestBroker.h"
#include "core/PixelImage.h"
#include "graphics/VLiImage.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "ui/AvatarButton.h"
#include "ui/SaveButton.h"

#include <unistd.h>

namespace
{
// Names under .invalid do not resolve, so these hosts can be reached only through the proxy that
// the fake service stands behind.
const ServiceHosts TestHosts = { "api.fake.invalid", "static.fake.invalid", "update.fake.invalid", "Velmora", "www.fake.invalid" };

// Returns an encoded picture with one colour in its left half and another in its right. With an
// odd width the right part is the larger: 3 columns split into 1 and 2.
std::vector<char> Picture(int width, int height)
{
	PixelImage image(width, height);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			image.Buffer[y * width + x] = x < width / 2 ? 0x204060 : 0xC08040;
	return EncodeVLiImage(image);
}

// Buttons that note the broker's report of a failure, which they otherwise ignore.
template<class Button>
class FailureNoting : public Button
{
public:
	using Button::Button;
	// Gives DeliverUntil something to wait for, since a failure leaves the button without a
	// picture, just as before.
	bool failed = false;
	void ReceiveFailure(int identifier) override
	{
		failed = true;
		// Passed on, so that the button under test still behaves as it would without this wrapper.
		Button::ReceiveFailure(identifier);
	}
};

// Each test's own save ids and names: the broker's picture cache lives as long as the process.
int UniqueId()
{
	// Process 12345 gets 234501, 234502 and so on. Past 99 ids the numbers would run into those of
	// the next process number.
	static int counter = 0;
	return (int(::getpid()) % 10000) * 100 + ++counter;
}
}

// Runs one fake service for the whole suite and resets it before each test. The broker and the
// client are shared by the process, so what keeps tests apart is that each uses its own ids and
// names.
class PicturesFromTheBroker : public uitest::EngineTest
{
protected:
	static FakeService *fake;

	static void SetUpTestSuite()
	{
		fake = FakeService::StartBehindProxy(TestHosts.api, TestHosts.staticContent, TestHosts.update);
	}

	static void TearDownTestSuite()
	{
		// The broker's worker stops first, so that it is not still fetching when the service
		// behind it goes away.
		RequestBroker::Ref().StopWorker();
		FakeService::StopBehindProxy(fake);
	}

	void SetUp() override
	{
		EngineTest::SetUp();
		fake->Reset();
		Client::Instance().SetHosts(TestHosts);
	}

	void ServePicture(const std::string &path, const std::vector<char> &data) { fakepictures::Serve(*fake, path, data); }
	// A held picture's request is counted when it arrives but gets its answer only after
	// ReleasePicture. That gives a test time to act while the request runs.
	void HoldPicture(const std::string &path, const std::vector<char> &data) { fakepictures::Hold(*fake, path, data); }
	void ReleasePicture(const std::string &path) { fakepictures::Release(*fake, path); }
	int RequestsFor(const std::string &path) { return fakepictures::RequestsFor(*fake, path); }

	// Counts requests for whatever path, which also catches those a test did not expect.
	int Requests() { return int(fake->Requests().size()); }
};

FakeService *PicturesFromTheBroker::fake = nullptr;

TEST_F(PicturesFromTheBroker, EachKindOfTileAsksOnceForItsKindOfPicture)
{
	const int fetched = UniqueId(), missing = UniqueId();
	const std::string fetchedPath = "/" + std::to_string(fetched) + "_4_small.vli";
	ServePicture(fetchedPath, Picture(153, 96));

	auto *withId = new OnlineSave(fetched, 0, 0, 1, 0, "alice", "Fetched");
	// The version becomes part of the path, here "_4_small.vli". The saves left at version 0 are
	// asked for without a number.
	withId->SetVersion(4);
	auto *withData = new OnlineSave(UniqueId(), 0, 0, 1, 0, "alice", "Rendered");
	// Saves of the simulation's proportion, so that their pictures fill the tiles.
	withData->SetContent(new GameSave(51, 32));
	// Neither an id to fetch by nor content to render, so this tile must stay idle. The broken
	// file below is its counterpart among files: no content is set on it.
	auto *withoutId = new OnlineSave(0, 0, 0, 0, 0, "alice", "Nothing");
	auto *file = new SaveFile("Saves/a.vlsav");
	file->SetContent(new GameSave(51, 32));
	auto *brokenFile = new SaveFile("Saves/b.vlsav");
	// No picture is served for this id, so its fetch ends in a failure.
	auto *failing = new OnlineSave(missing, 0, 0, 1, 0, "alice", "Missing");

	// A grid of tiles in a window, stepped by the engine's ticks as a browser's are.
	auto *window = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
	// The order matters: the checks below refer to the tiles by index.
	std::vector<ui::SaveButton *> tiles = {
		new ui::SaveButton(ui::XY(0, 0), ui::XY(160, 121), withId),
		new ui::SaveButton(ui::XY(160, 0), ui::XY(160, 121), withData),
		new ui::SaveButton(ui::XY(320, 0), ui::XY(160, 121), withoutId),
		new ui::SaveButton(ui::XY(0, 130), ui::XY(160, 121), file),
		new ui::SaveButton(ui::XY(160, 130), ui::XY(160, 121), brokenFile),
		new FailureNoting<ui::SaveButton>(ui::XY(320, 130), ui::XY(160, 121), failing),
	};
	for (ui::SaveButton *tile : tiles)
		window->AddComponent(tile);
	Show(window);
	EXPECT_TRUE(tiles[0]->WaitingForThumbnail);
	EXPECT_TRUE(tiles[1]->WaitingForThumbnail);
	EXPECT_FALSE(tiles[2]->WaitingForThumbnail) << "no id and no data: nothing to ask";
	EXPECT_TRUE(tiles[3]->WaitingForThumbnail);
	EXPECT_FALSE(tiles[4]->WaitingForThumbnail);
	EXPECT_TRUE(tiles[5]->WaitingForThumbnail);

	// The condition also steps the engine, so the tiles go on ticking while results come in. It
	// waits for three pictures and one failure, which are all the outcomes expected here.
	ASSERT_TRUE(DeliverUntil([&] {
		engine.StepFrame();
		return tiles[0]->Thumbnail && tiles[1]->Thumbnail && tiles[3]->Thumbnail &&
		       static_cast<FailureNoting<ui::SaveButton> *>(tiles[5])->failed;
	}));
	EXPECT_EQ(RequestsFor("/" + std::to_string(missing) + "_small.vli"), 1);
	for (int i : { 0, 1, 3 })
	{
		// The fetched picture has this size already. The rendered saves have the same proportion:
		// 51 x 32 times 3 is 153 x 96.
		EXPECT_EQ(tiles[i]->Thumbnail->Width, 153) << i;
		EXPECT_EQ(tiles[i]->Thumbnail->Height, 96) << i;
		EXPECT_FALSE(tiles[i]->WaitingForThumbnail) << i;
	}
	// A few more polls and ticks: nobody asks again.
	const int before = Requests();
	// Both halves are needed to catch a repeat: delivery could bring a late result, and a tick is
	// when a tile would ask.
	for (int i = 0; i < 50; ++i)
	{
		RequestBroker::Ref().DeliverFinished();
		engine.StepFrame();
	}
	EXPECT_EQ(Requests(), before);
	EXPECT_EQ(RequestsFor(fetchedPath), 1);
	EXPECT_TRUE(tiles[5]->WaitingForThumbnail) << "a failed picture is never asked for again";
	EXPECT_FALSE(tiles[5]->Thumbnail);
	EXPECT_FALSE(tiles[2]->Thumbnail);
	EXPECT_EQ(Requests(), 2) << "the two fetches; the renders stay local";
}

TEST_F(PicturesFromTheBroker, APictureOfAnExtremeShapeIsShrunkIntoItsTile)
{
	// Shrinking 65535 x 3 to a width of 153 gives a height of about 0.007, which must be raised to
	// 1. The other shape does the same to the width.
	for (const ui::XY shape : { ui::XY(3, 65535), ui::XY(65535, 3) })
	{
		SCOPED_TRACE(testing::Message() << shape.x << " x " << shape.y);
		const int id = UniqueId();
		ServePicture("/" + std::to_string(id) + "_small.vli", Picture(shape.x, shape.y));
		auto *save = new OnlineSave(id, 0, 0, 1, 0, "alice", "Thin");
		// Published: no private mark over the tile's top edge.
		save->SetPublished(true);
		ui::SaveButton tile(ui::XY(0, 0), ui::XY(160, 121), save);
		// One step is enough to make the tile ask; the wait below does not step it again.
		tile.Step(1);
		ASSERT_TRUE(DeliverUntil([&] { return tile.Thumbnail != nullptr; }));
		EXPECT_GE(tile.Thumbnail->Width, 1);
		EXPECT_GE(tile.Thumbnail->Height, 1);
		EXPECT_LE(tile.Thumbnail->Width, 153);
		EXPECT_LE(tile.Thumbnail->Height, 96);

		const Pixel32 background = 0x101010;
		Fill(background);
		// Painted at (200, 100), the tile covers x 200 to 359 and y 100 to 220. That leaves
		// background on each side where stray pixels would show.
		tile.Paint(ui::XY(200, 100));
		int outside = 0;
		for (int y = 0; y < WINDOWH; ++y)
			for (int x = 0; x < WINDOWW; ++x)
				if ((x < 200 || x >= 360 || y < 100 || y >= 221) && At(x, y) != background)
					++outside;
		EXPECT_EQ(outside, 0) << "pixels painted outside the tile";
	}
}

TEST_F(PicturesFromTheBroker, AnAvatarIsAskedForOnceAtTheButtonsSize)
{
	const std::string name = "user" + std::to_string(UniqueId());
	const std::string path = "/avatars/" + name + ".vli";
	ServePicture(path, Picture(80, 60));
	ui::AvatarButton avatar(ui::XY(0, 0), ui::XY(40, 30), ByteString(name));
	// Two steps before any result has been delivered: the second must not send a second request.
	avatar.Step(1);
	avatar.Step(1);
	ASSERT_TRUE(DeliverUntil([&] {
		avatar.Step(1);
		return avatar.Avatar != nullptr;
	}));
	EXPECT_EQ(avatar.Avatar->Width, 40);
	EXPECT_EQ(avatar.Avatar->Height, 30);
	EXPECT_EQ(RequestsFor(path), 1);

	// This name has no picture, so the fetch fails. The steps after the failure must not start
	// another.
	FailureNoting<ui::AvatarButton> unknown(ui::XY(0, 0), ui::XY(40, 30), ByteString(name + "x"));
	unknown.Step(1);
	ASSERT_TRUE(DeliverUntil([&] { return unknown.failed; }));
	for (int i = 0; i < 50; ++i)
	{
		RequestBroker::Ref().DeliverFinished();
		unknown.Step(1);
	}
	EXPECT_FALSE(unknown.Avatar) << "a failed fetch leaves the button empty";
	EXPECT_EQ(RequestsFor("/avatars/" + name + "x.vli"), 1);
}

TEST_F(PicturesFromTheBroker, ATileOrAvatarDeletedWhileItsRequestRunsReceivesNothing)
{
	const int id = UniqueId();
	const std::string tilePath = "/" + std::to_string(id) + "_small.vli";
	const std::string name = "gone" + std::to_string(id);
	const std::string avatarPath = "/avatars/" + name + ".vli";
	// Both answers are held back so that the requests are still running when their buttons are
	// deleted.
	HoldPicture(tilePath, Picture(64, 40));
	HoldPicture(avatarPath, Picture(32, 32));
	auto *tile = new ui::SaveButton(ui::XY(0, 0), ui::XY(160, 121), new OnlineSave(id, 0, 0, 0, 0, "a", "Gone"));
	auto *avatar = new ui::AvatarButton(ui::XY(0, 0), ui::XY(20, 20), ByteString(name));
	tile->Step(1);
	avatar->Step(1);
	// Waits until the service has seen both requests. Deleting earlier might come before they were
	// sent, which is a different case.
	ASSERT_TRUE(DeliverUntil([&] { return RequestsFor(tilePath) == 1 && RequestsFor(avatarPath) == 1; }));
	delete tile;
	delete avatar;
	// The answers come in only now, when the listeners they were meant for are gone.
	ReleasePicture(tilePath);
	ReleasePicture(avatarPath);
	// Later listeners for the same pictures: once they have their pictures, the first
	// outcomes have been dealt with (dropped) before them. A late request that finds the
	// first still running joins it, and hears of that (a failure) before its picture.
	RecordingListener late(RecordingListener::Kind::Picture);
	// The same id, version and size as the deleted tile would ask for, so this can meet the
	// earlier request.
	RequestBroker::Ref().FetchSaveThumbnail(id, 0, 153, 96, &late);
	RequestBroker::Ref().FetchAvatar(ByteString(name), 20, 20, &late);
	// Counts the entries that begin with "result ", leaving failures out, as a late request may
	// hear of one first.
	auto pictures = [&] {
		return std::count_if(late.heard.begin(), late.heard.end(),
			[](const std::string &heard) { return heard.rfind("result ", 0) == 0; });
	};
	ASSERT_TRUE(DeliverUntil([&] { return pictures() == 2; }));
	// The 64 x 40 picture fitted to a width of 153 is 95.6 high, cut to 95; the 32 x 32 avatar
	// becomes 20 x 20. A failure may come before them, but no other entry is allowed.
	EXPECT_EQ(late.results.size(), 2u);
	for (const std::string &heard : late.heard)
		EXPECT_TRUE(heard == "failure 0" || heard == "result 20x20" || heard == "result 153x95") << heard;
}
