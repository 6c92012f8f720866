// A file read that cannot get its memory threw std::bad_alloc past every caller, which
// ended the program before its window. This program's allocation refuses, while a test
// asks, every request of a kilobyte or more, so that both the read of a file of known
// size and that of one which reports none run out.
#include "core/Platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

namespace
{
std::atomic<bool> refuseLarge{ false };
}

[[gnu::noinline]] void *operator new(std::size_t size)
{
	if (refuseLarge.load() && size >= 1024)
		throw std::bad_alloc();
	if (void *block = std::malloc(size ? size : 1))
		return block;
	throw std::bad_alloc();
}

[[gnu::noinline]] void *operator new[](std::size_t size)
{
	return operator new(size);
}

[[gnu::noinline]] void operator delete(void *block) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete[](void *block) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete(void *block, std::size_t) noexcept
{
	std::free(block);
}

[[gnu::noinline]] void operator delete[](void *block, std::size_t) noexcept
{
	std::free(block);
}

TEST(ReadFileOutOfMemory, AFailureToAllocateIsAFailedReadThatSaysWhy)
{
	const std::string file = testing::TempDir() + "/out_of_memory_" + std::to_string(getpid());
	std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
	// The first reserves the size it reports; /proc/self/status reports none and grows.
	const std::string paths[] = { file, "/proc/self/status" };
	for (const std::string &path : paths)
	{
		std::vector<char> data;
		ByteString error;
		refuseLarge = true;
		const Platform::FileRead read = Platform::ReadFile(path, data, error, Platform::FileLimit{ 1 << 20, "a test file" });
		refuseLarge = false;
		EXPECT_EQ(read, Platform::FileRead::Failed) << path;
		EXPECT_TRUE(data.empty()) << path;
		EXPECT_EQ(error, path + ": not enough memory to read it");
	}
	std::remove(file.c_str());
}
