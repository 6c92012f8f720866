/*
 * Checks the ui::SaveButton tile: the values it works out when built, how presses and menu choices
 * reach its action, who deletes an action, and what it paints. Plain tests build a tile on the
 * stack and read its fields. The press and menu tests put tiles into a shown window, send events
 * in surface coordinates and compare the log that RecordingSaveAction fills with the expected one.
 * The paint tests fill the surface, call Paint directly and read pixels back.
 */
#include "UiTestHelpers.h"

#include "core/PixelImage.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "ui/ContextMenu.h"
#include "ui/SaveButton.h"
#include "ui/SaveButtonAction.h"

#include <climits>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Writes one word per callback into a log that the test owns, so a test can compare both which
// callbacks ran and their order. The log is held by reference and must outlive the action.
class RecordingSaveAction : public ui::SaveButtonAction
{
public:
	Log &log;
	// Optional flag that the destructor sets, so a test can see a deletion without touching the
	// freed object.
	bool *deleted = nullptr;
	explicit RecordingSaveAction(Log &log) : log(log) {}
	~RecordingSaveAction() override
	{
		if (deleted)
			*deleted = true;
	}
	void Opened(ui::SaveButton *) override { log.push_back("opened"); }
	void SecondaryChosen(ui::SaveButton *) override { log.push_back("secondary"); }
	void TertiaryChosen(ui::SaveButton *) override { log.push_back("tertiary"); }
	void SelectionToggled(ui::SaveButton *sender) override
	{
		log.push_back(sender->Selected ? "selected" : "deselected");
	}
};

// Makes an online save on the heap; the callers hand it straight to a tile and never delete it
// themselves.
OnlineSave *Online(int id, int up, int down, const char *name = "Volcano", bool published = true)
{
	auto *save = new OnlineSave(id, 0, 0, up, down, "alice", ByteString(name).DecodeUtf8(true));
	save->SetPublished(published);
	return save;
}

SaveFile *File(const char *name, bool withContent)
{
	auto *file = new SaveFile("Saves/x.vlsav");
	file->ChangeDisplayName(ByteString(name).DecodeUtf8(true));
	if (withContent)
		file->SetContent(new GameSave(2, 2));
	return file;
}

String Glyphs(std::initializer_list<char32_t> codes)
{
	String text;
	for (char32_t c : codes)
		text.push_back(c);
	return text;
}

TEST(UiSaveButtonLayout, TheThumbnailKeepsTheSimulationsProportionAbove25Pixels)
{
	struct Case
	{
		int height;
		ui::XY thumbnail;
	};
	// The thumbnail's height is the tile's less 25, and its width follows 612 to 384: 121 gives 96
	// rows and 96 * 612 / 384 = 153 columns, while 73 gives 48 rows and 76.5, cut to 76.
	for (const Case &c : { Case{121, {153, 96}}, Case{25, {0, 0}}, Case{409, {612, 384}}, Case{73, {76, 48}} })
	{
		// The constructor is overloaded for online saves and files, so a bare nullptr would be
		// ambiguous; the cast picks one.
		ui::SaveButton tile(ui::XY(0, 0), ui::XY(160, c.height), static_cast<OnlineSave *>(nullptr));
		EXPECT_EQ(tile.ThumbnailSize(), c.thumbnail) << c.height;
	}
}

TEST(UiSaveButtonLayout, ANameWiderThanTheTileIsCutToTheWidthLess22)
{
	const std::string longName(40, 'W');
	ui::SaveButton online(ui::XY(0, 0), ui::XY(100, 121), Online(5, 0, 0, longName.c_str()));
	// Stops here if the title is too short, because size() - 3 would wrap round and substr would
	// throw.
	ASSERT_GE(online.Title.size(), 3u);
	EXPECT_EQ(online.Title.substr(online.Title.size() - 3), std::u32string(U"..."));
	const String kept(online.Title.substr(0, online.Title.size() - 3));
	// Cut at the glyph boundary nearest to 78 pixels.
	const int advance = Canvas::GlyphAdvance('W');
	// A tile 100 wide leaves 100 - 22 = 78 pixels for the name before the dots. The nearest
	// boundary may overshoot by up to half a glyph, but must not fall short by a whole one.
	EXPECT_LE(Canvas::TextWidth(kept), 78 + advance / 2);
	EXPECT_GT(Canvas::TextWidth(kept), 78 - advance);
	ui::SaveButton file(ui::XY(0, 0), ui::XY(100, 121), File(longName.c_str(), true));
	EXPECT_EQ(file.Title, online.Title) << "a file tile cuts its display name alike";
	ui::SaveButton fits(ui::XY(0, 0), ui::XY(100, 121), File("Short", true));
	EXPECT_EQ(fits.Title, String("Short"));
}

TEST(UiSaveButtonVotes, ScoreGlyphsAndBarsFromTheCounts)
{
	struct Case
	{
		int up, down;
		String text, background;
		int barUp, barDown;
	};
	// The score is up less down, one glyph per digit counted from 0xE02F for 0, so 10 and 3 give 7
	// as 0xE036. The background has one 0xE03C for each character after the first. A side with no
	// votes against a side with some has bar -1, but no votes at all give 0 and 0. INT_MAX less
	// INT_MIN is 4294967295, which doesn't fit in an int, so the difference needs a wider type.
	const Case cases[] = {
		{10, 3, Glyphs({0xE036}), Glyphs({0xE03B, 0xE039, 0xE03A}), 32, 8},
		{0, 2, Glyphs({'-', 0xE031}), Glyphs({0xE03B, 0xE03C, 0xE039, 0xE03A}), -1, 4},
		{66, 33, Glyphs({0xE032, 0xE032}), Glyphs({0xE03B, 0xE03C, 0xE039, 0xE03A}), 32, 15},
		{2, 2, Glyphs({0xE02F}), Glyphs({0xE03B, 0xE039, 0xE03A}), 4, 4},
		{1, 0, Glyphs({0xE030}), Glyphs({0xE03B, 0xE039, 0xE03A}), 3, -1},
		{0, 0, Glyphs({0xE02F}), Glyphs({0xE03B, 0xE039, 0xE03A}), 0, 0},
		{7, 0, Glyphs({0xE036}), Glyphs({0xE03B, 0xE039, 0xE03A}), 32, -1},
		// Counts no service should send: the score and the bars stay sound.
		{INT_MAX, INT_MIN, Glyphs({0xE033, 0xE031, 0xE038, 0xE033, 0xE038, 0xE035, 0xE036, 0xE031, 0xE038, 0xE034}),
			Glyphs({0xE03B, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE039, 0xE03A}),
			32, -1},
		{INT_MIN, INT_MAX,
			Glyphs({'-', 0xE033, 0xE031, 0xE038, 0xE033, 0xE038, 0xE035, 0xE036, 0xE031, 0xE038, 0xE034}),
			Glyphs({0xE03B, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE039,
				0xE03A}),
			-1, 32},
		{-2000000000, 5, Glyphs({'-', 0xE031, 0xE02F, 0xE02F, 0xE02F, 0xE02F, 0xE02F, 0xE02F, 0xE02F, 0xE02F, 0xE034}),
			Glyphs({0xE03B, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE03C, 0xE039,
				0xE03A}),
			-1, 10},
		{-3, -5, Glyphs({0xE031}), Glyphs({0xE03B, 0xE039, 0xE03A}), 2, 4},
	};
	for (const Case &c : cases)
	{
		ui::SaveButton tile(ui::XY(0, 0), ui::XY(160, 121), Online(9, c.up, c.down));
		EXPECT_EQ(tile.VotesText, c.text) << c.up << " " << c.down;
		EXPECT_EQ(tile.VotesBackground, c.background) << c.up << " " << c.down;
		// The frame has the same layout as the background with each glyph 14 code points lower, so
		// 0xE03B becomes 0xE02D.
		String frame = c.background;
		for (char32_t &glyph : frame)
			glyph -= 14;
		EXPECT_EQ(tile.VotesFrame, frame);
		EXPECT_EQ(tile.VoteBarUp, c.barUp) << c.up << " " << c.down;
		EXPECT_EQ(tile.VoteBarDown, c.barDown) << c.up << " " << c.down;
	}
	ui::SaveButton file(ui::XY(0, 0), ui::XY(160, 121), File("f", true));
	EXPECT_TRUE(file.VotesText.empty());
	EXPECT_EQ(file.VoteBarUp, 0);
}

// Tiles 160 x 121 at (10, 10) in a window at (100, 100); their thumbnail requests count
// as made, so that nothing here reaches the broker.
class UiSaveButtonTest : public uitest::EngineTest
{
protected:
	ui::Window *window = nullptr;
	Log log;

	void SetUp() override
	{
		EngineTest::SetUp();
		window = Own(new ui::Window(ui::XY(100, 100), ui::XY(300, 200)));
		Show(window);
	}

	ui::SaveButton *Add(ui::SaveButton *tile)
	{
		tile->WaitingForThumbnail = true;
		// Each tile gets its own action, since a tile deletes the one it holds at its end; all of
		// them write to the same log.
		tile->AttachAction(new RecordingSaveAction(log));
		window->AddComponent(tile);
		return tile;
	}

public:
	using EngineTest::Release;
	// Tile coordinates to the surface's.
	void PressOn(int x, int y, unsigned button = 1) { Press(110 + x, 110 + y, button); }
	void ReleaseOn(int x, int y, unsigned button = 1) { Release(110 + x, 110 + y, button); }
	void ClickOn(int x, int y, unsigned button = 1)
	{
		PressOn(x, y, button);
		ReleaseOn(x, y, button);
	}
};

TEST_F(UiSaveButtonTest, PressesAndReleasesReachTheirActions)
{
	struct Case
	{
		const char *what;
		bool file, selectable, showVotes;
		// Gets the fixture as a parameter and works through its public members, since code in a
		// derived test can't reach protected members through a base reference.
		std::function<void(UiSaveButtonTest &)> act;
		Log heard;
		bool selected;
	};
	// The points are in tile coordinates. The check box takes x 140 to 154 and y 6 to 20, both
	// ends included, so 155 already opens the save. The history spot needs ShowVotes and the check
	// box needs Selectable; without them the same point opens the save.
	const Case cases[] = {
		{"a click on the picture", false, true, true, [](UiSaveButtonTest &t) { t.ClickOn(80, 50); }, {"opened"}, false},
		{"a click on the author line", false, false, true, [](UiSaveButtonTest &t) { t.ClickOn(80, 115); },
			{"tertiary"}, false},
		{"the bottom line of a file tile", true, false, false, [](UiSaveButtonTest &t) { t.ClickOn(80, 112); },
			{"tertiary"}, false},
		{"the history spot", false, false, true, [](UiSaveButtonTest &t) { t.ClickOn(4, 97); }, {"secondary"}, false},
		{"the history spot without votes", false, false, false, [](UiSaveButtonTest &t) { t.ClickOn(4, 97); },
			{"opened"}, false},
		{"a middle click on a selectable tile", false, true, true, [](UiSaveButtonTest &t) { t.ClickOn(80, 50, 2); },
			{"selected"}, true},
		{"a middle click on another tile", false, false, true, [](UiSaveButtonTest &t) { t.ClickOn(80, 50, 2); }, {},
			false},
		{"the check box", false, true, true, [](UiSaveButtonTest &t) { t.ClickOn(145, 10); }, {"selected"}, true},
		{"the check box's corners", false, true, true,
			[](UiSaveButtonTest &t) {
				t.ClickOn(140, 6);
				t.ClickOn(154, 20);
			},
			{"selected", "deselected"}, false},
		{"just outside the check box", false, true, true, [](UiSaveButtonTest &t) { t.ClickOn(155, 10); },
			{"opened"}, false},
		{"the check box of a tile that is not selectable", false, false, true,
			[](UiSaveButtonTest &t) { t.ClickOn(145, 10); }, {"opened"}, false},
		{"a release without a press", false, false, true, [](UiSaveButtonTest &t) { t.ReleaseOn(80, 50); }, {},
			false},
		{"a press released elsewhere, then a release on it", false, false, true,
			[](UiSaveButtonTest &t) {
				// The release at (20, 20) misses the tile and doesn't cancel the press, so the
				// later release on the tile completes it and gives one "opened".
				t.PressOn(80, 50);
				t.Release(20, 20);
				t.ReleaseOn(80, 50);
			},
			{"opened"}, false},
	};
	for (const Case &c : cases)
	{
		log.clear();
		ui::SaveButton *tile = c.file ? new ui::SaveButton(ui::XY(10, 10), ui::XY(160, 121), File("F", true))
		                              : new ui::SaveButton(ui::XY(10, 10), ui::XY(160, 121), Online(7, 3, 1));
		tile->Selectable = c.selectable;
		tile->ShowVotes = c.showVotes;
		Add(tile);
		engine.StepFrame(); // a change of components holds input until the next tick
		MoveTo(0, 0);
		c.act(*this);
		EXPECT_EQ(log, c.heard) << c.what;
		EXPECT_EQ(tile->Selected, c.selected) << c.what;
		// Removal leaves the tile alive and in the test's hands. Deleting it first would leave the
		// window holding a dead pointer.
		window->RemoveComponent(tile);
		delete tile;
	}
}

TEST_F(UiSaveButtonTest, TheMenuOpensOnARightPressAndItsSelectEntryFlipsTheSelection)
{
	ui::SaveButton *tile = Add(new ui::SaveButton(ui::XY(10, 10), ui::XY(160, 121), Online(7, 3, 1)));
	ui::SaveButton *bare = Add(new ui::SaveButton(ui::XY(180, 10), ui::XY(100, 121), Online(8, 3, 1)));
	tile->BuildContextMenu(0);
	ASSERT_TRUE(tile->Menu);
	std::vector<std::string> entries;
	for (const ui::MenuEntry &entry : tile->Menu->Items)
		entries.push_back(std::to_string(entry.ID) + " " + entry.Text.EncodeUtf8());
	EXPECT_EQ(entries, (Log{ "0 Open", "1 Select", "2 View History", "3 More by this user" }));

	Press(300, 150, 3);
	EXPECT_EQ(engine.CurrentWindow, window) << "no menu, nothing happens";
	PressOn(40, 40, 3);
	EXPECT_EQ(engine.CurrentWindow, tile->Menu);
	// Popping takes the menu off the window stack without deleting it: the tile still holds it and
	// its entries are read below.
	engine.PopWindow();

	// Not selectable: the entry flips the flag all the same, without telling anyone.
	tile->MenuItemChosen(1);
	EXPECT_TRUE(tile->Selected);
	EXPECT_EQ(tile->Menu->Items[1].Text, String("Deselect"));
	EXPECT_TRUE(log.empty());
	// Now the same choice also reports the change, so the log gets its first word here.
	tile->Selectable = true;
	tile->MenuItemChosen(1);
	EXPECT_FALSE(tile->Selected);
	EXPECT_EQ(tile->Menu->Items[1].Text, String("Select"));
	// 0, 2 and 3 run the callbacks for open, secondary and tertiary; 9 belongs to no entry and
	// must add nothing to the log.
	for (int id : { 0, 2, 3, 9 })
		tile->MenuItemChosen(id);
	EXPECT_EQ(log, (Log{ "deselected", "opened", "secondary", "tertiary" }));

	bare->BuildContextMenu(1);
	entries.clear();
	for (const ui::MenuEntry &entry : bare->Menu->Items)
		entries.push_back(std::to_string(entry.ID) + " " + entry.Text.EncodeUtf8());
	EXPECT_EQ(entries, (Log{ "0 Open", "2 Rename", "3 Delete" }));
	ui::SaveButton none(ui::XY(0, 0), ui::XY(10, 10), static_cast<OnlineSave *>(nullptr));
	none.BuildContextMenu(2);
	EXPECT_FALSE(none.Menu);
}

TEST(UiSaveButtonActions, AReplacedActionIsNotDeletedAndTheTileDeletesItsLast)
{
	Log log;
	bool firstDeleted = false, secondDeleted = false;
	auto *first = new RecordingSaveAction(log);
	first->deleted = &firstDeleted;
	{
		// The inner block ends the tile's life before the last checks, so its destructor has run
		// by the time secondDeleted is read.
		ui::SaveButton tile(ui::XY(0, 0), ui::XY(10, 10), Online(1, 0, 0));
		tile.AttachAction(first);
		auto *second = new RecordingSaveAction(log);
		second->deleted = &secondDeleted;
		tile.AttachAction(second);
		EXPECT_FALSE(firstDeleted);
	}
	EXPECT_TRUE(secondDeleted);
	EXPECT_FALSE(firstDeleted);
	// The tile let go of this action when it was replaced, so the test still owns it.
	delete first;
}

TEST(UiSaveButtonThumbnail, ADeliveredPictureReplacesTheOldAndNullIsIgnored)
{
	ui::SaveButton tile(ui::XY(0, 0), ui::XY(160, 121), Online(1, 0, 0));
	tile.WaitingForThumbnail = true;
	tile.ReceiveResult(nullptr, 0);
	EXPECT_TRUE(tile.WaitingForThumbnail);
	EXPECT_FALSE(tile.Thumbnail);
	tile.ReceiveResult(new PixelImage(153, 96), 0);
	EXPECT_FALSE(tile.WaitingForThumbnail);
	ASSERT_TRUE(tile.Thumbnail);
	tile.ReceiveThumbnail(new PixelImage(4, 4));
	EXPECT_EQ(tile.Thumbnail->Width, 4);
}

// Painted at (100, 100), 160 x 121: the thumbnail is 153 x 96 with its corner at
// (103, 102) (3 further left for an online save with an id).
class UiSaveButtonPaint : public uitest::EngineTest
{
protected:
	static constexpr Pixel32 Background = 0x202020;

	void PaintTile(ui::SaveButton &tile)
	{
		Fill(Background);
		tile.Paint(ui::XY(100, 100));
	}

	// Whether any pixel of the area has exactly the colour.
	bool Shows(int x0, int y0, int w, int h, Pixel32 colour) const
	{
		// The far edges are excluded. Text is checked this way because a test then needn't know
		// which pixels a glyph covers.
		for (int y = y0; y < y0 + h; ++y)
			for (int x = x0; x < x0 + w; ++x)
				if (At(x, y) == colour)
					return true;
		return false;
	}
};

TEST_F(UiSaveButtonPaint, AnOnlineTileWithItsPictureFrameBarsAndScore)
{
	ui::SaveButton tile(ui::XY(0, 0), ui::XY(160, 121), Online(7, 10, 3, "Volcano"));
	tile.ShowVotes = true;
	auto *picture = new PixelImage(153, 96);
	std::fill(picture->Buffer, picture->Buffer + 153 * 96, Pixel32(0x3366AA));
	tile.ReceiveThumbnail(picture);
	PaintTile(tile);
	const Pixel32 grey = 0xB4B4B4;
	EXPECT_EQ(At(100, 102), grey) << "the frame's corner, 3 left of the centred picture";
	EXPECT_EQ(At(110, 150), 0x3366AAu) << "the picture";
	EXPECT_EQ(At(100 + 152, 102 + 95), grey) << "the frame's far corner";
	// The vote bar beside the picture: columns tx + thumbW - 2 = 254 to 256, the middle c = 150.
	EXPECT_EQ(At(255, 150 - 1), 0x39BB39u) << "green above the middle";
	// The 32 green rows are 118 to 149, so 117 is already track; the 8 red rows are 150 to 157, so
	// 158 is track. The filled part is 3 columns wide inside the track's 5, which is why column
	// 257 stays dark beside the green.
	EXPECT_EQ(At(254, 150 - 32), 0x39BB39u) << "32 high";
	EXPECT_EQ(At(256, 150 - 33), 0x006B0Au) << "the dark green track above it";
	EXPECT_EQ(At(257, 150 - 1), 0x006B0Au) << "the track is 5 wide";
	EXPECT_EQ(At(255, 150), 0xBB3939u) << "red below the middle";
	EXPECT_EQ(At(255, 150 + 7), 0xBB3939u) << "8 high";
	EXPECT_EQ(At(255, 150 + 8), 0x6B0A00u) << "the dark red track below it";
	EXPECT_TRUE(Shows(150, 200, 60, 10, grey)) << "the title under the picture";
	EXPECT_TRUE(Shows(150, 211, 60, 10, 0x6482A0)) << "the author's name";
	EXPECT_TRUE(Shows(200, 183, 60, 12, 0xFFFFFF)) << "the score's digits";
	EXPECT_TRUE(Shows(200, 183, 60, 12, 0xC0C0C0)) << "the score box's outline";
	EXPECT_FALSE(Shows(100, 96, 12, 12, 0xD49751)) << "published: no private mark";
}

TEST_F(UiSaveButtonPaint, HoverSelectionPrivateMarkAndHistorySpot)
{
	ui::SaveButton tile(ui::XY(0, 0), ui::XY(160, 121), Online(7, 0, 0, "Secret", false));
	tile.ShowVotes = true;
	tile.Selectable = true;
	tile.Selected = true;
	tile.Hovered = true;
	tile.OverHistory = true;
	PaintTile(tile);
	// The blue wash over the background: (c * 100 + old * 155) >> 8.
	const Pixel32 washed = Pixel32((100 * 100 + 0x20 * 155) >> 8) << 16 | Pixel32((170 * 100 + 0x20 * 155) >> 8) << 8 |
	                       Pixel32((255 * 100 + 0x20 * 155) >> 8);
	// For the background's 0x20 = 32, red is (10000 + 4960) >> 8 = 58, green 85 and blue 118. No
	// picture was delivered, so the point shows the wash alone.
	EXPECT_EQ(At(104, 140), washed);
	EXPECT_EQ(At(100, 150), 0xD2E6FFu) << "the hovered frame";
	EXPECT_EQ(At(240, 106), 0xFFFFFFu) << "the check box";
	EXPECT_EQ(At(243, 109), 0xFFFFFFu) << "ticked";
	EXPECT_EQ(At(241, 107), 0u) << "erased inside";
	EXPECT_TRUE(Shows(100, 96, 12, 12, 0xD49751)) << "the private mark";
	// The history spot: a white patch at (101, hy + 1) with hy = 100 + 12 + 96 - 15.
	// The mark's glyph blends its cell over the patch, taking white to 254.
	EXPECT_TRUE(Shows(101, 194, 7, 8, 0xFEFEFE));
	EXPECT_TRUE(Shows(100, 191, 10, 12, 0xC86450)) << "the history mark";
	// Selectable stays set for the second paint, so being selectable alone must not draw the check
	// box.
	tile.Selected = false;
	tile.Hovered = false;
	tile.OverHistory = false;
	PaintTile(tile);
	EXPECT_EQ(At(104, 140), Background);
	EXPECT_EQ(At(240, 106), Background);
	EXPECT_FALSE(Shows(101, 194, 7, 8, 0xFEFEFE));
	EXPECT_EQ(At(100, 150), 0xB4B4B4u);
}

TEST_F(UiSaveButtonPaint, FileTilesAndTilesWithoutAnId)
{
	ui::SaveButton broken(ui::XY(0, 0), ui::XY(160, 121), File("Broken", false));
	PaintTile(broken);
	EXPECT_TRUE(Shows(110, 140, 140, 12, 0xB4B4B4)) << "\"Error loading save\" in grey";
	EXPECT_EQ(At(103, 102), 0xB4B4B4u) << "a frame around the centred picture";
	// The id is 0, so the frame stays at 100 + 3 = 103, where the online tile with id 7 had it at
	// 100.
	ui::SaveButton unsaved(ui::XY(0, 0), ui::XY(160, 121), Online(0, 5, 0));
	PaintTile(unsaved);
	EXPECT_EQ(At(103, 102), 0xB4B4B4u) << "no id: a plain frame, not moved left";
	EXPECT_EQ(At(257, 140), Background) << "and no vote bar";
}
}
