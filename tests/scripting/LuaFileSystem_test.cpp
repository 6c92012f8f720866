// fs and plat through the real host: files in the test's scratch folder, the scripted
// front end's clipboard, a stand-in opener on PATH, and a restart in a child process.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "LuaHostTestSupport.h"
#include "support/FileText.h"

namespace
{

// A run of this program started by plat.restart reports its arguments and stops
// before any test runs.
const bool restartProbe = [] {
	// Set only by the child in RestartStartsTheProgramAfresh, so an ordinary run of the tests
	// falls through and yields false.
	const char *report = std::getenv("VELMORA_LUA_RESTART_PROBE");
	if (!report)
		return false;
	// The kernel ends each argument in cmdline with a zero byte, hence the binary mode. The stream
	// is a temporary, destroyed at the semicolon, so the report is on disk before _Exit, which
	// flushes nothing.
	std::ofstream(report, std::ios::binary) << ReadFileText("/proc/self/cmdline");
	std::_Exit(0);
}();

using LuaFileSystem = LuaHostTest;

TEST_F(LuaFileSystem, FileRowsAnswerWithoutErrors)
{
	// The rows below lean on this layout: 'dir' holds a file, so removing it must fail, 'hollow'
	// has no entries to list, and 'dangling' is a link whose target does not exist.
	WriteFileText("file", "content");
	WriteFileText("empty", "");
	ASSERT_EQ(mkdir("dir", 0755), 0);
	WriteFileText("dir/inside", "x");
	ASSERT_EQ(mkdir("hollow", 0755), 0);
	ASSERT_EQ(symlink("missing", "dangling"), 0);
	const struct
	{
		const char *code;
		const char *result;
	} cases[] = {
		{ "fs.exists('file')", "true" },
		{ "fs.exists('missing')", "false" },
		{ "fs.exists('dangling')", "false" },
		{ "fs.exists('file\\0x')", "false" },
		{ "fs.isFile('file')", "true" },
		{ "fs.isFile('dir')", "false" },
		{ "fs.isFile('missing')", "false" },
		{ "fs.isDirectory('dir')", "true" },
		{ "fs.isDirectory('file')", "false" },
		{ "fs.isDirectory('missing')", "false" },
		{ "fs.list('file')", "nil" },
		{ "fs.list('missing')", "nil" },
		{ "fs.list('dir\\0')", "nil" },
		{ "#fs.list('hollow')", "0" },
		{ "table.concat(fs.list('dir'), ',')", "inside" },
		{ "(function() for _, n in ipairs(fs.list('.')) do if n == '.' or n == '..' then return n end end "
		  "return 'clean' end)()",
			"clean" },
		{ "fs.makeDirectory('made')", "true" },
		{ "fs.makeDirectory('made')", "false" },
		{ "fs.makeDirectory('no/such/parent')", "false" },
		{ "fs.removeDirectory('dir')", "false" },
		{ "fs.removeDirectory('made')", "true" },
		{ "fs.removeFile('missing')", "false" },
		{ "fs.removeFile('file\\0')", "false" },
		{ "fs.copy('empty', 'empty2')", "true" },
		{ "fs.copy('file', 'no/such/dir/copy')", "false" },
		{ "fs.copy('file', '/dev/full')", "false" },
		{ "fs.copy('file', 'copy')", "true" },
		{ "fs.copy('file', 'file')", "false" },
		{ "fs.copy('file', './dir/../file')", "false" },
		{ "fs.copy('missing', 'copy')", "false" },
		{ "fs.copy('dir', 'copy')", "false" },
		{ "fs.copy('file\\0', 'copy')", "false" },
		{ "fs.move('copy', 'moved')", "true" },
		{ "fs.move('copy', 'moved')", "false" },
		{ "fs.exists(5)", "false" },
		{ "fs.exists({})", "error: test:1: bad argument #1 to 'exists' (string expected, got table)" },
	};
	// The rows run in order on one folder, so moving one changes results. 'made' is created,
	// refused the second time and then removed; 'copy' has to survive three failed copies before
	// it is moved, and the second move finds no source.
	for (const auto &c : cases)
		EXPECT_EQ(Eval(c.code), c.result) << c.code;
	EXPECT_EQ(ReadFileText("file"), "content") << "copied onto itself, it is untouched";
	EXPECT_EQ(ReadFileText("moved"), "content") << "a failed copy leaves the destination as it was";
	EXPECT_EQ(ReadFileText("empty2"), "");
	EXPECT_EQ(ReadFileText("made"), "");

	// A hard link is the same file under another name.
	ASSERT_EQ(link("file", "linked"), 0);
	ASSERT_EQ(symlink("file", "soft"), 0);
	// The names differ but lead to one file, so comparing paths would not notice. Opening the
	// destination for writing would empty the source before it was read.
	EXPECT_EQ(Eval("fs.copy('file', 'linked')"), "false");
	EXPECT_EQ(Eval("fs.copy('soft', 'file')"), "false");
	EXPECT_EQ(ReadFileText("file"), "content");
	EXPECT_EQ(Eval("fs.removeFile('linked')"), "true");
	EXPECT_EQ(Eval("fs.exists('linked')"), "false");
}

TEST_F(LuaFileSystem, PlatformRowsAndTheClipboard)
{
	EXPECT_EQ(Eval("plat.platform() .. plat.build() .. plat.releaseType()"), "LIN64SSE2R");
	char self[4096] = {};
	// readlink writes no terminating zero; the cleared buffer and the byte held back supply it.
	ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
	EXPECT_EQ(Eval("plat.exeName()"), self);
	EXPECT_EQ(Eval("platform == plat and fileSystem == fs"), "true");

	// The names run opposite to what one may expect: clipboardPaste writes the clipboard and
	// clipboardCopy reads it.
	EXPECT_EQ(Run("plat.clipboardPaste('abc')"), "");
	EXPECT_EQ(frontend->clipboard, "abc");
	EXPECT_EQ(Eval("plat.clipboardCopy()"), "abc");
	// Changed without the host's knowledge, so an answer remembered from the last clipboardPaste
	// would show.
	frontend->clipboard = "from elsewhere";
	EXPECT_EQ(Eval("plat.clipboardCopy()"), "from elsewhere");
	EXPECT_EQ(Eval("plat.clipboardPaste(5)"),
		"error: test:1: bad argument #1 to 'clipboardPaste' (string expected, got number)");
}

TEST_F(LuaFileSystem, LinksGoToTheOpenerAsOneWord)
{
	ASSERT_EQ(mkdir("bin", 0755), 0);
	const std::string log = directory + "/opened";
	WriteFileText("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" + log + "'; done\necho >> '" +
			log + "'\n");
	ASSERT_EQ(chmod("bin/xdg-open", 0755), 0);
	// Copied into a string because setenv may invalidate what getenv returned.
	const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	setenv("PATH", (directory + "/bin:" + oldPath).c_str(), 1);
	EXPECT_EQ(Run("plat.openLink('https://example.invalid/a?b=1&c=2')"), "");
	// A shell given this text would split it at the spaces, run touch and expand $(id).
	EXPECT_EQ(Run("plat.openLink(\"x y; touch pwned $(id)\")"), "");
	EXPECT_EQ(Eval("plat.openLink('--help')"), "false");
	EXPECT_EQ(Eval("plat.openLink('http://a\\0b')"), "false");
	EXPECT_EQ(Eval("plat.openLink({})"), "error: test:1: bad argument #1 to 'openLink' (string expected, got table)");
	setenv("PATH", oldPath.c_str(), 1);
	// Two lines for five calls: the refused links never reached the opener. The log is read
	// straight after the calls, so each opener must have finished by then.
	EXPECT_EQ(ReadFileText(log), "[https://example.invalid/a?b=1&c=2]\n[x y; touch pwned $(id)]\n");
	EXPECT_FALSE(std::ifstream("pwned").good());
}

TEST_F(LuaFileSystem, RestartStartsTheProgramAfresh)
{
	const std::string report = directory + "/report";
	// fork copies unwritten stdio buffers, and the child could then print the same text a second
	// time.
	std::fflush(nullptr);
	const pid_t child = fork();
	if (child == 0)
	{
		// Set after the fork, so the parent's environment stays as it was.
		setenv("VELMORA_LUA_RESTART_PROBE", report.c_str(), 1);
		Run("plat.restart()");
		// Reached only if restart returns; 98 then tells that failure from the probe's 0.
		_exit(98);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status)) << status;
	EXPECT_EQ(WEXITSTATUS(status), 0);
	// The length is given because the expected text ends in a zero byte: one argument, the name,
	// and nothing after it.
	EXPECT_EQ(ReadFileText(report), std::string("velmo\0", 6));
}
}
