// The self-update in the real program, started from a copy in the test's folder: the
// service announces an update signed by a key that is not the program's; "Run Updater",
// confirmed, ends in "Autoupdate failed", answering it ends the program with status 0,
// and the copy is byte for byte as before.
#include <json/json.h>
#include "screens/ProgramRun.h"
#include "screens/update/UpdateTestKit.h"

namespace
{
class UpdateProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		// Not the first run: no offer to install stands in the way.
		WriteFile("velmo.pref", "{}");
	}
};

// Waits for a dialog 250 wide, centred, whose light grey top edge is not at the row given, and
// prints the row of its top edge.
const char FindPromptTop[] = R"python(
import sys, time
from PIL import ImageGrab
left, top, other = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    picture = ImageGrab.grab(bbox=(left, top, left + 629, top + 424)).convert('RGB')
    pixels = picture.load()
    for y in range(424):
        if y != other and all(min(pixels[x, y]) >= 180 for x in range(192, 436)):
            print(y)
            sys.exit(0)
    time.sleep(0.05)
print(-1)
)python";

TEST_F(UpdateProgramTest, ARefusedUpdateSaysSoAndTheProgramEndsUntouched)
{
	const std::string copy = directory + "/velmora-copy";
	ASSERT_EQ(RunChild({ "cp", VELMORA_BINARY_DIR "/src/velmora", copy }).status, 0);
	program = copy;
	Json::Value announce;
	announce["command"] = "startup";
	announce["updates"]["Snapshot"]["Snapshot"] = 1 << 30;
	announce["updates"]["Snapshot"]["File"] = "/velmora.upd";
	service->Command(announce);
	const updatetest::TestKeys keys;
	updatetest::ServeSignedByFake(*service, "/VLM/velmora.upd",
		updatetest::Pack(updatetest::Bytes("a program signed by a key of the test's own")), keys);
	WriteFile("top.py", FindPromptTop);

	// The notification at the bottom right, the updater prompt, Return to confirm; then
	// the failure prompt, pictured, and Return to answer it.
	const std::string steps = R"script(
findtop() { /usr/bin/python3 "$DATA/top.py" "$X" "$Y" "$1"; }
for i in $(seq 200); do
  probe grab "$DATA/now.png"
  /usr/bin/python3 -c 'import sys; from PIL import Image; r, g, b = Image.open(sys.argv[1]).convert("RGB").getpixel((587, 361)); sys.exit(0 if r > 200 and g > 150 and b < 100 else 1)' "$DATA/now.png" && break
  sleep 0.05
done
cp "$DATA/now.png" "$DATA/announced.png"
click 560 368
first=$(findtop -1)
echo "updater prompt at $first"
probe grab "$DATA/run-updater.png"
xdotool key Return
second=$(findtop "$first")
echo "failure prompt at $second"
probe grab "$DATA/failed.png"
xdotool key Return
for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
kill -0 $pid 2>/dev/null && echo "still running"
)script";
	screentest::ProgramOutcome run = Run(steps);
	EXPECT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	EXPECT_EQ(run.output.find("still running"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("prompt at -1"), std::string::npos) << run.output;
	EXPECT_EQ(RunChild({ "cmp", VELMORA_BINARY_DIR "/src/velmora", copy }).status, 0);
	EXPECT_NE(access((copy + "-update").c_str(), F_OK), 0);
	EXPECT_EQ(FileText("velmo.pref").find("\"update\" : true"), std::string::npos);

	// Both prompts drawn: the orange title line of each (its first pixels), the second a
	// different window from the first.
	const std::string check = R"python(
import sys
from PIL import Image
d, first, second = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def orange(name, top):
    image = Image.open(d + '/' + name).convert('RGB')
    return any(image.getpixel((x, y)) == (255, 216, 32) for x in range(194, 300) for y in range(top + 5, top + 18))
print('run-updater', orange('run-updater.png', first), 'failed', orange('failed.png', second), 'moved', first != second)
)python";
	WriteFile("check.py", check);
	auto row = [&](const char *label) {
		const std::size_t at = run.output.find(label);
		return at == std::string::npos ? std::string("-1") : run.output.substr(at + std::strlen(label), run.output.find('\n', at) - at - std::strlen(label));
	};
	ChildOutcome read = RunChild({ "/usr/bin/python3", directory + "/check.py", directory, row("updater prompt at "),
		row("failure prompt at ") });
	EXPECT_EQ(read.output, "run-updater True failed True moved True\n") << run.output;
}
}
