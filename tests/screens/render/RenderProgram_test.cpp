// The render options in the real program: a preset key over the live field, Escape, and
// the chosen modes in the preferences once the user has quit.
#include <json/json.h>
#include <sstream>
#include "screens/ProgramPictures.h"
#include "screens/ProgramRun.h"

namespace
{
class RenderProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		WriteFile("velmo.pref", "{}");
	}
};

// The render options cover the field and the bar: their strip's top is a grey line at
// y 384 from x 0. A paused line of dust is on the field; "6", the heat preset, draws it
// in the colour of its temperature.
TEST_F(RenderProgramTest, APresetKeyColoursTheLiveFieldAndTheModesOutliveTheRun)
{
	const std::string steps = std::string(screentest::PictureSteps) +
		"xdotool key space\n"
		"xdotool mousemove --window \"$wid\" 150 200 mousedown 1 mousemove --window \"$wid\" 250 200 "
		"mousemove --window \"$wid\" 350 200 mouseup 1 mousemove --window \"$wid\" 20 20\n"
		"waitbox 200 195 100 10 1 || echo 'no dust'\n"
		"click 604 415\n"
		"waitbox 20 384 100 1 1 || echo 'no render options'\n"
		"probe grab \"$DATA/render-open.png\"\n"
		"xdotool key 6\n"
		"for i in $(seq 100); do probe grab \"$DATA/render-heat.png\"; "
		"[ \"$(/usr/bin/python3 \"$PROBE\" compare \"$DATA/render-open.png\" \"$DATA/render-heat.png\" 150 190 200 20)\" = differ ] "
		"&& break; sleep 0.1; done\n"
		"echo \"field $(/usr/bin/python3 \"$PROBE\" compare \"$DATA/render-open.png\" \"$DATA/render-heat.png\" 150 190 200 20)\"\n"
		"echo \"strip $(/usr/bin/python3 \"$PROBE\" compare \"$DATA/render-open.png\" \"$DATA/render-heat.png\" 0 386 340 38)\"\n"
		"xdotool key Escape\n"
		"waitbox 20 384 100 1 0 || echo 'render options stayed'\n"
		"probe grab \"$DATA/render-closed.png\"\n"
		"userquit\n";
	screentest::ProgramOutcome run = Run(steps);
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *trouble : { "no dust", "no render options", "render options stayed" })
		EXPECT_EQ(run.output.find(trouble), std::string::npos) << run.output;
	EXPECT_NE(run.output.find("field differ"), std::string::npos) << "the dust in heat colours: " << run.output;
	EXPECT_NE(run.output.find("strip differ"), std::string::npos) << "the boxes follow: " << run.output;

	Json::Value preferences;
	std::istringstream(FileText("velmo.pref")) >> preferences;
	const Json::Value &renderer = preferences["Renderer"];
	EXPECT_EQ(renderer["ColourMode"].asUInt(), 1u) << FileText("velmo.pref");
	ASSERT_EQ(renderer["DisplayModes"].size(), 1u) << FileText("velmo.pref");
	EXPECT_EQ(renderer["DisplayModes"][0].asUInt(), 0x8u);
	ASSERT_EQ(renderer["RenderModes"].size(), 1u) << FileText("velmo.pref");
	EXPECT_EQ(renderer["RenderModes"][0].asUInt(), 0x400F381u);
}
}
