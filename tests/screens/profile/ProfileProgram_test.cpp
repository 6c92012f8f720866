// The own profile in the real program against the fake service: opened from the
// sign-in button's right part, a new location saved, and shown at the next opening.
#include <algorithm>
#include <json/json.h>
#include "core/PixelImage.h"
#include "graphics/VLiImage.h"
#include "screens/ProgramRun.h"

namespace
{
// The profile window opens centred on the 629 x 424 window: its top edge is a white
// line 236 pixels long from (196, 62).
const char WaitForProfile[] = "probe wait-line 196 62 236 || echo 'no profile window'\n";
const char WaitForProfileGone[] = "probe wait-line 196 62 236 gone || echo 'profile window stayed'\n";
// The right part of the bottom bar's sign-in button, the location box and Save.
const char ClickProfileButton[] = "click 538 415\n";
const char ClickLocation[] = "click 300 116\n";
const char ClickSave[] = "click 370 354\n";

class ProfileProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		// Signed in from an earlier run, with a session the service still knows.
		Json::Value account;
		account["command"] = "account";
		account["username"] = "alice";
		account["password"] = "pw";
		account["id"] = 42;
		account["session"] = "sess-42";
		account["key"] = "key42";
		account["signed_in"] = true;
		account["profile"]["Age"] = 25;
		account["profile"]["Website"] = "http://alice.invalid";
		account["profile"]["Biography"] = "Mostly sand.";
		account["profile"]["SaveCount"] = 3;
		account["profile"]["AverageScore"] = 12.5;
		account["profile"]["HighestScore"] = 40;
		service->Command(account);
		// A red avatar, easy to find in a picture.
		PixelImage avatar(40, 40);
		std::fill(avatar.Buffer, avatar.Buffer + 40 * 40, Pixel32(0xFFFF0000));
		Json::Value picture;
		picture["command"] = "picture";
		picture["path"] = "/avatars/alice.vli";
		picture["data"] = FakeService::Base64(EncodeVLiImage(avatar));
		service->Command(picture);
		WriteFile("velmo.pref", "{\"User\": {\"ID\": 42, \"Username\": \"alice\", \"SessionID\": \"sess-42\", "
			"\"SessionKey\": \"key42\", \"Elevation\": \"None\"}}");
	}
};

TEST_F(ProfileProgramTest, TheOwnProfileSavesANewLocationAndShowsItNextTime)
{
	// The avatar arrives after the page: each picture is taken once it is drawn.
	const std::string waitForAvatar = R"script(
for i in $(seq 300); do
  probe grab "$DATA/now.png"
  /usr/bin/python3 -c 'import sys; from PIL import Image; r, g, b = Image.open(sys.argv[1]).convert("RGB").getpixel((405, 88)); sys.exit(0 if r > 200 and g < 60 and b < 60 else 1)' "$DATA/now.png" && break
  sleep 0.1
done
)script";
	screentest::ProgramOutcome run = Run(std::string(ClickProfileButton) + WaitForProfile + waitForAvatar +
		"cp \"$DATA/now.png\" \"$DATA/profile-first.png\"\n" + ClickLocation + "xdotool type --delay 50 Porto\n" +
		ClickSave + WaitForProfileGone + ClickProfileButton + WaitForProfile + waitForAvatar +
		"cp \"$DATA/now.png\" \"$DATA/profile-again.png\"\n");
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(run.output.find("no profile window"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("profile window stayed"), std::string::npos) << run.output;

	std::vector<std::string> seen;
	for (const Json::Value &request : service->Requests())
		if (request["path"] == "/User.json" || request["path"] == "/Profile.json")
			seen.push_back(request["method"].asString() + " " + request["target"].asString());
	EXPECT_EQ(seen, (std::vector<std::string>{ "GET /User.json?Name=alice", "POST /Profile.json", "GET /User.json?Name=alice" }));
	Json::Value profile;
	profile["command"] = "profile";
	profile["username"] = "alice";
	EXPECT_EQ(service->Command(profile)["profile"]["Location"].asString(), "Porto");

	// The avatar from the fake in both pictures; the location box empty at the first
	// opening and holding the saved text at the next.
	const std::string check = R"python(
import sys
from PIL import Image
for name in sys.argv[1:]:
    image = Image.open(name).convert('RGB')
    r, g, b = image.getpixel((405, 88))
    lit = sum(1 for y in range(110, 123) for x in range(253, 420) if min(image.getpixel((x, y))) > 200)
    print('avatar', 'red' if r > 200 and g < 60 and b < 60 else 'missing', 'location', 'text' if lit else 'empty')
)python";
	WriteFile("check.py", check);
	ChildOutcome read = RunChild({ "/usr/bin/python3", directory + "/check.py",
		directory + "/profile-first.png", directory + "/profile-again.png" });
	EXPECT_EQ(read.output, "avatar red location empty\navatar red location text\n") << run.output;
}
}
