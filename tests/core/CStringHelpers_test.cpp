/*
 * Exercises the C string helpers: copying, a linked list of texts, appending with and without
 * percent-encoding, reading whole files and parsing doubles. Each test builds its own data, so
 * they can run in any order. Null arguments are part of the contract checked here, as are files
 * that must be refused. The number test depends on its own order of steps, since it compares
 * results from before and after a change of locale.
 */
#include "core/CStringHelpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>
#include "support/CommaLocale.h"
#include "support/HugeFile.h"
#include "support/NotAFile.h"

TEST(CStringHelpers, CopiesAndLists)
{
	char *copy = CopyCString("text");
	EXPECT_STREQ(copy, "text");
	std::free(copy);
	EXPECT_EQ(CopyCString(nullptr), nullptr);

	StringListNode *head = nullptr;
	EXPECT_EQ(StringListContains(head, "a"), 0);
	EXPECT_EQ(StringListPush(&head, "a"), nullptr);
	StringListNode *first = head;
	// A push puts the new node in front and answers the former head, which is null for the first
	// one.
	EXPECT_EQ(StringListPush(&head, "bc"), first);
	// A null text takes up a node of its own, which is why "bc" is found at head->next below.
	StringListPush(&head, nullptr);
	EXPECT_EQ(StringListContains(head, "a"), 1);
	EXPECT_EQ(StringListContains(head, "bc"), 1);
	EXPECT_EQ(StringListContains(head, "b"), 0);
	EXPECT_EQ(StringListContains(head, nullptr), 1);
	EXPECT_STREQ(head->next->text, "bc");
	StringListFree(&head);
	EXPECT_EQ(head, nullptr);
}

TEST(CStringHelpers, AppendsInPlace)
{
	// The helpers are given no size, so the buffer must have room for the result: 15 characters
	// and the terminator here. The two bytes of the accented letter are escaped one by one.
	char buffer[64] = "q=";
	PercentEncodeInto(buffer, "a b\xC3\xA9");
	EXPECT_STREQ(buffer, "q=a%20b%C3%A9");
	ConcatCString(buffer, "&x");
	ConcatCString(buffer, nullptr);
	PercentEncodeInto(buffer, nullptr);
	EXPECT_STREQ(buffer, "q=a%20b%C3%A9&x");
}

TEST(CStringHelpers, ReadsWholeFilesOrNothing)
{
	std::string dir = testing::TempDir();
	std::string full = dir + "/whole_file_" + std::to_string(getpid());
	std::string empty = full + "_empty";
	std::FILE *file = std::fopen(full.c_str(), "wb");
	ASSERT_NE(file, nullptr);
	// The zero in the middle shows that the size counts bytes and does not stop where a C string
	// would.
	std::fwrite("ab\0cd", 1, 5, file);
	std::fclose(file);
	std::fclose(std::fopen(empty.c_str(), "wb"));

	int size = -1;
	void *data = ReadWholeFile(full.c_str(), &size);
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(size, 5);
	EXPECT_EQ(std::memcmp(data, "ab\0cd", 5), 0);
	std::free(data);
	EXPECT_EQ(ReadWholeFile(empty.c_str(), &size), nullptr);
	EXPECT_EQ(ReadWholeFile((full + "_missing").c_str(), &size), nullptr);
	EXPECT_EQ(ReadWholeFile(dir.c_str(), &size), nullptr);
	const std::string fifo = full + "_fifo";
	ASSERT_TRUE(PlantFifo(fifo));
	{
		// Opening a FIFO for reading normally waits for a writer, and none ever comes here.
		const HangBound bound;
		EXPECT_EQ(ReadWholeFile(fifo.c_str(), &size), nullptr);
	}
	std::remove(fifo.c_str());
	// More than an int can count: refused before it is read (it was reserved whole).
	const std::string huge = full + "_huge";
	ASSERT_TRUE(PlantSparseFile(huge, OneTerabyte));
	EXPECT_EQ(ReadWholeFile(huge.c_str(), &size), nullptr);
	std::remove(huge.c_str());
	std::remove(full.c_str());
	std::remove(empty.c_str());
}

TEST(CStringHelpers, ReadsDoublesAsTheCLocaleDoesWhateverTheLocale)
{
	const char *const texts[] = { "400.5", "-.25", "1,5", "1e3x", "0x1p4", "inf", "abc", "  7.5" };
	// What strtod reads in the "C" locale, the number and how far it got.
	std::vector<std::pair<double, std::ptrdiff_t>> expected;
	// Must run before setlocale below: "1,5" reads as 1 with one character used here, but strtod
	// would read 1.5 and use three under a decimal comma.
	for (const char *text : texts)
	{
		char *end = nullptr;
		const double value = std::strtod(text, &end);
		expected.emplace_back(value, end - text);
	}
	char pattern[] = "/tmp/velmora_locale_XXXXXX";
	ASSERT_NE(mkdtemp(pattern), nullptr);
	// Declared before comma and so destroyed after it; the folder also goes when the test skips or
	// an assertion returns early.
	const struct Removed
	{
		std::string folder;
		~Removed() { std::filesystem::remove_all(folder); }
	} scratch{ pattern };
	const CommaLocale comma(scratch.folder);
	if (comma.name.empty())
		GTEST_SKIP() << "no locale with a decimal comma can be had here";
	ASSERT_TRUE(std::setlocale(LC_ALL, comma.name.c_str()));
	for (std::size_t k = 0; k < std::size(texts); ++k)
	{
		char *end = nullptr;
		const double value = CStringToDouble(texts[k], &end);
		EXPECT_EQ(value, expected[k].first) << texts[k];
		EXPECT_EQ(end - texts[k], expected[k].second) << texts[k];
	}
}
