// The tag editor in the real program, for the signed-in owner of an online save opened
// from a save link: a tag added by Enter and one removed by its delete button.
#include <json/json.h>
#include "save/GameSave.h"
#include "screens/ProgramPictures.h"
#include "screens/ProgramRun.h"

namespace
{
class TagsProgramTest : public screentest::ProgramRunTest
{
protected:
	void SetUp() override
	{
		ProgramRunTest::SetUp();
		service->AddAccount("owner", "pw", 7, "sess-7", "key-7", "None", true);
		WriteFile("velmo.pref", "{\"User\": {\"ID\": 7, \"Username\": \"owner\", \"SessionID\": \"sess-7\", "
								"\"SessionKey\": \"key-7\", \"Elevation\": \"None\"}}");
		Json::Value info;
		info["ID"] = 42;
		info["Username"] = "owner";
		info["Name"] = "Bridge";
		info["Tags"].append("alpha");
		GameSave save(4, 4);
		service->AddSave(info, save.EncodeToVector());
	}

	std::vector<std::string> TagRequests()
	{
		std::vector<std::string> seen;
		for (const Json::Value &request : service->Requests())
			if (request["path"].asString() == "/Browse/EditTag.json")
				seen.push_back(request["params"]["Op"].asString() + " " + request["params"]["Tag"].asString());
		return seen;
	}
};

// The editor opens centred: its top edge is a white line 195 pixels long from (217, 87).
// Row k's label lies at (252, 122 + 16 k), its delete button at (232, 124 + 16 k); the
// tag box at (225, 297).
TEST_F(TagsProgramTest, TheOwnerAddsATagAndRemovesOne)
{
	const std::string steps = std::string(screentest::PictureSteps) +
		"waitbox 250 409 100 5 1 || echo 'no tag line'\n"
		"click 300 415\n"
		"probe wait-line 217 87 195 || echo 'no tag editor'\n"
		"waitbox 252 122 100 16 1 || echo 'no first row'\n"
		"click 285 305\n"
		"xdotool type --delay 30 'new tag'\n"
		"xdotool key Return\n"
		"waitbox 252 138 100 16 1 || echo 'no second row'\n"
		"probe grab \"$DATA/tags-added.png\"\n"
		"click 237 130\n"
		"waitbox 252 138 100 16 0 || echo 'second row stayed'\n"
		"probe grab \"$DATA/tags-removed.png\"\n"
		"xdotool key Escape\n"
		"probe wait-line 217 87 195 gone || echo 'tag editor stayed'\n"
		"probe grab \"$DATA/tags-closed.png\"\n";
	screentest::ProgramOutcome run = Run(steps, { "vlsave", "vlsave:42" });
	ASSERT_NE(run.output.find("status=0"), std::string::npos) << run.output << FileText("stderr.txt");
	for (const char *trouble :
		{ "no tag line", "no tag editor", "no first row", "no second row", "second row stayed", "tag editor stayed" })
		EXPECT_EQ(run.output.find(trouble), std::string::npos) << run.output;
	// The rows are sorted: "alpha" is the first, and its button the one pressed.
	EXPECT_EQ(TagRequests(), (std::vector<std::string>{ "add new tag", "delete alpha" }));
	const Json::Value saves = service->Saves();
	ASSERT_EQ(saves["42"]["Tags"].size(), 1u);
	EXPECT_EQ(saves["42"]["Tags"][0].asString(), "new tag");
}
}
