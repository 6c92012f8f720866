// Both local browsers in the real program, driven with xdotool: the save browser opened
// with Ctrl and the search button over saves of our writer in the data folder, a rename
// and a delete through a tile's menu, a save loaded by a click; then two stamps made with
// S and a drag, the older one picked with K and placed.
#include <algorithm>
#include <memory>
#include "client/Client.h"
#include "save/GameSave.h"
#include "screens/ProgramRun.h"
#include "simulation/Simulation.h"
#include "records/ElementNumbers.h"

namespace
{
// Looks at the window's pictures: diamond's pale cyan, anything lit, a box that changed.
const char Probe[] = R"python(
import os, sys
from PIL import Image
# The window's grabber and the wait of the screens' shared probe.
sys.path.insert(0, os.path.dirname(os.environ["PROBE"]))
from window_probe import wait, window

def box(picture, l, t, w, h):
    return list(picture.crop((l, t, l + w, t + h)).getdata())

def diamond(p):
    return p[0] > 170 and p[1] > 230 and p[2] > 230

def lit(p):
    return max(p) > 40

def main(a):
    x, y, command = int(a[0]), int(a[1]), a[2]
    if command == 'count-diamond':
        picture = Image.open(a[3]).convert('RGB')
        print(sum(1 for p in box(picture, *map(int, a[4:8])) if diamond(p)))
        return 0
    if command == 'wait-diamond':
        return wait(lambda: any(diamond(p) for p in box(window(x, y), *map(int, a[3:7]))))
    if command == 'wait-differ':
        reference = box(Image.open(a[3]).convert('RGB'), *map(int, a[4:8]))
        return wait(lambda: box(window(x, y), *map(int, a[4:8])) != reference)
    if command == 'wait-grid':
        # The save browser's listing done: its progress bar gone, the first tile drawn
        # with its thumbnail (rendered later, on the broker's worker), and the browser's
        # box the same in three grabs in a row.
        seen = []
        def settled():
            picture = window(x, y)
            seen.append(box(picture, 89, 62, 451, 301))
            bar_gone = not any(lit(p) for p in box(picture, 214, 224, 200, 17))
            first = box(picture, 95, 109, 106, 78)
            tile = sum(1 for p in first if lit(p)) > 50 and any(diamond(p) for p in first)
            return bar_gone and tile and len(seen) >= 3 and seen[-1] == seen[-2] == seen[-3]
        return wait(settled)
    return 2

sys.exit(main(sys.argv[1:]))
)python";

// Window points: the save browser's frame starts at (89, 62); its tiles, 106 x 78, at
// (95 + 110 c, 109 + 82 r); a tile's menu opens at the pointer, an item every 15 pixels.
const char Steps[] = R"script(
look() { /usr/bin/python3 "$DATA/probe.py" "$X" "$Y" "$@"; }
rclick() { xdotool mousemove --window "$wid" "$1" "$2" click 3; }
waitfile() { for i in $(seq 300); do [ $1 "$2" ] && return 0; sleep 0.1; done; echo "waited for $1 $2"; }
xdotool mousemove --window "$wid" 9 415 keydown ctrl click 1 keyup ctrl mousemove --window "$wid" 20 20
probe wait-line 89 62 450 || echo 'no save browser'
look wait-grid || echo 'no grid'
probe grab "$DATA/grid.png"
rclick 148 148
click 198 172
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 30 renamed
xdotool key Return
waitfile -f "$DATA/Saves/renamed.svf"
look wait-grid || echo 'no grid after the rename'
rclick 258 148
click 308 187
probe grab "$DATA/delete-question.png"
xdotool key Return
for i in $(seq 300); do [ -f "$DATA/Saves/second.svf" ] || break; sleep 0.1; done
look wait-grid || echo 'no grid after the delete'
click 258 148
probe wait-line 89 62 450 gone || echo 'save browser stayed'
look wait-diamond 100 100 60 40 || echo 'no loaded save'
probe grab "$DATA/loaded.png"

# Two stamps: the older holds the loaded save's block, the newer an empty corner.
xdotool key s mousemove --window "$wid" 90 90 mousedown 1 mousemove --window "$wid" 130 120 mousemove --window "$wid" 170 150 mouseup 1
waitfile -f "$DATA/stamps/stamps.def"
xdotool mousemove --window "$wid" 20 20 key s mousemove --window "$wid" 400 250 mousedown 1 mousemove --window "$wid" 430 280 mousemove --window "$wid" 450 300 mouseup 1
for i in $(seq 300); do [ "$(stat -c %s "$DATA/stamps/stamps.def")" = 21 ] && break; sleep 0.1; done
xdotool mousemove --window "$wid" 20 20
probe grab "$DATA/before-stamps.png"
xdotool key k
look wait-differ "$DATA/before-stamps.png" 0 406 629 18 || echo 'no stamps browser'
probe grab "$DATA/stamps.png"
click 187 92
probe wait-same "$DATA/before-stamps.png" 0 406 629 18 || echo 'stamps browser stayed'
xdotool mousemove --window "$wid" 480 230 click 1 mousemove --window "$wid" 20 20
look wait-diamond 430 190 100 80 || echo 'nothing placed'
probe grab "$DATA/placed.png"
)script";

class LocalBrowsersProgramTest : public screentest::ProgramRunTest
{
protected:
	// A save whose field holds one diamond block.
	void WriteSave(const std::string &name, int left, int top, int width, int height)
	{
		auto sim = std::make_unique<Simulation>();
		for (int y = top; y < top + height; ++y)
			for (int x = left; x < left + width; ++x)
				sim->CreateParticle(-1, x, y, PT_DMND, -1);
		const std::vector<char> bytes = sim->SaveWhole(true)->EncodeToVector();
		WriteFile("Saves/" + name, std::string(bytes.begin(), bytes.end()));
	}
};

TEST_F(LocalBrowsersProgramTest, TheSaveAndStampBrowsersWorkOnTheFilesOnDisk)
{
	WriteFile("velmo.pref", "{}");
	ASSERT_EQ(mkdir((directory + "/Saves").c_str(), 0755), 0);
	WriteSave("first.svf", 20, 250, 40, 40);
	WriteSave("second.svf", 300, 50, 40, 40);
	WriteSave("third.svf", 100, 100, 60, 40);
	WriteFile("probe.py", Probe);

	screentest::ProgramOutcome run = Run(Steps);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *complaint : { "no save browser", "no grid", "save browser stayed", "no loaded save", "waited for",
			 "no stamps browser", "stamps browser stayed", "nothing placed" })
		EXPECT_EQ(run.output.find(complaint), std::string::npos) << complaint << "\n" << run.output;

	// The rename and the delete changed the files on disk.
	EXPECT_FALSE(Client::AnythingAtPath(directory + "/Saves/first.svf"));
	EXPECT_FALSE(Client::AnythingAtPath(directory + "/Saves/second.svf"));
	EXPECT_TRUE(Client::PathExists(directory + "/Saves/renamed.svf"));
	EXPECT_TRUE(Client::PathExists(directory + "/Saves/third.svf"));

	// The older stamp was picked without Ctrl: it is first in the index now.
	const std::string index = FileText("stamps/stamps.def");
	ASSERT_EQ(index.size(), 21u);
	const std::string first = index.substr(0, 10), second = index.substr(10, 10);
	EXPECT_LT(first, second) << "ids grow with time: the older one leads";
	EXPECT_TRUE(Client::PathExists(directory + "/stamps/" + first + ".stm"));

	// The pictures: the grid's first tile holds the thumbnail of "first" (its block low on
	// the left), the loaded field the block of "third" and none of "first", and the
	// stamp's block where it was placed, beside the original.
	const auto diamonds = [&](const char *picture, int left, int top, int width, int height) {
		ChildOutcome count = RunChild({ "/usr/bin/python3", directory + "/probe.py", "0", "0", "count-diamond",
			directory + "/" + picture, std::to_string(left), std::to_string(top), std::to_string(width),
			std::to_string(height) });
		return std::stoi(count.output);
	};
	EXPECT_GT(diamonds("grid.png", 95, 109, 106, 78), 0) << "a thumbnail in the first tile";
	EXPECT_GT(diamonds("loaded.png", 100, 100, 60, 40), 2000);
	EXPECT_EQ(diamonds("loaded.png", 20, 250, 40, 40), 0);
	EXPECT_EQ(diamonds("loaded.png", 300, 50, 40, 40), 0);
	EXPECT_GT(diamonds("placed.png", 100, 100, 60, 40), 2000);
	EXPECT_GT(diamonds("placed.png", 400, 180, 160, 110), 2000);
}
}
