// The save browser in the real program against the fake service, the whole road as a
// user walks it: sign in, the browser with its message of the day, tags and tiles, a
// typed search, the next page, a preview and Open, Ctrl+Z, the browser again as it was,
// a tile opened at once with Ctrl held; then, as a moderator, a delete of selected saves
// that stops at a refused one; and quitting while the browser's requests, or its task's,
// are stuck on the service.
#include <cstdio>
#include <memory>
#include <sstream>
#include <json/json.h>
#include "core/PixelImage.h"
#include "graphics/VLiImage.h"
#include "save/GameSave.h"
#include "screens/ProgramRun.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

namespace
{
using screentest::AwaitAsked;
using screentest::AwaitQuickExit;
using screentest::StartClock;

const char WaitForSignIn[] = "probe wait-line 214 168 200 || echo 'no sign-in window'\n";
const char WaitForSignInGone[] = "probe wait-line 214 168 200 gone || echo 'sign-in window stayed'\n";
const char WaitForPreview[] = "probe wait-line 56 41 516 || echo 'no preview'\n";
const char WaitForPreviewGone[] = "probe wait-line 56 41 516 gone || echo 'preview stayed'\n";
// The bottom bar's open button, which opens the browser.
const char ClickSearchButton[] = "click 9 415\n";
// Where each kind of save has its dust square on the field.
const char OddSquare[] = "300 200 50 50";
const char EvenSquare[] = "100 100 50 50";
// The first tile of a grid without tags, and of the front page.
const char FirstTile[] = "2 29 123 92";
const char SessionKey[] = "k3y-4242";
const char ModeratorKey[] = "m0d-k3y";

// waitchange PICTURE L T W H: waits for that box of the window to differ from the picture.
// waitlit L T W H [R G B | black]: waits for a pixel in the box that is not black (or is of
// that colour), or for the whole box to be black. All give status 1 when the wait runs out.
const char Waits[] = R"script(
waitchange() {
  for i in $(seq 300); do
    probe grab "$DATA/now.png"
    [ "$(/usr/bin/python3 "$PROBE" compare "$DATA/$1" "$DATA/now.png" $2 $3 $4 $5)" = differ ] && return 0
    sleep 0.1
  done
  return 1
}
waitlit() {
  for i in $(seq 300); do
    probe grab "$DATA/now.png"
    /usr/bin/python3 -c '
import sys
from PIL import Image
l, t, w, h = map(int, sys.argv[2:6])
box = Image.open(sys.argv[1]).convert("RGB").crop((l, t, l + w, t + h)).getdata()
if sys.argv[6:] == ["black"]:
    sys.exit(0 if all(p == (0, 0, 0) for p in box) else 1)
want = tuple(map(int, sys.argv[6:9])) if len(sys.argv) > 6 else None
sys.exit(0 if any((p == want) if want else (p != (0, 0, 0)) for p in box) else 1)
' "$DATA/now.png" "$@" && return 0
    sleep 0.1
  done
  return 1
}
)script";

std::string Probe(const std::string &arguments, const std::string &failure)
{
	return "probe " + arguments + " || echo '" + failure + "'\n";
}

std::string Grab(const std::string &name)
{
	return "probe grab \"$DATA/" + name + "\"\n";
}

std::string Wait(const std::string &command, const std::string &failure)
{
	return command + " || echo '" + failure + "'\n";
}

std::string Change(const std::string &picture, const std::string &box, const std::string &failure)
{
	return "waitchange " + picture + " " + box + " || echo '" + failure + "'\n";
}

// A paused field with a square of dust at the point.
std::vector<char> DustSquareAt(int left, int top)
{
	auto sim = std::make_unique<Simulation>();
	for (int y = top; y < top + 50; ++y)
		for (int x = left; x < left + 50; ++x)
			sim->CreateParticle(-1, x, y, PT_DUST, -1);
	std::unique_ptr<GameSave> save = sim->SaveWhole(true);
	save->paused = true;
	return save->EncodeToVector();
}

class SearchProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		service->AddAccount("alice", "pw", 42, "s3ss10n-4242", SessionKey, "None");
		service->AddAccount("moe", "pw", 43, "m0d-s3ss10n", ModeratorKey, "Mod", true);
		// A green thumbnail, easy to find in a picture.
		PixelImage thumbnail(60, 40);
		std::fill(thumbnail.Buffer, thumbnail.Buffer + 60 * 40, Pixel32(0xFF00C800));
		Json::Value picture;
		picture["command"] = "picture";
		picture["paths"] = Json::Value(Json::arrayValue);
		picture["data"] = FakeService::Base64(EncodeVLiImage(thumbnail));
		const std::vector<char> odd = DustSquareAt(300, 200), even = DustSquareAt(100, 100);
		for (int id = 1; id <= 45; ++id)
		{
			Json::Value info;
			info["ID"] = id;
			info["Name"] = "Sand block " + std::to_string(id);
			info["Username"] = id <= 2 ? "moe" : "bob";
			info["ScoreUp"] = 10;
			info["ScoreDown"] = 2;
			info["Published"] = true;
			info["Tags"] = Json::Value(Json::arrayValue);
			for (const char *tag : { "sand", "block", "dust" })
				if (id % (tag[0] == 's' ? 1 : tag[0] == 'b' ? 2 : 3) == 0)
					info["Tags"].append(tag);
			service->AddSave(info, id % 2 ? odd : even);
			picture["paths"].append("/" + std::to_string(id) + "_small.vli");
		}
		service->Command(picture);
		Json::Value startup;
		startup["command"] = "startup";
		startup["motd"] = "Welcome to the \x08oSands\x08w: {a:http://www.velmora.invalid/|rules}";
		service->Command(startup);
		WriteFile("velmo.pref", "{}");
	}

	void ExpectNone(const std::string &output, const std::vector<const char *> &failures)
	{
		for (const char *failure : failures)
			EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
	}

	void ExpectPreferencesWritten(const std::string &output)
	{
		std::istringstream text(FileText("velmo.pref"));
		Json::Value stored;
		std::string errors;
		EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &stored, &errors)) << errors;
		// Stored only at exit.
		EXPECT_EQ(stored["Scale"], Json::Value(1)) << FileText("velmo.pref") << output;
		EXPECT_TRUE(stored.isMember("WindowX")) << FileText("velmo.pref");
		EXPECT_EQ(stored["User"]["ID"], Json::Value(43)) << FileText("velmo.pref");
	}
};

const char SignedInModerator[] = "{\"User\": {\"ID\": 43, \"Username\": \"moe\", \"SessionID\": \"m0d-s3ss10n\", "
								 "\"SessionKey\": \"m0d-k3y\", \"Elevation\": \"Mod\"}}";

TEST_F(SearchProgramTest, SearchPreviewOpenUndoAndTheKeptBrowser)
{
	// The service's startup reply shows a notification on the game screen; signing in
	// waits for it, so that the reply to a request made before it cannot end the session.
	Json::Value startup;
	startup["command"] = "startup";
	startup["notifications"] = Json::Value(Json::arrayValue);
	startup["notifications"][0]["Text"] = "Sand news";
	startup["notifications"][0]["Link"] = "http://www.velmora.invalid/news";
	service->Command(startup);
	const std::string steps = std::string(Waits) + Grab("start.png") +
		Change("start.png", "480 355 130 25", "no startup reply") +
		// Sign in.
		"click 495 415\n" + WaitForSignIn + "xdotool type --delay 30 alice\nxdotool key Tab\n" +
		"xdotool type --delay 30 pw\nxdotool key Return\n" + WaitForSignInGone +
		// The front page: the message of the day, the tags and the tiles with thumbnails.
		ClickSearchButton + Wait("waitlit 2 121 623 283 0 200 0", "no thumbnails") +
		Wait("waitlit 51 30 527 14", "no message of the day") + Wait("waitlit 2 61 620 54", "no tags") +
		Grab("browser.png") +
		// A typed search, sent once after the pause: four rows, a thumbnail in the first.
		"xdotool type --delay 40 'Sand block'\n" + Wait("waitlit " + std::string(FirstTile) + " 0 200 0", "no results") +
		Grab("query.png") +
		// Next: the first tile's name changes.
		"click 600 414\n" + Change("query.png", FirstTile, "no next page") +
		Wait("waitlit " + std::string(FirstTile) + " 0 200 0", "no next page") + Grab("next.png") +
		// The first tile's preview, then Open: both close and the field shows the save.
		"click 63 60\n" + WaitForPreview + Wait("waitlit 57 42 305 191", "no thumbnail in the preview") +
		Grab("preview.png") + "click 76 373\n" + WaitForPreviewGone +
		Wait("waitlit " + std::string(OddSquare), "save not opened") + Grab("opened.png") +
		// Ctrl+Z takes it away again.
		"xdotool key ctrl+z\n" + Wait("waitlit " + std::string(OddSquare) + " black", "no undo") + Grab("undone.png") +
		// The browser again: the same query and page.
		ClickSearchButton + Probe("wait-same \"$DATA/next.png\" " + std::string(FirstTile), "browser changed") +
		Grab("again.png") +
		// With Ctrl held, the second tile's save loads at once.
		"xdotool keydown ctrl\nxdotool mousemove --window \"$wid\" 188 60 click 1\nxdotool keyup ctrl\n"
		"xdotool mousemove --window \"$wid\" 20 20\n" +
		Wait("waitlit " + std::string(EvenSquare), "no instant open") + Grab("instant.png");
	const screentest::ProgramOutcome run = Run(steps);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	ExpectNone(run.output, { "no startup reply", "no sign-in window", "sign-in window stayed", "no thumbnails", "no message of the day",
							   "no tags", "no results", "no next page", "no preview", "no thumbnail in the preview", "preview stayed",
							   "save not opened", "no undo", "browser changed", "no instant open" });

	// The front page, the typed query once, the next page; nothing when opened again.
	const std::vector<Json::Value> browses = Of("/Browse.json");
	ASSERT_EQ(browses.size(), 3u) << service->Requests();
	EXPECT_EQ(browses[0]["params"].get("Search_Query", "").asString(), "");
	EXPECT_EQ(browses[1]["params"]["Search_Query"].asString(), "Sand block");
	EXPECT_EQ(browses[1]["params"]["Start"].asString(), "0");
	EXPECT_EQ(browses[2]["params"]["Search_Query"].asString(), "Sand block");
	EXPECT_EQ(browses[2]["params"]["Start"].asString(), "20");
	EXPECT_EQ(Of("/Browse/Tags.json").size(), 1u);
	// The instant open asks for the data and the details only.
	int comments = 0;
	for (const Json::Value &request : Of("/Browse/Comments.json"))
		comments += request["params"]["ID"].asString() == "22";
	EXPECT_EQ(comments, 0);
	const std::string printed = FileText("stdout.txt") + FileText("stderr.txt") + run.output;
	EXPECT_EQ(printed.find(SessionKey), std::string::npos);
}

TEST_F(SearchProgramTest, AModeratorsDeleteStopsAtARefusedSaveAndFetchesThePageAgain)
{
	WriteFile("velmo.pref", std::string("{\"User\": {\"ID\": 43, \"Username\": \"moe\", \"SessionID\": \"m0d-s3ss10n\", "
									"\"SessionKey\": \"") + ModeratorKey + "\", \"Elevation\": \"Mod\"}}");
	// The selection boxes of the first four tiles of the front page, then Delete.
	std::string select;
	for (int column = 0; column < 4; ++column)
		select += "click " + std::to_string(2 + column * 125 + 111) + " 133\n";
	const std::string steps = std::string(Waits) + ClickSearchButton +
		Wait("waitlit 2 121 623 283 0 200 0", "no thumbnails") + select + Grab("selected.png") +
		"click 157 414\n" + Change("selected.png", "150 150 330 130", "no question") + Grab("question.png") +
		"xdotool key Return\n" + Change("question.png", "150 150 330 130", "no progress") + Grab("progress.png") +
		// The refusal's message, dismissed.
		// The error's red title over the task window, which stays until it is dismissed.
		Wait("waitlit 150 150 330 130 255 64 32", "no refusal") + Grab("refused.png") + "xdotool key Return\n" +
		Change("refused.png", "150 150 330 130", "refusal stayed") + Grab("after.png");
	const screentest::ProgramOutcome run = Run(steps);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	ExpectNone(run.output, { "no thumbnails", "no question", "no progress", "no refusal", "refusal stayed" });

	// In the order selected: the third is bob's and refused, the fourth never sent.
	const std::vector<Json::Value> deletes = Of("/Browse/Delete.json");
	ASSERT_EQ(deletes.size(), 3u) << service->Requests();
	for (std::size_t i = 0; i < deletes.size(); ++i)
	{
		EXPECT_EQ(deletes[i]["params"]["ID"].asString(), std::to_string(i + 1));
		EXPECT_EQ(deletes[i]["params"]["Mode"].asString(), "Delete");
	}
	const Json::Value saves = service->Saves();
	EXPECT_FALSE(saves.isMember("1"));
	EXPECT_FALSE(saves.isMember("2"));
	EXPECT_TRUE(saves.isMember("3"));
	EXPECT_TRUE(saves.isMember("4"));
	// The front page, at once after the question, and once more when the task ended.
	EXPECT_EQ(Of("/Browse.json").size(), 3u);
	const std::string printed = FileText("stdout.txt") + FileText("stderr.txt") + run.output;
	EXPECT_EQ(printed.find(ModeratorKey), std::string::npos);
}

TEST_F(SearchProgramTest, QuittingWhileTheListAndTheTagsAreStuckEndsAtOnceAndWritesThePreferences)
{
	// The list never comes and the tags trickle: each worker of the browser is in a
	// request that would last a minute.
	service->Behave("/Browse.json", "hold");
	service->Behave("/Browse/Tags.json", "trickle", [] {
		Json::Value slow;
		slow["delay"] = 0.5;
		return slow;
	}());
	const struct
	{
		const char *how;
		std::string quit;
	} cases[] = {
		{ "SIGTERM", std::string(StartClock) + "kill -TERM $pid\n" },
		// Escape closes the browser, Escape again asks, Return confirms: each key once the
		// last one is seen to have taken effect.
		{ "the quit prompt", Grab("browser.png") + "xdotool key Escape\n" +
				Change("browser.png", "0 0 629 424", "browser stayed") + "sleep 0.5\n" + Grab("game.png") +
				"xdotool key Escape\n" + Change("game.png", "150 150 330 130", "no quit prompt") +
				std::string(StartClock) + "xdotool key Return\n" },
	};
	for (const auto &test : cases)
	{
		WriteFile("velmo.pref", SignedInModerator);
		std::remove((directory + "/asked").c_str());
		const screentest::ProgramOutcome run = RunUntilAsked(
			std::string(Waits) + ClickSearchButton + AwaitAsked + test.quit + AwaitQuickExit, { "/Browse.json", "/Browse/Tags.json" });
		EXPECT_NE(run.output.find("status=0"), std::string::npos) << test.how << "\n" << run.output << FileText("stderr.txt");
		EXPECT_NE(run.output.find("ended after"), std::string::npos) << test.how << "\n" << run.output;
		ExpectNone(run.output, { "never asked", "browser stayed", "no quit prompt" });
		ExpectPreferencesWritten(run.output);
	}
}

TEST_F(SearchProgramTest, QuittingWhileADeleteTaskIsStuckEndsAtOnceAndWritesThePreferences)
{
	service->Behave("/Browse/Delete.json", "hold");
	WriteFile("velmo.pref", SignedInModerator);
	// The first tile selected, Delete and Return: the task's window waits on the service.
	const std::string steps = std::string(Waits) + ClickSearchButton + Wait("waitlit 2 121 623 283 0 200 0", "no thumbnails") +
		"click 113 133\n" + Grab("selected.png") + "click 157 414\n" +
		Change("selected.png", "150 150 330 130", "no question") + "xdotool key Return\n" + AwaitAsked + StartClock +
		"kill -TERM $pid\n" + AwaitQuickExit;
	const screentest::ProgramOutcome run = RunUntilAsked(steps, { "/Browse/Delete.json" });
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_NE(run.output.find("ended after"), std::string::npos) << run.output;
	ExpectNone(run.output, { "no thumbnails", "no question", "never asked" });
	ExpectPreferencesWritten(run.output);
}
}
