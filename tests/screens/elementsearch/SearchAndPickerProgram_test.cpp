// The element search and the colour picker in the real program, driven by xdotool: E, a
// name, a click on the first result, and a stroke draws that element; then the colour
// picker takes typed values, Done, and a decoration stroke over the first has that colour.
#include "screens/ProgramRun.h"

namespace
{
// The search window (236 x 302) and the picker (266 x 175) open centred on the 629 x 424
// window; their top edges are white lines.
const char WaitForSearch[] = "probe wait-line 196 61 236 || echo 'no search window'\n";
const char WaitForSearchGone[] = "probe wait-line 196 61 236 gone || echo 'search window stayed'\n";
const char WaitForPicker[] = "probe wait-line 181 124 266 || echo 'no colour picker'\n";
const char WaitForPickerGone[] = "probe wait-line 181 124 266 gone || echo 'colour picker stayed'\n";

// Polls the window until the pixel (x, y) has the colour, then keeps the picture.
std::string WaitForColour(int x, int y, const char *hex, const std::string &picture)
{
	const std::string point = std::to_string(x) + " " + std::to_string(y);
	return "seen=; for i in $(seq 100); do probe grab \"$DATA/now.png\"; seen=$(/usr/bin/python3 -c 'import sys; "
		   "from PIL import Image; print(\"%02X%02X%02X\" % Image.open(sys.argv[1]).convert(\"RGB\").getpixel((int(sys.argv[2]), "
		   "int(sys.argv[3]))))' \"$DATA/now.png\" " + point + "); [ \"$seen\" = " + hex +
		" ] && break; sleep 0.05; done\n[ \"$seen\" = " + hex + " ] || echo \"" + picture + ": " + point + " is $seen\"\ncp \"$DATA/now.png\" \"$DATA/" +
		picture + "\"\n";
}

// A left-button stroke along a row of the field.
std::string Stroke(int fromX, int toX, int y)
{
	return "xdotool mousemove --window \"$wid\" " + std::to_string(fromX) + " " + std::to_string(y) +
		" mousedown 1 mousemove --window \"$wid\" " + std::to_string((fromX + toX) / 2) + " " + std::to_string(y) +
		" mousemove --window \"$wid\" " + std::to_string(toX) + " " + std::to_string(y) +
		" mouseup 1 mousemove --window \"$wid\" 20 20\n";
}

class SearchAndPickerProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		// Not the first run: no offer to install stands in the way.
		WriteFile("velmo.pref", "{}");
	}
};

TEST_F(SearchAndPickerProgramTest, ASearchedElementAndAPickedColourAreWhatTheStrokesDraw)
{
	const std::string steps = std::string("xdotool key e\n") + WaitForSearch +
		"xdotool type --delay 50 dmnd\n" +
		// The one result, in the element's colour, at the first place of the grid.
		WaitForColour(221, 120, "CBFEFE", "search.png") + "click 221 120\n" + WaitForSearchGone +
		Stroke(150, 250, 150) + WaitForColour(200, 150, "CCFFFF", "stroke.png") +
		// B: the decoration tools and the colour picker's button beside them.
		"xdotool key b\nsleep 0.2\nclick 306 393\n" + WaitForPicker +
		// From the alpha box, Tab selects each box's text in turn.
		"click 305 284\nxdotool key Tab\nxdotool type --delay 50 40\nxdotool key Tab\n"
		"xdotool type --delay 50 200\nxdotool key Tab\nxdotool type --delay 50 60\nxdotool key Tab\n"
		"xdotool type --delay 50 255\n" +
		WaitForColour(441, 264, "32FE49", "picker.png") + "click 422 284\n" + WaitForPickerGone +
		Stroke(180, 220, 150) + WaitForColour(200, 150, "28C83C", "decorated.png");
	screentest::ProgramOutcome run = Run(steps);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *missing : { "no search window", "search window stayed", "no colour picker", "colour picker stayed" })
		EXPECT_EQ(run.output.find(missing), std::string::npos) << run.output;

	// The listing: one button in the element's colour (as the button blends it), nothing
	// beside it; the picker with
	// its frame and the strip's bright end in the typed colour's hue; the first stroke in
	// the element's colour, the second in the picked colour where it covered the first.
	const std::string check = R"python(
import sys
from PIL import Image
d = sys.argv[1]
def at(name, x, y):
    return '%02X%02X%02X' % Image.open(d + '/' + name).convert('RGB').getpixel((x, y))
print('listing', at('search.png', 221, 120), at('search.png', 252, 120))
print('picker', at('picker.png', 181, 124), at('picker.png', 441, 264))
print('stroke', at('stroke.png', 160, 150), at('stroke.png', 240, 150), at('stroke.png', 200, 180))
print('decorated', at('decorated.png', 160, 150), at('decorated.png', 200, 150))
)python";
	WriteFile("check.py", check);
	ChildOutcome read = RunChild({ "/usr/bin/python3", directory + "/check.py", directory });
	EXPECT_EQ(read.output, "listing CBFEFE 000000\npicker FFFFFF 32FE49\nstroke CCFFFF CCFFFF 000000\n"
						   "decorated CCFFFF 28C83C\n")
		<< run.output;
}
}
