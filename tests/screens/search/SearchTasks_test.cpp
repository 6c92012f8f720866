// The save browser's actions on selected saves, run on their own threads against the
// fake: what each posts, which requests go out, where it stops, and whether it asks for
// the page again.
#include <mutex>
#include "screens/search/SearchTasks.h"
#include "screens/search/SearchTestKit.h"

namespace
{
using searchtest::SearchTest;

// Writes down every post, on the worker's thread, before the task keeps it.
class RecordedTask : public SavesTask
{
public:
	using SavesTask::SavesTask;

	void PostStatus(String text) override
	{
		Note("status " + text.EncodeUtf8());
		SavesTask::PostStatus(text);
	}
	void PostProgress(int value) override
	{
		Note("progress " + std::to_string(value));
		SavesTask::PostProgress(value);
	}
	void PostError(String text) override
	{
		Note("error " + text.EncodeUtf8());
		SavesTask::PostError(text);
	}

	// Returns a copy made under the lock, so the test can compare it without holding the mutex.
	std::vector<std::string> Posts()
	{
		std::lock_guard<std::mutex> lock(postsMutex);
		return posts;
	}

private:
	// Guards posts, which Note fills on the worker's thread and the test reads on its own.
	std::mutex postsMutex;
	std::vector<std::string> posts;

	void Note(const std::string &line)
	{
		std::lock_guard<std::mutex> lock(postsMutex);
		posts.push_back(line);
	}
};

TEST_F(SearchTest, EachBulkTaskPostsItsStepsAndStopsAtTheFirstRefusal)
{
	struct Case
	{
		SavesTask::Kind kind;
		std::vector<int> ids;
		bool signedOut;
		std::vector<std::string> posts;
		const char *path, *mode; // the requests that go out, and their mode
		// The ids the service saw, in order. A refused id is among them, because the refusal is
		// the service's answer to it.
		std::vector<int> sent;
		bool succeeds, refreshes;
	};
	// Progress is posted after a save has gone through, as a percentage rounded down: with three
	// ids the first gives 100 * 1 / 3 = 33 and the second 66. The save that fails posts its status
	// and an error but no progress, and the ids after it are not tried. The delete, publish and
	// unpublish rows expect a refresh even after a failure; the favourite rows expect none.
	const Case cases[] = {
		{ SavesTask::Remove, { 11, 12, 13 }, false,
			{ "status Deleting save [11] ...", "progress 33", "status Deleting save [12] ...",
				"error Failed to delete [12]: You cannot change that save" },
			"/Browse/Delete.json", "Delete", { 11, 12 }, false, true },
		{ SavesTask::Remove, { 11, 13 }, false,
			{ "status Deleting save [11] ...", "progress 50", "status Deleting save [13] ...", "progress 100" },
			"/Browse/Delete.json", "Delete", { 11, 13 }, true, true },
		{ SavesTask::Remove, { 11 }, true,
			{ "status Deleting save [11] ...", "error Failed to delete [11]: Not authenticated" }, "/Browse/Delete.json",
			"Delete", {}, false, true },
		{ SavesTask::Remove, {}, false, {}, "/Browse/Delete.json", "Delete", {}, true, true },
		{ SavesTask::Publish, { 11, 99, 13 }, false,
			{ "status Publishing save [11]", "progress 33", "status Publishing save [99]",
				"error Failed to publish [99], is this save yours?" },
			"/Browse/View.json", "", { 11, 99 }, false, true },
		{ SavesTask::Unpublish, { 11, 12 }, false,
			{ "status Unpublishing save [11]", "progress 50", "status Unpublishing save [12]",
				"error Failed to unpublish [12]: You cannot change that save" },
			"/Browse/Delete.json", "Unpublish", { 11, 12 }, false, true },
		{ SavesTask::Favourite, { 11, 12, 13 }, false,
			{ "status Favouring save [11]", "progress 33", "status Favouring save [12]", "progress 66",
				"status Favouring save [13]", "progress 100" },
			"/Browse/Favourite.json", "", { 11, 12, 13 }, true, false },
		{ SavesTask::Unfavourite, { 11, 98 }, false,
			{ "status Unfavouring save [11]", "progress 50", "status Unfavouring save [98]",
				"error Failed to unfavourite [98]: No such save" },
			"/Browse/Favourite.json", "Remove", { 11, 98 }, false, false },
		{ SavesTask::Favourite, {}, false, {}, "/Browse/Favourite.json", "", {}, true, false },
	};
	for (const Case &c : cases)
	{
		// Each row needs the same starting world, since an earlier one may have deleted save 11 or
		// signed the user out.
		fake->Reset();
		SignIn(42, "alice", "None");
		// Alice owns 11 and 13 and bob owns 12, so 12 is refused when alice deletes or unpublishes
		// it, while favouring it works.
		fake->AddSave(searchtest::SaveInfo(11, "Eleven", "alice"));
		fake->AddSave(searchtest::SaveInfo(12, "Twelve", "bob"));
		fake->AddSave(searchtest::SaveInfo(13, "Thirteen", "alice"));
		// The account and the saves stay in the fake; the client alone loses its session, and the
		// row expects an error without a request.
		if (c.signedOut)
			client->SetCurrentUser(UserSession());
		const std::string what = std::string(c.path) + " " + c.mode + " " + std::to_string(c.ids.size());

		auto refresh = std::make_shared<SearchRefresh>();
		RecordedTask task(c.kind, *client, c.ids, refresh);
		task.Launch();
		// Brings the worker's state over to this thread before each look at it.
		ASSERT_TRUE(WaitFor([&] {
			task.SyncFromWorker();
			return task.IsFinished();
		})) << what;
		EXPECT_EQ(task.Posts(), c.posts) << what;
		EXPECT_EQ(task.Succeeded(), c.succeeds) << what;
		EXPECT_EQ(refresh->Pending(), c.refreshes) << what;
		// The key rides in the address; it never reaches a text the user sees.
		EXPECT_EQ(task.ErrorText().EncodeUtf8().find("key-alice"), std::string::npos) << what;

		// Publish and favourite requests are expected without a Mode; get() turns the missing
		// value into an empty string, which matches the row's "".
		std::vector<int> sent;
		for (const Json::Value &request : Of(c.path))
			if (request["params"].get("Mode", "").asString() == c.mode)
				sent.push_back(std::stoi(request["params"]["ID"].asString()));
		EXPECT_EQ(sent, c.sent) << what;
	}
}

TEST_F(SearchTest, TheTitlesOfTheTaskWindows)
{
	EXPECT_EQ(SavesTask::Title(SavesTask::Remove), String("Removing saves"));
	EXPECT_EQ(SavesTask::Title(SavesTask::Publish), String("Publishing Saves"));
	EXPECT_EQ(SavesTask::Title(SavesTask::Unpublish), String("Unpublishing Saves"));
	EXPECT_EQ(SavesTask::Title(SavesTask::Favourite), String("Favouring saves"));
	EXPECT_EQ(SavesTask::Title(SavesTask::Unfavourite), String("Unfavouring saves"));
}

TEST_F(SearchTest, ARefusedRefreshStaysPendingForTheNextTry)
{
	SearchRefresh refresh;
	int runs = 0;
	// The comma expression counts the call and then gives the answer, so runs shows whether TakeIf
	// called the function at all.
	EXPECT_FALSE(refresh.TakeIf([&] { return ++runs, true; })) << "nothing pending";
	EXPECT_EQ(runs, 0);
	refresh.Raise();
	// An answer of false means the refresh was not carried out: the function has run, yet the
	// request stays for a later call.
	EXPECT_FALSE(refresh.TakeIf([&] { return ++runs, false; }));
	EXPECT_TRUE(refresh.Pending());
	EXPECT_TRUE(refresh.TakeIf([&] { return ++runs, true; }));
	EXPECT_FALSE(refresh.Pending());
	EXPECT_EQ(runs, 2);
}
}
