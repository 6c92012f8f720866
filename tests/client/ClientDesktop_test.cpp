// The desktop integration with fake xdg utilities first on the search path: each logs
// its name, arguments and install mode, and keeps a copy of the files handed to it. The
// entries handed over are checked by desktop-file-validate and launched by gio.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "core/Platform.h"
#include "client/Client.h"
#include "client/ScratchDirectory.h"
#include "support/ChildRun.h"
#include "support/FileText.h"
#include "support/WaitFor.h"

namespace
{
// Uses lstat, so a symbolic link counts as present even when its target is gone. A relative name
// is looked up in the current folder, which is "work" after SetUp.
bool Exists(const std::string &name)
{
	struct stat info;
	return lstat(name.c_str(), &info) == 0;
}

// A newline at the end of the text adds no empty last element, so the size of the result is the
// number of lines written. An empty text gives an empty vector.
std::vector<std::string> Lines(const std::string &text)
{
	std::vector<std::string> lines;
	std::istringstream stream(text);
	for (std::string line; std::getline(stream, line);)
		lines.push_back(line);
	return lines;
}

// The order matters: it is the order in which the installation writes the files. The test with a
// blocked file uses an index into this list both to find the expected command count and to know
// which earlier files must already exist.
const char *const StagedFiles[] = { "velmora-save.xml", "velmora-vlm-vlsave.desktop", "velmora-vlm-open.desktop",
	"velmora-vlm.desktop", "velmora-save-32.png", "velmora-save-16.png", "velmora.png" };
const char *const EntryFiles[] = { "velmora-vlm-vlsave.desktop", "velmora-vlm-open.desktop", "velmora-vlm.desktop" };

// The line of the entry that begins with the key and "=", without them.
std::string EntryValue(const std::string &entry, const std::string &key)
{
	// Searching with rfind at position 0 makes this a test for a prefix, and the first matching
	// line wins. A missing key returns "no Exec" or the like instead of an empty text, because an
	// empty Path is a valid result for a program in the root folder.
	for (const std::string &line : Lines(entry))
		if (line.rfind(key + "=", 0) == 0)
			return line.substr(key.size() + 1);
	return "no " + key;
}
}

// Gives each test its own folders for the fake utilities, for the copies they keep and for the
// staged files. The environment and the current folder belong to the whole process, so whatever
// SetUp changes in the environment has to be put back in TearDown.
class DesktopTest : public ScratchDirectoryTest
{
protected:
	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		// getenv gives null for an unset variable, from which a std::string must not be built. The
		// value is saved before PATH changes below.
		oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
		mkdir("bin", 0755);
		mkdir("handed", 0755);
		mkdir("work", 0755);
		for (const char *utility : { "xdg-mime", "xdg-desktop-menu", "xdg-icon-resource" })
			AddUtility(utility);
		// The fake scripts read these two from the environment they inherit. The paths start from
		// the scratch directory, so they stay right after the change of folder below.
		setenv("FAKE_LOG", (directory + "/log").c_str(), 1);
		setenv("FAKE_HANDED", (directory + "/handed").c_str(), 1);
		// Deliberately the opposite of what the log must show: the commands are expected with
		// mode=user, so an installation that merely passed on the caller's value would fail.
		setenv("XDG_UTILS_INSTALL_MODE", "system", 1);
		// The old search path stays behind the fake folder, because the scripts still need cp and
		// the tests start real programs by name.
		setenv("PATH", (directory + "/bin:" + oldPath).c_str(), 1);
		// The installation stages its files in the current folder. A folder of its own keeps them
		// apart from the log and the copies, and is why some tests reach the scratch directory as
		// "..".
		ASSERT_EQ(chdir("work"), 0);
	}

	void TearDown() override
	{
		setenv("PATH", oldPath.c_str(), 1);
		// FAKE_RECORD is set by just one test. Unsetting a name that is not set is no error, so
		// one list serves every test.
		for (const char *name : { "FAKE_LOG", "FAKE_HANDED", "FAKE_EXIT", "FAKE_RECORD", "XDG_UTILS_INSTALL_MODE" })
			unsetenv(name);
		ScratchDirectoryTest::TearDown();
	}

	// Writes a shell script that adds one line to the log: its name without the folder, then each
	// argument and the mode, separated by "|". Arguments that name files are copied during the
	// call, since the installation deletes them afterwards. The copy works for bare file names,
	// not for paths. Calling this again for the same name changes the exit status of that utility.
	void AddUtility(const std::string &name, int exitStatus = 0)
	{
		WriteFileText(directory + "/bin/" + name,
			"#!/bin/sh\n"
			"{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf '|%s' \"$a\"; done;"
			" printf '|mode=%s\\n' \"$XDG_UTILS_INSTALL_MODE\"; } >> \"$FAKE_LOG\"\n"
			"for a in \"$@\"; do [ -f \"$a\" ] && cp \"$a\" \"$FAKE_HANDED/$a\"; done\n"
			"exit " + std::to_string(exitStatus) + "\n",
			0755);
	}

	// The log grows over the whole test, so a second installation adds to the lines of the first
	// unless the test deletes the file.
	std::vector<std::string> Log() { return Lines(ReadFileText(directory + "/log")); }

	std::string oldPath;
};

TEST_F(DesktopTest, TenCommandsInOrderWithTheirFiles)
{
	Client client;
	EXPECT_TRUE(client.InstallDesktopIntegration());
	// The icons are installed with --noupdate, and one forceupdate after them refreshes the icon
	// cache once. The two default handlers come last, when the entries and the type they name have
	// been installed.
	EXPECT_EQ(Log(), (std::vector<std::string>{
		"xdg-desktop-menu|install|velmora-vlm-vlsave.desktop|mode=user",
		"xdg-mime|install|velmora-save.xml|mode=user",
		"xdg-desktop-menu|install|velmora-vlm-open.desktop|mode=user",
		"xdg-desktop-menu|install|velmora-vlm.desktop|mode=user",
		"xdg-icon-resource|install|--noupdate|--context|mimetypes|--size|32|velmora-save-32.png|application-vnd.velmora.save|mode=user",
		"xdg-icon-resource|install|--noupdate|--context|mimetypes|--size|16|velmora-save-16.png|application-vnd.velmora.save|mode=user",
		"xdg-icon-resource|install|--noupdate|--novendor|--size|48|velmora.png|mode=user",
		"xdg-icon-resource|forceupdate|mode=user",
		"xdg-mime|default|velmora-vlm-open.desktop|application/vnd.velmora.save|mode=user",
		"xdg-mime|default|velmora-vlm-vlsave.desktop|x-scheme-handler/vlsave|mode=user",
	}));
	// Nothing staged may remain after a success, so the contents are checked below in the copies
	// the scripts kept.
	for (const char *name : StagedFiles)
		EXPECT_FALSE(Exists(name)) << name;

	std::string handed = directory + "/handed/";
	std::string executable = Platform::ExecutableName();
	// The expected Path is the executable up to its last slash. The texts below insert the path as
	// it is, so they hold for a test program whose own path needs no escaping; the special
	// characters have tests further down.
	std::string folder = executable.substr(0, executable.rfind('/'));
	EXPECT_EQ(ReadFileText(handed + "velmora-vlm-vlsave.desktop"),
		"[Desktop Entry]\nType=Application\nName=Velmora\nComment=Physics sandbox game\n"
		"MimeType=x-scheme-handler/vlsave;\nNoDisplay=true\nCategories=Game;Simulation\nIcon=velmora.png\n"
		"Exec=\"" + executable + "\" vlsave %u\nPath=" + folder + "\n");
	EXPECT_EQ(ReadFileText(handed + "velmora-vlm-open.desktop"),
		"[Desktop Entry]\nType=Application\nName=Velmora\nComment=Physics sandbox game\n"
		"MimeType=application/vnd.velmora.save;\nNoDisplay=true\nCategories=Game;Simulation\nIcon=velmora.png\n"
		"Exec=\"" + executable + "\" open %f\nPath=" + folder + "\n");
	EXPECT_EQ(ReadFileText(handed + "velmora-vlm.desktop"),
		"[Desktop Entry]\nVersion=1.0\nEncoding=UTF-8\nName=Velmora\nType=Application\n"
		"Comment=Physics sandbox game\nCategories=Game;Simulation\nIcon=velmora.png\nExec=\"" + executable +
		"\"\nPath=" + folder + "\n");
	EXPECT_EQ(ReadFileText(handed + "velmora-save.xml"),
		"<?xml version=\"1.0\"?>\n"
		"\t<mime-info xmlns='http://www.freedesktop.org/standards/shared-mime-info'>\n"
		"\t<mime-type type=\"application/vnd.velmora.save\">\n"
		"\t\t<comment>Velmora save</comment>\n"
		"\t\t<glob pattern=\"*.svf\"/>\n"
		"\t\t<glob pattern=\"*.stm\"/>\n"
		"\t</mime-type>\n"
		"</mime-info>\n");

	// The icons as a PNG reader sees them.
	std::string command = "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\nfor n in sys.argv[1:]:\n"
		" i = Image.open(n); print(i.format, i.size[0], i.size[1], i.mode, i.info.get('interlace', 0))\" " +
		handed + "velmora-save-32.png " + handed + "velmora-save-16.png " + handed + "velmora.png > ../pil";
	// The command fails if Python or its imaging library is missing or an icon cannot be opened.
	// The last number printed is the interlace flag, with 0 for an image that has none.
	ASSERT_EQ(std::system(command.c_str()), 0);
	EXPECT_EQ(Lines(ReadFileText("../pil")), (std::vector<std::string>{ "PNG 32 32 RGBA 0", "PNG 16 16 RGBA 0", "PNG 48 48 RGBA 0" }));
}

TEST_F(DesktopTest, TheResultNeedsOneCommandToSucceed)
{
	Client client;
	// Three of the ten commands are xdg-mime calls, so seven remain. The search path is cut down
	// to the fake folder because a real xdg-mime later on it would otherwise run instead.
	unlink((directory + "/bin/xdg-mime").c_str());
	setenv("PATH", (directory + "/bin").c_str(), 1);
	EXPECT_TRUE(client.InstallDesktopIntegration());
	EXPECT_EQ(Log().size(), 7u);
	for (const char *name : StagedFiles)
		EXPECT_FALSE(Exists(name)) << name;

	// These scripts still log before they exit with 1, so the same seven commands bring the log to
	// 14 lines while none of them succeeds.
	for (const char *utility : { "xdg-desktop-menu", "xdg-icon-resource" })
		AddUtility(utility, 1);
	EXPECT_FALSE(client.InstallDesktopIntegration());
	EXPECT_EQ(Log().size(), 14u);
	// With a search path that holds no programs nothing starts, so the log stays at 14.
	setenv("PATH", (directory + "/nothing").c_str(), 1);
	EXPECT_FALSE(client.InstallDesktopIntegration());
	EXPECT_EQ(Log().size(), 14u);
}

TEST_F(DesktopTest, AnUnknownExecutableEndsBeforeAnything)
{
	Client client;
	// The log file is created by the first command that runs, so its absence proves that none did.
	EXPECT_FALSE(client.InstallDesktopIntegration(""));
	EXPECT_FALSE(Exists(directory + "/log"));
	for (const char *name : StagedFiles)
		EXPECT_FALSE(Exists(name)) << name;
}

TEST_F(DesktopTest, AFileThatCannotBeWrittenEndsTheInstallationWithFalse)
{
	// Each staged file in turn has a folder in its place: the installation ends there
	// with false, after only the commands that came before it, and what it had written
	// stays.
	const std::size_t commandsBefore[] = { 0, 0, 1, 3, 4, 4, 4 };
	// The counts show how writing and running interleave. With "velmora-vlm.desktop" blocked,
	// index 3, the two earlier entries and the type have been installed, which makes 3. A blocked
	// icon gives 4 whichever it is, because no icon command runs until all three images are
	// written.
	for (std::size_t blocked = 0; blocked < std::size(StagedFiles); blocked++)
	{
		SCOPED_TRACE(StagedFiles[blocked]);
		// Each round needs a fresh folder, because the files written before the blocked one stay
		// behind and would satisfy the checks of the next round.
		const std::string row = directory + "/work/row" + std::to_string(blocked);
		ASSERT_EQ(mkdir(row.c_str(), 0755), 0);
		ASSERT_EQ(chdir(row.c_str()), 0);
		ASSERT_EQ(mkdir(StagedFiles[blocked], 0755), 0);
		unlink((directory + "/log").c_str());
		Client client;
		testing::internal::CaptureStderr();
		EXPECT_FALSE(client.InstallDesktopIntegration());
		testing::internal::GetCapturedStderr();
		// In the first two rounds no command runs and there is no log to read, which counts as
		// zero.
		EXPECT_EQ(Exists(directory + "/log") ? Log().size() : 0u, commandsBefore[blocked]);
		for (std::size_t written = 0; written < blocked; written++)
			EXPECT_TRUE(Exists(StagedFiles[written])) << StagedFiles[written];
	}
}

TEST_F(DesktopTest, APlantedLinkIsReplacedNotFollowed)
{
	WriteFileText("../target", "keep me");
	// Both links lead to the same file, so writing through either one would change its text. The
	// final check uses lstat and therefore shows that the link itself is gone.
	ASSERT_EQ(symlink("../target", "velmora.png"), 0);
	ASSERT_EQ(symlink("../target", "velmora-vlm.desktop"), 0);
	Client client;
	EXPECT_TRUE(client.InstallDesktopIntegration());
	EXPECT_EQ(ReadFileText("../target"), "keep me");
	EXPECT_FALSE(Exists("velmora.png"));
}

// Run on its own by the next test, from a copy of this program.
TEST(DesktopHelper, InstallFromHere)
{
	// Without this guard an ordinary run of all tests would install the entries through the real
	// utilities, since this test has no fixture to put fake ones first.
	if (!std::getenv("VELMORA_DESKTOP_HELPER"))
		GTEST_SKIP() << "run by ExecLinesQuoteThePath";
	Client client;
	EXPECT_TRUE(client.InstallDesktopIntegration());
}

TEST_F(DesktopTest, ExecLinesQuoteThePath)
{
	std::string folder = directory + "/it's a 100% folder";
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	std::string program = folder + "/program";
	// The client takes the path of the running program for the Exec line, so a real copy of this
	// test program has to run from the awkward folder.
	WriteFileText(program, ReadFileText(Platform::ExecutableName()), 0755);
	setenv("VELMORA_DESKTOP_HELPER", "1", 1);
	// The program arrives as $0 and not as part of the command text, so the apostrophe in its path
	// cannot end the shell's quotes.
	std::string command = "cd '" + directory + "/work' && \"$0\" --gtest_filter=DesktopHelper.InstallFromHere >/dev/null";
	pid_t child = fork();
	if (child == 0)
	{
		execl("/bin/sh", "sh", "-c", command.c_str(), program.c_str(), static_cast<char *>(nullptr));
		// Reached only if the shell could not be started. _exit leaves without running the exit
		// handlers and buffers copied from the parent, and 127 makes the check on the status fail.
		_exit(127);
	}
	int status = 0;
	waitpid(child, &status, 0);
	// Comes before the assertions, which return from the test on failure and would leave the
	// helper switched on.
	unsetenv("VELMORA_DESKTOP_HELPER");
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
	std::vector<std::string> entry = Lines(ReadFileText(directory + "/handed/velmora-vlm-open.desktop"));
	ASSERT_EQ(entry.size(), 10u);
	// The percent sign is doubled in Exec, where a single one starts a field code, but stays
	// single in Path.
	EXPECT_EQ(entry[8], R"(Exec=/bin/sh -c "exec \\"\\$0\\" \\"\\$@\\"" ")" + directory +
		"/it's a 100%% folder/program\" open %f");
	EXPECT_EQ(entry[9], "Path=" + folder);
}

TEST_F(DesktopTest, ExecAndPathAreQuotedAndEscapedAsTheDesktopEntryFormatSays)
{
	// Inside the double quotes '"', '`', '$' and '\' get a backslash and '%' is doubled;
	// then the value, a string, writes each backslash as two. Path is a string value.
	struct Case
	{
		// The path given to the installation, the Exec value expected before any arguments, and
		// the Path value expected.
		std::string path, exec, folder;
	};
	// For "/opt/$HOME/v" the quoting gives \$ and the string rule then gives \\$. A backslash in
	// the path becomes two by quoting and four in Exec, but two in Path, which has no quoting
	// step. "/velmora" has nothing before its last slash, so its Path is empty.
	const Case cases[] = {
		{ "/opt/velmora/velmora", R"("/opt/velmora/velmora")", "/opt/velmora" },
		// A launcher looks for the first word as a program before it reads "%%": sh
		// starts such a path, handed to it as $0.
		{ "/opt/it's a 100% folder/velmora", R"(/bin/sh -c "exec \\"\\$0\\" \\"\\$@\\"" "/opt/it's a 100%% folder/velmora")",
			"/opt/it's a 100% folder" },
		{ R"(/opt/say "hi"/v)", R"("/opt/say \\"hi\\"/v")", R"(/opt/say "hi")" },
		{ "/opt/$HOME/v", R"("/opt/\\$HOME/v")", "/opt/$HOME" },
		{ "/opt/`id`/v", R"("/opt/\\`id\\`/v")", "/opt/`id`" },
		{ R"(/opt/back\slash/v)", R"("/opt/back\\\\slash/v")", R"(/opt/back\\slash)" },
		{ "/opt/caf\xC3\xA9 <&|;>*?#()~/v", "\"/opt/caf\xC3\xA9 <&|;>*?#()~/v\"", "/opt/caf\xC3\xA9 <&|;>*?#()~" },
		{ "/velmora", R"("/velmora")", "" },
	};
	const std::string handed = directory + "/handed/";
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.path);
		Client client;
		// The copies from the previous case are still in the folder, so a failed installation has
		// to stop here before they are compared.
		ASSERT_TRUE(client.InstallDesktopIntegration(c.path));
		EXPECT_EQ(EntryValue(ReadFileText(handed + "velmora-vlm.desktop"), "Exec"), c.exec);
		// The arguments follow the quoted path unescaped, so %f and %u remain field codes for the
		// launcher.
		EXPECT_EQ(EntryValue(ReadFileText(handed + "velmora-vlm-open.desktop"), "Exec"), c.exec + " open %f");
		EXPECT_EQ(EntryValue(ReadFileText(handed + "velmora-vlm-vlsave.desktop"), "Exec"), c.exec + " vlsave %u");
		for (const char *entry : EntryFiles)
		{
			EXPECT_EQ(EntryValue(ReadFileText(handed + entry), "Path"), c.folder) << entry;
			// The format's own checker finds no error in it.
			ChildOutcome check = RunChild({ "desktop-file-validate", handed + entry });
			EXPECT_EQ(check.status, 0) << entry << ": " << check.output;
			for (const std::string &line : Lines(check.output))
				EXPECT_FALSE(line.find("error") != std::string::npos &&
					(line.find("\"Exec\"") != std::string::npos || line.find("\"Path\"") != std::string::npos))
					<< line;
		}
	}
}

TEST_F(DesktopTest, APathWithAControlCharacterEndsTheInstallationWithNothingWritten)
{
	// A newline would let the path add a second Exec line to the entry. The path with a zero byte
	// gives its length, 12, because a plain literal would end at that byte.
	for (const ByteString &path : { ByteString("/opt/two\nExec=/bin/evil/v"), ByteString("/opt/zero\0/v", 12),
			 ByteString("/opt/tab\t/v"), ByteString("/opt/cr\r/v"), ByteString("/opt/del\x7F/v") })
	{
		SCOPED_TRACE(path);
		Client client;
		testing::internal::CaptureStderr();
		EXPECT_FALSE(client.InstallDesktopIntegration(path));
		EXPECT_NE(testing::internal::GetCapturedStderr().find("control character"), std::string::npos);
		EXPECT_FALSE(Exists(directory + "/log"));
		for (const char *name : StagedFiles)
			EXPECT_FALSE(Exists(name)) << name;
	}
}

TEST_F(DesktopTest, ALauncherStartsTheProgramInItsFolderFromEveryPathTheInstallationTakes)
{
	// A real launcher reads each entry back: the program it starts must be ours, in its
	// folder, with the entry's arguments. A launcher reads only UTF-8 entries, so a path
	// that is not UTF-8 (a lone Latin-1 byte, an encoded surrogate) is refused instead.
	const std::string record = directory + "/record";
	// The started program finds this in the environment it inherits through the launcher.
	setenv("FAKE_RECORD", record.c_str(), 1);
	struct Folder
	{
		const char *name;
		bool taken;
	};
	// The refused names are a byte that begins no valid sequence here, an encoded surrogate, and a
	// two-byte sequence cut after its first byte.
	const Folder folders[] = {
		{ R"(it's "quoted" $HOME `id` back\slash)", true },
		{ "per%cent", true },
		{ "100%d a=b", true },
		{ "caf\xC3\xA9 \xEF\xBF\xBE", true }, // U+FFFE is no character, but UTF-8
		{ "caf\xE9", false },
		{ "\xED\xA0\x80", false },
		{ "cut \xC3", false },
	};
	for (const auto &[name, taken] : folders)
	{
		SCOPED_TRACE(name);
		const std::string folder = directory + "/" + name;
		ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
		const std::string program = folder + "/program";
		// The program records its own path, its arguments and its folder, one per line. It writes
		// to another name and then renames, so a test waiting for the record cannot see half of
		// it.
		WriteFileText(program, "#!/bin/sh\n{ printf '%s\\n' \"$0\" \"$@\"; pwd; } > \"$FAKE_RECORD.part\"\n"
							   "mv \"$FAKE_RECORD.part\" \"$FAKE_RECORD\"\n",
			0755);
		Client client;
		if (!taken)
		{
			// Earlier folders have already filled the log, so the refusal is shown by a count that
			// does not change, not by an empty log.
			const std::size_t commandsBefore = Log().size();
			testing::internal::CaptureStderr();
			EXPECT_FALSE(client.InstallDesktopIntegration(program));
			EXPECT_NE(testing::internal::GetCapturedStderr().find("not valid UTF-8"), std::string::npos);
			EXPECT_EQ(Log().size(), commandsBefore);
			for (const char *staged : StagedFiles)
				EXPECT_FALSE(Exists(staged)) << staged;
			continue;
		}
		ASSERT_TRUE(client.InstallDesktopIntegration(program));
		struct Launch
		{
			const char *entry;
			std::vector<std::string> arguments, seen;
		};
		const Launch launches[] = {
			{ "velmora-vlm.desktop", {}, { program, folder } },
			{ "velmora-vlm-open.desktop", { "/etc/hostname" }, { program, "open", "/etc/hostname", folder } },
			{ "velmora-vlm-vlsave.desktop", { "vlsave:1234" }, { program, "vlsave", "vlsave:1234", folder } },
		};
		for (const Launch &launch : launches)
		{
			SCOPED_TRACE(launch.entry);
			std::vector<std::string> command = { "gio", "launch", directory + "/handed/" + launch.entry };
			command.insert(command.end(), launch.arguments.begin(), launch.arguments.end());
			// gio can return before the program it started has written anything, so its exit
			// status is not enough and the record is waited for.
			ChildOutcome outcome = RunChild(command);
			ASSERT_EQ(outcome.status, 0) << outcome.output;
			ASSERT_TRUE(WaitFor([&] { return Exists(record); }));
			EXPECT_EQ(Lines(ReadFileText(record)), launch.seen);
			// A record left here would end the wait of the next launch at once, with the old
			// contents.
			unlink(record.c_str());
		}
	}
}
