// The save browser's model with a view that writes down what it is told, against the
// fake service through the HTTP client's proxy; the test polls the model as the
// browser window's tick does.
#include <gtest/gtest.h>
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
const UserSession Signed = { 42, "alice", "sess-42", "key42", ElevationNone };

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
	info["Tags"] = Json::Value(Json::arrayValue);
	for (const std::string &tag : tags)
		info["Tags"].append(tag);
	return info;
}

// A browse reply as the service sends it.
Json::Value Listing(int count, const std::vector<int> &ids, const Json::Value &extra = Json::Value(Json::objectValue))
{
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
		model = std::make_unique<SearchModel>(*client);
		model->AddObserver(&view);
		view.Take();
	}

	void TearDown() override
	{
		model.reset();
		ScreenTest::TearDown();
	}

	// Polls until the save list is in, leaving the tag worker alone.
	void WaitLoaded()
	{
		ASSERT_TRUE(WaitFor([this] {
			model->Update();
			return model->GetSavesLoaded();
		}));
	}

	// Requests of the given path the fake has seen.
	std::vector<Json::Value> Of(const std::string &path)
	{
		std::vector<Json::Value> found;
		for (const Json::Value &request : Requests())
			if (request["path"].asString() == path)
				found.push_back(request);
		return found;
	}

	int Sent(const std::string &path) { return int(Of(path).size()); }

	StubView view;
	std::unique_ptr<SearchModel> model;
};

TEST_F(SearchModelTest, NewModelStartsAtTheFrontPageAndTellsANewViewEverything)
{
	SearchModel fresh(*client);
	StubView other;
	fresh.AddObserver(&other);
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
	for (int id = 1; id <= 25; id++)
		fake->AddSave(Save(id, "Save " + std::to_string(id), id <= 3 ? std::vector<std::string>{ "fire" } : std::vector<std::string>{}));
	ASSERT_TRUE(model->UpdateSaveList(1, ""));
	EXPECT_EQ(view.Take(), (NoteLog{ "saves", "tags", "page", "selected" }));
	EXPECT_TRUE(model->GetShowTags());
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
	auto page = std::find(heard.begin(), heard.end(), "page");
	ASSERT_NE(page, heard.end());
	ASSERT_NE(page + 1, heard.end());
	EXPECT_EQ(page[1], "saves");
}
