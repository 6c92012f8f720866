// The self-update against the fake update server, with a key pair made by the test: the
// announced update is downloaded with its signature, checked and installed over a
// program file in the test's folder, and every outcome ends in its prompt.
#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include "client/http/Http.h"
#include "screens/ScreenTestKit.h"
#include "screens/update/UpdateActivity.h"
#include "screens/update/UpdateTestKit.h"
#include "screens/update/Updater.h"
#include "support/FileText.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/TaskWindow.h"

namespace
{
using namespace updatetest;

// The path as the fake server sees it. The tests announce UpdatePath.substr(4), which is
// "/velmora.upd", so the leading "/VLM" is left for the client to supply; the two must be kept in
// step.
const std::string UpdatePath = "/VLM/velmora.upd";
const std::string OldProgram = "the program as it was";
// Not a program the system can start: a good update is written, then fails to start.
const std::vector<char> NewProgram = Bytes(std::string("new program bytes ") + std::string(3000, 'x'));

// Where the test's installer puts the program: a file of the test's folder.
std::string programPath;
// A plain function without captures, so the target reaches it through programPath. The path is
// read when the installation happens, which lets a test redirect it after SetUp.
int InstallIntoTestFolder(const char *data, unsigned length)
{
	return Updater::ReplaceExecutableAt(programPath, data, length);
}

// Every text of the window, nested panels included, one after the other.
void CollectTexts(ui::Component *component, std::string &out)
{
	// Each label's text is closed by "|", so a search for "Autoupdate failed|" also proves that
	// nothing follows in that label.
	if (auto *label = dynamic_cast<ui::Label *>(component))
		out += label->Text.EncodeUtf8() + "|";
	if (auto *panel = dynamic_cast<ui::Panel *>(component))
		for (ui::Component *child : panel->Children)
			CollectTexts(child, out);
}

std::string WindowTexts(ui::Window *window)
{
	std::string out;
	for (ui::Component *component : window->Components)
		CollectTexts(component, out);
	return out;
}

class UpdateActivityTest : public screentest::ScreenTest
{
protected:
	// GoogleTest builds a new fixture object for each test, so every test signs with its own
	// random pair.
	TestKeys keys;

	void SetUp() override
	{
		ScreenTest::SetUp();
		// programPath outlives the fixture and one test points it at a missing folder, so it has
		// to be set again for each test.
		programPath = directory + "/program";
		WriteFileText(programPath, OldProgram);
		chmod(programPath.c_str(), 0755);
	}

	// The start-up check as the program runs it, announcing that file.
	void Announce(const std::string &file)
	{
		Json::Value order;
		order["command"] = "startup";
		order["updates"]["Snapshot"]["Snapshot"] = 1 << 30;
		order["updates"]["Snapshot"]["File"] = file;
		fake->Command(order);
		// The fake gets its order first, so that the start-up request made from here on finds the
		// announcement waiting.
		client->StartServices("");
		// A failed assertion here leaves only Announce, not the test that called it; the test goes
		// on and fails later at its own checks.
		ASSERT_TRUE(WaitFor([&] {
			client->Poll();
			return !client->StartupPending();
		}));
		ASSERT_EQ(client->PendingUpdate().file, file);
	}

	// The bound is 1 << 20, or 1048576 bytes. The refused size in the table of cases is one more,
	// 1048577, and its message quotes that number, so both change together.
	UpdateCheck Check(std::optional<UpdateKey> key) { return UpdateCheck{ key, 1 << 20, InstallIntoTestFolder }; }

	// Runs frames until the task window has given way to the answer; its texts.
	std::string RunToAnswer(UpdateCheck check)
	{
		new UpdateActivity(*client, check);
		EXPECT_NE(dynamic_cast<TaskWindow *>(engine.CurrentWindow), nullptr);
		const bool answered = WaitFor([&] {
			Frames();
			return !dynamic_cast<TaskWindow *>(engine.CurrentWindow);
		});
		EXPECT_TRUE(answered);
		// On a timeout the empty string makes the caller's searches fail, instead of matching
		// texts of a task window that is still open.
		return answered ? WindowTexts(engine.CurrentWindow) : std::string();
	}

	// Either answer ends the program and leaves no window of the update behind.
	void Answer(int key)
	{
		// Running must be true beforehand, or the check after the key press would prove nothing
		// about the answer.
		EXPECT_TRUE(engine.Running);
		engine.KeyPressed(key, 0, false, false, false, false);
		EXPECT_FALSE(engine.Running);
		EXPECT_EQ(engine.CurrentWindow, base);
		Frames();
		// Set back because the table and the list of paths call Answer repeatedly on the same
		// engine, and each call starts by expecting it to run.
		engine.Running = true;
	}

	// The installer writes to the program's path with "-update" appended before it takes the
	// program's place; a file left there means an installation was begun and not cleaned up.
	bool UpdateFileLeft() { return access((programPath + "-update").c_str(), F_OK) == 0; }
	bool UpdateRequested()
	{
		// Both conditions are needed: the start-up check is a request too, and must not count as a
		// download.
		for (const Json::Value &request : Requests())
			if (request["role"] == "update" && request["path"].asString().find("velmora") != std::string::npos)
				return true;
		return false;
	}
};

struct ReplyCase
{
	const char *name;
	std::function<void(FakeService &, const TestKeys &)> serve;
	// The test adds "|" behind it, so this must be the whole rest of the message.
	const char *error; // after "Error: "
};

// The payload is taken by value, so the shared good one stays intact for the cases that follow.
std::vector<char> Damaged(std::vector<char> payload, std::size_t at, char with)
{
	payload[at] = with;
	return payload;
}

TEST_F(UpdateActivityTest, EveryRefusedUpdateSaysWhyAndLeavesTheProgramAsItWas)
{
	const TestKeys otherKeys;
	const std::vector<char> good = Pack(NewProgram);
	// The cases served without a signature but with a bad payload (too short, past the bound, a
	// damaged stream) still name the payload's fault: a missing signature is reported only once
	// the payload has been unpacked. Damaging index 3 turns "BuTT" into "BuTX"; index 8 is the
	// first byte of the bzip2 stream, behind the four magic and four size bytes, and bzip2 answers
	// it with -5, its code for a bad stream header.
	const std::vector<ReplyCase> cases{
		{ "a status other than 200",
			[](FakeService &f, const TestKeys &) {
				Json::Value extra;
				extra["status"] = 404;
				f.Behave(UpdatePath, "status", extra);
			},
			"Could not download update: Server responded with Status 404" },
		{ "no body", [](FakeService &f, const TestKeys &k) { ServeSignedByFake(f, UpdatePath, {}, k); },
			"Server did not return any data" },
		{ "too short", [](FakeService &f, const TestKeys &) { Serve(f, UpdatePath, Bytes("BuTT00000000000"), nullptr); },
			"Downloaded update is corrupted\nUnsufficient data, got 15 bytes" },
		{ "a wrong magic",
			[&](FakeService &f, const TestKeys &k) { ServeSignedByFake(f, UpdatePath, Damaged(good, 3, 'X'), k); },
			"Downloaded update is corrupted\nInvalid update format" },
		{ "a size past the bound",
			[&](FakeService &f, const TestKeys &) { Serve(f, UpdatePath, Pack(NewProgram, (1 << 20) + 1), nullptr); },
			"Downloaded update is corrupted\nUnable to allocate 1048577 bytes of memory for decompression" },
		{ "a damaged stream",
			[&](FakeService &f, const TestKeys &) { Serve(f, UpdatePath, Damaged(good, 8, 'X'), nullptr); },
			"Downloaded update is corrupted\nUnable to decompress update: -5" },
		{ "no signature", [&](FakeService &f, const TestKeys &) { Serve(f, UpdatePath, good, nullptr); },
			"Downloaded update is corrupted\nThe update has no signature" },
		{ "a malformed signature",
			[&](FakeService &f, const TestKeys &k) {
				// One byte short of crypto_sign_BYTES, so it is refused for its length and gets a
				// different message from a full-length signature that does not verify.
				std::vector<unsigned char> cut = k.Sign(NewProgram);
				cut.pop_back();
				Serve(f, UpdatePath, good, &cut);
			},
			"Downloaded update is corrupted\nThe update's signature is malformed" },
		{ "a signature by another key",
			[&](FakeService &f, const TestKeys &) { ServeSignedByFake(f, UpdatePath, good, otherKeys); },
			"Downloaded update is corrupted\nThe update's signature does not match" },
		{ "a signature over other bytes",
			[&](FakeService &f, const TestKeys &k) {
				// The right key but the wrong message: this shows that the signature is tied to
				// the program's bytes, not just to the key's holder.
				const std::vector<unsigned char> other = k.Sign(Bytes("other bytes"));
				Serve(f, UpdatePath, good, &other);
			},
			"Downloaded update is corrupted\nThe update's signature does not match" },
	};
	for (const ReplyCase &c : cases)
	{
		SCOPED_TRACE(c.name);
		// Reset comes before serve, so that a behaviour such as the 404 of the first case does not
		// carry over into the next.
		fake->Reset();
		c.serve(*fake, keys);
		Announce(UpdatePath.substr(4));
		const std::string texts = RunToAnswer(Check(keys.publicKey));
		EXPECT_NE(texts.find("Autoupdate failed|"), std::string::npos) << texts;
		EXPECT_NE(texts.find(std::string("Please go online to manually download a newer version.\nError: ") + c.error + "|"),
			std::string::npos)
			<< texts;
		// Names that begin with "a" are answered with Escape and the others, such as "no body",
		// with Return, so the table covers both keys.
		Answer(c.name[0] == 'a' ? ui::keys::KeyEscape : ui::keys::KeyReturn);
		EXPECT_EQ(ReadFileText(programPath), OldProgram);
		EXPECT_FALSE(UpdateFileLeft());
		EXPECT_FALSE(client->ReadBoolPref("version.update", false));
		// ReadBoolPref gives false for a missing entry as well as for a stored false; searching
		// the file shows that no entry was written at all.
		EXPECT_EQ(ReadFileText(directory + "/velmo.pref").find("version"), std::string::npos);
	}
}

TEST_F(UpdateActivityTest, WithoutAKeyInTheBuildNothingIsFetchedNorInstalled)
{
	// The update served is good and properly signed, which leaves the missing key as the only
	// ground for refusal.
	ServeSignedByFake(*fake, UpdatePath, Pack(NewProgram), keys);
	Announce(UpdatePath.substr(4));
	const std::string texts = RunToAnswer(Check(std::nullopt));
	EXPECT_NE(texts.find("Error: Update refused\nThis build has no key to check updates with|"),
		std::string::npos)
		<< texts;
	Answer(ui::keys::KeyReturn);
	EXPECT_FALSE(UpdateRequested()) << "refused before any download";
	EXPECT_EQ(ReadFileText(programPath), OldProgram);
}

TEST_F(UpdateActivityTest, AnAnnouncedFileThatIsNotAPathIsNeverRequested)
{
	// The first lacks the leading slash; the others start with one but contain a space, a line
	// break or a tab, which would break up the request line.
	for (const std::string file : { "velmora.upd", "/velmora.upd HTTP/1.1", "/velmora\r\nX: y", "/a\tb" })
	{
		SCOPED_TRACE(file);
		fake->Reset();
		ServeSignedByFake(*fake, UpdatePath, Pack(NewProgram), keys);
		Announce(file);
		const std::string texts = RunToAnswer(Check(keys.publicKey));
		EXPECT_NE(texts.find("Error: Could not download update: the announced file is not a path on the update server|"),
			std::string::npos)
			<< texts;
		Answer(ui::keys::KeyReturn);
		EXPECT_FALSE(UpdateRequested());
		EXPECT_EQ(ReadFileText(programPath), OldProgram);
	}
}

TEST_F(UpdateActivityTest, AGoodUpdateThatCannotStartSaysItIsInstalledAndEndsTheProgram)
{
	ServeSignedByFake(*fake, UpdatePath, Pack(NewProgram), keys);
	Announce(UpdatePath.substr(4));
	const std::string texts = RunToAnswer(Check(keys.publicKey));
	EXPECT_NE(dynamic_cast<ErrorMessage *>(engine.CurrentWindow), nullptr);
	EXPECT_NE(texts.find("Update installed|The update is installed, but the new version could not be started.\n"
						 "Please start the program again.|"),
		std::string::npos)
		<< texts;
	const std::string written = ReadFileText(programPath);
	EXPECT_EQ(std::vector<char>(written.begin(), written.end()), NewProgram);
	EXPECT_FALSE(UpdateFileLeft());
	// Written at once, for the next start to finish.
	EXPECT_TRUE(client->ReadBoolPref("version.update", false));
	// Looks at the file itself, since the value read through the client could still be only in
	// memory. The text depends on the tabbed layout the preferences are written in.
	EXPECT_NE(ReadFileText(directory + "/velmo.pref").find("\"version\" : \n\t{\n\t\t\"update\" : true"), std::string::npos)
		<< ReadFileText(directory + "/velmo.pref");
	Answer(ui::keys::KeyReturn);
}

TEST_F(UpdateActivityTest, AnInstallationThatFailsLeavesNothingAndClearsThePreference)
{
	ServeSignedByFake(*fake, UpdatePath, Pack(NewProgram), keys);
	Announce(UpdatePath.substr(4));
	// Changed only after SetUp has written the old program, and before the activity runs, so the
	// download and the checks succeed and just the installer fails.
	programPath = directory + "/no such folder/program";
	const std::string texts = RunToAnswer(Check(keys.publicKey));
	EXPECT_NE(texts.find("Error: Update failed - try downloading a new version.|"), std::string::npos) << texts;
	// The default is true here, so a false result can only come from a stored value.
	EXPECT_FALSE(client->ReadBoolPref("version.update", true));
	Answer(ui::keys::KeyEscape);
}

TEST_F(UpdateActivityTest, TheBarIsBusyWhileNoLengthIsAnnounced)
{
	ServeSignedByFake(*fake, UpdatePath, Pack(NewProgram), keys);
	Json::Value extra;
	extra["role"] = "update";
	extra["data"] = FakeService::Base64(Pack(NewProgram));
	// Given after the update is served, this replaces the plain reply for the same path and
	// carries the payload itself.
	fake->Behave(UpdatePath, "unsized", extra);
	Announce(UpdatePath.substr(4));
	new UpdateActivity(*client, Check(keys.publicKey));
	auto *window = dynamic_cast<TaskWindow *>(engine.CurrentWindow);
	ASSERT_NE(window, nullptr);
	// Half of the payload is in, and no length tells how much is to come.
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return UpdateRequested();
	}));
	// The request being recorded does not mean its first bytes have been handled; the extra frames
	// let the window settle before its texts are read.
	for (int i = 0; i < 20; ++i)
		Frames();
	EXPECT_EQ(window->progressText, String("Please wait..."));
	EXPECT_EQ(window->statusLabel->Text, String("Downloading update"));
	// The fake holds back the rest until this order; without it the download would not finish and
	// the wait below would time out.
	Json::Value release;
	release["command"] = "release";
	release["path"] = UpdatePath;
	fake->Command(release);
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return !dynamic_cast<TaskWindow *>(engine.CurrentWindow);
	}));
	EXPECT_NE(WindowTexts(engine.CurrentWindow).find("Update installed|"), std::string::npos) << WindowTexts(engine.CurrentWindow);
	Answer(ui::keys::KeyReturn);
}

TEST_F(UpdateActivityTest, AtExitADownloadStillComingEndsAtOnceAndNothingIsInstalled)
{
	ServeSignedByFake(*fake, UpdatePath, Pack(NewProgram), keys);
	Json::Value extra;
	extra["role"] = "update";
	// Ten minutes are allowed for an update; this one would trickle for one.
	fake->Behave(UpdatePath, "trickle", extra);
	Announce(UpdatePath.substr(4));
	auto *activity = new UpdateActivity(*client, Check(keys.publicKey));
	// Kept because PopWindow takes it off the stack, and the test still has to delete it.
	ui::Window *window = engine.CurrentWindow;
	ASSERT_NE(dynamic_cast<TaskWindow *>(window), nullptr);
	ASSERT_TRUE(WaitFor([&] {
		Frames();
		return UpdateRequested();
	}));
	// As the program ends: the preferences, then every window off the stack and deleted.
	const auto start = std::chrono::steady_clock::now();
	// BeginClose precedes the deletion, as at a real exit. The time is taken once the window is
	// gone, so a wait for the transfer in either step would show up in it.
	client->BeginClose();
	engine.PopWindow();
	delete window;
	const auto took = std::chrono::steady_clock::now() - start;
	delete activity;
	// Requests run again for the tests after this one; the proxy stays.
	Http::Setup(nullptr);
	// Far below the minute the trickle would need, yet generous enough for a slow machine.
	EXPECT_LT(took, std::chrono::seconds(10));
	EXPECT_FALSE(UpdateFileLeft());
	EXPECT_EQ(ReadFileText(programPath), OldProgram);
	EXPECT_FALSE(client->ReadBoolPref("version.update", false));
}
}
