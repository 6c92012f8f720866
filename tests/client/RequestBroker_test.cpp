// The request broker: its queue, worker and delivery with probe requests, and its
// picture fetches against the fake service, reached through the HTTP client's proxy.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>
#include "client/BrokerProbes.h"
#include "client/Client.h"
#include "client/FakePictures.h"
#include "client/FakeServiceTest.h"
#include "client/ImageRequest.h"
#include "client/RequestBroker.h"
#include "client/ShortDeadlines.h"
#include "core/PixelImage.h"
#include "graphics/PixelImageOps.h"
#include "graphics/VLiImage.h"
#include "save/GameSave.h"
#include "graphics/SaveRenderer.h"

namespace
{
// Atomic because a test moves the time on while the broker's worker may be reading it.
std::atomic<std::int64_t> fakeSeconds{ 1000 };
std::int64_t FakeClock()
{
	return fakeSeconds.load();
}

// Tests look for these two colours at the first and the last pixel of a delivered picture.
constexpr Pixel32 TopLeft = 0x102030, BottomRight = 0xC0A080;

// A picture with its own colour in two quarters, so that scaling shows. At least 16 x 16,
// so that the codec can compress it.
std::vector<char> Picture(int width, int height)
{
	// For 40 x 20, TopLeft fills x below 20 with y below 10, BottomRight fills x from 20 with y
	// from 10, and the other two quarters share a third colour.
	PixelImage image(width, height);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			image.Buffer[y * width + x] = x < width / 2 && y < height / 2 ? TopLeft : x >= width / 2 && y >= height / 2 ? BottomRight : 0x405060;
	std::vector<char> data = EncodeVLiImage(image);
	EXPECT_FALSE(data.empty());
	return data;
}

std::string PictureUrl(const std::string &path)
{
	// Names under .invalid never resolve, so these addresses can be reached only by way of the
	// proxy.
	return "http://static.fake.invalid" + path;
}

// A test's own URLs: the broker's picture cache lives as long as the process.
std::string UniquePath(const std::string &name)
{
	// The process id keeps runs apart and the counter keeps calls apart, so a path cannot hit a
	// picture that an earlier test left in the cache.
	static int counter = 0;
	return "/t" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + name + ".vli";
}
}

// Gives each test the fake service with known hosts and no signed-in user. The broker itself is
// one object shared by all the tests, so its cache, worker and clock carry over from one to the
// next unless a test resets them.
class RequestBrokerTest : public FakeServiceTest
{
protected:
	void SetUp() override
	{
		FakeServiceTest::SetUp();
		Client::Instance().SetHosts(TestHosts);
		Client::Instance().SetCurrentUser(UserSession());
		RequestBroker::Ref().SetClock(nullptr);
	}

	void TearDown() override
	{
		// The broker outlives the test, so a fake clock left in place would govern the worker of
		// later tests.
		RequestBroker::Ref().SetClock(nullptr);
		ScratchDirectoryTest::TearDown();
	}

	// A served picture is answered at once, a held one only after Release for the same path. That
	// gap lets a test act while a download is known to be under way.
	void ServePicture(const std::string &path, const std::vector<char> &data) { fakepictures::Serve(*fake, path, data); }
	void HoldPicture(const std::string &path, const std::vector<char> &data) { fakepictures::Hold(*fake, path, data); }
	void Release(const std::string &path) { fakepictures::Release(*fake, path); }
	int RequestsFor(const std::string &path) { return fakepictures::RequestsFor(*fake, path); }
};

TEST_F(RequestBrokerTest, SixRequestsRunAtOnceAndTheSeventhWhenOneLeaves)
{
	auto &broker = RequestBroker::Ref();
	RecordingListener listener(RecordingListener::Kind::Picture);
	std::vector<std::string> paths;
	for (int i = 0; i < 7; i++)
	{
		paths.push_back(UniquePath("held"));
		// The reply is held, so each request keeps its place among the active ones until the test
		// lets it go.
		fake->Behave(paths.back(), "hold", [] { Json::Value extra; extra["body"] = "not a picture"; return extra; }());
	}
	for (auto &path : paths)
		broker.QueueImageFetch(PictureUrl(path), 8, 8, &listener);

	// Counts the paths the service has been asked for at least once, not the replies, since no
	// reply has been sent yet.
	auto seen = [&] {
		int count = 0;
		for (auto &path : paths)
			count += RequestsFor(path) > 0;
		return count;
	};
	ASSERT_TRUE(DeliverUntil([&] { return seen() == 6; }));
	// Many more passes while six are held: the seventh still waits.
	std::uint64_t passes = broker.WorkerPasses();
	// Counting the worker's passes instead of sleeping shows that it had over 200 chances to start
	// the seventh and took none.
	ASSERT_TRUE(DeliverUntil([&] { return broker.WorkerPasses() > passes + 200; }));
	EXPECT_EQ(seen(), 6);
	EXPECT_EQ(RequestsFor(paths[6]), 0);

	// One finished request frees one place, and the last path in the queue takes it.
	Release(paths[0]);
	ASSERT_TRUE(DeliverUntil([&] { return RequestsFor(paths[6]) == 1; }));
	for (auto &path : paths)
		Release(path);
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 7; }));
	// A body that is no picture gives the placeholder, scaled to the size asked for.
	EXPECT_EQ(listener.heard, std::vector<std::string>(7, "result 8x8"));
}

TEST_F(RequestBrokerTest, EqualFetchesShareOneDownloadAndACachedPictureNeedsNone)
{
	auto &broker = RequestBroker::Ref();
	const std::string path = UniquePath("thumb");
	HoldPicture(path, Picture(40, 20));
	RecordingListener first(RecordingListener::Kind::Picture), second(RecordingListener::Kind::Picture);
	// The size is a box to fit into with the proportions kept: 40 x 20 becomes 20 x 10 in a box of
	// 20 x 20, and 10 x 5 in one of 10 x 10.
	broker.QueueImageFetch(PictureUrl(path), 20, 20, &first);
	ASSERT_TRUE(DeliverUntil([&] { return RequestsFor(path) == 1; }));
	broker.QueueImageFetch(PictureUrl(path), 10, 10, &second);
	// The second joins the first while it is still downloading.
	ASSERT_TRUE(DeliverUntil([&] { return second.heard.size() == 1; }));
	// This first "failure 0" is only the notice of having joined another download. The listener
	// gets its picture later, as its second message.
	EXPECT_EQ(second.heard[0], "failure 0");
	Release(path);
	ASSERT_TRUE(DeliverUntil([&] { return first.heard.size() == 1 && second.heard.size() == 2; }));
	EXPECT_EQ(first.heard, std::vector<std::string>({ "result 20x10" }));
	EXPECT_EQ(second.heard[1], "result 10x5");
	EXPECT_EQ(RequestsFor(path), 1);

	RecordingListener third(RecordingListener::Kind::Picture);
	broker.QueueImageFetch(PictureUrl(path), 40, 40, &third);
	ASSERT_TRUE(DeliverUntil([&] { return third.heard.size() == 1; }));
	EXPECT_EQ(third.heard, std::vector<std::string>({ "result 40x20" }));
	// Still one request after three fetches of three sizes: the third was answered from the cache.
	EXPECT_EQ(RequestsFor(path), 1);
	// The cache keeps the full picture: the colours come through unscaled.
	auto *picture = static_cast<PixelImage *>(third.results[0]);
	EXPECT_EQ(picture->Buffer[0], TopLeft);
	// At 40 x 20 the last pixel has the index 799. Had the cache kept the 20 x 10 picture of the
	// first listener, this would be an enlarged copy.
	EXPECT_EQ(picture->Buffer[40 * 20 - 1], BottomRight);
}

TEST_F(RequestBrokerTest, TheTwoHundredFiftySeventhPictureEvictsTheOldest)
{
	auto &broker = RequestBroker::Ref();
	std::vector<std::string> paths;
	for (int i = 0; i < 257; i++)
		paths.push_back(UniquePath("many"));
	// One command serves the same picture under all 257 paths, which spares a round trip for each.
	Json::Value order;
	order["command"] = "picture";
	for (auto &path : paths)
		order["paths"].append(path);
	order["data"] = FakeService::Base64(Picture(16, 16));
	fake->Command(order);

	RecordingListener listener(RecordingListener::Kind::Picture);
	// Fetches the paths from "from" up to but not including "to" and waits until each has been
	// heard, so one call's pictures are all in the cache before the next call starts.
	auto fetchAndWait = [&](std::size_t from, std::size_t to) {
		std::size_t before = listener.heard.size();
		for (std::size_t i = from; i < to; i++)
			broker.QueueImageFetch(PictureUrl(paths[i]), 16, 16, &listener);
		return DeliverUntil([&] { return listener.heard.size() == before + (to - from); });
	};
	// The first one alone, so that it is the oldest in the cache.
	ASSERT_TRUE(fetchAndWait(0, 1));
	ASSERT_TRUE(fetchAndWait(1, 256));
	// The first 256 pictures fill the cache, so this one has to push one out, and the oldest is
	// paths[0].
	ASSERT_TRUE(fetchAndWait(256, 257));
	ASSERT_TRUE(fetchAndWait(1, 2));
	// The second fetch of paths[1] came from the cache, so its count stays at 1. That of paths[0]
	// below had to be downloaded again, which makes 2.
	EXPECT_EQ(RequestsFor(paths[1]), 1);
	ASSERT_TRUE(fetchAndWait(0, 1));
	EXPECT_EQ(RequestsFor(paths[0]), 2);
}

TEST_F(RequestBrokerTest, AMissingPictureFailsOnTheMainThread)
{
	RecordingListener listener(RecordingListener::Kind::Picture);
	// 404 and 7 only form the address /404_7_small.vli, for which the test has set up no picture.
	RequestBroker::Ref().FetchSaveThumbnail(404, 7, 10, 10, &listener);
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 1; }));
	EXPECT_EQ(listener.heard[0], "failure 0");
	// The download runs on the worker, but the listener is called on the thread that polls, here
	// the test's own.
	EXPECT_EQ(listener.threads[0], std::this_thread::get_id());
	EXPECT_EQ(RequestsFor("/404_7_small.vli"), 1);
}

TEST_F(RequestBrokerTest, APictureThatNeverFinishesFailsAtTheDeadlineOfARequest)
{
	ShortDeadlines deadlines(1000, 600000);
	const std::string path = UniquePath("trickle");
	fake->Behave(path, "trickle");
	RecordingListener listener(RecordingListener::Kind::Picture);
	// Taken before the fetch is queued, so that the bound covers the whole wait. A steady clock is
	// not moved when the system time is set.
	const auto start = std::chrono::steady_clock::now();
	RequestBroker::Ref().QueueImageFetch(PictureUrl(path), 10, 10, &listener);
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 1; }));
	EXPECT_EQ(listener.heard[0], "failure 0");
	EXPECT_LT(std::chrono::steady_clock::now() - start, ShortDeadlines::Bound);
}

TEST_F(RequestBrokerTest, ABodyThatIsNoPictureOrTooLargeGivesThePlaceholder)
{
	auto &broker = RequestBroker::Ref();
	const std::string junk = UniquePath("junk"), huge = UniquePath("huge");
	ServePicture(junk, { 'n', 'o', 'p', 'e' });
	ServePicture(huge, Picture(700, 400));
	RecordingListener listener(RecordingListener::Kind::Picture);
	broker.QueueImageFetch(PictureUrl(junk), 64, 64, &listener);
	broker.QueueImageFetch(PictureUrl(huge), 64, 64, &listener);
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 2; }));
	EXPECT_EQ(listener.heard, std::vector<std::string>(2, "result 64x64"));
	// An empty body decodes to the placeholder too. Scaling it here in the same way gives the
	// exact pixels to expect, whichever of the two bodies was refused.
	PixelImage expected(*std::unique_ptr<PixelImage>(ImageRequest::DecodeBody("", 0)));
	PixelImageOps::ScaleTo(expected, 64, 64, true, true);
	for (void *result : listener.results)
	{
		auto *picture = static_cast<PixelImage *>(result);
		EXPECT_TRUE(std::equal(picture->Buffer, picture->Buffer + 64 * 64, expected.Buffer));
	}
}

TEST_F(RequestBrokerTest, ThumbnailAndAvatarAddresses)
{
	auto &broker = RequestBroker::Ref();
	ServePicture("/1234_small.vli", Picture(16, 16));
	ServePicture("/1234_99_small.vli", Picture(16, 16));
	// The space and the ampersand of the name are escaped as %20 and %26, while - . _ ~ may stand
	// in a URL path as they are.
	ServePicture("/avatars/b%20c%26d-._~.vli", Picture(16, 16));
	RecordingListener listener(RecordingListener::Kind::Picture);
	// The latest thumbnail has only the save's number in its address, and the other adds the
	// second number: /1234_small.vli against /1234_99_small.vli.
	broker.FetchLatestThumbnail(1234, 4, 4, &listener);
	broker.FetchSaveThumbnail(1234, 99, 4, 4, &listener);
	broker.FetchAvatar("b c&d-._~", 4, 4, &listener);
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 3; }));
	EXPECT_EQ(listener.heard, std::vector<std::string>(3, "result 4x4"));
	EXPECT_EQ(RequestsFor("/avatars/b%20c%26d-._~.vli"), 1);
}

TEST(ImageRequestBody, WhatABodyDecodesTo)
{
	PixelImage placeholder(32, 32);
	{
		// A body that cannot be decoded yields a picture all the same. This copy is what the
		// refused cases below are compared with.
		std::unique_ptr<PixelImage> made(ImageRequest::DecodeBody("not a picture", 13));
		placeholder = *made;
	}
	ASSERT_EQ(placeholder.Width, 32);
	ASSERT_EQ(placeholder.Height, 32);
	int lit = 0;
	for (int i = 0; i < 32 * 32; i++)
		lit += placeholder.Buffer[i] != 0;
	EXPECT_GT(lit, 4) << "the placeholder shows its x";
	EXPECT_EQ(placeholder.Buffer[0], Pixel32(0));

	struct Case
	{
		const char *name;
		std::vector<char> body;
		bool decodes;
	};
	std::vector<char> overCap = Picture(700, 400);
	// The limit of 612 x 384 is itself allowed, and a single row more is refused. A refused body
	// shows as the 32 x 32 placeholder, never as null, so the cases are told apart by size and
	// pixels.
	std::vector<Case> cases = {
		{ "a picture", Picture(40, 30), true },
		{ "the largest allowed", Picture(612, 384), true },
		{ "one row over the cap", Picture(612, 385), false },
		{ "over the cap", overCap, false },
		{ "a header alone", std::vector<char>(overCap.begin(), overCap.begin() + 16), false },
		{ "empty", {}, false },
	};
	for (auto &c : cases)
	{
		std::unique_ptr<PixelImage> picture(ImageRequest::DecodeBody(c.body.data(), int(c.body.size())));
		ASSERT_NE(picture, nullptr) << c.name;
		if (c.decodes)
		{
			std::unique_ptr<PixelImage> plain(DecodeVLiImage(c.body));
			ASSERT_NE(plain, nullptr) << c.name;
			EXPECT_EQ(picture->Width, plain->Width) << c.name;
			EXPECT_EQ(picture->Height, plain->Height) << c.name;
		}
		else
		{
			EXPECT_EQ(picture->Width, 32) << c.name;
			EXPECT_TRUE(std::equal(picture->Buffer, picture->Buffer + 32 * 32, placeholder.Buffer)) << c.name;
		}
	}
	// The codec itself stays uncapped.
	std::unique_ptr<PixelImage> large(DecodeVLiImage(overCap));
	ASSERT_NE(large, nullptr);
	EXPECT_EQ(large->Width, 700);
}

TEST_F(RequestBrokerTest, AForgottenListenerHearsNothingNorDoesANewOneAtItsAddress)
{
	auto &broker = RequestBroker::Ref();
	GateRequest::Counters counters;
	// Raw storage lets the test end one listener and build another at the very same address, which
	// ordinary variables would not promise. Placement new means that the destructors have to be
	// called by hand.
	alignas(RecordingListener) unsigned char place[sizeof(RecordingListener)];
	auto *old = new (place) RecordingListener();
	broker.Submit(new GateRequest(1, counters), old, 5);
	// The old listener may go only once its request is being worked on. Otherwise the test would
	// not cover a result that arrives after its listener has gone.
	ASSERT_TRUE(DeliverUntil([&] { return counters.advances > 0; }));
	old->~RecordingListener();
	auto *fresh = new (place) RecordingListener();
	broker.Submit(new GateRequest(2, counters), fresh, 6);
	// Opens the gate for both requests, as they share the counters. The first then finishes for a
	// listener that no longer exists.
	counters.open = true;
	ASSERT_TRUE(DeliverUntil([&] { return counters.deleted == 2; }));
	EXPECT_EQ(fresh->heard, std::vector<std::string>({ "result 2" }));
	// The old result was released, not handed to the newcomer.
	EXPECT_EQ(counters.released, 1);
	fresh->~RecordingListener();

	// A picture whose listener has gone is freed (the leak checker of the sanitized
	// build would see it otherwise).
	const std::string path = UniquePath("orphan");
	HoldPicture(path, Picture(16, 16));
	auto gone = std::make_unique<RecordingListener>(RecordingListener::Kind::Picture);
	broker.QueueImageFetch(PictureUrl(path), 8, 8, gone.get());
	ASSERT_TRUE(DeliverUntil([&] { return RequestsFor(path) == 1; }));
	// The listener goes after the download has begun and before its reply is released, so the
	// finished picture has nobody to take it.
	gone.reset();
	Release(path);
	// Joined to the orphan or from the cache, a later listener still gets its picture.
	RecordingListener later(RecordingListener::Kind::Picture);
	broker.QueueImageFetch(PictureUrl(path), 8, 8, &later);
	// If the orphan is still downloading, "failure 0" comes first as the notice of joining, so the
	// wait goes on until the last message is something else.
	ASSERT_TRUE(DeliverUntil([&] { return !later.heard.empty() && later.heard.back() != "failure 0"; }));
	EXPECT_EQ(later.heard.back(), "result 8x8");
	EXPECT_EQ(RequestsFor(path), 1);
}

TEST_F(RequestBrokerTest, AListenerMayPollFromInsideItsResultAndTheOrderHolds)
{
	auto &broker = RequestBroker::Ref();
	GateRequest::Counters counters;
	counters.open = true;
	RecordingListener listener;
	bool nested = false;
	// Polls from within a delivery. The flag is set before the inner wait because the results
	// delivered there call this function again, and those calls must return at once.
	listener.onResult = [&] {
		if (nested)
			return;
		nested = true;
		// A blocking dialog opened here runs the main loop, which polls the client.
		broker.Submit(new GateRequest(4, counters), &listener, 0);
		ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 4; }));
	};
	for (int i = 1; i <= 3; i++)
		broker.Submit(new GateRequest(i, counters), &listener, 0);
	// All three finish before the first delivery takes them.
	for (int spins = 0; counters.advances < 3 && spins < 20000000; spins++)
		std::this_thread::yield();
	// While "result 1" is being handled, the inner poll delivers 2 and 3, which were already
	// finished, and then 4. A broker that lost its place on re-entry would drop, repeat or reorder
	// them.
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 4; }));
	EXPECT_EQ(listener.heard, std::vector<std::string>({ "result 1", "result 2", "result 3", "result 4" }));
}

TEST_F(RequestBrokerTest, TheWorkerEndsWhenIdleAndTheNextSubmissionStartsOne)
{
	auto &broker = RequestBroker::Ref();
	// Ends any worker left by an earlier test, so that the one started by the submission below
	// runs on the fake clock from its beginning.
	broker.StopWorker();
	broker.SetClock(FakeClock);
	GateRequest::Counters counters;
	counters.open = true;
	RecordingListener listener;
	broker.Submit(new GateRequest(1, counters), &listener, 0);
	EXPECT_TRUE(broker.WorkerRunning());
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 1; }));
	// Two idle seconds are not enough.
	std::uint64_t passes = broker.WorkerPasses();
	// The clock goes from 1000 to 1002 and the worker must stay through more than 20 further
	// passes. The step to 1003 makes three idle seconds, and it ends.
	fakeSeconds += 2;
	ASSERT_TRUE(DeliverUntil([&] { return broker.WorkerPasses() > passes + 20; }));
	EXPECT_TRUE(broker.WorkerRunning());
	fakeSeconds += 1;
	ASSERT_TRUE(DeliverUntil([&] { return !broker.WorkerRunning(); }));

	broker.Submit(new GateRequest(2, counters), &listener, 0);
	// No delivery lies between the two lines, so Submit itself must have started the worker by the
	// time it returns.
	EXPECT_TRUE(broker.WorkerRunning());
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 2; }));
	EXPECT_EQ(listener.heard[1], "result 2");
}

TEST_F(RequestBrokerTest, StopWorkerReleasesTheActiveRequests)
{
	auto &broker = RequestBroker::Ref();
	GateRequest::Counters counters;
	RecordingListener listener;
	for (int i = 0; i < 3; i++)
		broker.Submit(new GateRequest(i, counters), &listener, 0);
	// The gate is still closed, so the requests advance without finishing and are active when the
	// stop comes.
	ASSERT_TRUE(DeliverUntil([&] { return counters.advances >= 3; }));
	broker.StopWorker();
	EXPECT_FALSE(broker.WorkerRunning());
	// Each of the three is both released and deleted, once, though none has finished. The counts
	// staying at 3 after the second stop shows that nothing is freed twice.
	EXPECT_EQ(counters.released, 3);
	EXPECT_EQ(counters.deleted, 3);
	// Once more without a worker: nothing left to do.
	broker.StopWorker();
	EXPECT_EQ(counters.deleted, 3);
	// A stop is not undone by the next worker, and that worker runs.
	counters.open = true;
	broker.Submit(new GateRequest(9, counters), &listener, 0);
	ASSERT_TRUE(DeliverUntil([&] { return listener.heard.size() == 1; }));
	EXPECT_EQ(listener.heard[0], "result 9");
}

// The second fetch has a notice waiting in the finished queue while the request it joined is still
// active. The stop has to drop both.
TEST_F(RequestBrokerTest, StopWorkerDropsTheNoticeOfAFetchThatJoinedAnActiveOne)
{
	auto &broker = RequestBroker::Ref();
	const std::string path = UniquePath("stopped");
	HoldPicture(path, Picture(16, 16));
	RecordingListener first(RecordingListener::Kind::Picture), second(RecordingListener::Kind::Picture);
	broker.QueueImageFetch(PictureUrl(path), 4, 4, &first);
	ASSERT_TRUE(DeliverUntil([&] { return RequestsFor(path) == 1; }));
	broker.QueueImageFetch(PictureUrl(path), 4, 4, &second);
	// Not delivered yet: the notice of joining waits on the finished queue.
	std::uint64_t passes = broker.WorkerPasses();
	// Waits for 50 passes without DeliverUntil, which would hand out the notice that this test
	// needs to leave in the queue. The limit on spins keeps a stuck worker from hanging the test.
	for (int spins = 0; broker.WorkerPasses() < passes + 50 && spins < 20000000; spins++)
		std::this_thread::yield();
	broker.StopWorker();
	// Anything that had survived the stop would reach the listeners here.
	broker.DeliverFinished();
	EXPECT_TRUE(first.heard.empty());
	EXPECT_TRUE(second.heard.empty()) << "it went with the request it joined";
	// Lets the fake service finish the reply that it is still holding.
	Release(path);
}

TEST_F(RequestBrokerTest, ASaveIsRenderedAtTheAskedSizeWhileTheMainThreadRendersToo)
{
	auto &broker = RequestBroker::Ref();
	GameSave save(8, 4);
	RecordingListener listener(RecordingListener::Kind::Picture);
	// The 8 x 4 save is twice as wide as high, so the 64 x 64 box gives 64 x 32. The other box, 16
	// x 8, already has that shape and is filled.
	broker.QueueThumbnailRender(&save, false, false, 64, 64, &listener);
	broker.QueueFullThumbnailRender(&save, 16, 8, &listener);
	int rendered = 0;
	// The condition renders the same save on this thread each time it is checked, so both threads
	// use the renderer until the two results are in.
	ASSERT_TRUE(DeliverUntil([&] {
		std::unique_ptr<PixelImage> picture(SaveRenderer::Ref().RenderThumbnail(&save, true, true));
		rendered += picture != nullptr;
		// A pause as between frames: the renderer's lock is not fair, and a main thread
		// taking it back at once can starve the worker for as long as it likes.
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		return listener.heard.size() == 2;
	}));
	EXPECT_GT(rendered, 0);
	EXPECT_EQ(listener.heard, std::vector<std::string>({ "result 64x32", "result 16x8" }));
}
