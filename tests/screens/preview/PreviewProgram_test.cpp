// The save preview in the real program against the fake service, as a user meets it:
// started on a save link, a stroke drawn, the preview opened from the reload button,
// a comment posted after signing in, the save opened and the stroke brought back.
#include <memory>
#include <json/json.h>
#include "save/GameSave.h"
#include "screens/ProgramRun.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"

namespace
{
// The preview opens centred on the 629 x 424 window: its top edge is a white line of
// its width from (56, 41).
const char WaitForPreview[] = "probe wait-line 56 41 516 || echo 'no preview'\n";
const char WaitForPreviewGone[] = "probe wait-line 56 41 516 gone || echo 'preview stayed'\n";
const char WaitForSignIn[] = "probe wait-line 214 168 200 || echo 'no sign-in window'\n";
const char WaitForSignInGone[] = "probe wait-line 214 168 200 gone || echo 'sign-in window stayed'\n";
// Where the stroke is drawn, and a box around it.
const char StrokeBox[] = "380 280 100 40";

const char SessionKey[] = "k3y-4242";

// Prints the label when the probe's wait runs out.
std::string Probe(const std::string &arguments, const std::string &failure)
{
	return "probe " + arguments + " || echo '" + failure + "'\n";
}

std::string Grab(const std::string &name)
{
	return "probe grab \"$DATA/" + name + "\"\n";
}

// Dust in a square at (100, 100) to (149, 149), paused so that nothing falls.
std::vector<char> SaveOfTheWorld()
{
	auto sim = std::make_unique<Simulation>();
	for (int y = 100; y < 150; ++y)
		for (int x = 100; x < 150; ++x)
			sim->CreateParticle(-1, x, y, PT_DUST, -1);
	std::unique_ptr<GameSave> save = sim->SaveWhole(true);
	save->paused = true;
	return save->EncodeToVector();
}

class PreviewProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		service->AddAccount("alice", "pw", 42, "s3ss10n-4242", SessionKey, "None");
		Json::Value info;
		info["ID"] = 42;
		info["Name"] = "Dust square";
		info["Description"] = "Fifty by fifty";
		info["Username"] = "bob";
		info["ScoreUp"] = 30;
		info["ScoreDown"] = 10;
		info["Date"] = 1700000000;
		info["DateCreated"] = 1700000000;
		info["Views"] = 12;
		info["Comments"] = 3;
		info["Tags"] = Json::Value(Json::arrayValue);
		service->AddSave(info, SaveOfTheWorld());
		Json::Value comments(Json::arrayValue);
		for (const char *text : { "First!", "Nice and square", "Needs more dust" })
		{
			Json::Value comment;
			comment["UserID"] = "7";
			comment["Username"] = "carol";
			comment["FormattedUsername"] = "carol";
			comment["Text"] = text;
			comments.append(comment);
		}
		service->SetComments(42, comments);
		// Not a first run: no offers on top of the game screen.
		WriteFile("velmo.pref", "{}");
	}
};

TEST_F(PreviewProgramTest, PreviewCommentOpenAndUndo)
{
	const std::string steps =
		// The save from the link is on the field; the stroke goes to its right.
		Probe("wait-lit 100 100 50 50", "no save at start") + Grab("start.png") +
		"xdotool mousemove --window \"$wid\" 400 300 mousedown 1\n"
		"for x in 410 420 430 440 450 460; do xdotool mousemove --window \"$wid\" $x 300; done\n"
		"xdotool mouseup 1 mousemove --window \"$wid\" 20 20\n" +
		Probe("wait-lit 400 295 60 10", "no stroke") + Grab("stroke.png") +
		// The reload button's right click: thumbnail, title, vote bars and comments.
		"xdotool mousemove --window \"$wid\" 27 415 click 3 mousemove --window \"$wid\" 20 20\n" + WaitForPreview +
		Probe("wait-lit 57 42 305 191", "no thumbnail") + Probe("wait-colour 307 236 53 13 57 187 57", "no vote bars") +
		Probe("wait-lit 95 237 100 16", "no title") + Probe("wait-lit 364 42 200 100", "no comments") +
		Grab("preview.png") +
		// "Login to comment", the sign-in window, the name and the password.
		"click 456 373\n" + WaitForSignIn + "xdotool type --delay 30 alice\nxdotool key Tab\n" +
		"xdotool type --delay 30 pw\nxdotool key Return\n" + WaitForSignInGone +
		// The comment box and Submit; the new comment comes in with its yellow name.
		"click 436 372\nxdotool type --delay 30 'Lovely square'\nclick 551 373\n" +
		Probe("wait-colour 363 42 208 300 255 255 100", "no new comment") + Grab("commented.png") +
		// Open: the field shows the save without the stroke; Ctrl+Z brings the stroke back.
		"click 76 373\n" + WaitForPreviewGone +
		Probe("wait-same \"$DATA/start.png\" " + std::string(StrokeBox), "stroke stayed") + Grab("opened.png") +
		"xdotool key ctrl+z\n" + Probe("wait-same \"$DATA/stroke.png\" " + std::string(StrokeBox), "no undo") +
		Grab("undone.png");
	const screentest::ProgramOutcome run = Run(steps, { "vlsave", "vlsave:42" });
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *failure : { "no save at start", "no stroke", "no preview", "no thumbnail", "no vote bars", "no title",
			 "no comments", "no sign-in window", "sign-in window stayed", "no new comment", "preview stayed",
			 "stroke stayed", "no undo" })
		EXPECT_EQ(run.output.find(failure), std::string::npos) << failure << "\n" << run.output;

	// One comment sent, then the first page asked for again.
	int posts = 0, firstPages = 0;
	for (const Json::Value &request : service->Requests())
	{
		if (request["path"] != "/Browse/Comments.json")
			continue;
		if (request["method"] == "POST")
		{
			++posts;
			EXPECT_EQ(FakeService::FromBase64(request["parts"][0]["value"].asString()), "Lovely square");
		}
		else
		{
			EXPECT_EQ(request["params"]["Start"].asString(), "0");
			++firstPages;
		}
	}
	EXPECT_EQ(posts, 1);
	EXPECT_EQ(firstPages, 2);
	const std::string printed = FileText("stdout.txt") + FileText("stderr.txt") + run.output;
	EXPECT_EQ(printed.find(SessionKey), std::string::npos);
}
}
