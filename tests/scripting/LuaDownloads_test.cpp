// Files the legacy table writes: screenshots (read back by a real image library) and
// scripts downloaded from a loopback script server, with the user's prompts answered
// by the scripted front end.
#include <sys/stat.h>
#include "LuaHostTestSupport.h"
#include "support/FileText.h"
#include "client/LoopbackServer.h"
#include "client/ShortDeadlines.h"
#include "client/http/Http.h"
#include "ui/KeyCodes.h"

namespace
{

// True for folders as well as files, which the check on "scripts" below uses.
bool Exists(const std::string &path)
{
	struct stat status;
	return stat(path.c_str(), &status) == 0;
}

// "<format> <width>x<height>" as the imaging library reads the file.
std::string ImageInfo(const std::string &path)
{
	// load() decodes all the pixels, so a file cut short fails even when its header is good. Error
	// output is joined in, so a failure shows its first line in place of the format. The path
	// stands in single quotes and must not contain one itself.
	const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
								"im.load(); print(im.format, '%dx%d' % im.size)\" '" +
		path + "' 2>&1";
	FILE *pipe = popen(command.c_str(), "r");
	if (!pipe)
		return "popen failed";
	char line[256] = {};
	const bool read = std::fgets(line, sizeof(line), pipe) != nullptr;
	pclose(pipe);
	std::string text = read ? line : "";
	if (!text.empty() && text.back() == '\n')
		text.pop_back();
	return text;
}

using LuaScreenshots = LuaHostTest;

// One counter serves all three formats: the existing number 0 is skipped, and the BMP after
// 000001.png is number 2, not 0. The first argument chooses the larger picture, the second the
// format.
TEST_F(LuaScreenshots, NamesFollowTheGameViewsNumberingAndKeepExistingFiles)
{
	// The temporary stream closes at the end of this statement, so the file is complete before the
	// first screenshot looks for a free name.
	std::ofstream("screenshot_000000.png") << "keep";
	const struct
	{
		const char *call;
		const char *name;
		const char *image;
	} cases[] = {
		{ "vlm.screenshot()", "screenshot_000001.png", "PNG 612x384" },
		{ "vlm.screenshot(1, 1)", "screenshot_000002.bmp", "BMP 629x424" },
		{ "vlm.screenshot(0, 2)", "screenshot_000003.ppm", "PPM 612x384" },
		{ "vlm.screenshot(0, 2)", "screenshot_000004.ppm", "PPM 612x384" },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Eval(c.call), c.name) << c.call;
		EXPECT_EQ(ImageInfo(c.name), c.image) << c.call;
	}
	EXPECT_EQ(ReadFileText("screenshot_000000.png"), "keep");
	// The P key's next file comes after them.
	EXPECT_EQ(controller->View()->ScreenshotCounter(), 5);
}

TEST_F(LuaScreenshots, AFileThatCannotBeWrittenGivesNilAndALogLine)
{
	std::string out;
	// Only the call itself runs under the limit; the checks after it do not.
	WithSmallFileLimit([&] { out = Eval("vlm.screenshot(1, 2)"); });
	EXPECT_EQ(out, "nil");
	EXPECT_EQ(LastLog(), "Could not write the screenshot");
	EXPECT_FALSE(Exists("screenshot_000000.ppm"));
}

class LuaGetScript : public LuaHostTest
{
protected:
	LoopbackServer server;

	void SetUp() override
	{
		LuaHostTest::SetUp();
		Http::Setup(nullptr);
		// Points the host at the loopback server, so the script ids in these tests are the ones
		// that server knows.
		host->scriptHost = server.HostAndPort();
	}

	void TearDown() override
	{
		// Undone in the reverse order of SetUp, while the server, a member, still exists.
		Http::Teardown();
		LuaHostTest::TearDown();
	}

	// How many downloads the server has answered.
	int Requests()
	{
		int status = 0, length = 0;
		char *body = Http::Get(server.Url("/scripts/count").c_str(), &status, &length);
		// Without a body the count is -1, so a failed request cannot pass for "nothing was
		// downloaded". The body is copied with its length, as it need not end in a zero, and the
		// caller frees it.
		const int count = body ? std::atoi(std::string(body, length).c_str()) : -1;
		std::free(body);
		return count;
	}

	// The answers are queued before the call, because the prompt appears and is answered while
	// vlm.getscript is still running. One answer is needed for each prompt.
	void Agree() { frontend->Idle().Key(ui::keys::KeyReturn); }
	void Refuse() { frontend->Idle().Key(ui::keys::KeyEscape); }

	// Captures and drops what the call prints, and returns the Lua error, empty on success.
	std::string Call(const std::string &arguments)
	{
		testing::internal::CaptureStdout();
		const std::string error = Run("vlm.getscript(" + arguments + ")");
		testing::internal::GetCapturedStdout();
		return error;
	}
};

// The arguments are the script id, the file name, whether to run it and whether to ask. The
// downloaded script adds one to "installed", so that variable tells how often it ran.
TEST_F(LuaGetScript, TheUserAgreesBeforeAnythingIsFetchedOrRun)
{
	Refuse();
	EXPECT_EQ(Call("1, 'a.lua', 1, 0"), "") << "asked although the script said not to";
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(Requests(), 0);
	EXPECT_FALSE(Exists("scripts/a.lua"));
	EXPECT_EQ(LastLog(), "Script not installed: scripts/a.lua");

	Agree();
	EXPECT_EQ(Call("1, 'a.lua', 1"), "");
	EXPECT_EQ(Requests(), 1);
	EXPECT_EQ(ReadFileText("scripts/a.lua"), "installed = (installed or 0) + 1\n");
	EXPECT_EQ(Eval("installed"), "1");

	// Installed without running.
	Agree();
	EXPECT_EQ(Call("1, 'b.lua'"), "");
	EXPECT_TRUE(Exists("scripts/b.lua"));
	EXPECT_EQ(Eval("installed"), "1");
}

// Two prompts come in turn, one for the download and one for replacing the file. Agreeing only to
// the first must leave the old text in place and run nothing, whatever the fourth argument says.
TEST_F(LuaGetScript, AnExistingFileIsReplacedOnlyAfterTheOverwritePrompt)
{
	ASSERT_EQ(mkdir("scripts", 0755), 0);
	std::ofstream("scripts/a.lua") << "old";
	for (const char *ask : { "1", "0" })
	{
		Agree();
		Refuse();
		EXPECT_EQ(Call(std::string("1, 'a.lua', 1, ") + ask), "") << ask;
		EXPECT_EQ(ReadFileText("scripts/a.lua"), "old") << ask;
		EXPECT_EQ(Eval("installed"), "nil") << ask;
	}
	Agree();
	Agree();
	EXPECT_EQ(Call("1, 'a.lua', 1, 0"), "");
	EXPECT_EQ(ReadFileText("scripts/a.lua"), "installed = (installed or 0) + 1\n");
	EXPECT_EQ(Eval("installed"), "1");
	EXPECT_EQ(frontend->FramesLeft(), 0u);
}

TEST_F(LuaGetScript, NamesOutsideTheScriptsFolderAreRefused)
{
	// The doubled backslashes reach Lua as escapes, so the last three names contain a real zero
	// byte, line feed and carriage return. No answer is queued, since no prompt may appear.
	for (const char *name : { "'../x.lua'", "'a/../../x.lua'", "'..'", "'/tmp/x.lua'", "''", "'a\\0b.lua'",
			 "'a\\nb.lua'", "'a\\rb.lua'" })
	{
		EXPECT_EQ(Call(std::string("1, ") + name + ", 1"), "test:1: Invalid script file name") << name;
	}
	EXPECT_EQ(Requests(), 0);
	EXPECT_EQ(frontend->FramesLeft(), 0u) << "refused before the prompt";
	EXPECT_FALSE(Exists("x.lua"));
	EXPECT_FALSE(Exists("scripts"));

	// A download never becomes the start-up script.
	Agree();
	EXPECT_EQ(Call("1, 'autorun.lua'"), "");
	EXPECT_TRUE(Exists("scripts/autorun.lua"));
	EXPECT_FALSE(Exists("autorun.lua"));
}

TEST_F(LuaGetScript, FailedDownloadsRaiseTheirErrorAndLeaveNoFile)
{
	const struct
	{
		const char *id;
		const char *error;
	} cases[] = {
		{ "2", "test:1: Invalid Script ID" },
		{ "3", "test:1: Not Found" },
		{ "4", "test:1: Server did not return data" },
	};
	for (const auto &c : cases)
	{
		// Each case needs its own agreement, since the failure comes only after the user has said
		// yes.
		Agree();
		EXPECT_EQ(Call(std::string(c.id) + ", 'f.lua', 1"), c.error) << c.id;
		EXPECT_FALSE(Exists("scripts/f.lua")) << c.id;
	}
	{
		// A server that trickles holds the call only until the deadline.
		ShortDeadlines deadlines(1000, 1000);
		Agree();
		EXPECT_EQ(Call("7, 'f.lua', 1"), "test:1: Server did not return data");
		EXPECT_FALSE(Exists("scripts/f.lua"));
	}
	// Nothing is expected to listen on port 1, so the connection itself fails. Its error text is
	// left open; only that there is one is checked.
	host->scriptHost = "127.0.0.1:1";
	Agree();
	EXPECT_NE(Call("1, 'f.lua', 1"), "");
	EXPECT_FALSE(Exists("scripts/f.lua"));
}

// An error in the script is not an error of the download: the call returns normally and the file
// stays installed.
TEST_F(LuaGetScript, ErrorsOfTheInstalledScriptAreLogged)
{
	Agree();
	EXPECT_EQ(Call("5, 'e.lua', 1"), "");
	EXPECT_EQ(LastLog(), "scripts/e.lua:1: from download");
	Agree();
	EXPECT_EQ(Call("6, 's.lua', 1"), "");
	EXPECT_NE(LastLog().find("scripts/s.lua:1:"), std::string::npos) << LastLog();
	EXPECT_TRUE(Exists("scripts/s.lua"));
}
}
