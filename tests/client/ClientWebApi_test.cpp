// The web API calls against the fake service, reached through the HTTP client's proxy
// so that each request keeps the host it was meant for.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "client/Client.h"
#include "client/FakeServiceTest.h"
#include "client/ShortDeadlines.h"
#include "client/http/Http.h"
#include "client/http/Md5.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"

namespace
{
// Matches the account that SetUp adds. The key is also spelled out in the expected targets as
// Key=key42, so a change here has to be made there too.
const UserSession Signed = { 42, "alice", "sess-42", "key42", ElevationNone };

// Serves both as the stored save and as upload content. The download test compares a fresh
// encoding with the one stored in SetUp, so encoding the same save twice has to give the same
// bytes.
std::vector<char> SmallSave()
{
	GameSave save(4, 4);
	return save.EncodeToVector();
}

Json::Value SaveInfo(int id, const std::string &name)
{
	Json::Value info;
	info["ID"] = id;
	info["Username"] = "alice";
	info["Name"] = name;
	info["Description"] = "a description";
	// The numbers from here on differ from one another, so a reader that mixes up two fields, such
	// as Date 77 and DateCreated 70, fails a comparison.
	info["ScoreUp"] = 3;
	info["ScoreDown"] = 1;
	info["Date"] = 77;
	info["DateCreated"] = 70;
	info["Version"] = 5;
	info["Comments"] = 2;
	info["Views"] = 9;
	info["Published"] = true;
	// Added out of alphabetical order on purpose: the client is expected to return alpha before
	// zeta.
	info["Tags"].append("zeta");
	info["Tags"].append("alpha");
	return info;
}

// Gives the form parts in the order they were sent, as "Name" for a plain field and
// "Data:save.bin" for a file, so one comparison covers names, order and file names.
std::vector<std::string> PartNames(const Json::Value &request)
{
	std::vector<std::string> names;
	for (auto &part : request["parts"])
		names.push_back(part["name"].asString() + (part["filename"].isNull() ? "" : ":" + part["filename"].asString()));
	return names;
}

struct Listener : public ClientListener
{
	std::vector<std::pair<String, ByteString>> seen;
	void NotifyNewNotification(Client *, std::pair<String, ByteString> notification) override { seen.push_back(notification); }
};
}

// Each test starts with a client that has hosts but no user, and with save 1234 in the fake.
// StartServices is not called, so no start-up check adds to the recorded requests. Tests that need
// a user call SetCurrentUser themselves.
class WebApiTest : public FakeServiceTest
{
protected:
	void SetUp() override
	{
		FakeServiceTest::SetUp();
		fake->AddAccount("alice", "secret pass", 42, "sess-42", "key42", "None", true);
		fake->AddSave(SaveInfo(1234, "Volcano"), SmallSave());
		client = std::make_unique<Client>();
		client->SetHosts(TestHosts);
	}

	void TearDown() override
	{
		// Members of the fixture are destroyed only after TearDown has returned, so without this
		// the client would outlive what the base class takes down.
		client.reset();
		ScratchDirectoryTest::TearDown();
	}

	std::unique_ptr<Client> client;
};


TEST_F(WebApiTest, CallsThatNeedAUserSendNothingWithoutOne)
{
	OnlineSave upload(0, 0, 0, 0, 0, "alice", String("x"));
	// The upload is given content so that SendSave is refused for the missing user and not with
	// "Empty game save".
	upload.SetContent(new GameSave(SmallSave()));
	// Each entry turns the call's own sign of failure into true: 1 for the calls that return a
	// status, a null pointer for the two that return a tag list.
	std::vector<std::function<bool()>> calls = {
		[&] { return client->CastVote(1234, 1) == 1; },
		[&] { return client->PostComment(1234, String("hi")) == 1; },
		[&] { return client->ChangeFavourite(1234, true) == 1; },
		[&] { return client->SendSave(upload) == 1; },
		[&] { return client->DeleteOnlineSave(1234) == 1; },
		[&] { return client->FileReport(1234, String("bad")) == 1; },
		[&] { return client->MakeSavePublic(1234) == 1; },
		[&] { return client->MakeSavePrivate(1234) == 1; },
		[&] { return client->AddSaveTag(1234, "t") == nullptr; },
		[&] { return client->DropSaveTag(1234, "t") == nullptr; },
	};
	for (std::size_t i = 0; i < calls.size(); i++)
	{
		EXPECT_TRUE(calls[i]()) << "call " << i;
		EXPECT_EQ(client->GetLastError(), String("Not authenticated")) << "call " << i;
	}
	// An error text alone would not show that the call stopped in time; the empty record shows
	// that nothing left the client.
	EXPECT_EQ(fake->Requests().size(), 0u);
}

TEST_F(WebApiTest, EachCallSendsItsRequest)
{
	client->SetCurrentUser(Signed);
	struct Case
	{
		const char *name;
		std::function<bool()> call; // true on success
		const char *method;
		const char *host;
		std::string target;
		std::vector<std::string> parts;
	};
	OnlineSave upload(0, 0, 0, 0, 0, "alice", String("Bridge"));
	upload.SetDescription(String("spans"));
	upload.SetContent(new GameSave(SmallSave()));
	std::unique_ptr<OnlineSave> info;
	// Declared outside the table because its functions capture both pointers by reference, and the
	// tag list is checked after the loop. reset frees the result of the earlier call.
	std::unique_ptr<std::list<ByteString>> tags;
	const char *api = "api.fake.invalid";
	// Targets are compared as whole strings, so the order of the parameters counts. A date of 0
	// leaves the parameter out, while 77 appends &Date=77. In the same way, only removing a
	// favourite adds a Mode.
	std::vector<Case> cases = {
		{ "vote", [&] { return client->CastVote(1234, 1) == 0; }, "POST", api, "/Vote.api", { "ID", "Action" } },
		{ "comment", [&] { return client->PostComment(1234, String("nice")) == 0; }, "POST", api,
			"/Browse/Comments.json?ID=1234", { "Comment" } },
		{ "favourite", [&] { return client->ChangeFavourite(1234, true) == 0; }, "GET", api,
			"/Browse/Favourite.json?ID=1234&Key=key42", {} },
		{ "unfavourite", [&] { return client->ChangeFavourite(1234, false) == 0; }, "GET", api,
			"/Browse/Favourite.json?ID=1234&Key=key42&Mode=Remove", {} },
		{ "report", [&] { return client->FileReport(1234, String("spam")) == 0; }, "POST", api,
			"/Browse/Report.json?ID=1234&Key=key42", { "Reason" } },
		{ "publish", [&] { return client->MakeSavePublic(1234) == 0; }, "POST", api, "/Browse/View.json?ID=1234&Key=key42",
			{ "ActionPublish" } },
		{ "unpublish", [&] { return client->MakeSavePrivate(1234) == 0; }, "GET", api,
			"/Browse/Delete.json?ID=1234&Mode=Unpublish&Key=key42", {} },
		{ "add tag", [&] { tags.reset(client->AddSaveTag(1234, "lava")); return bool(tags); }, "GET", api,
			"/Browse/EditTag.json?Op=add&ID=1234&Tag=lava&Key=key42", {} },
		{ "drop tag", [&] { tags.reset(client->DropSaveTag(1234, "zeta")); return bool(tags); }, "GET", api,
			"/Browse/EditTag.json?Op=delete&ID=1234&Tag=zeta&Key=key42", {} },
		{ "info", [&] { info.reset(client->FetchSaveInfo(1234, 0)); return bool(info); }, "GET", api,
			"/Browse/View.json?ID=1234", {} },
		{ "info of a date", [&] { info.reset(client->FetchSaveInfo(1234, 77)); return bool(info); }, "GET", api,
			"/Browse/View.json?ID=1234&Date=77", {} },
		{ "upload", [&] { return client->SendSave(upload) == 0; }, "POST", api, "/Save.api",
			{ "Name", "Description", "Data:save.bin", "Publish" } },
		{ "delete", [&] { return client->DeleteOnlineSave(1234) == 0; }, "GET", api,
			"/Browse/Delete.json?ID=1234&Mode=Delete&Key=key42", {} },
		{ "download", [&] { return !client->DownloadSave(1234, 0).empty(); }, "GET", "static.fake.invalid", "/1234.svf", {} },
	};
	for (auto &c : cases)
	{
		// Each case gets a fresh fake, so that OnlyRequest finds a single request and no case sees
		// the effects of another. The download, for example, follows the delete and needs save
		// 1234 back.
		fake->Command("reset");
		fake->AddAccount("alice", "secret pass", 42, "sess-42", "key42", "None", true);
		fake->AddSave(SaveInfo(1234, "Volcano"), SmallSave());
		EXPECT_TRUE(c.call()) << c.name << ": " << client->GetLastError().EncodeUtf8();
		EXPECT_EQ(client->GetLastError(), String()) << c.name;
		Json::Value request = OnlyRequest();
		EXPECT_EQ(request["method"].asString(), c.method) << c.name;
		EXPECT_EQ(request["host"].asString(), c.host) << c.name;
		EXPECT_EQ(request["target"].asString(), c.target) << c.name;
		EXPECT_EQ(PartNames(request), c.parts) << c.name;
		// The session headers go with everything but the static download.
		bool session = c.host == std::string(api);
		// A header that was not sent reads as a null JSON value, and asString turns that into an
		// empty string, so one comparison covers both outcomes.
		EXPECT_EQ(request["headers"]["x-auth-user-id"].asString(), session ? "42" : "") << c.name;
		EXPECT_EQ(request["headers"]["x-auth-session-key"].asString(), session ? "sess-42" : "") << c.name;
	}
	// The upload was built with id 0; SendSave wrote the id from the service's reply into the
	// caller's object.
	EXPECT_EQ(upload.GetID(), 1001);
	ASSERT_TRUE(tags);
	// The drop was the last tag call, made on a save that had just been put back with zeta and
	// alpha, so alpha is left. The lava added by the case before went with the reset.
	EXPECT_EQ(*tags, (std::list<ByteString>{ "alpha" }));
}

TEST_F(WebApiTest, FormValuesReachTheServiceAsSent)
{
	client->SetCurrentUser(Signed);
	ASSERT_EQ(client->CastVote(1234, -1), 0);
	ASSERT_EQ(client->MakeSavePublic(1234), 0);
	OnlineSave upload(0, 0, 0, 0, 0, "alice", String(U"Br\u00fccke"));
	std::vector<char> data = SmallSave();
	upload.SetContent(new GameSave(data));
	ASSERT_EQ(client->SendSave(upload), 0);
	Json::Value requests = fake->Requests();
	// The checks below index into this list and into the parts of each request, so a wrong count
	// has to end the test here.
	ASSERT_EQ(requests.size(), 3u);
	EXPECT_EQ(FakeService::FromBase64(requests[0]["parts"][1]["value"].asString()), "Down");
	// The value is a single zero byte. It needs the count and character constructor, because a
	// string built from the literal "\0" would be empty.
	EXPECT_EQ(FakeService::FromBase64(requests[1]["parts"][0]["value"].asString()), std::string(1, '\0'));
	// The literal is split because a hex escape takes every hex digit that follows: unsplit, the c
	// of "cke" would become part of \xbc.
	EXPECT_EQ(FakeService::FromBase64(requests[2]["parts"][0]["value"].asString()), "Br\xc3\xbc" "cke");
	// SetPublished was not called on this upload, and such a save goes out as private. Part 3 is
	// Publish, after Name, Description and Data.
	EXPECT_EQ(FakeService::FromBase64(requests[2]["parts"][3]["value"].asString()), "Private");
	EXPECT_EQ(FakeService::FromBase64(requests[2]["parts"][2]["value"].asString()).substr(0, 4), "SVF1");
	// SaveInfo starts with one down vote, and the vote of -1 above makes it two.
	EXPECT_EQ(fake->Saves()["1234"]["ScoreDown"].asInt(), 2);
}

TEST_F(WebApiTest, CheckServerReplyJudgesStatusAndBody)
{
	struct Case
	{
		const char *body;
		int status;
		// Chooses how a 200 is read: true parses the body as JSON, false only asks whether it
		// begins with "OK".
		bool json;
		int result;
		std::string error;
	};
	// A result of 0 means success. In JSON mode a missing Status counts as success, so the Error
	// beside it is ignored, and a Status of 0 fails with the Error text or "Unspecified Error".
	// "Error: 404" in place of JSON is reported as that HTTP error although the status was 200.
	// The byte e9 is not valid UTF-8 by itself and is taken as é, which comes out as c3 a9. In
	// plain mode a refused body becomes the error text itself.
	std::vector<Case> cases = {
		{ nullptr, 302, true, 0, "" },
		{ nullptr, 200, true, 1, "HTTP Error 603: Malformed Response" },
		{ "anything", 404, true, 1, "HTTP Error 404: Not Found" },
		{ "", 605, false, 1, "HTTP Error 605: Request Timed Out" },
		{ "OK", 200, false, 0, "" },
		{ "OK 1 and more", 200, false, 0, "" },
		{ "O", 200, false, 1, "O" },
		{ "No, not that", 200, false, 1, "No, not that" },
		{ "{}", 200, true, 0, "" },
		{ "[]", 200, true, 0, "" },
		{ "12", 200, true, 0, "" },
		{ "{\"Status\": 1}", 200, true, 0, "" },
		{ "{\"Error\": \"ignored\"}", 200, true, 0, "" },
		{ "{\"Status\": 0}", 200, true, 1, "Unspecified Error" },
		{ "{\"Status\": 0, \"Error\": \"No such save\"}", 200, true, 1, "No such save" },
		{ "{\"Status\": 0, \"Error\": \"caf\xe9\"}", 200, true, 1, "caf\xc3\xa9" },
		{ "Error: 404", 200, true, 1, "HTTP Error 404: Not Found" },
	};
	for (auto &c : cases)
	{
		EXPECT_EQ(client->CheckServerReply(c.body, c.status, c.json), c.result) << (c.body ? c.body : "(null)");
		// The cases share one client, so the empty text expected for "OK", right after the 605
		// case, also shows that a success clears the earlier error.
		EXPECT_EQ(client->GetLastError().EncodeUtf8(), c.error) << (c.body ? c.body : "(null)");
	}
	// Readers' own words follow the prefix; the exact text is the JSON library's.
	for (const char *body : { "[1, 2]", "{\"Status\": \"1\"}", "<html>" })
	{
		EXPECT_EQ(client->CheckServerReply(body, 200, true), 1) << body;
		// rfind with position 0 can match only at the start, so this asks whether the text begins
		// with the prefix.
		EXPECT_EQ(client->GetLastError().EncodeUtf8().rfind("Could not read response: ", 0), 0u) << body;
	}
}

TEST_F(WebApiTest, UploadReplies)
{
	client->SetCurrentUser(Signed);
	struct Case
	{
		const char *reply;
		int result;
		int id;
		const char *error;
	};
	// What follows "OK " has to be a whole number, so "12a" fails as "Not a number". "OK 0" does
	// parse, but 0 is not accepted as a save's id and gets a message of its own.
	std::vector<Case> cases = {
		{ "OK 12345", 0, 12345, "" },
		{ "OK 0", 1, 0, "Server did not return Save ID" },
		{ "OK 12a", 1, 0, "Not a number" },
		{ "OK ", 1, 0, "Not a number" },
		{ "OK", 1, 0, "Not a number" },
		{ "Save refused", 1, 0, "Save refused" },
	};
	for (auto &c : cases)
	{
		Json::Value extra;
		extra["body"] = c.reply;
		fake->Behave("/Save.api", "body", extra);
		// Starting from 777 makes a change of the id visible: the service's number after a
		// success, 0 after a reply that was refused.
		OnlineSave save(777, 0, 0, 0, 0, "alice", String("s"));
		save.SetContent(new GameSave(SmallSave()));
		EXPECT_EQ(client->SendSave(save), c.result) << c.reply;
		EXPECT_EQ(save.GetID(), c.id) << c.reply;
		EXPECT_EQ(client->GetLastError().EncodeUtf8(), c.error) << c.reply;
	}
	// Without content SendSave gives up before it touches the id, so 777 stays, unlike after a
	// failed reply.
	OnlineSave empty(777, 0, 0, 0, 0, "alice", String("s"));
	EXPECT_EQ(client->SendSave(empty), 1);
	EXPECT_EQ(client->GetLastError(), String("Empty game save"));
	EXPECT_EQ(empty.GetID(), 777);
}

TEST_F(WebApiTest, SignInFillsTheSessionAndPassesNotificationsOn)
{
	struct Case
	{
		const char *word;
		ElevationLevel elevation;
	};
	Listener listener;
	client->AttachListener(&listener);
	// "Boss" stands for a word the client does not know; it must give no elevation rather than
	// fail the sign-in.
	for (Case c : { Case{ "Admin", ElevationAdmin }, Case{ "Mod", ElevationModerator }, Case{ "None", ElevationNone },
			 Case{ "Boss", ElevationNone } })
	{
		Json::Value notifications;
		notifications[0]["Text"] = "Welcome";
		notifications[0]["Link"] = "http://velmora.invalid/news";
		fake->AddAccount("bob", "pw", 7, "s7", "k7", c.word, false, notifications);
		UserSession user;
		// A leftover id shows that SignIn overwrites what the caller passed in.
		user.userId = 99;
		ASSERT_EQ(client->SignIn("bob", "pw", user), 0) << client->GetLastError().EncodeUtf8();
		EXPECT_EQ(user.userId, 7);
		EXPECT_EQ(user.username, "bob");
		EXPECT_EQ(user.sessionId, "s7");
		EXPECT_EQ(user.sessionKey, "k7");
		EXPECT_EQ(user.elevation, c.elevation) << c.word;
	}
	// The session is the caller's to install.
	EXPECT_EQ(client->CurrentUser().userId, 0);
	// Four sign-ins brought one notification each. The listener hears them as they come, and the
	// client also keeps them in its own list.
	ASSERT_EQ(listener.seen.size(), 4u);
	EXPECT_EQ(listener.seen[0].first, String("Welcome"));
	EXPECT_EQ(listener.seen[0].second, "http://velmora.invalid/news");
	EXPECT_EQ(client->Notifications().size(), 4u);

	Json::Value request = fake->Requests()[0];
	EXPECT_EQ(request["target"].asString(), "/Login.json");
	EXPECT_EQ(PartNames(request), (std::vector<std::string>{ "Username", "Hash" }));
	EXPECT_FALSE(request["headers"].isMember("x-auth-user-id"));
	char hash[33];
	// The form has just a name and a hash, and the hash has to equal the one made here from name
	// and password, so the password is not sent as typed.
	Http::SignInHash(hash, "bob", "pw");
	EXPECT_EQ(FakeService::FromBase64(request["parts"][1]["value"].asString()), hash);

	UserSession user;
	// A refused sign-in has to clear the caller's object, so the 5 becomes 0 and cannot be
	// mistaken for a signed-in user.
	user.userId = 5;
	EXPECT_EQ(client->SignIn("bob", "wrong", user), 1);
	EXPECT_EQ(user.userId, 0);
	EXPECT_EQ(client->GetLastError(), String("Either the Username or Password you entered is incorrect"));
	// The client belongs to the fixture and outlives this local listener, so leaving it attached
	// would keep a dangling pointer in the client until TearDown.
	client->DetachListener(&listener);
}

TEST_F(WebApiTest, SearchesEncodeTheirTexts)
{
	struct Case
	{
		String query;
		ByteString sort;
		ByteString category;
		std::string target;
	};
	// The sort order travels inside the search text: "x y" with date becomes "x y sort:date",
	// which is encoded as x%20y%20sort%3Adate. Sorting by votes adds no such term, and with no
	// text before it the term has no leading space. The & in "a&b" must become %26, or the service
	// would read a second parameter.
	std::vector<Case> cases = {
		{ String("x y"), "date", "", "/Browse.json?Start=0&Count=20&Search_Query=x%20y%20sort%3Adate" },
		{ String(), "votes", "", "/Browse.json?Start=0&Count=20&Search_Query=" },
		{ String(), "date", "", "/Browse.json?Start=0&Count=20&Search_Query=sort%3Adate" },
		{ String("a&b"), "votes", "Favourites", "/Browse.json?Start=0&Count=20&Search_Query=a%26b&Category=Favourites" },
		{ String(U"\u00e9"), "", "", "/Browse.json?Start=0&Count=20&Search_Query=%C3%A9" },
		{ String(), "", "", "/Browse.json?Start=0&Count=20" },
	};
	for (auto &c : cases)
	{
		fake->Command("reset");
		int count = -1;
		// The unique_ptr frees the vector but not the saves it points to, so the loop below
		// deletes them one by one.
		std::unique_ptr<std::vector<OnlineSave *>> saves(client->QuerySaves(0, 20, c.query, c.sort, c.category, count));
		for (OnlineSave *save : *saves)
			delete save;
		EXPECT_EQ(OnlyRequest()["target"].asString(), c.target);
	}
	fake->Command("reset");
	int total = -1;
	delete client->FetchPopularTags(10, 5, String("l v"), total);
	EXPECT_EQ(OnlyRequest()["target"].asString(), "/Browse/Tags.json?Start=10&Count=5&Search_Query=l%20v");
	// Starting at -1 shows that the call wrote the total itself; the fake has no saves after the
	// reset, hence no tags.
	EXPECT_EQ(total, 0);

	// A tag cannot add a parameter of its own.
	client->SetCurrentUser(Signed);
	fake->Command("reset");
	// Only the request matters here: the save went with the reset, and deleting a null result does
	// no harm. The &, = and space are encoded, while the characters . ~ _ - stay as they are.
	delete client->AddSaveTag(1234, "a&Key=x y.z~_-");
	EXPECT_EQ(OnlyRequest()["target"].asString(), "/Browse/EditTag.json?Op=add&ID=1234&Tag=a%26Key%3Dx%20y.z~_-&Key=key42");
}

TEST_F(WebApiTest, ListsAndDetailsAreRead)
{
	Json::Value second = SaveInfo(1300, "Reactor");
	// One published and one unpublished save, so a reader that gives the same answer for both
	// fails.
	second["Published"] = false;
	fake->AddSave(second);
	int count = -1;
	std::unique_ptr<std::vector<OnlineSave *>> saves(client->QuerySaves(0, 20, String(), "", "", count));
	EXPECT_EQ(count, 2);
	ASSERT_EQ(saves->size(), 2u);
	EXPECT_EQ((*saves)[1]->GetID(), 1300);
	EXPECT_EQ((*saves)[1]->GetName(), String("Reactor"));
	EXPECT_EQ((*saves)[1]->dateCreated, 70);
	EXPECT_EQ((*saves)[1]->date, 77);
	EXPECT_EQ((*saves)[1]->GetVersion(), 5);
	EXPECT_FALSE((*saves)[1]->GetPublished());
	EXPECT_TRUE((*saves)[0]->GetPublished());
	for (OnlineSave *save : *saves)
		delete save;

	std::unique_ptr<OnlineSave> info(client->FetchSaveInfo(1234, 0));
	ASSERT_TRUE(info);
	EXPECT_EQ(info->GetUsername(), "alice");
	EXPECT_EQ(info->GetDescription(), String("a description"));
	EXPECT_EQ(info->GetScoreUp(), 3);
	EXPECT_EQ(info->comments, 2);
	EXPECT_EQ(info->views, 9);
	EXPECT_EQ(info->GetTags(), (std::list<ByteString>{ "alpha", "zeta" }));

	int total = -1;
	std::unique_ptr<std::vector<std::pair<ByteString, int>>> tags(client->FetchPopularTags(0, 10, String(), total));
	EXPECT_EQ(total, 2);
	ASSERT_EQ(tags->size(), 2u);
	// Both saves carry alpha and zeta, so there are two different tags and each is counted twice.
	EXPECT_EQ((*tags)[0], (std::pair<ByteString, int>("alpha", 2)));
}

TEST_F(WebApiTest, FailuresLeaveTheirTexts)
{
	client->SetCurrentUser(Signed);
	// The details and the tag list give the bare status text.
	EXPECT_EQ(client->FetchSaveInfo(999, 0), nullptr);
	EXPECT_EQ(client->GetLastError(), String("Not Found"));
	fake->Behave("/Browse/Tags.json", "status", [] { Json::Value v; v["status"] = 500; return v; }());
	int total = 1;
	delete client->FetchPopularTags(0, 10, String(), total);
	EXPECT_EQ(client->GetLastError(), String("Internal Server Error"));
	// The total was 1 before the call, so a failed call has to set it to 0 rather than leave the
	// caller's value.
	EXPECT_EQ(total, 0);

	// A redirect passes the check, and reading JSON from it then fails.
	fake->Behave("/Browse/EditTag.json", "redirect");
	EXPECT_EQ(client->AddSaveTag(1234, "x"), nullptr);
	EXPECT_EQ(client->GetLastError().EncodeUtf8().rfind("Could not read response: ", 0), 0u);
	// The same kind of body is judged in two ways. A vote expects plain text, so "Error: 404" is
	// passed on as it stands; the favourite call expects JSON, and there "Error: 403" is turned
	// into the HTTP error with its name.
	fake->Behave("/Vote.api", "body", [] { Json::Value v; v["body"] = "Error: 404"; return v; }());
	EXPECT_EQ(client->CastVote(1234, 1), 1);
	EXPECT_EQ(client->GetLastError(), String("Error: 404"));
	fake->Behave("/Browse/Favourite.json", "body", [] { Json::Value v; v["body"] = "Error: 403"; return v; }());
	EXPECT_EQ(client->ChangeFavourite(1234, true), 1);
	EXPECT_EQ(client->GetLastError(), String("HTTP Error 403: Forbidden"));
	// A key the service does not know.
	client->SetCurrentUser({ 42, "alice", "sess-42", "other", ElevationNone });
	// Only the key differs from the valid session, so the refusal comes from the service's check
	// of the key and not from the client.
	EXPECT_EQ(client->DeleteOnlineSave(1234), 1);
	EXPECT_EQ(client->GetLastError(), String("Not signed in"));

	// A list read from a reply that breaks off keeps what came before it.
	fake->Behave("/Browse.json", "body",
		[] { Json::Value v; v["body"] = "{\"Count\": 3, \"Saves\": [{\"ID\": 1, \"Name\": \"a\"}, {\"ID\": \"x\"}]}"; return v; }());
	int count = 0;
	std::unique_ptr<std::vector<OnlineSave *>> saves(client->QuerySaves(0, 20, String(), "", "", count));
	// Count was read before the entry with the wrong type, so it says 3 although one save was
	// kept. Callers have to go by the size of the list when they index into it.
	EXPECT_EQ(count, 3);
	ASSERT_EQ(saves->size(), 1u);
	delete (*saves)[0];
	EXPECT_EQ(client->GetLastError().EncodeUtf8().rfind("Could not read response: ", 0), 0u);
}

TEST_F(WebApiTest, DownloadsReadThroughTheCaps)
{
	std::vector<char> expected = SmallSave();
	EXPECT_EQ(client->DownloadSave(1234, 0), expected);
	EXPECT_EQ(client->DownloadSave(1234, 77), expected);
	struct Case
	{
		const char *mode;
		int status;
		std::string error;
	};
	// A redirect gives no data and no error text either, so a caller has to test the pointer and
	// not the message. The oversized and the body case end with the same malformed response text.
	for (Case c : { Case{ "redirect", 0, "" }, Case{ "status", 404, "HTTP Error 404: Not Found" },
			 Case{ "oversized", 0, "HTTP Error 603: Malformed Response" }, Case{ "body", 0, "HTTP Error 603: Malformed Response" } })
	{
		Json::Value extra;
		extra["status"] = c.status;
		extra["body"] = "";
		fake->Behave("/1234.svf", c.mode, extra);
		// Set to -1 to show that a failed download writes 0, so a null pointer never comes with a
		// stale length.
		int length = -1;
		EXPECT_EQ(client->DownloadSaveRaw(1234, 0, length), nullptr) << c.mode;
		EXPECT_EQ(length, 0) << c.mode;
		EXPECT_EQ(client->GetLastError().EncodeUtf8(), c.error) << c.mode;
	}
}

TEST_F(WebApiTest, SecretsStayOutOfErrorsAndOutput)
{
	client->SetCurrentUser(Signed);
	// The first three paths have the key in their query and the login sends the hash, so an error
	// text that quoted the request would give one of them away.
	for (const char *path : { "/Browse/Favourite.json", "/Browse/Delete.json", "/Browse/EditTag.json", "/Login.json" })
		fake->Behave(path, "status", [] { Json::Value v; v["status"] = 500; return v; }());
	::testing::internal::CaptureStderr();
	::testing::internal::CaptureStdout();
	std::vector<std::string> errors;
	client->ChangeFavourite(1234, false);
	// Read straight after each call, because the next call replaces the text.
	errors.push_back(client->GetLastError().EncodeUtf8());
	client->DeleteOnlineSave(1234);
	errors.push_back(client->GetLastError().EncodeUtf8());
	delete client->AddSaveTag(1234, "x");
	errors.push_back(client->GetLastError().EncodeUtf8());
	UserSession user;
	client->SignIn("alice", "secret pass", user);
	errors.push_back(client->GetLastError().EncodeUtf8());
	// Both captures end before the first expectation, so a failure below is printed normally and
	// does not land in the text being searched.
	std::string output = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
	char hash[33];
	Http::SignInHash(hash, "alice", "secret pass");
	for (auto &text : errors)
	{
		EXPECT_EQ(text, "HTTP Error 500: Internal Server Error");
		// The error texts join the captured output, so the search below covers both.
		output += text;
	}
	// The cast is needed because a braced list takes one element type: the literals become const
	// char * but the array would become char *.
	for (const char *secret : { "key42", "sess-42", "Key=", "secret pass", static_cast<const char *>(hash) })
		EXPECT_EQ(output.find(secret), std::string::npos) << secret;
}

TEST_F(WebApiTest, ASlowReplyIsWaitedFor)
{
	Json::Value extra;
	extra["body"] = "{\"TagTotal\": 7, \"Tags\": [{\"Tag\": \"slow\", \"Count\": 1}]}";
	extra["delay"] = 0.002;
	fake->Behave("/Browse/Tags.json", "slow", extra);
	// The reply claims a total of 7 but lists one tag, so the 7 expected below can come only from
	// TagTotal and not from counting the list.
	int total = 0;
	std::unique_ptr<std::vector<std::pair<ByteString, int>>> tags(client->FetchPopularTags(0, 10, String(), total));
	EXPECT_EQ(total, 7);
	ASSERT_EQ(tags->size(), 1u);
	EXPECT_EQ(client->GetLastError(), String());
}

TEST_F(WebApiTest, AServerThatNeverFinishesCannotHoldACall)
{
	// This has to be a named object that lasts to the end of the test; a temporary would be gone
	// before the first call.
	ShortDeadlines deadlines(1000, 1000);
	client->SetCurrentUser(Signed);
	struct Case
	{
		const char *mode;
		const char *error;
	};
	// A body that trickles in ends as a timeout, while headers or interim replies that never stop
	// are reported as a malformed response.
	for (Case c : { Case{ "trickle", "HTTP Error 605: Request Timed Out" },
			 Case{ "endless-headers", "HTTP Error 603: Malformed Response" },
			 Case{ "endless-continue", "HTTP Error 603: Malformed Response" } })
	{
		for (const char *path : { "/Login.json", "/Vote.api", "/Browse/Comments.json" })
			fake->Behave(path, c.mode);
		const auto start = std::chrono::steady_clock::now();
		UserSession user;
		EXPECT_EQ(client->SignIn("alice", "secret pass", user), 1) << c.mode;
		EXPECT_EQ(client->GetLastError().EncodeUtf8(), c.error) << c.mode;
		EXPECT_EQ(client->CastVote(1234, 1), 1) << c.mode;
		EXPECT_EQ(client->GetLastError().EncodeUtf8(), c.error) << c.mode;
		EXPECT_EQ(client->PostComment(1234, String("hello")), 1) << c.mode;
		EXPECT_EQ(client->GetLastError().EncodeUtf8(), c.error) << c.mode;
		// One clock covers the three calls of a mode, so the limit is three times the bound for a
		// single call. steady_clock is used because a change of the system time cannot shift it.
		EXPECT_LT(std::chrono::steady_clock::now() - start, 3 * ShortDeadlines::Bound) << c.mode;
	}
}
