// Saving from the real program under a virtual screen, driven as a user would: signed
// out, the save button's right part writes the stroke to "Saves" (and asks before it
// replaces the file); signed in, it uploads to the fake service, and the left part
// uploads again at once.
#include <json/json.h>
#include <memory>
#include <sstream>
#include "client/Client.h"
#include "game/GameModel.h"
#include "game/Tool.h"
#include "game/ToolBarPointer.h"
#include "graphics/Canvas.h"
#include "save/GameSave.h"
#include "screens/ProgramRun.h"
#include "screens/save/UploadLog.h"
#include "simulation/ElementClasses.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
// Looks once at the window: "line LEFT TOP LENGTH" for a white run to the right,
// "colour LEFT TOP WIDTH HEIGHT R G B TOLERANCE LEAST" for at least LEAST pixels of
// about that colour in the box. The exit status says whether it is there; with SEEN_GRAB
// naming a file, the picture in which it was seen is kept there, for a passing sight
// (the immediate form) that may be gone by the time a second grab would look.
const char SeenScript[] = R"python(
import os, sys
from PIL import ImageGrab
x, y, what = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
args = list(map(int, sys.argv[4:]))
image = ImageGrab.grab(bbox=(x, y, x + 629, y + 424)).convert("RGB")
if what == "line":
    left, top, length = args
    there = all(image.getpixel((left + i, top)) == (255, 255, 255) for i in range(length))
else:
    left, top, width, height, r, g, b, tolerance, least = args
    box = image.crop((left, top, left + width, top + height)).getdata()
    there = sum(1 for p in box if abs(p[0] - r) <= tolerance and abs(p[1] - g) <= tolerance and abs(p[2] - b) <= tolerance) >= least
if there and os.environ.get("SEEN_GRAB"):
    image.save(os.environ["SEEN_GRAB"])
sys.exit(0 if there else 1)
)python";

// The shell's helpers for the steps: waiting by looking, never by a fixed time.
const char Helpers[] = R"script(
seen() { /usr/bin/python3 "$DATA/seen.py" "$X" "$Y" "$@"; }
until_seen() { for i in $(seq 300); do seen "$@" && return 0; sleep 0.1; done; return 1; }
# The save button is enabled once the session is known: pressed until the window is up.
open_with() { for i in $(seq 60); do click $1 $2; for j in 1 2 3 4 5; do seen line $3 $4 $5 && return 0; sleep 0.1; done; done; return 1; }
waitfor() { for i in $(seq 300); do [ -e "$1" ] && return 0; sleep 0.1; done; echo "missing $1"; }
)script";

// The dialogs open centred on the 629 x 424 window: the save-to-computer dialog's top
// edge from (204, 112), 220 long; the upload dialog's from (94, 112), 440 long; the
// immediate form's from (214, 187), 200 long. The save id message's grey frame starts
// at (184, 147), 244 long.
const char RightPart[] = "117 415";
const char LeftPart[] = "46 415";

class SaveProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		WriteFile("seen.py", SeenScript);
	}

	// SAND drawn along y 60 from x 200 to 400, the world paused first.
	static std::string PausedSandStroke()
	{
		return SandStroke(PointerOverTool(StartingToolBar(), "DEFAULT_PT_SAND"), true);
	}

	std::vector<Json::Value> Uploads() { return savetest::UploadsIn(service->Requests()); }

	static std::string Part(const Json::Value &upload, const std::string &name)
	{
		return savetest::FormPart(upload, name);
	}

	// The python check's lines for the pictures.
	std::string Look(const std::string &check, const std::vector<std::string> &pictures)
	{
		WriteFile("look.py", check);
		std::vector<std::string> command{ "/usr/bin/python3", directory + "/look.py" };
		for (const std::string &picture : pictures)
			command.push_back(directory + "/" + picture);
		return RunChild(command).output;
	}
};

// What the checks of the pictures share: sand, the thumbnail's grey frame, green.
const char PictureChecks[] = R"python(
import sys
from PIL import Image
def sand(p):
    return abs(p[0] - 0xFF) < 40 and abs(p[1] - 0xD0) < 40 and abs(p[2] - 0x90) < 40
def green(p):
    return p[1] > p[0] + 60 and p[1] > p[2] + 60
def count(image, left, top, width, height, test):
    return sum(1 for y in range(top, top + height) for x in range(left, left + width) if test(image.getpixel((x, y))))
def framed(image, left, top, width, height):
    grey = (180, 180, 180)
    return all(image.getpixel((left + i, top)) == grey and image.getpixel((left + i, top + height - 1)) == grey for i in range(width))
)python";

TEST_F(SaveProgramTest, SignedOutTheStrokeIsSavedToComputerOpensAgainAndIsNotReplacedUnasked)
{
	WriteFile("velmo.pref", "{}");
	screentest::ProgramOutcome run = Run(std::string(Helpers) + PausedSandStroke() +
		"open_with " + RightPart + " 204 112 220 || echo 'no local dialog'\n"
		"until_seen colour 212 157 204 1 180 180 180 0 204 || echo 'no local thumbnail'\n"
		"probe grab \"$DATA/local-dialog.png\"\n"
		"xdotool type --delay 50 tower\nxdotool key Return\n"
		"waitfor \"$DATA/Saves/tower.svf\"\nprobe wait-line 204 112 220 gone || echo 'local dialog stayed'\n"
		"old=$(md5sum < \"$DATA/Saves/tower.svf\")\n"
		"open_with " + RightPart + " 204 112 220 || echo 'no second local dialog'\n"
		"xdotool key Return\n"
		"until_seen colour 189 100 250 230 255 216 32 0 10 || echo 'no overwrite prompt'\n"
		"probe grab \"$DATA/overwrite.png\"\n"
		"xdotool key Escape\nuntil_seen line 204 112 220 || echo 'dialog gone with the prompt'\n"
		"xdotool key Escape\nprobe wait-line 204 112 220 gone || echo 'local dialog stayed'\n"
		"[ \"$(md5sum < \"$DATA/Saves/tower.svf\")\" = \"$old\" ] || echo 'file replaced'\n");
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *fault : { "no local dialog", "no local thumbnail", "missing", "local dialog stayed",
			 "no second local dialog", "no overwrite prompt", "dialog gone with the prompt", "file replaced" })
		EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << "\n" << run.output;

	// The file holds the stroke, paused, with its authorship.
	const std::string bytes = FileText("Saves/tower.svf");
	GameSave save(std::vector<char>(bytes.begin(), bytes.end()));
	save.Decode();
	EXPECT_TRUE(save.paused);
	EXPECT_EQ(save.authors["type"].asString(), "localsave");
	EXPECT_EQ(save.authors["title"].asString(), "Saves/tower.svf");
	auto simulation = std::make_unique<Simulation>();
	ASSERT_EQ(simulation->LoadFromSaveAt(0, 0, &save, true), 0);
	int sand = 0;
	for (const ParticleRecord &particle : simulation->parts)
		sand += particle.type == PT_SAND;
	EXPECT_GT(sand, 100);

	// A second run opens it and shows the stroke where it was drawn.
	run = Run(std::string(Helpers) + "click 300 200\n"
		"until_seen colour 200 52 200 16 255 208 144 40 400 || echo 'no stroke'\nprobe grab \"$DATA/opened.png\"\n",
		{ "open", "Saves/tower.svf" });
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	const std::string seen = Look(std::string(PictureChecks) + R"python(
dialog, prompt, opened = (Image.open(name).convert("RGB") for name in sys.argv[1:])
print("dialog thumbnail", framed(dialog, 212, 157, 204, 128), "sand", count(dialog, 212, 157, 204, 128, sand) > 20)
print("dialog picture", count(dialog, 80, 90, 40, 55, green) > 200)
print("prompt over the dialog", count(prompt, 189, 100, 250, 230, lambda p: p == (255, 216, 32)) > 10)
print("stroke", sum(1 for left in range(200, 400, 50) if count(opened, left, 52, 50, 16, sand) > 10))
)python", { "local-dialog.png", "overwrite.png", "opened.png" });
	EXPECT_EQ(seen, "dialog thumbnail True sand True\ndialog picture True\nprompt over the dialog True\nstroke 4\n")
		<< run.output;
}

TEST_F(SaveProgramTest, SignedInTheDialogUploadsShowsTheIdAndTheLeftPartUploadsAgainAtOnce)
{
	service->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
	WriteFile("velmo.pref", "{\"User\": {\"ID\": 42, \"Username\": \"alice\", \"SessionID\": \"sess-42\", "
		"\"SessionKey\": \"key42\", \"Elevation\": \"None\"}}");
	// Slow replies, so that the immediate form is up long enough to be seen.
	Json::Value slow;
	slow["body"] = "OK 1234";
	slow["delay"] = 0.05;
	service->Behave("/Save.api", "slow", slow);
	screentest::ProgramOutcome run = Run(std::string(Helpers) + PausedSandStroke() +
		"open_with " + RightPart + " 94 112 440 || echo 'no upload dialog'\n"
		"until_seen colour 322 137 204 1 180 180 180 0 204 || echo 'no upload thumbnail'\n"
		"probe grab \"$DATA/upload-dialog.png\"\n"
		"xdotool type --delay 50 Tower\nxdotool key Return\n"
		"until_seen colour 184 147 244 1 200 200 200 0 244 || echo 'no id message'\n"
		"probe grab \"$DATA/save-id.png\"\n"
		"xdotool key Escape\nuntil_seen colour 184 147 244 1 0 0 0 0 244 || echo 'id message stayed'\n"
		"click " + LeftPart + "\n"
		"SEEN_GRAB=\"$DATA/immediate.png\" until_seen line 214 187 200 || echo 'no immediate form'\n"
		"probe wait-line 214 187 200 gone || echo 'immediate form stayed'\n");
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *fault : { "no upload dialog", "no upload thumbnail", "no id message", "id message stayed",
			 "no immediate form", "immediate form stayed" })
		EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << "\n" << run.output;

	const std::vector<Json::Value> uploads = Uploads();
	ASSERT_EQ(uploads.size(), 2u) << run.output;
	for (const Json::Value &upload : uploads)
	{
		EXPECT_EQ(Part(upload, "Name"), "Tower");
		EXPECT_EQ(Part(upload, "Publish"), "Private");
	}
	// The re-upload names the save the first upload made.
	const std::string data = Part(uploads[1], "Data");
	GameSave again(std::vector<char>(data.begin(), data.end()));
	again.Decode();
	EXPECT_EQ(again.authors["id"].asInt(), 1234);
	EXPECT_EQ(again.authors["username"].asString(), "alice");

	const std::string seen = Look(std::string(PictureChecks) + R"python(
dialog, message, immediate = (Image.open(name).convert("RGB") for name in sys.argv[1:])
print("dialog thumbnail", framed(dialog, 322, 137, 204, 128), "sand", count(dialog, 322, 137, 204, 128, sand) > 20)
print("dialog picture", count(dialog, 80, 70, 12, 45, green) > 100)
print("divider", all(dialog.getpixel((313, 112 + i)) == (255, 255, 255) for i in range(184)))
lit = count(message, 190, 160, 230, 60, lambda p: min(p) > 200)
print("id message", lit > 20)
print("immediate", count(immediate, 216, 189, 196, 46, lambda p: p == (140, 140, 255)) > 20)
)python", { "upload-dialog.png", "save-id.png", "immediate.png" });
	EXPECT_EQ(seen, "dialog thumbnail True sand True\ndialog picture True\ndivider True\nid message True\nimmediate True\n")
		<< run.output;
}
}
