/*
 * Covers the records that wrap a save: the local file, its thumbnail and the online entry. The
 * main concern is ownership, since copies must have content and pictures of their own. Thumbnail
 * shrinking goes through a resize function installed globally, which a counting fake replaces
 * here.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "records/ElementNumbers.h"

namespace
{
// Keeps counting across cases, so the test compares the value before and after a call.
int resizeCalls = 0;

// Stands in for the graphics layer's filtered resize: a picture of the asked size.
Pixel32 *FakeResize(const Pixel32 *, int, int, int dw, int dh)
{
	resizeCalls++;
	return new Pixel32[std::size_t(dw) * std::size_t(dh)]();
}

GameSave *SaveWithDust()
{
	// The tests pass the pointer to SetContent and do not delete it themselves.
	auto *save = new GameSave(2, 2);
	save->particles[0] = ParticleRecord{};
	save->particles[0].type = PT_DUST;
	save->particleCount = 1;
	return save;
}
}

TEST(SaveFileRecord, DisplayNamesAndDeepCopies)
{
	EXPECT_EQ(SaveFile("Saves/caf\xC3\xA9.svf").DisplayName(), String(U"Saves/caf\u00e9.svf"));
	// A lone E9 byte is not valid UTF-8, yet the name must still show the same accented letter, as
	// Latin-1 would read it.
	EXPECT_EQ(SaveFile("Saves/caf\xE9.svf").DisplayName(), String(U"Saves/caf\u00e9.svf"));

	auto *original = new SaveFile("stamps/0123456789.stm");
	original->SetContent(SaveWithDust());
	const Pixel32 picture[6] = { 1, 2, 3, 4, 5, 6 };
	original->SetThumbnail(new SaveThumbnail(5, 9, picture, 3, 2));
	original->SetErrorText(String("none"));
	SaveFile copy(*original);
	EXPECT_NE(copy.Content(), original->Content());
	EXPECT_NE(copy.Thumbnail(), original->Thumbnail());
	// Deleting the original first means a copy that shared its pointers would now read freed
	// memory.
	delete original;
	ASSERT_TRUE(copy.Content());
	EXPECT_EQ(copy.Content()->particles[0].type, PT_DUST);
	EXPECT_EQ(copy.Thumbnail()->pixels[5], 6u);
	EXPECT_EQ(copy.Thumbnail()->id, 5);
	EXPECT_EQ(copy.FileName(), ByteString("stamps/0123456789.stm"));
	EXPECT_EQ(copy.ErrorText(), String("none"));

	SaveFile empty("a.svf");
	SaveFile emptyCopy(empty);
	EXPECT_EQ(emptyCopy.Content(), nullptr);
	EXPECT_EQ(emptyCopy.Thumbnail(), nullptr);
}

TEST(SaveFileRecord, ThumbnailsShrinkToFitTheBoxNeverUp)
{
	// Until the graphics layer installs its resize, the picture is left as it is.
	SaveThumbnail waiting(1, 1, std::vector<Pixel32>(200 * 50).data(), 200, 50);
	testing::internal::CaptureStderr();
	waiting.ShrinkToFit(100, 100);
	EXPECT_NE(testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(waiting.width, 200);

	InstallThumbnailResizer(FakeResize);
	struct Case
	{
		int width, height, maxWidth, maxHeight, newWidth, newHeight;
	};
	// The tighter side sets the scale and -1 leaves a side unlimited. For 90 x 300 in a 100 x 100
	// box the height decides: a factor of 1/3 gives 30 x 100.
	const Case cases[] = {
		{ 200, 50, 100, 100, 100, 25 },
		{ 50, 50, 100, 100, 50, 50 },
		{ 200, 80, -1, 40, 100, 40 },
		{ 200, 80, -1, -1, 200, 80 },
		{ 90, 300, 100, 100, 30, 100 },
		// Extreme shapes still fit their box: the short side keeps at least one pixel.
		{ 3000, 3, 100, 100, 100, 1 },
		{ 3, 3000, 100, 100, 1, 100 },
		{ 3000, 3, -1, 1, 1000, 1 },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.maxWidth << "x" << c.maxHeight);
		const std::vector<Pixel32> pixels(std::size_t(c.width * c.height), 0x123456);
		SaveThumbnail thumbnail(1, 2, pixels.data(), c.width, c.height);
		const int callsBefore = resizeCalls;
		thumbnail.ShrinkToFit(c.maxWidth, c.maxHeight);
		EXPECT_EQ(thumbnail.width, c.newWidth);
		EXPECT_EQ(thumbnail.height, c.newHeight);
		// In these cases the width changes whenever the picture shrinks, so it tells whether one
		// resize was due.
		EXPECT_EQ(resizeCalls - callsBefore, c.newWidth != c.width ? 1 : 0);
	}
	// The resizer is global, so it is removed to keep the fake out of later tests.
	InstallThumbnailResizer(nullptr);
}

TEST(OnlineSaveRecord, TagsSortByBytesAndCopiesForgetTheFavourite)
{
	OnlineSave save(12, 100, 200, 5, 1, 1, "owner", String("Name"), String("About"), true, { "water", "Fire", "ant" });
	EXPECT_EQ(save.GetTags(), (std::list<ByteString>{ "Fire", "ant", "water" }));
	save.SetTags({ "b", "B", "\xC3\xA9", "a" });
	// Bytes compare as unsigned: B is 42, a is 61, and the accented letter starts with C3, so it
	// comes last.
	EXPECT_EQ(save.GetTags(), (std::list<ByteString>{ "B", "a", "b", "\xC3\xA9" }));
	save.favourite = true;
	save.comments = 4;
	save.views = 9;
	save.SetVersion(3);
	save.SetContent(SaveWithDust());
	// The second call replaces content that is already set.
	save.SetContent(SaveWithDust());

	OnlineSave copy(save);
	EXPECT_FALSE(copy.favourite);
	EXPECT_EQ(copy.GetID(), 12);
	EXPECT_EQ(copy.dateCreated, 100);
	EXPECT_EQ(copy.date, 200);
	EXPECT_EQ(copy.GetScoreUp(), 5);
	EXPECT_EQ(copy.GetScoreDown(), 1);
	EXPECT_EQ(copy.GetScoreMine(), 1);
	EXPECT_EQ(copy.comments, 4);
	EXPECT_EQ(copy.views, 9);
	EXPECT_EQ(copy.GetVersion(), 3);
	EXPECT_EQ(copy.GetUsername(), ByteString("owner"));
	EXPECT_EQ(copy.GetName(), String("Name"));
	EXPECT_EQ(copy.GetDescription(), String("About"));
	EXPECT_TRUE(copy.GetPublished());
	EXPECT_EQ(copy.GetTags(), save.GetTags());
	ASSERT_TRUE(copy.Content());
	EXPECT_NE(copy.Content(), save.Content());
	EXPECT_EQ(copy.Content()->particles[0].type, PT_DUST);

	// The short constructor takes no vote of one's own, description, published flag or tags, and
	// these must come out as zero, empty or false.
	OnlineSave summary(7, 1, 2, 3, 4, "someone", String("Short"));
	EXPECT_TRUE(summary.GetDescription().empty());
	EXPECT_TRUE(summary.GetTags().empty());
	EXPECT_EQ(summary.GetScoreMine(), 0);
	EXPECT_EQ(summary.GetVersion(), 0);
	EXPECT_FALSE(summary.GetPublished());
	EXPECT_EQ(summary.Content(), nullptr);
}
