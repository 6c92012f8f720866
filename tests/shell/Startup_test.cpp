/*
 * Runs the start-up steps against real preference files in a scratch directory, a real engine with
 * the game screen on it, and a fake web service. The preference tests write velmo.pref, build a
 * Client on it, read the window settings and then apply the scale rules, checking the settings and
 * the stored values separately. The loading tests open a file or a save link and read the outcome
 * off the window stack: an error dialog on top, or the game view with the save in its model. Their
 * fixtures build on one another, each SetUp calling its base first and each TearDown calling it
 * last, because the engine, the client and the fake service outlive a single test.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <json/json.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/SaveFile.h"
#include "shell/Startup.h"
#include "client/Client.h"
#include "client/FakeService.h"
#include "client/ScratchDirectory.h"
#include "client/http/Http.h"
#include "save/OnlineSave.h"
#include "save/ElementTemperatures.h"
#include "save/FireworkColours.h"
#include "save/OldParticleFixes.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "graphics/Canvas.h"
#include "simulation/ElementClasses.h"
#include "simulation/ElementList.h"
#include "ui/Engine.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/UiTestHelpers.h"
#include "support/HugeFile.h"
#include "support/NotAFile.h"

namespace
{
	// The defaults of an empty command line with the given values over them.
	Frontend::ArgumentMap Arguments(Frontend::ArgumentMap given)
	{
		// The parser takes char pointers, to which a string literal does not convert, hence a
		// local array. With a count of 1 it sees the program name alone and returns its defaults.
		char name[] = "velmora";
		char *argv[] = { name };
		Frontend::ArgumentMap arguments = Frontend::ParseArguments(1, argv);
		// The given values go in past the parser, so texts such as "3x" reach the start-up rules
		// exactly as written.
		for (auto &[key, value] : given)
			arguments[key] = value;
		return arguments;
	}

	void WritePreferences(const std::string &text)
	{
		// The temporary stream is destroyed at the end of the statement, so the file is flushed
		// and closed before a Client can read it. Earlier contents are replaced.
		std::ofstream("velmo.pref") << text;
	}

	Json::Value StoredPreferences(Client &client)
	{
		// Saving first and then parsing the file shows what a later start would find, not just
		// what the client holds in memory.
		client.SavePreferences();
		Json::Value document;
		std::ifstream("velmo.pref") >> document;
		return document;
	}

	using StartupTest = ScratchDirectoryTest;
}

// Reading stores the parsed number and the range rule afterwards changes only the window settings.
// "20" is therefore stored as 20 while the window gets scale 1.
TEST_F(StartupTest, ScaleArgumentIsStoredAsGivenAndTheRangeRuleAppliesAfter)
{
	struct Case
	{
		const char *argument;
		Json::Value stored; // null: "Scale" keeps the file's 2
		int windowScale;
	};
	// The file holds 2 before each row, so the empty argument shows the stored scale surviving.
	// The last row is 2^32 + 2, which would become the valid scale 2 if it were cut to 32 bits.
	const Case cases[] = {
		{ "", Json::Value(2), 2 },
		{ "3", Json::Value(3), 3 },
		{ "10", Json::Value(10), 10 },
		{ "20", Json::Value(20), 1 },
		{ "0", Json::Value(0), 1 },
		{ "-2", Json::Value(-2), 1 },
		// Not entirely a whole number: an invalid scale, never an exception.
		{ "abc", Json::Value(0), 1 },
		{ "3x", Json::Value(0), 1 },
		{ "2.5", Json::Value(0), 1 },
		// A whole number too large for an int must not wrap round to a valid scale.
		{ "4294967298", Json::Value(0), 1 },
	};
	for (const Case &c : cases)
	{
		WritePreferences("{\"Scale\": 2}");
		Client client;
		Frontend::WindowSettings settings;
		Startup::ReadWindowSettings(Arguments({ { "scale", c.argument } }), client, settings);
		// The fallback of -100 matches no row, so a preference that went missing fails the check
		// instead of passing as a real value.
		EXPECT_EQ(client.ReadIntegerPref("Scale", -100), c.stored.asInt()) << c.argument;
		Startup::ApplyScaleRange(settings);
		EXPECT_EQ(settings.scale, c.windowScale) << c.argument;
	}
}

TEST_F(StartupTest, WindowPreferencesAndKiosk)
{
	WritePreferences("{\"Resizable\": true, \"AltFullscreen\": true, \"Fullscreen\": false}");
	{
		// The inner scope ends this client before the next one is built, so that the second start
		// depends on the file alone.
		Client client;
		Frontend::WindowSettings settings;
		Startup::ReadWindowSettings(Arguments({}), client, settings);
		// The file has no "Scale", which gives scale 1.
		EXPECT_EQ(settings.scale, 1);
		EXPECT_TRUE(settings.resizable);
		EXPECT_TRUE(settings.altFullscreen);
		EXPECT_FALSE(settings.fullscreen);

		// "kiosk" forces fullscreen and stores it, so the next start is fullscreen too.
		Startup::ReadWindowSettings(Arguments({ { "kiosk", "true" } }), client, settings);
		EXPECT_TRUE(settings.fullscreen);
		EXPECT_EQ(StoredPreferences(client)["Fullscreen"], Json::Value(true));
	}
	Client next;
	Frontend::WindowSettings settings;
	Startup::ReadWindowSettings(Arguments({}), next, settings);
	// No "kiosk" argument is given this time, so fullscreen can only come from the value stored by
	// the first client.
	EXPECT_TRUE(settings.fullscreen);

	// Values of the wrong type read as the defaults.
	WritePreferences("{\"Scale\": \"big\", \"Resizable\": 1, \"Fullscreen\": \"yes\"}");
	Client odd;
	// The settings still hold fullscreen from the previous read, so the false expected below shows
	// that a value of the wrong type resets the field instead of leaving it alone.
	Startup::ReadWindowSettings(Arguments({}), odd, settings);
	EXPECT_EQ(settings.scale, 1);
	EXPECT_FALSE(settings.fullscreen);
}

// An empty argument falls back on the stored proxy, "false" turns the proxy off and stores that
// choice as an empty string, and other text is both used and stored.
TEST_F(StartupTest, ProxyArgumentOrTheStoredOne)
{
	struct Case
	{
		const char *argument;
		const char *used;
		const char *stored;
	};
	const Case cases[] = {
		{ "", "stored:3128", "stored:3128" },
		{ "false", "", "" },
		{ "given:8080", "given:8080", "given:8080" },
	};
	for (const Case &c : cases)
	{
		WritePreferences("{\"Proxy\": \"stored:3128\"}");
		Client client;
		Frontend::WindowSettings settings;
		EXPECT_EQ(Startup::ReadWindowSettings(Arguments({ { "proxy", c.argument } }), client, settings), c.used);
		// The fallback "missing" tells an absent key from one stored as an empty string, which is
		// what the "false" row must leave behind.
		EXPECT_EQ(client.ReadByteStringPref("Proxy", "missing"), c.stored) << c.argument;
	}
	// Nothing stored and nothing given: no proxy, and nothing is stored.
	WritePreferences("{}");
	Client client;
	Frontend::WindowSettings settings;
	EXPECT_EQ(Startup::ReadWindowSettings(Arguments({}), client, settings), "");
	EXPECT_EQ(client.ReadByteStringPref("Proxy", "missing"), "missing");
}

TEST_F(StartupTest, DoubleSizeOnlyOnTheFirstRunOnALargeDesktop)
{
	struct Case
	{
		bool firstRun;
		int width, height;
		bool doubled;
	};
	// 1289 by 879 is the smallest desktop that doubles: one column or one row less keeps the scale
	// of 3. The last row is large enough but is not a first run.
	const Case cases[] = {
		{ true, 1289, 879, true },
		{ true, 2560, 1440, true },
		{ true, 1288, 879, false },
		{ true, 1289, 878, false },
		// The desktop read as unknown.
		{ true, 1280, 1024, false },
		{ false, 2560, 1440, false },
	};
	for (const Case &c : cases)
	{
		// The rows share one directory, and a preference file left there by an earlier row would
		// make a first run look like a later one.
		std::remove("velmo.pref");
		// An empty object is enough to count as a later run.
		if (!c.firstRun)
			WritePreferences("{}");
		Client client;
		Frontend::WindowSettings settings;
		// Even a "scale:" argument gives way to the rule.
		Startup::ReadWindowSettings(Arguments({ { "scale", "3" } }), client, settings);
		Startup::ApplyScaleRange(settings);
		EXPECT_EQ(Startup::ApplyDoubleSizeRule(client, settings, c.width, c.height), c.doubled)
			<< c.width << "x" << c.height;
		EXPECT_EQ(settings.scale, c.doubled ? 2 : 3);
		// The doubled scale is stored too, replacing the 3 that the argument had put there.
		EXPECT_EQ(client.ReadIntegerPref("Scale", 0), c.doubled ? 2 : 3);
	}
}

// The text before the first colon must be exactly "vlsave", in lower case. What follows is cut at
// the first '#', so "vlsave:7#x:y#z" leaves "7" and "vlsave:#42" leaves nothing. The rest must be
// digits throughout and fit an int, whose largest value is 2147483647.
TEST(SaveLink, ParsingRules)
{
	struct Case
	{
		const char *link;
		int id;
		// Null marks a link that must be accepted; otherwise this is the exact exception text and
		// the id is not looked at.
		const char *error;
	};
	const Case cases[] = {
		{ "vlsave:42", 42, nullptr },
		{ "vlsave:1234#comments", 1234, nullptr },
		{ "vlsave:7#", 7, nullptr },
		{ "vlsave:7#x:y#z", 7, nullptr },
		{ "42", 0, "Invalid save link" },
		{ "", 0, "Invalid save link" },
		{ "http:42", 0, "Not a vlsave link" },
		{ "VLSAVE:42", 0, "Not a vlsave link" },
		{ ":42", 0, "Not a vlsave link" },
		{ "vlsave:", 0, "No Save ID" },
		{ "vlsave:#42", 0, "No Save ID" },
		{ "vlsave:4a2", 0, "Not a number" },
		{ "vlsave:42:7", 0, "Not a number" },
		{ "vlsave: 42", 0, "Not a number" },
		{ "vlsave:2147483647", 2147483647, nullptr },
		{ "vlsave:2147483648", 0, "Not a number" },
		{ "vlsave:99999999999", 0, "Not a number" },
	};
	for (const Case &c : cases)
	{
		if (!c.error)
		{
			EXPECT_EQ(Startup::ParseSaveLink(c.link), c.id) << c.link;
			continue;
		}
		try
		{
			Startup::ParseSaveLink(c.link);
			// Reached only when nothing was thrown. The failure is not fatal, so the remaining
			// links are still tried.
			ADD_FAILURE() << c.link << " was accepted";
		}
		catch (const std::runtime_error &error)
		{
			EXPECT_STREQ(error.what(), c.error) << c.link;
		}
	}
}

TEST(SaveSupport, ElementTemperaturesAreThereBeforeAnySimulation)
{
	// The table is the process's: once a simulation or an earlier test has installed it,
	// this run cannot show that the start-up does (ctest runs the test on its own).
	if (ElementTemperaturesInstalled())
		GTEST_SKIP() << "the element temperatures of this process are installed already";
	Startup::InstallSaveSupport();
	ASSERT_TRUE(ElementTemperaturesInstalled());
	// A freshly built element list is the reference, so the installed table is checked against the
	// elements themselves and not against copied numbers.
	auto elements = CreateElementList();
	for (int type : { 1, 2, 27, 100, 192 })
		EXPECT_EQ(DefaultElementTemperature(type), elements[std::size_t(type)].Temperature) << type;

	// Thumbnails too large for their box are shrunk with the filtered resize.
	std::vector<Pixel32> pixels(200 * 100, 0x336699);
	// 200 by 100 has to be halved to fit a box of 100 by 100, and keeping the proportions gives
	// 100 by 50.
	SaveThumbnail thumbnail(1, 0, pixels.data(), 200, 100);
	thumbnail.ShrinkToFit(100, 100);
	EXPECT_EQ(thumbnail.width, 100);
	EXPECT_EQ(thumbnail.height, 50);
	// The source is a single colour, so a filter that averages neighbours with properly normalised
	// weights must return that same colour.
	EXPECT_EQ(thumbnail.pixels[0], Pixel32(0x336699));
}

TEST(SaveSupport, OldFireworksAreColouredFromTheProgramsOwnRainbow)
{
	// LoadingTest installs this before each of its tests as well, so in a shared process the call
	// has to bear repetition.
	Startup::InstallSaveSupport();
	ASSERT_EQ(InstalledFireworkColourTable(), Element_FIRW::ColourTable());
	// A firework of an old save about to burst, tmp 84: entry 80 of the rainbow, cyan.
	ParticleRecord firework{};
	firework.type = PT_FIRW;
	firework.tmp = 84;
	MakeEmberFromFirework(firework);
	EXPECT_EQ(firework.type, PT_EMBR);
	EXPECT_EQ(firework.tmp, 1);
	EXPECT_EQ(firework.ctype, 0x00FEFF);
}

namespace
{
	// The game screen on an engine of its own, as main sets it up; what loading shows
	// is read off the window stack.
	class LoadingTest : public ScratchDirectoryTest
	{
	protected:
		// The engine keeps a pointer to this canvas, which is why TearDown clears Surface before
		// the fixture is destroyed.
		Canvas canvas;
		ui::Engine &engine = ui::Engine::Instance();
		// Owned by the fixture, created in SetUp and deleted in TearDown.
		GameController *game = nullptr;
		// Obtained from the controller; the fixture takes it off the window stack but does not
		// delete it.
		GameView *view = nullptr;

		// The view exists only once the controller does. It is pushed as the window that
		// DismissAll stops at, so anything above it was opened by the code under test.
		void SetUp() override
		{
			ScratchDirectoryTest::SetUp();
			canvas.Blank();
			engine.Surface = &canvas;
			engine.Start(WINDOWW, WINDOWH);
			game = new GameController();
			view = game->View();
			engine.PushWindow(view);
			Startup::InstallSaveSupport();
		}

		// Dialogs must go first, or PopWindow would remove one of them instead of the view. The
		// view then leaves the stack before its controller is deleted, so the engine is not left
		// pointing at a window of a dead game.
		void TearDown() override
		{
			DismissAll();
			engine.PopWindow();
			delete game;
			engine.Surface = nullptr;
			ScratchDirectoryTest::TearDown();
		}

		// Deletes the windows above the view. The view must be on the stack, since reaching it is
		// the only way the loop ends.
		void DismissAll()
		{
			while (engine.CurrentWindow != view)
			{
				// The pointer is kept because popping changes CurrentWindow.
				ui::Window *top = engine.CurrentWindow;
				engine.PopWindow();
				delete top;
			}
		}

		// The title and text of the error dialog on top; empty when there is none.
		std::pair<std::string, std::string> ShownError() { return uitest::ShownError(engine); }
	};

	void WriteBytes(const char *name, const std::vector<char> &bytes)
	{
		// Binary mode keeps newline bytes from being translated on some platforms. An empty vector
		// still creates the file, with no bytes in it.
		std::ofstream(name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
	}

	// Returns the parser's own message for these bytes, so the expected dialog text follows its
	// wording. "parsed" stands for success.
	std::string ParserText(const std::vector<char> &bytes)
	{
		try
		{
			GameSave save(bytes);
		}
		catch (const std::exception &error)
		{
			return error.what();
		}
		return "parsed";
	}
}

TEST_F(LoadingTest, EachFailureToOpenAFileShowsItsError)
{
	std::vector<char> garbage{ 'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e' };
	WriteBytes("garbage.svf", garbage);
	WriteBytes("empty.svf", {});
	// These are fatal assertions because a path that was never planted would only repeat the
	// missing file case.
	ASSERT_TRUE(PlantFolder("folder.svf"));
	ASSERT_TRUE(PlantFifo("fifo.svf"));
	ASSERT_TRUE(PlantDevice("device.svf"));
	ASSERT_TRUE(PlantSocket("socket.svf"));
	ASSERT_TRUE(PlantSparseFile("huge.svf", OneTerabyte));
	std::string parser = ParserText(garbage);
	// If the parser took the garbage, the last row would expect a message that no failure
	// produces.
	ASSERT_NE(parser, "parsed");

	struct Case
	{
		const char *path;
		std::string text;
	};
	const Case cases[] = {
		{ "missing.svf", "Could not open file" },
		{ "empty.svf", "Could not read file" },
		{ "folder.svf", "Could not open file\nfolder.svf: a folder, not a regular file" },
		// A FIFO held the start for ever: the open waited for a writer.
		{ "fifo.svf", "Could not open file\nfifo.svf: a FIFO, not a regular file" },
		{ "device.svf", "Could not open file\ndevice.svf: a device, not a regular file" },
		{ "socket.svf", "Could not open file\nsocket.svf: a socket, not a regular file" },
		// Reserved whole, it ended the program on a failed allocation.
		{ "huge.svf", "Could not open file\nhuge.svf: 1099511627776 bytes, more than the 211812964 a save may have" },
		{ "garbage.svf", "Could not open save file:\n" + parser },
	};
	const HangBound bound;
	for (const Case &c : cases)
	{
		Startup::OpenSaveFile(c.path, *game);
		EXPECT_EQ(ShownError(), std::make_pair(std::string("Error"), c.text)) << c.path;
		EXPECT_EQ(game->Model()->CurrentSaveFile(), nullptr);
		// Clears this row's dialog so that the next row cannot read it as its own.
		DismissAll();
	}
}

TEST_F(LoadingTest, AReadableSaveReachesTheViewWithoutADialog)
{
	GameSave save(4, 3);
	std::vector<char> bytes = save.EncodeToVector();
	// An empty encoding would turn this into the unreadable file case.
	ASSERT_FALSE(bytes.empty());
	WriteBytes("tower.svf", bytes);
	Startup::OpenSaveFile("tower.svf", *game);
	EXPECT_EQ(engine.CurrentWindow, view);
	ASSERT_NE(game->Model()->CurrentSaveFile(), nullptr);
	EXPECT_EQ(game->Model()->CurrentSaveFile()->FileName(), ByteString("tower.svf"));
	EXPECT_EQ(view->Bar().save->Text, game->Model()->CurrentSaveFile()->DisplayName());
}

namespace
{
	// The save link and the vote buttons against the fake service, reached through the
	// HTTP client's proxy; one fake serves every test of the process.
	class OnlineLoadingTest : public LoadingTest
	{
	protected:
		static void SetUpTestSuite()
		{
			// The host names come from the client itself, so the fake is set up for the same hosts
			// the client will ask for.
			ServiceHosts hosts = Client::Instance().Hosts();
			fake = FakeService::StartBehindProxy(hosts.api, hosts.staticContent, hosts.update);
		}

		static void TearDownTestSuite()
		{
			FakeService::StopBehindProxy(fake);
		}

		void SetUp() override
		{
			LoadingTest::SetUp();
			// The fake is shared by the suite, so requests and saves of an earlier test must go;
			// the request counts checked below rely on starting from zero.
			fake->Reset();
			fake->AddAccount("alice", "pw", 42, "sess-42", "key42", "None", true);
			GameSave save(4, 3);
			Json::Value info;
			info["ID"] = 42;
			info["Username"] = "bob";
			info["Name"] = "Bridge";
			info["ScoreUp"] = 1;
			info["ScoreDown"] = 0;
			info["Date"] = 9;
			fake->AddSave(info, save.EncodeToVector());
		}

		void TearDown() override
		{
			// The signed-in user belongs to the process-wide client and would carry over into a
			// test that expects nobody to be signed in.
			Client::Instance().SetCurrentUser(UserSession());
			LoadingTest::TearDown();
		}

		// Static because the suite-level functions set it before the first test and use it after
		// the last.
		static FakeService *fake;
	};

	FakeService *OnlineLoadingTest::fake = nullptr;
}

TEST_F(OnlineLoadingTest, EachSaveLinkShowsItsErrorAfterTheLoadingNotice)
{
	// Save 43 has information but no data, so its link gets past the first request and fails on
	// the second with a 404. Save 7 is unknown and already fails on the first.
	fake->AddSave([] { Json::Value v; v["ID"] = 43; v["Username"] = "bob"; v["Name"] = "No data"; return v; }());
	const std::pair<const char *, const char *> cases[] = {
		{ "42", "Invalid save link" },
		{ "http:42", "Not a vlsave link" },
		{ "vlsave:", "No Save ID" },
		{ "vlsave:#top", "No Save ID" },
		{ "vlsave:4a2", "Not a number" },
		{ "vlsave:7", "Could not load save info" },
		{ "vlsave:43", "Could not load save\nHTTP Error 404: Not Found" },
	};
	for (auto [link, text] : cases)
	{
		// Blanking for each link means the pixels checked after the loop were drawn for the last
		// one.
		canvas.Blank();
		Startup::OpenSaveLink(link, *game);
		EXPECT_EQ(ShownError(), std::make_pair(std::string("Error"), std::string(text))) << link;
		DismissAll();
	}
	EXPECT_EQ(game->Model()->OnlineSave(), nullptr);
	// The notice's outline: white at alpha 180 over black.
	EXPECT_EQ(canvas.Buffer[(WINDOWH / 2 - 25) * WINDOWW + WINDOWW / 2 - 100], 0xB3B3B3u);
	// The two points lie at -100, -25 and +99, +24 from the centre, which are opposite corners of
	// a box 200 wide and 50 high. The index is row times WINDOWW plus column.
	EXPECT_EQ(canvas.Buffer[(WINDOWH / 2 + 24) * WINDOWW + WINDOWW / 2 + 99], 0xB3B3B3u);
}

TEST_F(OnlineLoadingTest, ALinkOpensTheSaveOnTheGameScreen)
{
	Startup::OpenSaveLink("vlsave:42#comments", *game);
	EXPECT_EQ(engine.CurrentWindow, view);
	ASSERT_NE(game->Model()->OnlineSave(), nullptr);
	EXPECT_EQ(game->Model()->OnlineSave()->GetID(), 42);
	EXPECT_EQ(game->Model()->OnlineSave()->GetName(), String("Bridge"));
	ASSERT_NE(game->Model()->OnlineSave()->Content(), nullptr);
	// The width of 4 is that of the save encoded in SetUp, so the data was downloaded and decoded,
	// not just announced.
	EXPECT_EQ(game->Model()->OnlineSave()->Content()->widthCells, 4);
	Json::Value requests = fake->Requests();
	// One request fetches the information and one the data, in that order. The "#comments" part of
	// the link is not sent.
	ASSERT_EQ(requests.size(), 2u);
	EXPECT_EQ(requests[0]["target"].asString(), "/Browse/View.json?ID=42");
	EXPECT_EQ(requests[1]["target"].asString(), "/42.svf");
}

TEST_F(OnlineLoadingTest, VotesReachTheServiceOnce)
{
	Startup::OpenSaveLink("vlsave:42", *game);
	ASSERT_NE(game->Model()->OnlineSave(), nullptr);
	game->VoteOnSave(1); // nobody signed in: nothing goes out
	// The user id and session match the account added in SetUp.
	Client::Instance().SetCurrentUser({ 42, "alice", "sess-42", "key42", ElevationNone });
	game->VoteOnSave(1);
	game->VoteOnSave(-1); // voted already
	EXPECT_EQ(engine.CurrentWindow, view);
	EXPECT_EQ(game->Model()->OnlineSave()->GetScoreMine(), 1);
	Json::Value requests = fake->Requests();
	// Two requests come from opening the save and one from the accepted vote, so neither the vote
	// without a user nor the repeated one was sent.
	ASSERT_EQ(requests.size(), 3u);
	EXPECT_EQ(requests[2]["target"].asString(), "/Vote.api");
	// The save began with a ScoreUp of 1, and a single counted vote makes it 2.
	EXPECT_EQ(fake->Saves()["42"]["ScoreUp"].asInt(), 2);
}

TEST_F(OnlineLoadingTest, ARefusedVoteShowsWhy)
{
	Startup::OpenSaveLink("vlsave:42", *game);
	Client::Instance().SetCurrentUser({ 42, "alice", "sess-42", "not the session", ElevationNone });
	// The fake answers the vote with this text as the whole body, and the dialog must show it
	// after its own prefix.
	fake->Behave("/Vote.api", "body", [] { Json::Value v; v["body"] = "You cannot vote now"; return v; }());
	game->VoteOnSave(-1);
	EXPECT_EQ(ShownError(), std::make_pair(std::string("Error while voting"), std::string("Could not vote: You cannot vote now")));
	// A refused vote must not be recorded locally as cast.
	EXPECT_EQ(game->Model()->OnlineSave()->GetScoreMine(), 0);
}
