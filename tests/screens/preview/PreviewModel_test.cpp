// The preview's model with a view that writes down what it is told, against the fake
// service through the HTTP client's proxy; the test polls the model as the window's
// tick does.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "client/ShortDeadlines.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "screens/ScreenTestKit.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewView.h"

namespace
{
// The id and session are the ones SetUp registers for this account. The service refuses a request
// whose session differs, as the favourites test shows.
const UserSession Signed = { 42, "alice", "sess-42", "key42", ElevationNone };

// Records each notification in the order it arrives, in place of what the real view does with it.
// Tests clear the list just before the step they examine, because attaching a view already fills
// it.
class StubView : public PreviewView
{
public:
	explicit StubView(Client &client) : PreviewView(client) {}
	std::vector<std::string> heard;

	void NotifyPreviewedSaveChanged(PreviewModel *) override { heard.push_back("save"); }
	void NotifyCommentListChanged(PreviewModel *) override { heard.push_back("comments"); }
	void NotifyCommentPagingChanged(PreviewModel *) override { heard.push_back("paging"); }
	void NotifyCommentingAllowedChanged(PreviewModel *) override { heard.push_back("commenting"); }
	void ShowLoadError(String text) override { heard.push_back("error " + text.EncodeUtf8()); }

	// Matches whole entries: an error is counted only with its full text, including the leading
	// "error ".
	int Count(const std::string &what) const { return int(std::count(heard.begin(), heard.end(), what)); }
};

// Encodes a small empty save. A version other than 0 overwrites the fifth byte of the result,
// which lets a test offer a save that claims to be newer than the program.
std::vector<char> SaveBytes(int version = 0)
{
	GameSave save(4, 4);
	std::vector<char> bytes = save.EncodeToVector();
	if (version)
		bytes[4] = char(version);
	return bytes;
}

// The comment total here is only a number in the details. It decides the page count and is
// independent of the comments that SetComments gives the service.
Json::Value Info(int id, int comments = 0)
{
	Json::Value info;
	info["ID"] = id;
	info["Name"] = "A save";
	info["Username"] = "bob";
	info["ScoreUp"] = 3;
	info["ScoreDown"] = 1;
	info["Date"] = 1234;
	info["Comments"] = comments;
	info["Tags"] = Json::Value(Json::arrayValue);
	return info;
}

// The user id is a string, as the service sends it, so that a test can also pass one that is not a
// number.
Json::Value Comment(const std::string &userID, const std::string &name)
{
	Json::Value comment;
	comment["UserID"] = userID;
	comment["Username"] = name;
	comment["FormattedUsername"] = name;
	comment["Text"] = "hello from " + name;
	return comment;
}
}

// The model makes progress only when it is polled, so a test starts it with Start and then waits
// with PollUntil. Checks that nothing further happens poll some more times after the awaited
// state.
class PreviewModelTest : public screentest::ScreenTest
{
protected:
	void SetUp() override
	{
		ScreenTest::SetUp();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
		view = std::make_unique<StubView>(*client);
	}

	void TearDown() override
	{
		// The model holds a plain pointer to the view, so it is deleted first.
		model.reset();
		view.reset();
		ScreenTest::TearDown();
	}

	// The view and the open request are set before the fetch, because the fetch decides then
	// whether comments are asked for. Set later, the request would come after the comments
	// transfer had started. A model from an earlier round is deleted here along with its
	// transfers.
	PreviewModel &Start(int id, int date, bool openAtOnce = false)
	{
		model = std::make_unique<PreviewModel>(*client);
		model->AttachView(view.get());
		model->SetOpenRequested(openAtOnce);
		model->FetchSave(id, date);
		return *model;
	}

	// Polls before each look at the condition, so the condition sees the newest state. The result
	// has to be asserted, or a wait that ran out would go unnoticed.
	bool PollUntil(const std::function<bool()> &done)
	{
		return screentest::WaitFor([&] {
			model->Poll();
			return done();
		});
	}

	// Both halves are needed: a save whose data could not be decoded has details but no content.
	bool Loaded() { return model->PreviewedSave() && model->PreviewedSave()->Content(); }

	// The requests of one path, in order.
	std::vector<Json::Value> RequestsOf(const std::string &path)
	{
		return fake->RequestsOf(path);
	}

	std::unique_ptr<StubView> view;
	std::unique_ptr<PreviewModel> model;
};

TEST_F(PreviewModelTest, ANewModelHasOneEmptyPageAndNothingElse)
{
	PreviewModel fresh(*client);
	EXPECT_EQ(fresh.CommentPageCount(), 1);
	EXPECT_EQ(fresh.CommentPage(), 1);
	EXPECT_EQ(fresh.CommentList(), nullptr);
	EXPECT_FALSE(fresh.CommentingAllowed());
	// Openable before anything has arrived; it turns false when the data cannot be decoded.
	EXPECT_TRUE(fresh.Openable());
	EXPECT_FALSE(fresh.CommentPageReady());
	EXPECT_EQ(fresh.PreviewedSave(), nullptr);
}

TEST_F(PreviewModelTest, TheThreeTransfersAskForTheSaveAndTheRevision)
{
	struct Case
	{
		int date;
		std::string data, info;
	};
	for (const Case &c : { Case{ 0, "/12345.svf", "ID=12345" }, Case{ 1234, "/12345_1234.svf", "ID=12345&Date=1234" } })
	{
		SCOPED_TRACE(c.date);
		fake->Reset();
		fake->AddSave(Info(12345), SaveBytes());
		Start(12345, c.date);
		// Waits for the comments as well as the save, since otherwise the third request might not
		// have been recorded yet.
		ASSERT_TRUE(PollUntil([&] { return Loaded() && model->CommentPageReady(); }));
		Json::Value requests = fake->Requests();
		ASSERT_EQ(requests.size(), 3u);
		std::vector<std::string> seen;
		// Joins the host to the part of the target from its path on. Whatever a proxy request puts
		// before the path is cut off, so just the path and its query are compared.
		for (const Json::Value &request : requests)
			seen.push_back(request["host"].asString() + request["target"].asString().substr(
				request["target"].asString().find(request["path"].asString())));
		// The three transfers run side by side and may arrive in any order. The expected list is
		// therefore written in sorted order too.
		std::sort(seen.begin(), seen.end());
		const std::string api = screentest::TestHosts().api, data = screentest::TestHosts().staticContent;
		std::vector<std::string> expected = { api + "/Browse/Comments.json?ID=12345&Start=0&Count=20",
			api + "/Browse/View.json?" + c.info, data + c.data };
		EXPECT_EQ(seen, expected);
	}
}

TEST_F(PreviewModelTest, DetailsAndCommentsCarryTheSessionAndTheDataNever)
{
	for (bool signedIn : { false, true })
	{
		SCOPED_TRACE(signedIn);
		fake->Reset();
		fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
		fake->AddSave(Info(7), SaveBytes());
		client->SetCurrentUser(signedIn ? Signed : UserSession());
		Start(7, 0);
		ASSERT_TRUE(PollUntil([&] { return Loaded() && model->CommentPageReady(); }));
		for (const char *path : { "/Browse/View.json", "/Browse/Comments.json", "/7.svf" })
		{
			SCOPED_TRACE(path);
			std::vector<Json::Value> requests = RequestsOf(path);
			ASSERT_EQ(requests.size(), 1u);
			const Json::Value &headers = requests[0]["headers"];
			// The session goes to the service's own pages but not to the host of the save files,
			// even when the user is signed in.
			const bool expected = signedIn && std::string(path) != "/7.svf";
			EXPECT_EQ(headers.isMember("x-auth-user-id"), expected);
			EXPECT_EQ(headers.isMember("x-auth-session-key"), expected);
			if (expected)
			{
				EXPECT_EQ(headers["x-auth-user-id"].asString(), "42");
				EXPECT_EQ(headers["x-auth-session-key"].asString(), "sess-42");
			}
		}
	}
}

TEST_F(PreviewModelTest, OpeningAtOnceFetchesNoCommentsAndRefusesPages)
{
	fake->AddSave(Info(7), SaveBytes());
	Start(7, 0, true);
	ASSERT_TRUE(PollUntil([&] { return Loaded(); }));
	EXPECT_FALSE(model->CommentPageReady());
	// No comments are wanted when opening at once, so this request is dropped: the page stays 1
	// and the service sees two requests in all.
	model->FetchCommentPage(2);
	model->Poll();
	EXPECT_EQ(model->CommentPage(), 1);
	EXPECT_EQ(fake->Requests().size(), 2u);
	EXPECT_TRUE(RequestsOf("/Browse/Comments.json").empty());
}

TEST_F(PreviewModelTest, TheSaveIsBuiltOnceWhicheverHalfComesLast)
{
	for (const char *held : { "/Browse/View.json", "/7.svf" })
	{
		SCOPED_TRACE(held);
		fake->Reset();
		fake->AddSave(Info(7, 3), SaveBytes());
		Json::Value reply;
		// The held reply is prepared in the form its path delivers: the save's bytes in Base64, as
		// they cannot stand in JSON directly, or the details as JSON text.
		if (std::string(held) == "/7.svf")
			reply["data"] = FakeService::Base64(SaveBytes());
		else
		{
			Json::StreamWriterBuilder writer;
			reply["body"] = Json::writeString(writer, Info(7, 3));
		}
		fake->Behave(held, "hold", reply);
		view->heard.clear();
		Start(7, 0);
		// Waits until the held request has reached the service too. Released earlier, the reply
		// would not have been waiting.
		ASSERT_TRUE(PollUntil([&] { return model->CommentPageReady() && RequestsOf(held).size() == 1; }));
		// The other half has had every chance to arrive; nothing is built from it alone.
		ASSERT_TRUE(PollUntil([&] { return fake->Command("connections")["open"].asInt() <= 1; }));
		model->Poll();
		EXPECT_FALSE(Loaded());
		// Counted before the release, because attaching the view has already reported the save
		// once. Exactly one more report may follow.
		const int savesBefore = view->Count("save");

		Json::Value release;
		release["command"] = "release";
		release["path"] = held;
		fake->Command(release);
		ASSERT_TRUE(PollUntil([&] { return Loaded(); }));
		// Further polls show that a finished pair is not built a second time.
		for (int i = 0; i < 20; i++)
			model->Poll();
		EXPECT_EQ(view->Count("save"), savesBefore + 1);
		EXPECT_EQ(model->PreviewedSave()->GetName(), String("A save"));
		EXPECT_TRUE(model->Openable());
		EXPECT_TRUE(DialogTexts().empty());
	}
}

TEST_F(PreviewModelTest, AnUnknownSaveShowsThePlaceholderUnlessItIsThatIdItself)
{
	for (int id : { 12345, 404 })
	{
		SCOPED_TRACE(id);
		fake->Reset();
		fake->AddSave(Info(PreviewModel::PlaceholderSaveID), SaveBytes());
		fake->AddSave(Info(404), SaveBytes());
		// For any id the service answers with the details of save 404, as it does for an unknown
		// save. Asked for 12345, the model sees a different id come back and fetches the
		// placeholder's data. Asked for 404 the ids agree, and that save's own data is kept.
		Json::Value missing = Info(404);
		missing["Name"] = "Save not found";
		Json::StreamWriterBuilder writer;
		Json::Value body;
		body["body"] = Json::writeString(writer, missing);
		fake->Behave("/Browse/View.json", "body", body);
		Start(id, 0);
		ASSERT_TRUE(PollUntil([&] { return Loaded(); }));
		// The path spells out the number of PlaceholderSaveID, so the two must agree.
		EXPECT_EQ(RequestsOf("/2157797.svf").size(), id == 404 ? 0u : 1u);
		EXPECT_EQ(model->PreviewedSave()->GetID(), 404);
		EXPECT_EQ(model->PreviewedSave()->GetName(), String("Save not found"));
	}
}

TEST_F(PreviewModelTest, CommentPagesStartAtTheirFirstComment)
{
	fake->AddSave(Info(7, 60), SaveBytes());
	Json::Value comments(Json::arrayValue);
	for (int i = 0; i < 60; i++)
		comments.append(Comment(std::to_string(i), "user" + std::to_string(i)));
	fake->SetComments(7, comments);
	Start(7, 0);
	ASSERT_TRUE(PollUntil([&] { return Loaded() && model->CommentPageReady(); }));
	// 60 comments at 20 to a page make 3 pages. Page 3 starts at (3 - 1) * 20 = 40, which is why
	// its first author below is user40.
	EXPECT_EQ(model->CommentPageCount(), 3);
	ASSERT_EQ(model->CommentList()->size(), 20u);

	view->heard.clear();
	model->FetchCommentPage(3);
	// The old list is dropped and both changes are announced at once, before the reply arrives, so
	// the view does not keep showing comments of another page.
	EXPECT_EQ(view->heard, (std::vector<std::string>{ "comments", "paging" }));
	EXPECT_EQ(model->CommentList(), nullptr);
	EXPECT_EQ(model->CommentPage(), 3);
	model->FetchCommentPage(2); // a page is on its way already
	ASSERT_TRUE(PollUntil([&] { return model->CommentPageReady(); }));
	EXPECT_EQ(model->CommentPage(), 3);
	std::vector<Json::Value> pages = RequestsOf("/Browse/Comments.json");
	ASSERT_EQ(pages.size(), 2u);
	EXPECT_EQ(pages[1]["query"].asString(), "ID=7&Start=40&Count=20");
	ASSERT_EQ(model->CommentList()->size(), 20u);
	EXPECT_EQ(model->CommentList()->front().authorName, "user40");
	EXPECT_EQ(model->CommentList()->front().comment, String("hello from user40"));
}

TEST_F(PreviewModelTest, PageCountsFollowTheCommentTotal)
{
	PreviewModel counting(*client);
	struct Case
	{
		int total, pages;
	};
	// Keeps running across the cases: going from 20 to 21 posts a single comment. The count is the
	// total divided by 20, rounded up, and at least 1. No save is loaded here, so counting has to
	// work without one.
	int total = 0;
	for (Case c : { Case{ 0, 1 }, Case{ 20, 1 }, Case{ 21, 2 }, Case{ 40, 2 }, Case{ 41, 3 } })
	{
		for (; total < c.total; total++)
			counting.CountPostedComment();
		EXPECT_EQ(counting.CommentPageCount(), c.pages) << c.total;
	}
}

TEST_F(PreviewModelTest, APostedCommentCountsOnTheSaveAndThePages)
{
	fake->AddSave(Info(7, 20), SaveBytes());
	Start(7, 0);
	ASSERT_TRUE(PollUntil([&] { return Loaded(); }));
	EXPECT_EQ(model->CommentPageCount(), 1);
	model->CountPostedComment();
	EXPECT_EQ(model->CommentPageCount(), 2);
	EXPECT_EQ(model->PreviewedSave()->comments, 21);
}

TEST_F(PreviewModelTest, ABadUserIdEndsTheReadingAndKeepsTheCommentsBeforeIt)
{
	fake->AddSave(Info(7, 3), SaveBytes());
	Json::Value comments(Json::arrayValue);
	comments.append(Comment("5", "ann"));
	const std::string special = screentest::TestHosts().specialAccount;
	comments.append(Comment("6", special));
	// Not a number as a whole, although it begins with one. Reading stops here, so the valid
	// comment after it is not taken either.
	comments.append(Comment("12a", "ben"));
	comments.append(Comment("8", "cy"));
	fake->SetComments(7, comments);
	Start(7, 0);
	ASSERT_TRUE(PollUntil([&] { return model->CommentPageReady(); }));
	ASSERT_NE(model->CommentList(), nullptr);
	ASSERT_EQ(model->CommentList()->size(), 2u);
	EXPECT_EQ((*model->CommentList())[0].authorId, 5);
	// The service's special account gets this mark in front of its name; other fields stay as
	// sent.
	EXPECT_EQ((*model->CommentList())[1].formattedAuthorName, "\bt" + special);
	// A direct call replaces the list even when it fails, so what remains is the one comment
	// before the bad id. An empty array succeeds and leaves an empty list, which differs from the
	// null list of a page that has not arrived.
	EXPECT_FALSE(model->ReadComments(R"([{"UserID": "1"}, {"UserID": "x"}])"));
	EXPECT_EQ(model->CommentList()->size(), 1u);
	EXPECT_TRUE(model->ReadComments("[]"));
	EXPECT_TRUE(model->CommentList()->empty());
}

TEST_F(PreviewModelTest, CommentingIsAnnouncedOnlyWhenItChanges)
{
	PreviewModel fresh(*client);
	fresh.AttachView(view.get());
	// Attaching has just sent its own notifications, so they are cleared before the changes are
	// counted.
	view->heard.clear();
	// Commenting starts out not allowed, so this changes nothing and must stay silent.
	fresh.AllowCommenting(false);
	EXPECT_TRUE(view->heard.empty());
	fresh.AllowCommenting(true);
	fresh.AllowCommenting(true);
	EXPECT_EQ(view->heard, std::vector<std::string>{ "commenting" });
	EXPECT_TRUE(fresh.CommentingAllowed());
}

TEST_F(PreviewModelTest, FavouritesChangeOnTheServiceOrThrowWithItsReason)
{
	fake->AddSave(Info(7), SaveBytes());
	client->SetCurrentUser(Signed);
	Start(7, 0);
	ASSERT_TRUE(PollUntil([&] { return Loaded(); }));
	view->heard.clear();
	model->UpdateFavourite(true);
	EXPECT_TRUE(model->PreviewedSave()->favourite);
	EXPECT_EQ(view->heard, std::vector<std::string>{ "save" });
	EXPECT_EQ(fake->Saves()["7"]["favourites"][0].asInt(), 42);

	struct Case
	{
		bool favourite;
		const char *text;
	};
	for (Case c : { Case{ false, "Error, could not unfav. the save: Not signed in" },
			 Case{ true, "Error, could not fav. the save: Not signed in" } })
	{
		// The right user with a stale session, which the service refuses. The save was made a
		// favourite above, and it must stay one in both cases: the model changes its copy and
		// tells the view only after the service has agreed.
		client->SetCurrentUser({ 42, "alice", "stale", "stale", ElevationNone });
		view->heard.clear();
		try
		{
			model->UpdateFavourite(c.favourite);
			ADD_FAILURE() << "no exception";
		}
		catch (const PreviewModelException &error)
		{
			EXPECT_EQ(std::string(error.what()), c.text);
			EXPECT_EQ(error.Message, ByteString(c.text).DecodeUtf8(true));
		}
		EXPECT_TRUE(model->PreviewedSave()->favourite);
		EXPECT_TRUE(view->heard.empty());
	}
}

TEST_F(PreviewModelTest, ANewViewAloneHearsTheFourNotifications)
{
	fake->AddSave(Info(7), SaveBytes());
	Start(7, 0);
	ASSERT_TRUE(PollUntil([&] { return Loaded() && model->CommentPageReady(); }));
	view->heard.clear();
	StubView second(*client);
	model->AttachView(&second);
	EXPECT_TRUE(view->heard.empty());
	// A new view is brought up to date with everything at once, while the views already attached
	// hear nothing of it.
	EXPECT_EQ(second.heard, (std::vector<std::string>{ "save", "comments", "paging", "commenting" }));
	model->AllowCommenting(true);
	EXPECT_EQ(view->heard, std::vector<std::string>{ "commenting" });
	// Once when it was attached and once for the change. The first view is still attached and
	// hears the change as well.
	EXPECT_EQ(second.Count("commenting"), 2);
}

TEST_F(PreviewModelTest, FailedHalvesReportTheirReason)
{
	struct Case
	{
		const char *path, *mode;
		int status;
		const char *body;
		std::string error;
	};
	// The first two cases fail in the transfer and name the HTTP status. The other two arrive with
	// status 200 but cannot be read: in one the id is text instead of a number, in the other the
	// reply is not JSON at all.
	for (const Case &c : {
			 Case{ "/7.svf", "status", 404, "", "error HTTP Error 404: Not Found" },
			 Case{ "/Browse/View.json", "status", 500, "", "error HTTP Error 500: Internal Server Error" },
			 Case{ "/Browse/View.json", "body", 200, "{\"ID\": \"seven\"}", "error Could not parse save info" },
			 Case{ "/Browse/View.json", "body", 200, "not json", "error Could not parse save info" },
		 })
	{
		SCOPED_TRACE(c.path + std::string(" ") + c.body);
		fake->Reset();
		fake->AddSave(Info(7), SaveBytes());
		Json::Value extra;
		extra["status"] = c.status;
		extra["body"] = c.body;
		fake->Behave(c.path, c.mode, extra);
		view->heard.clear();
		Start(7, 0);
		ASSERT_TRUE(PollUntil([&] { return view->Count(c.error) == 1; }));
		// A failure must be reported once, not again with every further poll.
		for (int i = 0; i < 20; i++)
			model->Poll();
		EXPECT_FALSE(Loaded());
		EXPECT_EQ(view->Count(c.error), 1);
		EXPECT_TRUE(DialogTexts().empty());
	}
}

TEST_F(PreviewModelTest, UndecodableDataAndNewerSavesOpenTheirDialogs)
{
	struct Case
	{
		std::vector<char> data;
		std::string dialog;
		bool openable, content;
	};
	std::vector<char> garbage(40, 'x');
	// Data that cannot be read leaves the save without content and not openable. A newer version
	// is merely a warning: the content is there and the save can still be opened.
	for (const Case &c : {
			 Case{ garbage, "Error / Invalid save format", false, false },
			 Case{ std::vector<char>(8, 'S'), "Error / No data", false, false },
			 Case{ SaveBytes(94), "This save is from a newer version / Please update VLM in game or at " VELMORA_TEST_WEBSITE,
				 true, true },
		 })
	{
		SCOPED_TRACE(c.dialog);
		fake->Reset();
		fake->AddSave(Info(7), c.data);
		Start(7, 0);
		ASSERT_TRUE(PollUntil([&] { return model->PreviewedSave() && !DialogTexts().empty(); }));
		EXPECT_EQ(DialogTexts(), std::vector<std::string>{ c.dialog });
		EXPECT_EQ(model->Openable(), c.openable);
		EXPECT_EQ(model->PreviewedSave()->Content() != nullptr, c.content);
		// Popping a window does not delete it, so the test does. A dialog left over would
		// otherwise appear in the next round's texts.
		for (ui::Window *dialog : OpenDialogs())
		{
			engine.PopWindow();
			delete dialog;
		}
	}
}

TEST_F(PreviewModelTest, AFailedCommentsTransferIsOnlyAnEmptyPage)
{
	fake->AddSave(Info(7, 5), SaveBytes());
	fake->Behave("/Browse/Comments.json", "status", [] {
		Json::Value extra;
		extra["status"] = 503;
		return extra;
	}());
	Start(7, 0);
	ASSERT_TRUE(PollUntil([&] { return Loaded() && model->CommentPageReady(); }));
	// The page counts as ready although there is no list: ready means that the transfer has ended,
	// not that it succeeded.
	EXPECT_EQ(model->CommentList(), nullptr);
	// An entry is an error only if it begins with that word, so the search is held to position 0.
	for (const std::string &heard : view->heard)
		EXPECT_NE(heard.rfind("error", 0), 0u) << heard;
	EXPECT_TRUE(DialogTexts().empty());
}

TEST_F(PreviewModelTest, DetailsAndCommentsEndAtTheDeadlineOfARequestAndTheDataDoesNot)
{
	ShortDeadlines deadlines(1000, 600000);
	fake->AddSave(Info(7, 5), SaveBytes());
	for (const char *path : { "/7.svf", "/Browse/View.json", "/Browse/Comments.json" })
		fake->Behave(path, "trickle");
	const std::string timedOut = "error HTTP Error 605: Request Timed Out";
	const auto start = std::chrono::steady_clock::now();
	Start(7, 0);
	// Both requests run out of time, but just one error is heard. The details report it, while the
	// comments quietly become an empty page.
	ASSERT_TRUE(PollUntil([&] { return view->Count(timedOut) == 1 && model->CommentPageReady(); }));
	EXPECT_LT(std::chrono::steady_clock::now() - start, ShortDeadlines::Bound);
	EXPECT_EQ(model->CommentList(), nullptr);
	// The save data itself is a background transfer, still under way.
	model->Poll();
	EXPECT_EQ(view->Count(timedOut), 1);
	// Without its data the save is not built, and the data transfer has not failed either, or the
	// view would have heard another error.
	EXPECT_EQ(model->PreviewedSave(), nullptr);
}

TEST_F(PreviewModelTest, ADeletedModelAbandonsItsTransfers)
{
	Json::Value slow;
	slow["body"] = std::string(4000, 'x');
	slow["delay"] = 0.02;
	for (const char *path : { "/7.svf", "/Browse/View.json", "/Browse/Comments.json" })
		fake->Behave(path, "slow", slow);
	Start(7, 0);
	// All three transfers must be seen open first. Otherwise finding none open after the deletion
	// could merely mean that they had not begun, or had already finished.
	ASSERT_TRUE(screentest::WaitFor([&] { return fake->Command("connections")["open"].asInt() == 3; }));
	model.reset();
	EXPECT_TRUE(screentest::WaitFor([&] { return fake->Command("connections")["open"].asInt() == 0; }));
}
