// The options screen in the real program: the solid edge walls the border on the field,
// and the window settings are in the preferences file once the screen has closed.
#include <json/json.h>
#include <sstream>
#include "screens/ProgramPictures.h"
#include "screens/ProgramRun.h"

namespace
{
class OptionsProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		WriteFile("velmo.pref", "{}");
	}
};

// The options window opens centred: its top edge is a white line 300 pixels long from
// (164, 27). The edge-mode list is at (376, 213); its second entry, "Solid", opens 16
// pixels below the list's top.
TEST_F(OptionsProgramTest, TheSolidEdgeWallsTheBorderAndTheSettingsReachTheFileAtOnce)
{
	const std::string steps = std::string(screentest::PictureSteps) +
		"probe grab \"$DATA/before.png\"\n"
		"click 588 415\n"
		"probe wait-line 164 27 300 || echo 'no options window'\n"
		"click 416 221\n"
		"waitbox 372 227 88 16 1 || echo 'no list'\n"
		"click 410 235\n"
		"click 180 265\n"
		"probe grab \"$DATA/options.png\"\n"
		"click 314 388\n"
		"probe wait-line 164 27 300 gone || echo 'options window stayed'\n"
		"waitbox 0 150 3 100 1 || echo 'no wall'\n"
		"probe grab \"$DATA/walled.png\"\n"
		"echo \"left-before $(pixel \"$DATA/before.png\" 1 200)\"\n"
		"echo \"left-after $(pixel \"$DATA/walled.png\" 1 200)\"\n"
		"echo \"bottom-after $(pixel \"$DATA/walled.png\" 300 382)\"\n"
		"cp \"$DATA/velmo.pref\" \"$DATA/closed.pref\"\n";
	screentest::ProgramOutcome run = Run(steps);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *trouble : { "no options window", "no list", "options window stayed", "no wall" })
		EXPECT_EQ(run.output.find(trouble), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("left-before 0 0 0"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("left-after 0 0 0"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("bottom-after 0 0 0"), std::string::npos) << run.output;

	// Written when the screen closed, while the program still ran.
	Json::Value closed;
	std::istringstream(FileText("closed.pref")) >> closed;
	EXPECT_TRUE(closed["Resizable"].asBool()) << FileText("closed.pref");
	// And the edge mode with the game model's end.
	Json::Value last;
	std::istringstream(FileText("velmo.pref")) >> last;
	EXPECT_EQ(last["Simulation"]["EdgeMode"].asInt(), 1) << FileText("velmo.pref");
}
}
