#pragma once
// Each test of a fixture derived from this one runs in a fresh, empty working
// directory, removed again afterwards.
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

class ScratchDirectoryTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/velmora_scratch_XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		directory = pattern;
		ASSERT_EQ(chdir(directory.c_str()), 0);
	}

	void TearDown() override
	{
		ASSERT_EQ(chdir("/"), 0);
		std::system(("rm -rf " + directory).c_str());
	}

	std::string directory;
};

// Runs write with files limited to 1 KiB, so anything larger fails to be written;
// returns what it wrote on standard error.
inline std::string WithSmallFileLimit(const std::function<void()> &write)
{
	rlimit saved{};
	getrlimit(RLIMIT_FSIZE, &saved);
	rlimit small = saved;
	small.rlim_cur = 1024;
	auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
	EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
	::testing::internal::CaptureStderr();
	write();
	std::string diagnostics = ::testing::internal::GetCapturedStderr();
	setrlimit(RLIMIT_FSIZE, &saved);
	std::signal(SIGXFSZ, oldHandler);
	return diagnostics;
}
