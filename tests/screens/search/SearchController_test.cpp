// The save browser's controller with the real model and window against the fake: typed
// searches on a clock the test sets, paging, sort and filters, selection, the bulk
// actions' questions and opening a save through the preview.
#include "screens/search/SearchTestKit.h"
#include "save/OnlineSave.h"
#include "ui/Button.h"
#include "ui/ConfirmPrompt.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/TaskWindow.h"
#include "ui/Textbox.h"

namespace
{
using searchtest::SearchTest;

// Runs the browser's controller on a clock value, now, that the tests move by hand, and reads the
// results from the model, the window and the fake's log of requests. Make() leads to a first
// query, so the saves are added before it and the count of browses begins at one. Settle() lets a
// started query come in, and a refused action shows as an unchanged count. Tests that need
// prompts, task windows or previews also put the browser's window on the engine.
std::string QueryOf(const Json::Value &request)
{
	return request["params"].get("Search_Query", "").asString();
}

int StartOf(const Json::Value &request)
{
	// A request without Start counts as page 1. A page holds 20 saves, so page 2 starts at 20 and
	// page 3 at 40.
	return std::stoi(request["params"].get("Start", "0").asString());
}

TEST_F(SearchTest, TypedSearchesRunOnceOnPageOneAfterThePauseAfterTheLast)
{
	AddSaves(1, 3);
	Make();
	Settle();
	ASSERT_EQ(Browses().size(), 1u);
	// Leaves page 1 first, so that the typed search can be seen to return to it. Three saves are
	// enough, because the unfiltered list by votes counts one page more than they fill.
	controller->SetPageRelative(1);
	Settle();
	ASSERT_EQ(Model()->GetPageNum(), 2);

	for (const char *text : { "Save", "Save 1", "Save 2" })
	{
		// The calls come at 0, 200 and 400, and each restarts the wait. The Update after it must
		// not start a query.
		controller->DoSearch(ByteString(text).DecodeUtf8(true), false);
		controller->Update();
		now += 200;
	}
	// The last call came at 400: nothing until the clock is past 1000.
	now = 1000;
	controller->Update();
	// The two are the first query and the one for page 2. The wait is 600 after the last call, and
	// at exactly 400 + 600 it is not yet over.
	EXPECT_EQ(Browses().size(), 2u);
	now = 1001;
	controller->Update();
	Settle();
	const std::vector<Json::Value> browses = Browses();
	ASSERT_EQ(browses.size(), 3u);
	EXPECT_EQ(QueryOf(browses[2]), "Save 2");
	EXPECT_EQ(StartOf(browses[2]), 0);
	EXPECT_EQ(Model()->GetLastQuery(), String("Save 2"));
	now += 5000;
	controller->Update();
	EXPECT_EQ(Browses().size(), 3u) << "one query only";
}

TEST_F(SearchTest, AnImmediateSearchRefusedWhileAQueryRunsStartsOnTheTickAfterItIsTakenIn)
{
	AddSaves(1, 2);
	// Keeps the first query unanswered, so that the model stays busy for as long as the test
	// needs.
	fake->Behave("/Browse.json", "hold", Json::Value(Json::objectValue));
	Make();
	now = 1;
	// Waits until the first request has reached the fake; before that the count below could still
	// be 0.
	ASSERT_TRUE(WaitFor([&] { return Browses().size() == 1; }));
	controller->DoSearch("Save 1", true);
	controller->Update();
	controller->Update();
	EXPECT_EQ(Browses().size(), 1u) << "refused while the first one runs";

	// Ordered before the release, so that the search which follows gets a valid empty list and is
	// not held in its turn.
	fake->Command([] {
		Json::Value order;
		order["command"] = "behave";
		order["path"] = "/Browse.json";
		order["mode"] = "status";
		order["status"] = 200;
		order["body"] = "{\"Count\":0,\"Saves\":[]}";
		return order;
	}());
	fake->Release("/Browse.json");
	// The tick that takes the reply in tries the search first, so it starts one tick later.
	ASSERT_TRUE(WaitFor([&] {
		// Read before Update, so the wait ends only after an Update that began with the first list
		// already taken in. That is the tick in which the refused search can start.
		const bool loaded = Model()->GetSavesLoaded();
		controller->Update();
		return loaded;
	}));
	ASSERT_TRUE(WaitFor([&] { return Browses().size() == 2; }));
	EXPECT_EQ(QueryOf(Browses()[1]), "Save 1");
}

TEST_F(SearchTest, ARefreshTakesThePageAgainAndDropsAWaitingTypedSearch)
{
	AddSaves(1, 30);
	Make();
	Settle();
	controller->SetPage(2);
	Settle();
	// Not immediate, so it is still waiting for its pause when the refresh comes.
	controller->DoSearch("Save 2", false);
	controller->Refresh();
	// Far past the pause, so a typed search that had survived the refresh would start now.
	now = 10000;
	controller->Update();
	Settle();
	std::vector<Json::Value> browses = Browses();
	ASSERT_EQ(browses.size(), 3u);
	EXPECT_EQ(StartOf(browses[2]), 20) << "the same page";
	EXPECT_EQ(QueryOf(browses[2]), "");
	controller->Update();
	controller->Update();
	EXPECT_EQ(Browses().size(), 3u) << "the typed search was dropped";
}

TEST_F(SearchTest, PagingWithinThePageCount)
{
	// 30 saves on the unfiltered list ordered by votes: 2 pages and one more, 3.
	AddSaves(1, 30);
	struct Case
	{
		const char *what;
		bool relative;
		int argument;
		int page; // 0: nothing starts
	};
	// A relative move is brought into the range, an absolute one outside it is ignored: five
	// forward from page 1 gives 6 and ends on 3, while page 4 does nothing. The far wheel turn
	// gives 1 - 2147483647 = -2147483646, which still fits an int, and ends on page 1, where the
	// browser already is.
	const Case cases[] = {
		{ "previous on page 1", true, -1, 0 },
		{ "five forward", true, 5, 3 },
		{ "beyond the count", false, 4, 0 },
		{ "page 0", false, 0, 0 },
		{ "the current page", false, 1, 0 },
		{ "page 2", false, 2, 2 },
		{ "a wheel turned far back", true, -2147483647, 0 },
	};
	Make();
	Settle();
	ASSERT_EQ(Model()->GetPageCount(), 3);
	for (const Case &c : cases)
	{
		const std::size_t before = Browses().size();
		if (c.relative)
			controller->SetPageRelative(c.argument);
		else
			controller->SetPage(c.argument);
		if (!c.page)
		{
			EXPECT_EQ(Browses().size(), before) << c.what;
			// Still loaded means that no query is under way, which the request count alone could
			// miss if one had just started.
			EXPECT_TRUE(Model()->GetSavesLoaded()) << c.what;
			continue;
		}
		Settle();
		ASSERT_EQ(Browses().size(), before + 1) << c.what;
		EXPECT_EQ(StartOf(Browses().back()), (c.page - 1) * 20) << c.what;
		EXPECT_EQ(Model()->GetPageNum(), c.page) << c.what;
		// Back to page 1, because the relative cases are worked out from there.
		controller->SetPage(1);
		Settle();
	}
}

TEST_F(SearchTest, PageCountsOfTheListOrderedByVotesAndByDate)
{
	AddSaves(1, 20);
	Make();
	Settle();
	// Twenty saves fill exactly one page. By votes one more is added, giving 2; by date the count
	// stays 1.
	EXPECT_EQ(Model()->GetPageCount(), 2);
	controller->ChangeSort();
	Settle();
	EXPECT_EQ(Model()->GetSort(), ByteString("new"));
	// The model calls this order "new", but it travels inside the query text as "sort:date".
	EXPECT_EQ(QueryOf(Browses().back()), "sort:date");
	EXPECT_EQ(Model()->GetPageCount(), 1);
	controller->ChangeSort();
	Settle();
	EXPECT_EQ(Model()->GetSort(), ByteString("best"));
}

TEST_F(SearchTest, SortAndFiltersAreRefusedWhileAQueryRunsAndTheWindowShowsTheOldValues)
{
	SignIn(42, "alice", "None");
	AddSaves(1, 2);
	fake->Behave("/Browse.json", "hold", Json::Value(Json::objectValue));
	Make();
	ASSERT_TRUE(WaitFor([&] { return Browses().size() == 1; }));
	struct Case
	{
		const char *what;
		// A pointer to member lets one loop body run both filters. It is applied to
		// controller.get(), since std::unique_ptr has no ->* of its own.
		void (SearchController::*act)(bool);
		bool argument;
	};
	controller->ChangeSort();
	EXPECT_EQ(Model()->GetSort(), ByteString("best"));
	EXPECT_FALSE(View()->SortButton()->IsToggledOn());
	EXPECT_EQ(View()->SortButton()->Text, String("By votes"));
	for (const Case &c : { Case{ "own", &SearchController::ShowOwn, true },
			 Case{ "favourites", &SearchController::ShowFavourite, true } })
	{
		// The window's toggle flips before its action runs, as a click does.
		ui::Button *toggle = c.act == &SearchController::ShowOwn ? View()->OwnButton() : View()->FavouritesToggle();
		// Without this the toggle would be off from the start, and the check that it was put back
		// would prove nothing.
		toggle->ForceToggle(true);
		(controller.get()->*c.act)(c.argument);
		EXPECT_FALSE(Model()->GetShowOwn()) << c.what;
		EXPECT_FALSE(Model()->GetShowFavourite()) << c.what;
		EXPECT_FALSE(toggle->IsToggledOn()) << c.what << ": put back";
	}
	EXPECT_EQ(Browses().size(), 1u) << "no query started";
	// Lets the held request end, so that it is not left waiting when the test is torn down.
	fake->Release("/Browse.json");
}

TEST_F(SearchTest, SignedOutTheFiltersStayOffAndSelectionIsIgnored)
{
	AddSaves(1, 3);
	Make();
	Settle();
	// The filter is refused but the list is still fetched again, which is why two browses are
	// expected below.
	controller->ShowOwn(true);
	EXPECT_FALSE(Model()->GetShowOwn());
	Settle();
	EXPECT_FALSE(Browses().back()["params"].isMember("Category")) << "page 1 of the unfiltered list";
	EXPECT_EQ(Browses().size(), 2u);
	controller->ShowFavourite(true);
	EXPECT_FALSE(Model()->GetShowFavourite());
	Settle();
	controller->Selected(2, true);
	EXPECT_TRUE(Model()->GetSelected().empty());

	SignIn(42, "alice", "None");
	controller->ShowFavourite(true);
	EXPECT_TRUE(Model()->GetShowFavourite());
	Settle();
	EXPECT_EQ(Browses().back()["params"]["Category"].asString(), "Favourites");
	controller->ShowOwn(true);
	EXPECT_TRUE(Model()->GetShowOwn());
	EXPECT_FALSE(Model()->GetShowFavourite()) << "one filter at a time";
	Settle();
	// Selecting adds an id and deselecting takes out that one alone: 2 and 3 go in, 2 comes out, 3
	// is left.
	controller->Selected(2, true);
	controller->Selected(3, true);
	controller->Selected(2, false);
	EXPECT_EQ(Model()->GetSelected(), std::vector<int>{ 3 });
	controller->ClearSelection();
	EXPECT_TRUE(Model()->GetSelected().empty());
}

TEST_F(SearchTest, TheQuestionsCountTheSelectionAndACancelledOneSendsNothing)
{
	SignIn(42, "alice", "Mod");
	AddSaves(1, 4, "alice");
	Make();
	Show(View());
	Settle();
	struct Case
	{
		std::vector<int> ids;
		int action; // 0 delete, 1 publish, 2 unpublish
		const char *title, *message;
	};
	const Case cases[] = {
		{ { 1 }, 0, "Delete saves", "Are you sure you want to delete 1 save?" },
		{ { 1, 2 }, 0, "Delete saves", "Are you sure you want to delete 2 saves?" },
		{ { 1, 2, 3, 4 }, 2, "Unpublish Saves", "Are you sure you want to unpublish 4 saves?" },
		{ { 3 }, 1, "Publish Saves", "Are you sure you want to publish 1 save?" },
	};
	for (const Case &c : cases)
	{
		// Starts from an empty selection, so the number in the message comes from this case's ids
		// alone.
		controller->ClearSelection();
		for (int id : c.ids)
			controller->Selected(id, true);
		// UnpublishSelected serves both directions: action 1 passes true and asks to publish,
		// action 2 passes false and asks to unpublish.
		if (c.action == 0)
			controller->RemoveSelected();
		else
			controller->UnpublishSelected(c.action == 1);
		auto *prompt = dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow);
		ASSERT_NE(prompt, nullptr) << c.message;
		std::vector<std::string> texts;
		// The texts may be labels of the prompt itself or sit inside a panel, so both are
		// collected, panels one level deep.
		for (unsigned i = 0; i < prompt->ComponentCount(); ++i)
		{
			if (auto *label = dynamic_cast<ui::Label *>(prompt->ComponentAt(i)))
				texts.push_back(label->Text.EncodeUtf8());
			if (auto *panel = dynamic_cast<ui::Panel *>(prompt->ComponentAt(i)))
				for (ui::Component *child : panel->Children)
					if (auto *label = dynamic_cast<ui::Label *>(child))
						texts.push_back(label->Text.EncodeUtf8());
		}
		EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end()) << c.title;
		EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end()) << c.message;
		// Pressed as the user does, a frame after it opened, so the prompt goes at the end
		// of its own dispatch.
		Frames(1);
		const ui::XY cancel = prompt->CancelButton->ScreenPosition() + ui::XY(5, 5);
		Click(cancel.x, cancel.y);
		Frames(2);
		EXPECT_EQ(engine.CurrentWindow, View()) << c.message;
	}
	EXPECT_TRUE(Of("/Browse/Delete.json").empty());
	EXPECT_TRUE(Of("/Browse/View.json").empty());
}

TEST_F(SearchTest, FavouringFromTheFavouritesListRunsTheUnfavouriteTaskAndClearsTheSelection)
{
	SignIn(42, "alice", "None");
	AddSaves(1, 2);
	struct Case
	{
		bool favouritesShown;
		const char *title;
		const char *mode; // of the request
	};
	for (const Case &c : { Case{ false, "Favouring saves", "Add" }, Case{ true, "Unfavouring saves", "Remove" } })
	{
		// The model goes with its controller, so the second pass does not inherit the first one's
		// filter or selection.
		controller.reset();
		Make();
		Show(View());
		Settle();
		if (c.favouritesShown)
		{
			controller->ShowFavourite(true);
			Settle();
		}
		controller->Selected(1, true);
		// Counted after the filter's own query has settled, so that a later difference could come
		// only from the favourite action.
		const std::size_t browses = Browses().size();
		controller->FavouriteSelected();
		EXPECT_TRUE(Model()->GetSelected().empty()) << c.title;
		auto *window = dynamic_cast<TaskWindow *>(engine.CurrentWindow);
		ASSERT_NE(window, nullptr);
		EXPECT_EQ(window->title, ByteString(c.title).DecodeUtf8(true));
		ASSERT_TRUE(WaitFor([&] {
			Frames();
			return engine.CurrentWindow == View();
		}));
		// Some further frames give an unwanted fetch of the list the chance to show before the
		// count is compared.
		Frames(3);
		const std::vector<Json::Value> sent = Of("/Browse/Favourite.json");
		ASSERT_FALSE(sent.empty());
		// A request that leaves Mode out counts as "Add". The log still holds the first pass's
		// request, so the last one is read.
		EXPECT_EQ(sent.back()["params"].get("Mode", "Add").asString(), c.mode) << c.title;
		EXPECT_EQ(Browses().size(), browses) << "the list is not fetched again";
		// Taken off the engine while its controller still exists, since the next pass destroys
		// that controller first.
		engine.RemoveWindow(View(), false);
	}
}

TEST_F(SearchTest, ADeleteFetchesThePageAtOnceAndAgainWhenItsTaskEnds)
{
	SignIn(42, "alice", "None");
	AddSaves(1, 2, "alice");
	Make();
	Show(View());
	Settle();
	controller->Selected(1, true);
	// Called directly, which skips the question and goes straight to the task.
	controller->removeSelectedC();
	EXPECT_TRUE(Model()->GetSelected().empty());
	EXPECT_FALSE(Model()->GetSavesLoaded()) << "the page is fetched again at once";
	auto *window = dynamic_cast<TaskWindow *>(engine.CurrentWindow);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->title, String("Removing saves"));
	// Three browses: the first query, the one started at once and the one after the task. Both
	// conditions are awaited together, because the last request may arrive after the task window
	// has gone.
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return engine.CurrentWindow == View() && Browses().size() == 3;
	})) << "and once more after the task";
	EXPECT_EQ(Of("/Browse/Delete.json").size(), 1u);
}

TEST_F(SearchTest, CtrlHeldWhenATileIsOpenedReachesThePreview)
{
	OpenOnSeven();
	struct Case
	{
		std::vector<std::pair<int, bool>> keys; // key, pressed
		bool instant;
	};
	// Either Ctrl key counts, and releasing it before the tile is opened takes the effect back.
	const Case cases[] = {
		{ {}, false },
		{ { { ui::keys::KeyLeftCtrl, true } }, true },
		{ { { ui::keys::KeyRightCtrl, true } }, true },
		{ { { ui::keys::KeyLeftCtrl, true }, { ui::keys::KeyLeftCtrl, false } }, false },
	};
	for (const Case &c : cases)
	{
		for (auto [key, pressed] : c.keys)
			if (pressed)
				engine.KeyPressed(key, 0, false, false, true, false);
			else
				engine.KeyReleased(key, 0, false, false, false, false);
		EXPECT_EQ(controller->InstantOpenHeld(), c.instant);
		controller->OpenSave(7, 0);
		ASSERT_NE(controller->ActivePreview(), nullptr);
		EXPECT_EQ(controller->ActivePreview()->OpenRequested(), c.instant);
		EXPECT_EQ(engine.CurrentWindow, controller->ActivePreview()->GetWindow());
		controller->ActivePreview()->Close();
		Frames();
		// Two of the cases press Ctrl without releasing it, so the held state is cleared by hand
		// before the next case.
		controller->InstantOpen(false);
	}
}

TEST_F(SearchTest, APreviewClosedWithoutOpenLeavesTheBrowserOpenAndNothingChosen)
{
	OpenOnSeven();
	// An all-white screen makes the darkening measurable: untouched pixels keep 0xFF in the low
	// byte, darkened ones must fall below 0x80.
	Fill(0xFFFFFF);
	controller->OpenSave(7, 0);
	// The copy of the screen behind the preview has the bottom strip darkened.
	ASSERT_TRUE(engine.SavedScreen);
	const Pixel32 *behind = engine.SavedScreen.get();
	// The points lie just inside and just outside the strip, which spans x 204 to 407 and y 404 to
	// 423, so an error of one pixel at the edges tested would show.
	for (auto [x, y, dark] : { std::tuple{ 204, 404, true }, std::tuple{ 407, 423, true }, std::tuple{ 300, 414, true },
			 std::tuple{ 203, 410, false }, std::tuple{ 408, 410, false }, std::tuple{ 300, 403, false } })
		EXPECT_EQ((behind[y * WINDOWW + x] & 0xFF) < 0x80, dark) << x << "," << y;
	EXPECT_EQ(controller->ActivePreview()->OpenRequested(), false);
	controller->ActivePreview()->Close();
	// The browser is on top again as soon as Close returns, but the controller lets go of the
	// preview only in the frames that follow.
	EXPECT_EQ(engine.CurrentWindow, View());
	Frames(2);
	EXPECT_EQ(controller->ActivePreview(), nullptr) << "collected at the browser's tick";
	EXPECT_EQ(controller->ChosenSave(), nullptr);
	EXPECT_EQ(engine.CurrentWindow, View());
	EXPECT_EQ(closings, 0);
}

TEST_F(SearchTest, OpenClosesBothAndCallsTheOpenerOnce)
{
	OpenOnSeven();
	controller->OpenSave(7, 0);
	controller->ActivePreview()->RequestOpen();
	// Opening takes several frames, since the save has to come from the service first, so the wait
	// is for the opener's call and not for a fixed number of ticks.
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return closings > 0;
	}));
	// Further frames after the call would reveal a second one.
	Frames(3);
	EXPECT_EQ(closings, 1);
	EXPECT_EQ(controller->ActivePreview(), nullptr);
	EXPECT_FALSE(engine.HoldsWindow(View()));
	ASSERT_NE(controller->ChosenSave(), nullptr);
	EXPECT_EQ(controller->ChosenSave()->GetID(), 7);
	// The chosen save outlives both windows, so that the opener can read it, until it is
	// explicitly forgotten.
	controller->ForgetChosenSave();
	EXPECT_EQ(controller->ChosenSave(), nullptr);
}

TEST_F(SearchTest, EscapeCallsTheOpenerWithNothingChosen)
{
	OpenOnSeven();
	Key(ui::keys::KeyEscape);
	// The opener is called here too, so it has to look at ChosenSave() to tell a cancelled browse
	// from a chosen save.
	EXPECT_EQ(closings, 1);
	EXPECT_EQ(controller->ChosenSave(), nullptr);
	EXPECT_FALSE(engine.HoldsWindow(View()));
}
}
