/*
 * Tests the process, file and clock functions against the real system. Some need a fresh process,
 * so this program doubles as its own probe: with a certain environment variable set, a static
 * initializer writes the executable name and command line to a report and exits before any test
 * runs. RunProbe forks, sets that variable and starts the program, and the test then reads the
 * report. The fixture gives each test an empty folder, and the file tests plant ordinary, huge and
 * non-regular files in it.
 */
#include "core/Platform.h"

#include <gtest/gtest.h>
#include "support/HugeFile.h"
#include "support/NotAFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadFile(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

// When this program is started as a probe (by the tests below, as a copy or through
// RestartSelf) it reports what it sees and stops before any test runs.
const bool probed = [] {
	// The variable is set only in the forked child, so the test program itself finds nothing here
	// and goes on to its tests.
	const char *report = std::getenv("VELMORA_PLATFORM_PROBE");
	if (!report)
		return false;
	std::ofstream out(report, std::ios::binary);
	out << Platform::ExecutableName() << '\n' << ReadFile("/proc/self/cmdline");
	// _Exit runs no destructors and flushes no streams, so the report must be closed by hand.
	out.close();
	std::_Exit(0);
}();

// Returns the raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS. With restart set,
// the child calls RestartSelf and the executable argument matters only if that call returns.
int RunProbe(const std::string &executable, const std::string &report, bool restart)
{
	pid_t child = fork();
	if (child == 0)
	{
		if (restart)
		{
			// The environment survives the restart, which is how the new process learns that it is
			// a probe.
			setenv("VELMORA_PLATFORM_PROBE", report.c_str(), 1);
			Platform::RestartSelf();
		}
		setenv("VELMORA_PLATFORM_PROBE", report.c_str(), 1);
		execl(executable.c_str(), "probe", "--an-argument", nullptr);
		// Reached only when exec fails. _exit ends the child without flushing the stream buffers
		// it inherited or running the parent's cleanup a second time; 99 then fails the caller's
		// check for 0.
		_exit(99);
	}
	int status = 0;
	waitpid(child, &status, 0);
	return status;
}

class PlatformProcess : public testing::Test
{
protected:
	std::string dir;

	void SetUp() override
	{
		dir = testing::TempDir() + "/platform_" + std::to_string(getpid());
		// Removing the folder first clears anything left by an earlier run that had the same
		// process id.
		ASSERT_EQ(system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
		// The executable's path is canonical, so the folder must be too.
		char *canonical = realpath(dir.c_str(), nullptr);
		ASSERT_NE(canonical, nullptr);
		dir = canonical;
		// realpath allocates its result when given no buffer, so it is freed here once copied.
		free(canonical);
	}

	void TearDown() override
	{
		(void)system(("rm -rf '" + dir + "'").c_str());
	}
};
}

TEST_F(PlatformProcess, ExecutableNameGrowsPastSixtyFourBytes)
{
	ByteString self = Platform::ExecutableName();
	ASSERT_FALSE(self.empty());
	EXPECT_EQ(self[0], '/');
	struct stat info;
	EXPECT_EQ(stat(self.c_str(), &info), 0);

	// The three folder names add up to 280 characters, so the path exceeds 256 bytes as well as
	// 64, while each name stays within the usual limit of 255.
	std::string deep = dir + "/" + std::string(70, 'a') + "/" + std::string(90, 'b') + "/" + std::string(120, 'c');
	ASSERT_EQ(system(("mkdir -p '" + deep + "' && cp '" + self + "' '" + deep + "/copy'").c_str()), 0);
	std::string report = dir + "/report";
	int status = RunProbe(deep + "/copy", report, false);
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
	std::string seen = ReadFile(report);
	// The report's first line is the executable name; the command line follows it.
	EXPECT_EQ(seen.substr(0, seen.find('\n')), deep + "/copy");
}

TEST_F(PlatformProcess, RestartSelfStartsTheSameProgramWithOnlyItsName)
{
	std::string report = dir + "/report";
	int status = RunProbe("", report, true);
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
	std::string seen = ReadFile(report);
	// /proc/self/cmdline ends each argument with a zero byte, so the explicit length 6 keeps the
	// one after the name. A second argument would make the text longer.
	EXPECT_EQ(seen, std::string(Platform::ExecutableName()) + "\n" + std::string("velmo\0", 6));
}

TEST_F(PlatformProcess, OpenInBrowserPassesTheLinkAsOneWordWithoutAShell)
{
	std::string log = dir + "/opened";
	std::string opener = dir + "/xdg-open";
	{
		// The inner block closes the script before it is run; Linux refuses to execute a file
		// still open for writing.
		std::ofstream script(opener);
		script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" << log << "'; done\necho >> '" << log
			   << "'\nsleep 0.2\necho done >> '" << log << "'\n";
	}
	ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
	// Copied into a string because the pointer from getenv may become invalid once setenv changes
	// the variable.
	std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	setenv("PATH", (dir + ":" + oldPath).c_str(), 1);

	// The second link is full of shell syntax: if a shell ever read it, touch would create the
	// file checked for below.
	const std::string links[] = {
		"https://example.invalid/save?id=1&x=2",
		"a b \"quoted\" 'single'; touch " + dir + "/pwned; $(id) `id` | cat",
	};
	std::string expected;
	for (const auto &link : links)
	{
		Platform::OpenInBrowser(link);
		// It waited for the opener to finish.
		expected += "[" + link + "]\ndone\n";
		EXPECT_EQ(ReadFile(log), expected);
	}
	// Links that begin with a dash could be taken for options by the opener, so it is not started
	// and the log stays as it was.
	Platform::OpenInBrowser("--help");
	Platform::OpenInBrowser("-x http://x");
	EXPECT_EQ(ReadFile(log), expected);
	struct stat info;
	EXPECT_NE(stat((dir + "/pwned").c_str(), &info), 0);

	// With no opener to be found the call must simply return. PATH belongs to the whole process,
	// so it is restored for later tests.
	setenv("PATH", "/nonexistent", 1);
	Platform::OpenInBrowser("http://no-opener");
	setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(PlatformProcess, ReadFileReadsRegularFilesWholeAndRefusesEverythingElseAtOnce)
{
	const HangBound bound;
	std::string large(200000, 'x');
	// Steps of 7 run through all 256 byte values, zero and newline included, so a read that treats
	// the data as text would be noticed.
	for (std::size_t i = 0; i < large.size(); i += 7)
		large[i] = char(i);
	std::ofstream(dir + "/large", std::ios::binary) << large;
	std::ofstream(dir + "/empty", std::ios::binary);
	std::vector<char> data;
	ByteString error;
	const Platform::FileLimit Plenty{ 1 << 20, "a test file" };

	EXPECT_EQ(Platform::ReadFile(dir + "/large", data, error, Plenty), Platform::FileRead::Read);
	EXPECT_EQ(std::string(data.begin(), data.end()), large);
	EXPECT_EQ(error, "");
	EXPECT_EQ(Platform::ReadFile(dir + "/empty", data, error, Plenty), Platform::FileRead::Read);
	EXPECT_TRUE(data.empty());
	// Its size says 0, yet it holds a line: the read goes by what is there.
	EXPECT_EQ(Platform::ReadFile("/proc/self/comm", data, error, Plenty), Platform::FileRead::Read);
	EXPECT_FALSE(data.empty());

	// Filled beforehand, so the check below proves that a failed read empties the caller's data.
	data.assign(3, 'x');
	EXPECT_EQ(Platform::ReadFile(dir + "/missing", data, error, Plenty), Platform::FileRead::Missing);
	EXPECT_TRUE(data.empty());
	EXPECT_EQ(error, dir + "/missing: No such file or directory");

	for (const NotAFile &kind : NotAFileKinds())
	{
		// The name contains a space, and the error has to repeat the path unchanged.
		const std::string path = dir + "/planted " + kind.kind;
		ASSERT_TRUE(kind.plant(path)) << kind.kind;
		data.assign(3, 'x');
		EXPECT_EQ(Platform::ReadFile(path, data, error, Plenty), Platform::FileRead::NotRegular) << kind.kind;
		EXPECT_TRUE(data.empty()) << kind.kind;
		EXPECT_EQ(error, path + ": " + kind.kind + ", not a regular file");
	}
}

// The size of a file decided the program's memory: it was reserved whole and read whole.
TEST_F(PlatformProcess, ReadFileRefusesMoreThanItsLimitBeforeReadingIt)
{
	const HangBound bound;
	const Platform::FileLimit limit{ 1000, "a test file" };
	struct Case
	{
		const char *name;
		std::int64_t size;
		std::string said; // empty: read whole
	};
	// The limit is inclusive: 1000 bytes pass and 1001 do not. The terabyte is 2^40 bytes by size
	// but sparse, so it takes little disk space, while reserving memory for it would be ruinous.
	const Case cases[] = {
		{ "at the limit", 1000, "" },
		{ "one byte over", 1001, ": 1001 bytes, more than the 1000 a test file may have" },
		{ "a sparse terabyte", OneTerabyte, ": 1099511627776 bytes, more than the 1000 a test file may have" },
	};
	for (const Case &c : cases)
	{
		const std::string path = dir + "/" + c.name;
		ASSERT_TRUE(PlantSparseFile(path, c.size, "start")) << c.name;
		std::vector<char> data(3, 'x');
		ByteString error;
		const Platform::FileRead read = Platform::ReadFile(path, data, error, limit);
		if (c.said.empty())
		{
			EXPECT_EQ(read, Platform::FileRead::Read) << c.name;
			EXPECT_EQ(data.size(), std::size_t(c.size)) << c.name;
			EXPECT_EQ(error, "");
			continue;
		}
		EXPECT_EQ(read, Platform::FileRead::TooLarge) << c.name;
		EXPECT_TRUE(data.empty()) << c.name;
		EXPECT_EQ(error, path + c.said);
	}

	// A file that reports no size is held to the limit as it is read.
	std::vector<char> data;
	ByteString error;
	// The size is not known beforehand here, so the message names the limit but no actual size.
	EXPECT_EQ(Platform::ReadFile("/proc/self/status", data, error, Platform::FileLimit{ 100, "a status" }),
		Platform::FileRead::TooLarge);
	EXPECT_TRUE(data.empty());
	EXPECT_EQ(error, "/proc/self/status: more than the 100 bytes a status may have");
}

TEST(Platform, SleepAndMonotonicClock)
{
	struct Case
	{
		long ms;
		std::int64_t atLeast;
		std::int64_t below;
	};
	// The upper bounds only catch seconds taken for milliseconds: a loaded machine may
	// wake a thread late by a good part of a second.
	const Case cases[] = { { 0, 0, 10000 }, { -5, 0, 10000 }, { 1, 1, 1000 }, { 150, 150, 10000 }, { 1001, 1001, 10000 } };
	for (const auto &c : cases)
	{
		std::int64_t before = Platform::MonotonicMilliseconds();
		// Zero and negative times count as no sleep at all, so their lower bound is 0.
		Platform::SleepMilliseconds(c.ms);
		std::int64_t elapsed = Platform::MonotonicMilliseconds() - before;
		EXPECT_GE(elapsed, c.atLeast) << c.ms;
		EXPECT_LT(elapsed, c.below) << c.ms;
	}
	std::int64_t last = Platform::MonotonicMilliseconds();
	for (int i = 0; i < 10000; ++i)
	{
		std::int64_t now = Platform::MonotonicMilliseconds();
		// Equal readings are fine, since many calls fall within one millisecond; a step backwards
		// is not. The assertion stops at the first one instead of reporting thousands.
		ASSERT_GE(now, last);
		last = now;
	}
}
