// The save browser's model with a view that writes down what it is told, against the
// fake service through the HTTP client's proxy; the test polls the model as the
// browser window's tick does.
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "save/OnlineSave.h"
#include "screens/ScreenTestKit.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchView.h"

using screentest::NoteLog;

namespace
{
// Matches the account that SetUp registers with the fake: same name, id 42, session and key. Keep
// the two in step, or requests made with this session belong to nobody the fake knows.
const UserSession Signed = { 42, "alice", "sess-42", "key42", ElevationNone };

// Each notification adds one word to a single log, so a test can compare which calls came and also
// their order. It never calls back into the model.
class StubView : public SearchView
{
public:
	NoteLog heard;

	void NotifySaveListChanged(SearchModel *) override { heard.push_back("saves"); }
	void NotifyTagListChanged(SearchModel *) override { heard.push_back("tags"); }
	void NotifyPageChanged(SearchModel *) override { heard.push_back("page"); }
	void NotifySortChanged(SearchModel *) override { heard.push_back("sort"); }
	void NotifyShowOwnChanged(SearchModel *) override { heard.push_back("own"); }
	void NotifyShowFavouriteChanged(SearchModel *) override { heard.push_back("favourite"); }
	void NotifySelectedChanged(SearchModel *) override { heard.push_back("selected"); }

	// Hands the log over and leaves an empty one, so the next comparison sees only what was told
	// after this call.
	NoteLog Take() { return std::exchange(heard, {}); }
};

Json::Value Save(int id, const std::string &name, const std::vector<std::string> &tags = {})
{
	Json::Value info;
	info["ID"] = id;
	info["Name"] = name;
	info["Username"] = "bob";
	info["ScoreUp"] = 1;
	info["ScoreDown"] = 0;
	// Set as an array before the loop, so a save without tags carries an empty list instead of
	// lacking the member.
	info["Tags"] = Json::Value(Json::arrayValue);
	for (const std::string &tag : tags)
		info["Tags"].append(tag);
	return info;
}

// A browse reply as the service sends it.
Json::Value Listing(int count, const std::vector<int> &ids, const Json::Value &extra = Json::Value(Json::objectValue))
{
	// The extra members go in first and Count and Saves are written over them, so a Status or
	// Error passed in ends up beside the list. Count is independent of the ids: Listing(40, {})
	// claims forty results and carries no record.
	Json::Value body = extra;
	body["Count"] = count;
	body["Saves"] = Json::Value(Json::arrayValue);
	for (int id : ids)
	{
		Json::Value save = Save(id, "Save " + std::to_string(id));
		save["Created"] = save["Updated"] = 0;
		body["Saves"].append(save);
	}
	return body;
}

// Wraps a reply in the options object that Behave takes. A plain string converts to a Json::Value
// as well, which is how a reply that is not JSON is made.
Json::Value Body(const Json::Value &body)
{
	Json::Value extra;
	extra["body"] = body;
	return extra;
}

std::vector<int> Ids(const std::vector<OnlineSave *> &saves)
{
	std::vector<int> ids;
	for (const OnlineSave *save : saves)
		ids.push_back(save->GetID());
	return ids;
}
}

class SearchModelTest : public screentest::ScreenTest
{
protected:
	void SetUp() override
	{
		ScreenTest::SetUp();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
		// Needs the client that the base SetUp has made ready. Adding the view tells it the
		// model's whole state at once, and those notes are dropped so that each test starts with
		// an empty log.
		model = std::make_unique<SearchModel>(*client);
		model->AddObserver(&view);
		view.Take();
	}

	void TearDown() override
	{
		// The model goes before the base class tears down, because its destructor waits for
		// workers that still use the client. Tests that have already reset it lose nothing:
		// resetting an empty pointer does nothing.
		model.reset();
		ScreenTest::TearDown();
	}

	// Polls until the save list is in, leaving the tag worker alone.
	void WaitLoaded()
	{
		// Replies are taken in by Update alone, so waiting without calling it would never end in a
		// loaded list. The ASSERT leaves only this helper on a timeout; the calling test runs on.
		ASSERT_TRUE(WaitFor([this] {
			model->Update();
			return model->GetSavesLoaded();
		}));
	}

	// Counts the requests that have reached the fake, not those the model has begun, so tests wait
	// on it before they rely on a worker being under way.
	int Sent(const std::string &path) { return int(Of(path).size()); }

	// Declared before the model, so it is destroyed after it and the model's pointer to its
	// observer stays valid to the end.
	StubView view;
	std::unique_ptr<SearchModel> model;
};

TEST_F(SearchModelTest, NewModelStartsAtTheFrontPageAndTellsANewViewEverything)
{
	SearchModel fresh(*client);
	StubView other;
	fresh.AddObserver(&other);
	// Neither "favourite" nor "selected" is among the notes a newly added view gets; a view that
	// needs those two has to ask the model.
	EXPECT_EQ(other.heard, (NoteLog{ "saves", "page", "sort", "own", "tags" }));
	EXPECT_EQ(fresh.GetPageNum(), 1);
	EXPECT_EQ(fresh.GetSort(), "best");
	EXPECT_TRUE(fresh.GetLastQuery().empty());
	EXPECT_TRUE(fresh.GetShowTags());
	EXPECT_FALSE(fresh.GetSavesLoaded());
	EXPECT_EQ(fresh.GetPageCount(), 1);
}

TEST_F(SearchModelTest, FrontPageFetchesSavesAndTagsOnWorkersAndCountsAPageMore)
{
	// Saves 1 to 3 carry the tag "fire" and the other 22 none, which gives the tag count of 3
	// expected below.
	for (int id = 1; id <= 25; id++)
		fake->AddSave(Save(id, "Save " + std::to_string(id), id <= 3 ? std::vector<std::string>{ "fire" } : std::vector<std::string>{}));
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	// Told inside the call, before either reply can have been taken in: the old list is gone, so
	// the view can show the waiting state at once.
	EXPECT_EQ(view.Take(), (NoteLog{ "saves", "tags", "page", "selected" }));
	EXPECT_TRUE(model->GetShowTags());
	// List and tags come from separate workers that may finish in either order, so the loop polls
	// until both are in.
	ASSERT_TRUE(WaitFor([this] {
		model->Update();
		return model->GetSavesLoaded() && !model->GetTagList().empty();
	}));
	EXPECT_EQ(model->GetSaveList().size(), 20u);
	EXPECT_EQ(model->GetResultCount(), 25);
	EXPECT_EQ(model->GetPageCount(), 3); // ceil(25 / 20) + 1 on the unfiltered front page
	EXPECT_EQ(model->GetTagList(), (std::vector<std::pair<ByteString, int>>{ { "fire", 3 } }));
	EXPECT_TRUE(model->GetLastError().empty());
	std::vector<Json::Value> tags = Of("/Browse/Tags.json");
	ASSERT_EQ(tags.size(), 1u);
	EXPECT_EQ(tags[0]["params"]["Start"].asString(), "0");
	EXPECT_EQ(tags[0]["params"]["Count"].asString(), "24");
	std::vector<Json::Value> saves = Of("/Browse.json");
	ASSERT_EQ(saves.size(), 1u);
	EXPECT_EQ(saves[0]["params"]["Start"].asString(), "0");
	EXPECT_EQ(saves[0]["params"]["Count"].asString(), "20");
	// The save list's arrival, then the tags' (in whichever tick each came).
	NoteLog heard = view.Take();
	EXPECT_EQ(std::count(heard.begin(), heard.end(), "tags"), 1);
	// The list's arrival is "page" with "saves" straight after it. The "tags" note may stand
	// before or after that pair but not between, so the check looks at the neighbour instead of
	// comparing the whole log.
	auto page = std::find(heard.begin(), heard.end(), "page");
	ASSERT_NE(page, heard.end());
	ASSERT_NE(page + 1, heard.end());
	EXPECT_EQ(page[1], "saves");
}

TEST_F(SearchModelTest, QueryWhileOneRunsIsRefusedAndChangesNothingUntilTheReplyIsTakenIn)
{
	// With "hold" the fake records the request but keeps the reply back until Release, which keeps
	// the query running for as long as the test needs.
	fake->Behave("/Browse.json", "hold", Body(Listing(1, { 7 })));
	ASSERT_TRUE(model->UpdateSaveList(1, "lava"));
	ASSERT_TRUE(WaitFor([this] { return Sent("/Browse.json") == 1; }));
	view.Take();

	// The refusal has to come before any state is touched: page, query and log are all checked to
	// be those of the "lava" query.
	EXPECT_FALSE(model->UpdateSaveList(2, "fire"));
	EXPECT_TRUE(view.heard.empty());
	// The setters are told, but the running query's sort and filters stay.
	model->SetSort("new");
	model->SetShowOwn(true);
	model->SetShowFavourite(true);
	EXPECT_EQ(view.Take(), (NoteLog{ "sort", "own", "favourite" }));
	EXPECT_EQ(model->GetSort(), "best");
	EXPECT_FALSE(model->GetShowOwn());
	EXPECT_FALSE(model->GetShowFavourite());
	EXPECT_EQ(model->GetPageNum(), 1);
	EXPECT_EQ(model->GetLastQuery(), String("lava"));
	// With the reply still held, Update finds nothing to take in and must stay silent.
	model->Update();
	EXPECT_FALSE(model->GetSavesLoaded());
	EXPECT_TRUE(view.heard.empty());

	fake->Release("/Browse.json");
	WaitLoaded();
	EXPECT_EQ(view.Take(), (NoteLog{ "page", "saves" }));
	EXPECT_EQ(Ids(model->GetSaveList()), (std::vector<int>{ 7 }));
	EXPECT_EQ(Sent("/Browse.json"), 1); // the refused query sent nothing

	// Taking the reply in frees the model for the next query. Page 2 starts after the first twenty
	// saves: (2 - 1) * 20 = 20.
	ASSERT_TRUE(model->UpdateSaveList(2, "fire"));
	WaitLoaded();
	EXPECT_EQ(model->GetPageNum(), 2);
	EXPECT_EQ(Of("/Browse.json").back()["params"]["Start"].asString(), "20");
}

TEST_F(SearchModelTest, AnEmptyReplyShowsTheClientsErrorButNeverTheUnspecifiedOneNorAnAddress)
{
	Json::Value refused;
	refused["Status"] = 0;
	Json::Value refusedWithText = refused;
	refusedWithText["Error"] = "Searching is resting";
	// Status 0 and an error text, yet with one save in the list. The records win: the case expects
	// no error to be shown.
	Json::Value savesDespiteError = Listing(1, { 3 }, refusedWithText);
	struct Case
	{
		const char *name;
		std::string mode;
		Json::Value extra;
		std::string error; // "*" for any text that is not empty
	};
	Json::Value unavailable;
	unavailable["status"] = 503;
	unavailable["body"] = "";
	const std::vector<Case> cases = {
		{ "refused without a text", "body", Body(refused), "" },
		{ "refused with a text", "body", Body(refusedWithText), "Searching is resting" },
		{ "saves whatever the error", "body", Body(savesDespiteError), "" },
		{ "no saves", "body", Body(Listing(0, {})), "" },
		{ "a server error", "status", unavailable, "HTTP Error 503: Service Unavailable" },
		{ "not JSON", "body", Body("<html>http://api.screens.test/</html>"), "*" },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		fake->Behave("/Browse.json", c.mode, c.extra);
		ASSERT_TRUE(model->UpdateSaveList(1, "lava"));
		// A new query clears the error at once; otherwise the text of the case before would still
		// show while this one loads.
		EXPECT_TRUE(model->GetLastError().empty());
		WaitLoaded();
		std::string error = model->GetLastError().EncodeUtf8();
		if (c.error == "*")
			EXPECT_FALSE(error.empty());
		else
			EXPECT_EQ(error, c.error);
		// The search is case sensitive, so "HTTP Error 503" passes while a lower-case "http" from
		// a URL or a quoted reply body fails.
		for (const char *address : { "http", "screens.test", "Browse.json", "127.0.0.1" })
			EXPECT_EQ(error.find(address), std::string::npos) << error;
	}
}

// Each case departs from the plain front page in one respect only, so a failure names the
// condition that was missed.
TEST_F(SearchModelTest, PopularTagsAreFetchedOnTheUnfilteredFrontPageOnly)
{
	enum Filter
	{
		None,
		SecondPage,
		Query,
		SortNew,
		Own,
		Favourites
	};
	const std::vector<std::pair<Filter, bool>> cases = {
		{ None, true }, { SecondPage, false }, { Query, false }, { SortNew, false }, { Own, false }, { Favourites, false },
	};
	// Signed in for all cases, since the own-saves filter has no effect on a signed-out user.
	client->SetCurrentUser(Signed);
	for (auto [filter, fetched] : cases)
	{
		SCOPED_TRACE(int(filter));
		// Clears the requests of the case before, so the counts below are for this case alone. The
		// save has to be added again afterwards.
		fake->Reset();
		fake->AddSave(Save(1, "lava lake", { "lava" }));
		// A fresh model for each case: one that already holds its tags would not fetch them again,
		// and the result would then depend on the order of the cases.
		auto fresh = std::make_unique<SearchModel>(*client);
		fresh->SetSort(filter == SortNew ? "new" : "best");
		fresh->SetShowOwn(filter == Own);
		fresh->SetShowFavourite(filter == Favourites);
		ASSERT_TRUE(fresh->UpdateSaveList(filter == SecondPage ? 2 : 1, filter == Query ? String("lava") : String()));
		EXPECT_EQ(fresh->GetShowTags(), fetched);
		fresh.reset(); // joins whatever worker it started
		EXPECT_EQ(Sent("/Browse/Tags.json"), fetched ? 1 : 0);
		EXPECT_EQ(Sent("/Browse.json"), 1);
	}
}

TEST_F(SearchModelTest, PopularTagsAreFetchedOnceAndAgainOnlyAfterAFetchBroughtNone)
{
	// Held: a second front page while the first fetch runs starts no second one.
	fake->Behave("/Browse/Tags.json", "hold", Json::Value(Json::objectValue));
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	WaitLoaded();
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	WaitLoaded();
	// Drops the notes of both list queries. Both lists are in, so the next note can only come from
	// the tag fetch.
	view.Take();
	fake->Release("/Browse/Tags.json"); // an empty body: no tags
	ASSERT_TRUE(WaitFor([this] {
		model->Update();
		return !view.heard.empty();
	}));
	// The view is told that the fetch ended even though it brought nothing.
	EXPECT_EQ(view.Take(), (NoteLog{ "tags" }));
	EXPECT_TRUE(model->GetTagList().empty());
	EXPECT_EQ(Sent("/Browse/Tags.json"), 1);

	// The failed fetch is tried again; once tags came, never again.
	Json::Value tags;
	tags["TagTotal"] = 1;
	tags["Tags"][0]["Tag"] = "lava";
	tags["Tags"][0]["Count"] = 4;
	fake->Behave("/Browse/Tags.json", "body", Body(tags));
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	ASSERT_TRUE(WaitFor([this] {
		model->Update();
		return model->GetSavesLoaded() && !model->GetTagList().empty();
	}));
	EXPECT_EQ(model->GetTagList(), (std::vector<std::pair<ByteString, int>>{ { "lava", 4 } }));
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	WaitLoaded();
	// Joins the workers first, so a third fetch, had one been started, would be counted. The two
	// are the empty fetch and the one that brought "lava".
	model.reset();
	EXPECT_EQ(Sent("/Browse/Tags.json"), 2);
}

// Own saves win over favourites, but only for a signed-in user: with both set, alice gets
// "by:alice" and a signed-out user gets "Favourites". Sorting by "new" adds "sort:date" to the
// query, with a space only when there is a text before it. Sorting by "best" adds nothing.
TEST_F(SearchModelTest, FiltersAndSortPickTheCategoryAndSortWordSignedInAndOut)
{
	struct Case
	{
		bool own, favourite, signedIn;
		const char *sort, *query;
		const char *category; // null: none sent
		const char *searchQuery;
	};
	const std::vector<Case> cases = {
		{ false, false, true, "best", "", nullptr, "" },
		{ true, false, true, "best", "", "by:alice", "" },
		{ true, false, false, "best", "", nullptr, "" },
		{ false, true, true, "best", "", "Favourites", "" },
		{ false, true, false, "best", "", "Favourites", "" },
		{ true, true, true, "best", "", "by:alice", "" },
		{ true, true, false, "best", "", "Favourites", "" },
		{ false, false, false, "new", "", nullptr, "sort:date" },
		{ false, false, false, "new", "lava", nullptr, "lava sort:date" },
		{ false, false, false, "best", "lava", nullptr, "lava" },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.sort) + " own " + std::to_string(c.own) + " favourite " +
			std::to_string(c.favourite) + " signed in " + std::to_string(c.signedIn) + " query " + c.query);
		// A default UserSession means signed out. The setters are called while no query runs,
		// because during one they would leave sort and filters as they were.
		client->SetCurrentUser(c.signedIn ? Signed : UserSession());
		model->SetSort(c.sort);
		model->SetShowOwn(c.own);
		model->SetShowFavourite(c.favourite);
		ASSERT_TRUE(model->UpdateSaveList(1, ByteString(c.query).DecodeUtf8(false)));
		WaitLoaded();
		Json::Value params = Of("/Browse.json").back()["params"];
		// Asks for the member itself, since reading a missing one as a string gives "" and would
		// hide the difference between no category and an empty one.
		if (c.category)
			EXPECT_EQ(params["Category"].asString(), c.category);
		else
			EXPECT_FALSE(params.isMember("Category"));
		EXPECT_EQ(params["Search_Query"].asString(), c.searchQuery);
	}
}

// The count is divided by twenty and rounded up, with at least one page. The vote-sorted list
// without query or filter gets one more: 21 saves make 2 pages for a query and 3 without. The
// extra page doesn't depend on the page shown, so 40 saves give 3 on page 2 as well.
TEST_F(SearchModelTest, PageCountIsTwentyAPageWithOneMoreOnTheUnfilteredVoteList)
{
	enum Filter
	{
		None,
		LaterPage,
		Query,
		SortNew,
		Own,
		Favourites
	};
	struct Case
	{
		int count;
		Filter filter;
		int pages;
	};
	const std::vector<Case> cases = {
		{ 0, None, 1 }, { 0, Query, 1 }, { 20, Query, 1 }, { 20, None, 2 }, { 21, Query, 2 }, { 21, None, 3 },
		{ 40, SortNew, 2 }, { 40, None, 3 }, { 40, LaterPage, 3 }, { 40, Own, 2 }, { 40, Favourites, 2 },
		{ 41, Favourites, 3 },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.count) + " saves, filter " + std::to_string(int(c.filter)));
		// The reply has no records at all, so the page count can come only from Count.
		fake->Behave("/Browse.json", "body", Body(Listing(c.count, {})));
		model->SetSort(c.filter == SortNew ? "new" : "best");
		model->SetShowOwn(c.filter == Own);
		model->SetShowFavourite(c.filter == Favourites);
		ASSERT_TRUE(model->UpdateSaveList(c.filter == LaterPage ? 2 : 1, c.filter == Query ? String("lava") : String()));
		WaitLoaded();
		EXPECT_EQ(model->GetResultCount(), c.count);
		EXPECT_EQ(model->GetPageCount(), c.pages);
	}
}

// The steps run on one model, each starting from the selection the last one left. Order of
// selection is kept, hence 5, 7, 3 and not a sorted list. Selecting a held id or deselecting an
// absent one is silent, but clearing tells the view even when nothing was selected.
TEST_F(SearchModelTest, SelectionKeepsEachIdOnceAndTellsOnlyOfChanges)
{
	struct Step
	{
		char action; // s select, d deselect, c clear
		int id;
		std::vector<int> selected;
		bool told;
	};
	const std::vector<Step> steps = {
		{ 's', 5, { 5 }, true },
		{ 's', 5, { 5 }, false },
		{ 's', 7, { 5, 7 }, true },
		{ 's', 3, { 5, 7, 3 }, true },
		{ 'd', 9, { 5, 7, 3 }, false },
		{ 'd', 7, { 5, 3 }, true },
		{ 'c', 0, {}, true },
		{ 'c', 0, {}, true },
		{ 'd', 5, {}, false },
	};
	for (std::size_t i = 0; i < steps.size(); i++)
	{
		const Step &step = steps[i];
		SCOPED_TRACE(std::to_string(i));
		if (step.action == 's')
			model->SelectSave(step.id);
		else if (step.action == 'd')
			model->DeselectSave(step.id);
		else
			model->ClearSelected();
		EXPECT_EQ(model->GetSelected(), step.selected);
		EXPECT_EQ(view.Take(), step.told ? NoteLog{ "selected" } : NoteLog{});
	}
}

TEST_F(SearchModelTest, ANewQueryEmptiesTheSelectionEvenWhenItIsTheSame)
{
	fake->AddSave(Save(1, "lava lake"));
	ASSERT_TRUE(model->UpdateSaveList(1, "lava"));
	WaitLoaded();
	model->SelectSave(1);
	// No save 2 exists in the list: the selection takes ids without checking them against the
	// records shown.
	model->SelectSave(2);
	view.Take();
	ASSERT_TRUE(model->UpdateSaveList(1, "lava"));
	EXPECT_TRUE(model->GetSelected().empty());
	EXPECT_EQ(view.Take(), (NoteLog{ "saves", "tags", "page", "selected" }));
	EXPECT_TRUE(model->GetSaveList().empty());
	EXPECT_FALSE(model->GetSavesLoaded());

	// Without views, too.
	SearchModel alone(*client);
	// This model has no observer, so emptying the selection can't depend on a view being there to
	// ask for it.
	alone.SelectSave(4);
	ASSERT_TRUE(alone.UpdateSaveList(1, "lava"));
	EXPECT_TRUE(alone.GetSelected().empty());
}

TEST_F(SearchModelTest, RecordsOfThreePagesInARowAreTheModelsAndGoWithTheNextList)
{
	for (int id = 1; id <= 60; id++)
		fake->AddSave(Save(id, "Save " + std::to_string(id)));
	for (int page = 1; page <= 3; page++)
	{
		SCOPED_TRACE(page);
		ASSERT_TRUE(model->UpdateSaveList(page, "Save"));
		WaitLoaded();
		// Copies the pointers, not the records. They stay valid only until the next
		// UpdateSaveList, so they are fetched anew for each page.
		std::vector<OnlineSave *> saves = model->GetSaveList();
		ASSERT_EQ(saves.size(), 20u);
		// Page 2 runs from save 2 * 20 - 19 = 21 to save 40.
		EXPECT_EQ(saves.front()->GetID(), page * 20 - 19);
		EXPECT_EQ(saves.back()->GetName(), String("Save ") + ByteString(std::to_string(page * 20)).DecodeUtf8(false));
	}
	// The last page's records go with the model; the two before went with their lists.
}

TEST_F(SearchModelTest, DestructorJoinsRunningWorkersAndFreesWhatTheyBring)
{
	fake->Behave("/Browse.json", "hold", Body(Listing(2, { 1, 2 })));
	fake->Behave("/Browse/Tags.json", "hold", Json::Value(Json::objectValue));
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	// Both requests must have reached the fake, or the model could be destroyed before its workers
	// have anything to wait for.
	ASSERT_TRUE(WaitFor([this] { return Sent("/Browse.json") == 1 && Sent("/Browse/Tags.json") == 1; }));
	// The reset below blocks until the workers end, and they end when the replies come, so the
	// release has to happen on another thread.
	std::thread release([] {
		fake->Release("/Browse.json");
		fake->Release("/Browse/Tags.json");
	});
	model.reset(); // both workers are still waiting for their replies
	release.join();

	// A list that arrived but was never taken in goes with the model, too.
	model = std::make_unique<SearchModel>(*client);
	ASSERT_TRUE(model->UpdateSaveList(1, "lava"));
	// The second request to this path, the first being that of the held list above. Update is
	// never called, so the model goes without having taken the list in.
	ASSERT_TRUE(WaitFor([this] { return Sent("/Browse.json") == 2; }));
	model.reset();
}

TEST_F(SearchModelTest, AtExitTheWorkersWaitingOnTheServiceEndAtOnceAfterThePreferencesAreWritten)
{
	// Either reply would take a minute.
	fake->Behave("/Browse.json", "hold", Body(Listing(2, { 1, 2 })));
	fake->Behave("/Browse/Tags.json", "trickle");
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	ASSERT_TRUE(WaitFor([this] { return Sent("/Browse.json") == 1 && Sent("/Browse/Tags.json") == 1; }));
	client->StorePref("Scale", 2);
	const auto start = std::chrono::steady_clock::now();
	// Closing the client breaks off the waiting requests, which is what lets the reset on the next
	// line join both workers quickly. In the other order the join would wait for the replies.
	client->BeginClose();
	model.reset();
	const auto took = std::chrono::steady_clock::now() - start;
	// Requests run again for the tests after this one; the proxy stays.
	Http::Setup(nullptr);
	fake->Release("/Browse.json");
	// Ten seconds is far less than the minute a reply would take, so passing shows that the join
	// did not wait for one.
	EXPECT_LT(took, std::chrono::seconds(10));
	std::ifstream file("velmo.pref");
	Json::Value stored;
	std::string errors;
	EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), file, &stored, &errors)) << errors;
	EXPECT_EQ(stored["Scale"], Json::Value(2));
}

TEST_F(SearchModelTest, LoadedSaveIsACopyOfItsOwn)
{
	fake->AddSave(Save(9, "lava lake"));
	ASSERT_TRUE(model->UpdateSaveList(1, "lava"));
	WaitLoaded();
	OnlineSave *shown = model->GetSaveList().at(0);
	model->SetLoadedSave(shown);
	OnlineSave *loaded = model->GetLoadedSave();
	ASSERT_NE(loaded, nullptr);
	EXPECT_NE(loaded, shown);
	EXPECT_EQ(loaded->GetID(), 9);
	// The setter must copy the argument before it frees the old copy, as here both are the same
	// object.
	model->SetLoadedSave(model->GetLoadedSave()); // its own copy, handed back
	ASSERT_NE(model->GetLoadedSave(), nullptr);
	EXPECT_EQ(model->GetLoadedSave()->GetName(), String("lava lake"));
	// After this call the pointer in shown is dangling, so only the model's copy is read from here
	// on.
	ASSERT_TRUE(model->UpdateSaveList(2, "lava")); // the list's records go; the copy stays
	EXPECT_EQ(model->GetLoadedSave()->GetID(), 9);
	model->SetLoadedSave(nullptr);
	EXPECT_EQ(model->GetLoadedSave(), nullptr);
}

TEST_F(SearchModelTest, SessionOfTheListRequestsIsNeverPrinted)
{
	client->SetCurrentUser(Signed);
	model->SetShowOwn(true);
	// Both streams are captured over a request that succeeds and one that fails, since an error
	// path may print what the normal one doesn't. Each capture has to be ended by its own
	// GetCaptured call.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	WaitLoaded();
	Json::Value failing;
	failing["status"] = 500;
	failing["body"] = "";
	fake->Behave("/Browse.json", "status", failing);
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	WaitLoaded();
	std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
	EXPECT_EQ(printed.find("sess-42"), std::string::npos) << printed;
	EXPECT_EQ(model->GetLastError(), String("HTTP Error 500: Internal Server Error"));
	// The requests did carry it.
	EXPECT_EQ(Of("/Browse.json").front()["headers"]["x-auth-session-key"].asString(), "sess-42");
}
