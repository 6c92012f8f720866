// The save browser's window through the toolkit with scripted input, with the real
// controller and model against the fake; the page box's clock and the typing clock are
// the test's.
#include <tuple>
#include "save/OnlineSave.h"
#include "screens/search/SearchTestKit.h"
#include "ui/Button.h"
#include "ui/Frontend.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/RichLabel.h"
#include "ui/SaveButton.h"
#include "ui/Spinner.h"
#include "ui/Textbox.h"

namespace
{
// The time the page box sees. It stands still until a test moves it, so a delay can be checked to
// the exact step.
std::uint32_t frontendNow = 0;
// Installed as a plain function pointer, which cannot carry captured state; that is why the time
// lives in a variable outside the fixture.
unsigned int FrontendNow()
{
	return frontendNow;
}

// A browse reply: the total count and the records of the page, ids from first.
Json::Value Listing(int total, int first, int count, int published = -1)
{
	// The total is independent of the number of records, so a test can have many pages without
	// building them. With published below zero all records are published, otherwise the first that
	// many: Listing(20, 1, 3, 2) gives saves 1 and 2 published and 3 not. Owners alternate,
	// starting with bob.
	Json::Value body;
	body["Count"] = total;
	body["Saves"] = Json::Value(Json::arrayValue);
	for (int i = 0; i < count; ++i)
	{
		Json::Value save;
		save["ID"] = first + i;
		save["Created"] = save["Updated"] = 0;
		save["ScoreUp"] = 2;
		save["ScoreDown"] = 1;
		save["Username"] = i % 2 ? "alice" : "bob";
		save["Name"] = "Save " + std::to_string(first + i);
		save["Version"] = 0;
		save["Published"] = published < 0 || i < published;
		body["Saves"].append(save);
	}
	return body;
}

Json::Value Tags(const std::vector<std::pair<std::string, long long>> &tags)
{
	Json::Value body;
	body["TagTotal"] = int(tags.size());
	body["Tags"] = Json::Value(Json::arrayValue);
	for (const auto &[tag, count] : tags)
	{
		Json::Value entry;
		entry["Tag"] = tag;
		// Json::Value has several number constructors, and long long need not be the same type as
		// Json::Int64; the cast picks one without ambiguity and keeps the large counts whole.
		entry["Count"] = Json::Int64(count);
		body["Tags"].append(entry);
	}
	return body;
}

// Adds a settable frontend clock and fixed replies to the shared fixture. A typical test sets its
// replies, calls Open, sends input, and then calls TickUntilLoaded before it looks at the new
// page.
class SearchWindowTest : public searchtest::SearchTest
{
protected:
	void SetUp() override
	{
		SearchTest::SetUp();
		// Comes before the browser is made, so that its widgets read the test's clock from the
		// start.
		Frontend::Install({ nullptr, nullptr, nullptr, nullptr, nullptr, &FrontendNow });
		frontendNow = 0;
	}

	void TearDown() override
	{
		// The base class destroys the browser first, while the clock is still installed; the
		// frontend is cleared after that.
		SearchTest::TearDown();
		Frontend::Install({});
	}

	void Answer(const std::string &path, const Json::Value &body)
	{
		// The reply does not depend on the request, so the second page brings the same ids as the
		// first.
		Json::Value extra;
		extra["body"] = body;
		fake->Behave(path, "body", extra);
	}

	// The browser on top, its first page taken in, and the popular tags when some are
	// expected (they come on their own thread).
	SearchView *Open(bool tags = false)
	{
		Make();
		Show(View());
		Settle();
		if (tags)
		{
			// The list and the tags arrive independently, so a loaded page does not mean that the
			// tag buttons exist yet.
			EXPECT_TRUE(WaitFor([&] {
				Tick();
				return !View()->TagButtons().empty();
			}));
		}
		Tick(); // a window that changed its widgets outside a tick takes input after the next
		return View();
	}

	// Ticks the window as the engine does, until the running query is in.
	void Tick() { engine.StepFrame(); }
	// Needs a query that is already running or that starts in the first tick; otherwise the old
	// page counts as loaded and this returns at once. Tests that must rule this out also compare
	// the number of browse requests. The last tick lets rebuilt widgets take input.
	void TickUntilLoaded()
	{
		ASSERT_TRUE(WaitFor([&] {
			Tick();
			return Model()->GetSavesLoaded();
		}));
		Tick();
	}

	// Compares addresses and never follows the given pointer, so it can be asked about a widget
	// the window has already dropped.
	bool Holds(const ui::Component *component)
	{
		for (unsigned i = 0; i < View()->ComponentCount(); ++i)
			if (View()->ComponentAt(i) == component)
				return true;
		return false;
	}
};

TEST_F(SearchWindowTest, TheWidgetsWhileTheFirstPageLoads)
{
	// Set before Make, so the first list cannot arrive while the loading state is being checked.
	fake->Behave("/Browse.json", "hold");
	Make();
	SearchView *view = View();
	EXPECT_EQ(view->Position, ui::XY(0, 0));
	EXPECT_EQ(view->Size, ui::XY(629, 424));
	struct Row
	{
		ui::Component *widget;
		ui::XY position, size;
		bool visible;
	};
	// The page buttons and the selection buttons exist from the start but stay hidden while
	// nothing is loaded or selected. Other tests click by these boxes: (600, 414) lies in Next,
	// (20, 414) in Previous and (510, 18) in the sort button.
	for (const Row &row : { Row{ view->SortButton(), { 489, 10 }, { 61, 17 }, true },
			 Row{ view->OwnButton(), { 559, 10 }, { 61, 17 }, true },
			 Row{ view->FavouritesToggle(), { 466, 10 }, { 17, 17 }, true },
			 Row{ view->NextButton(), { 577, 406 }, { 50, 16 }, false },
			 Row{ view->PrevButton(), { 2, 406 }, { 50, 16 }, false },
			 Row{ view->SearchBox(), { 60, 10 }, { 391, 17 }, true },
			 Row{ view->LoadingSpinner(), { 302, 224 }, { 24, 24 }, true },
			 Row{ view->DeleteButton(), { 107, 406 }, { 100, 16 }, false },
			 Row{ view->UnpublishButton(), { 212, 406 }, { 100, 16 }, false },
			 Row{ view->FavouriteButton(), { 317, 406 }, { 100, 16 }, false },
			 Row{ view->ClearSelectionButton(), { 422, 406 }, { 100, 16 }, false },
			 Row{ view->StatusLabel(), { 214, 206 }, { 200, 12 }, true } })
	{
		ASSERT_NE(row.widget, nullptr);
		EXPECT_EQ(row.widget->Position, row.position) << row.position.x;
		EXPECT_EQ(row.widget->Size, row.size) << row.position.x;
		EXPECT_EQ(row.widget->Visible, row.visible) << row.position.x;
	}
	EXPECT_EQ(view->StatusLabel()->Text, String("Loading..."));
	EXPECT_FALSE(view->PageBox()->Visible);
	EXPECT_FALSE(view->PageLabel()->Visible);
	EXPECT_EQ(view->SortButton()->Text, String("By votes"));
	EXPECT_EQ(view->SearchBox()->Placeholder, String("[search]"));
	// Because the search box starts with the focus, other tests can type without clicking it
	// first.
	EXPECT_TRUE(view->HasFocusOn(view->SearchBox()));
	EXPECT_FALSE(view->SortButton()->Enabled) << "while loading";
	// Lets the held request finish, so that no worker is left waiting on it at teardown.
	fake->Release("/Browse.json");
}

TEST_F(SearchWindowTest, FifteenTilesOnTheFrontPageAndTwentyElsewhere)
{
	Answer("/Browse.json", Listing(60, 100, 20));
	Answer("/Browse/Tags.json", Tags({ { "sand", 5 } }));
	SearchView *view = Open(true);
	ASSERT_TRUE(Model()->GetShowTags());
	// The reply holds 20 saves, but the tags take up the top of the front page and leave room for
	// three rows of five.
	ASSERT_EQ(view->SaveTiles().size(), 15u);
	for (std::size_t i = 0; i < 15; ++i)
	{
		// Tile 7 is in column 2 of row 1, so it belongs at x = 2 + 2 * 125 = 252 and y = 121 + 95
		// = 216.
		EXPECT_EQ(view->SaveTiles()[i]->Position, ui::XY(2 + int(i % 5) * 125, 121 + int(i / 5) * 95)) << i;
		EXPECT_EQ(view->SaveTiles()[i]->Size, ui::XY(123, 93)) << i;
		EXPECT_EQ(view->SaveTiles()[i]->Save->GetID(), 100 + int(i));
		EXPECT_NE(view->SaveTiles()[i]->Save, Model()->GetSaveList()[i]) << "each tile has a copy";
	}
	EXPECT_EQ(view->StatusLabel(), nullptr);
	EXPECT_FALSE(view->LoadingSpinner()->Visible);
	EXPECT_EQ(view->TagsTitle()->Position, ui::XY(270, 44));
	EXPECT_TRUE(Holds(view->TagsTitle()));

	Click(600, 414); // Next

	TickUntilLoaded();
	ASSERT_EQ(Model()->GetPageNum(), 2);
	ASSERT_EQ(view->SaveTiles().size(), 20u);
	// Without the tags there are four rows, 94 apart. Tiles are 92 high here instead of 93, which
	// keeps the gap of 2 between rows.
	const int ys[] = { 29, 123, 217, 311 };
	for (std::size_t i = 0; i < 20; ++i)
	{
		EXPECT_EQ(view->SaveTiles()[i]->Position, ui::XY(2 + int(i % 5) * 125, ys[i / 5])) << i;
		EXPECT_EQ(view->SaveTiles()[i]->Size, ui::XY(123, 92)) << i;
	}
	EXPECT_FALSE(Holds(view->TagsTitle()));
	EXPECT_TRUE(view->TagButtons().empty());
}

TEST_F(SearchWindowTest, TypingSearchesAfterThePauseAndEnterAtOnce)
{
	SearchView *view = Open();
	struct Case
	{
		std::function<void()> input;
		bool searches;
		const char *query;
	};
	// The rows build on each other's text: "ab" is too short to search, "cd" makes it "abcd", and
	// four backspaces empty the box, which does search. "xy" is again too short for the pause, but
	// Return sends it.
	const Case cases[] = {
		{ [&] { Type("ab"); }, false, "" },
		{ [&] { Type("cd"); }, true, "abcd" },
		{ [&] {
			 for (int i = 0; i < 4; ++i)
				 Key(ui::keys::KeyBackspace);
		 },
			true, "" },
		{ [&] { Type("xy"); }, false, "" },
		{ [&] { Key(ui::keys::KeyReturn); }, true, "xy" },
	};
	for (const Case &c : cases)
	{
		const std::size_t before = Browses().size();
		c.input();
		// The two steps reach 599 and then 601 after the input, one on each side of the typing
		// delay.
		now += 599;
		Tick();
		// Return has already started its query here, so its row is excused from this check. The
		// std::string makes this a comparison of text, not of pointers.
		EXPECT_TRUE(Model()->GetSavesLoaded() || c.query == std::string("xy")) << "not yet";
		now += 2;
		Tick();
		if (!c.searches)
		{
			EXPECT_TRUE(Model()->GetSavesLoaded());
			continue;
		}
		TickUntilLoaded();
		// Exactly one more request: typing two letters must not send one for each letter.
		ASSERT_EQ(Browses().size(), before + 1) << c.query;
		EXPECT_EQ(Browses().back()["params"].get("Search_Query", "").asString(), c.query);
	}
	EXPECT_EQ(view->SearchBox()->CurrentText(), String("xy"));
}

TEST_F(SearchWindowTest, ThePageBoxIsCappedAndAppliedAfterItsDelay)
{
	// 12 pages of a search.
	Answer("/Browse.json", Listing(230, 1, 20));
	Open();
	// A search text leaves the front page, so the pages hold twenty saves: 230 / 20 = 11.5,
	// rounded up to 12.
	controller->RunQuery("Save");
	TickUntilLoaded();
	ASSERT_EQ(Model()->GetPageCount(), 12);
	frontendNow = 1000;
	// Uses up the apply the box has pending from its creation, so that it cannot be mistaken for
	// the one typed below.
	Tick(); // the page box's first, pending apply
	const std::size_t before = Browses().size();

	View()->GiveFocus(View()->PageBox());
	View()->PageBox()->ChangeText(String());
	// The typed 999 is beyond the last page, and the box replaces it with 12 while typing, before
	// anything is applied.
	for (int i = 0; i < 3; ++i)
		Type("9");
	EXPECT_EQ(View()->PageBox()->CurrentText(), String("12"));
	frontendNow += 600;
	Tick();
	EXPECT_TRUE(Model()->GetSavesLoaded()) << "not before the delay";
	frontendNow += 1;
	Tick();
	TickUntilLoaded();
	ASSERT_EQ(Browses().size(), before + 1);
	// Start counts saves, not pages: (12 - 1) * 20 = 220.
	EXPECT_EQ(Browses().back()["params"]["Start"].asString(), "220");
	EXPECT_EQ(Model()->GetPageNum(), 12);
	EXPECT_FALSE(View()->NextButton()->Visible) << "on the last page";
	EXPECT_TRUE(View()->PrevButton()->Visible);

	// The current page typed again opens nothing.
	View()->PageBox()->ChangeText(String());
	// No tick comes between the two keys, so the 1 on its own is never applied as a page.
	Type("1");
	Type("2");
	frontendNow += 700;
	Tick();
	Tick();
	EXPECT_EQ(Browses().size(), before + 1);
}

TEST_F(SearchWindowTest, TheWheelAndThePageButtonsByPage)
{
	Answer("/Browse.json", Listing(50, 1, 20));
	SearchView *view = Open();
	// 50 saves need three pages of twenty, and the expected count is one higher with the front
	// page on top.
	ASSERT_EQ(Model()->GetPageCount(), 4);
	EXPECT_FALSE(view->PrevButton()->Visible);
	EXPECT_TRUE(view->NextButton()->Visible);
	// A query would clear the loaded state at once, so a page that still counts as loaded shows
	// that the wheel did nothing.
	engine.WheelTurned(300, 300, 1);
	EXPECT_TRUE(Model()->GetSavesLoaded()) << "away from the user on page 1: nothing";
	engine.WheelTurned(300, 300, -1);
	TickUntilLoaded();
	EXPECT_EQ(Model()->GetPageNum(), 2);
	EXPECT_TRUE(view->PrevButton()->Visible);
	Click(20, 414);
	TickUntilLoaded();
	EXPECT_EQ(Model()->GetPageNum(), 1);
}

TEST_F(SearchWindowTest, ThePageLabelMovesWithTheCountsWidth)
{
	int shortX = 0;
	// An empty list still has one page; 1980 saves make 99 pages of twenty and, with the front
	// page, 100.
	for (int total : { 0, 1980 })
	{
		controller.reset();
		Answer("/Browse.json", Listing(total, 1, 1));
		SearchView *view = Open();
		const String text = total ? String("of 100") : String("of 1");
		EXPECT_EQ(view->PageCountLabel()->Text, text);
		const int width = Canvas::TextWidth(text);
		// The right edge of the page box stays at 321 while the label gives way to the left, so a
		// wider count cannot run into the box.
		EXPECT_EQ(view->PageLabel()->Position.x, 294 - width);
		EXPECT_EQ(view->PageBox()->Position.x + view->PageBox()->Size.x, 321);
		EXPECT_EQ(view->PageBox()->CurrentText(), String("1"));
		if (!total)
			shortX = view->PageLabel()->Position.x;
		else
			EXPECT_LT(view->PageLabel()->Position.x, shortX);
		// The engine must let go of the window before the next round's reset destroys it along
		// with the controller.
		engine.RemoveWindow(view, false);
	}
}

TEST_F(SearchWindowTest, SelectionButtonsAndThePublishLabel)
{
	// Comes before the browser opens, so its tiles are selectable from the first page on.
	SignIn(42, "alice", "Mod");
	struct Case
	{
		int selected, published;
		const char *label;
		bool publish;
	};
	// The label turns to Unpublish when more than half of the selection is published: 2 of 3 is
	// enough, 2 of 4 is not.
	for (const Case &c : { Case{ 3, 2, "Unpublish", false }, Case{ 4, 2, "Publish", true } })
	{
		controller.reset();
		Answer("/Browse.json", Listing(20, 1, c.selected, c.published));
		SearchView *view = Open();
		// Menu item 1 selects the tile; ids start at 1 and tiles at 0.
		for (int id = 1; id <= c.selected; ++id)
			view->SaveTiles()[id - 1]->MenuItemChosen(1);
		EXPECT_EQ(int(Model()->GetSelected().size()), c.selected);
		EXPECT_EQ(view->UnpublishButton()->Text.EncodeUtf8(), c.label);
		EXPECT_EQ(view->PublishChosen(), c.publish);
		EXPECT_TRUE(view->DeleteButton()->Visible);
		// The page box gives up its place on the bottom bar, which the selection buttons would
		// otherwise cover.
		EXPECT_FALSE(view->PageBox()->Visible);
		EXPECT_TRUE(view->SaveTiles()[0]->Selected);
		view->ClearSelectionButton()->FireAction();
		EXPECT_FALSE(view->DeleteButton()->Visible);
		EXPECT_TRUE(view->PageBox()->Visible);
		EXPECT_FALSE(view->SaveTiles()[0]->Selected);
		engine.RemoveWindow(view, false);
	}
}

TEST_F(SearchWindowTest, TheSortButtonShowsTheSort)
{
	SearchView *view = Open();
	EXPECT_EQ(view->SortButton()->Text, String("By votes"));
	EXPECT_EQ(view->SortButton()->Style.Icon, IconVoteSort);
	EXPECT_FALSE(view->SortButton()->IsToggledOn());
	Click(510, 18);
	// The button changes with the press, before the newly sorted list has come in.
	EXPECT_EQ(view->SortButton()->Text, String("By date"));
	EXPECT_EQ(view->SortButton()->Style.Icon, IconDateSort);
	EXPECT_TRUE(view->SortButton()->IsToggledOn());
	TickUntilLoaded();
}

TEST_F(SearchWindowTest, TheTagGridAndItsGreyLevels)
{
	struct Case
	{
		std::vector<std::pair<std::string, long long>> tags;
		std::vector<int> greys; // of the first buttons
		std::size_t shown;
	};
	std::vector<std::pair<std::string, long long>> thirty;
	for (int i = 0; i < 30; ++i)
		thirty.push_back({ "tag" + std::to_string(i), 30 - i });
	// The shade is 127 + 128 * count / first count, rounded down and kept within 0 to 255. With 10
	// as the first count, 5 gives 127 + 64 = 191 and 40 is cut to 255. When the first count is 0
	// every tag gets 192. The counts near two thousand million need 64-bit arithmetic, since 128
	// times them does not fit in 32 bits. Of thirty tags, 24 fill the four rows of six.
	const Case cases[] = {
		{ { { "a", 0 }, { "b", 0 }, { "c", 5 } }, { 192, 192, 192 }, 3 },
		{ { { "a", 10 }, { "b", 5 }, { "c", 0 }, { "d", 40 } }, { 255, 191, 127, 255 }, 4 },
		{ { { "a", 2000000000 }, { "b", 1999999999 }, { "c", 1000000000 } }, { 255, 254, 191 }, 3 },
		{ thirty, { 255, 250 }, 24 },
	};
	for (const Case &c : cases)
	{
		controller.reset();
		Answer("/Browse/Tags.json", Tags(c.tags));
		SearchView *view = Open(true);
		ASSERT_EQ(view->TagButtons().size(), c.shown);
		for (std::size_t k = 0; k < c.shown; ++k)
		{
			const ui::Button *button = view->TagButtons()[k];
			EXPECT_EQ(button->Position, ui::XY(2 + int(k % 6) * 104, 61 + int(k / 6) * 14)) << k;
			EXPECT_EQ(button->Size, ui::XY(102, 12));
			EXPECT_EQ(button->Text.EncodeUtf8(), c.tags[k].first);
			if (k < c.greys.size())
			{
				const int g = c.greys[k];
				EXPECT_EQ(button->Style.TextNormal, ui::Colour(g, g, g, 255)) << c.tags[k].first;
				// Red and green drop to five sixths, rounded down, and blue stays: 191 gives 159,
				// 159, 191.
				EXPECT_EQ(button->Style.TextHover, ui::Colour(5 * g / 6, 5 * g / 6, g, 255));
			}
			EXPECT_EQ(button->Style.BorderNormal, ui::Colour(0, 0, 0, 255));
		}
		engine.RemoveWindow(view, false);
	}
	// One negative argument takes the shade below 127: 127 - 640 / 10 = 63. The last call would
	// fall far below zero and is held at 0.
	EXPECT_EQ(SearchView::TagShade(-5, 10), 63);
	EXPECT_EQ(SearchView::TagShade(5, -10), 63);
	EXPECT_EQ(SearchView::TagShade(-2000000000, 1), 0);
}

TEST_F(SearchWindowTest, ATagPressSearchesAndItsButtonsLeaveTheWindowAtOnce)
{
	Answer("/Browse/Tags.json", Tags({ { "sand", 3 }, { "w\xc3\xa4sser", 2 } }));
	SearchView *view = Open(true);
	ASSERT_EQ(view->TagButtons().size(), 2u);
	// A copy, because the press empties the view's own list and the old addresses are still needed
	// below.
	const std::vector<ui::Button *> old = view->TagButtons();
	const ui::XY at = old[1]->Position + ui::XY(10, 5);
	Click(at.x, at.y);
	EXPECT_EQ(view->SearchBox()->CurrentText(), ByteString("w\xc3\xa4sser").DecodeUtf8(true));
	for (ui::Button *button : old)
		EXPECT_FALSE(Holds(button));
	EXPECT_TRUE(view->TagButtons().empty());
	TickUntilLoaded();
	// The tag has a letter outside ASCII, so this also checks that it survives the way from reply
	// to button, search box and request.
	EXPECT_EQ(Browses().back()["params"]["Search_Query"].asString(), "w\xc3\xa4sser");
}

TEST_F(SearchWindowTest, ATilesHistoryAndOwnerSearches)
{
	Answer("/Browse.json", Listing(3, 7, 3));
	SearchView *view = Open();
	ASSERT_EQ(view->SaveTiles().size(), 3u);
	view->SaveTiles()[0]->MenuItemChosen(2);
	EXPECT_EQ(view->SearchBox()->CurrentText(), String("history:7"));
	// The view's list keeps the tile until the new page arrives, although the window no longer
	// holds it.
	EXPECT_FALSE(Holds(view->SaveTiles()[0])) << "out of the window, deleted with the next grid";
	TickUntilLoaded();
	EXPECT_EQ(Browses().back()["params"]["Search_Query"].asString(), "history:7");
	// The same listing came back, so tile 1 is save 8, which belongs to alice.
	view->SaveTiles()[1]->MenuItemChosen(3);
	EXPECT_EQ(view->SearchBox()->CurrentText(), String("user:alice"));
	TickUntilLoaded();
	EXPECT_EQ(Browses().back()["params"]["Search_Query"].asString(), "user:alice");
}

TEST_F(SearchWindowTest, AccessByUser)
{
	fake->AddAccount("nobody", "pw", 1, "s1", "k1", "None", true);
	Answer("/Browse.json", Listing(3, 1, 3));
	SearchView *view = Open();
	struct Case
	{
		int id;
		const char *name, *elevation;
		bool own, favourites, favourite, manage;
	};
	const Case cases[] = {
		{ 0, "", "None", false, false, false, false },
		{ 42, "alice", "None", true, true, true, false },
		{ 43, "moe", "Mod", true, true, true, true },
		{ 44, "ada", "Admin", true, true, true, true },
		{ 0, "", "None", false, false, false, false },
	};
	// One open window goes through all rows, so the widgets must follow each change of user by
	// themselves. The signed-out row at the end checks that the rights of an administrator are
	// taken away again.
	for (const Case &c : cases)
	{
		if (c.id)
			SignIn(c.id, c.name, c.elevation);
		else
			client->SetCurrentUser(UserSession());
		EXPECT_EQ(view->OwnButton()->Enabled, c.own) << c.name;
		EXPECT_EQ(view->FavouritesToggle()->Enabled, c.favourites) << c.name;
		EXPECT_EQ(view->FavouriteButton()->Enabled, c.favourite) << c.name;
		EXPECT_EQ(view->DeleteButton()->Enabled, c.manage) << c.name;
		EXPECT_EQ(view->UnpublishButton()->Enabled, c.manage) << c.name;
		if (!c.id)
		{
			for (ui::SaveButton *tile : view->SaveTiles())
				EXPECT_FALSE(tile->Selectable || tile->Selected);
		}
		if (c.manage)
		{
			for (ui::SaveButton *tile : view->SaveTiles())
				EXPECT_TRUE(tile->Selectable);
		}
	}

	// The own filter runs again for whoever signs in next.
	SignIn(42, "alice", "None");
	// Pressing the button by hand takes two steps: set its state, then fire the action.
	view->OwnButton()->ForceToggle(true);
	view->OwnButton()->FireAction();
	TickUntilLoaded();
	EXPECT_EQ(Browses().back()["params"]["Category"].asString(), "by:alice");
	// Nothing is pressed here; the change of user alone must start the new query, as the category
	// is made from the user's name.
	SignIn(43, "moe", "Mod");
	TickUntilLoaded();
	EXPECT_EQ(Browses().back()["params"]["Category"].asString(), "by:moe");
	EXPECT_TRUE(Model()->GetShowOwn());
}

TEST_F(SearchWindowTest, EmptyAndFailedListsShowTheirStatus)
{
	struct Case
	{
		std::function<void()> behave;
		const char *status;
	};
	const Case cases[] = {
		{ [&] { Answer("/Browse.json", Listing(0, 1, 0)); }, "\bo" "No saves found" },
		{ [&] {
			 Json::Value extra;
			 // The HTTP request succeeds and the failure is in the body alone, whose Error text
			 // becomes the status.
			 extra["status"] = 200;
			 extra["body"] = "{\"Status\":0,\"Error\":\"The service is resting\"}";
			 fake->Behave("/Browse.json", "status", extra);
		 },
			"\bo" "The service is resting" },
	};
	for (const Case &c : cases)
	{
		controller.reset();
		c.behave();
		// Open waits for the loaded state, so a refused list has to count as loaded too.
		SearchView *view = Open();
		ASSERT_NE(view->StatusLabel(), nullptr);
		EXPECT_EQ(view->StatusLabel()->Text.EncodeUtf8(), c.status);
		EXPECT_TRUE(Holds(view->StatusLabel()));
		EXPECT_FALSE(view->LoadingSpinner()->Visible);
		EXPECT_TRUE(view->SaveTiles().empty());
		engine.RemoveWindow(view, false);
	}
}

TEST_F(SearchWindowTest, AMessageOfTheDayThatDoesNotParseShowsNoLabel)
{
	client->SetMessageOfTheDay("Welcome {a:http://www.screens.test/|here}");
	SearchView *view = Open();
	ASSERT_NE(view->MessageOfTheDay(), nullptr);
	EXPECT_EQ(view->MessageOfTheDay()->Position, ui::XY(51, 30));
	EXPECT_TRUE(Holds(view->MessageOfTheDay()));
	// The link is never closed. The message changes while the window is open, so the existing
	// label has to go.
	client->SetMessageOfTheDay("Now {a:http://x.test/|broken");
	EXPECT_EQ(view->MessageOfTheDay(), nullptr) << "neither the old text nor the red error";
	// Looks through the window itself as well, in case a label were left there after the view
	// forgot its pointer.
	for (unsigned i = 0; i < view->ComponentCount(); ++i)
		EXPECT_EQ(dynamic_cast<ui::RichLabel *>(view->ComponentAt(i)), nullptr);
	client->SetMessageOfTheDay("fine again");
	EXPECT_EQ(view->MessageOfTheDay(), nullptr) << "the label is not made again";
	engine.RemoveWindow(view, false);

	controller.reset();
	// This time the message is already broken when the window is built, so no label is made in the
	// first place.
	client->SetMessageOfTheDay("}");
	view = Open();
	EXPECT_EQ(view->MessageOfTheDay(), nullptr);
	EXPECT_TRUE(Holds(view->TagsTitle())) << "the front page still shows the tags title";
}
}
