/*
 * Runs the client's file functions on real files in a scratch folder and compares what they
 * return, what is on disk and what they print to standard error. Small helpers write and read
 * files without the client, so a mistake in one direction cannot hide one in the other. Most
 * functions are static and need no client object. Constructing a Client reads the preferences in
 * the current folder, so tests of the readers plant their files first and then create it. The
 * paths are relative and depend on the folder the fixture provides.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include "client/Client.h"
#include "client/PlantedLink.h"
#include "client/ScratchDirectory.h"
#include "save/SaveFile.h"
#include "support/HugeFile.h"
#include "support/NotAFile.h"

namespace
{
	// A file that cannot be opened gives an empty text, the same as an empty file, so use
	// PathExists where the difference matters.
	std::string Slurp(const std::string &name)
	{
		std::ifstream file(name, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	void Touch(const std::string &name, const std::string &text = "x")
	{
		// The unnamed stream is closed at the end of this statement, so the file is complete when
		// the function returns. An existing file is cut to the new text.
		std::ofstream(name, std::ios::binary) << text;
	}

	std::vector<char> Bytes(const std::string &text)
	{
		return std::vector<char>(text.begin(), text.end());
	}

	// A folder is listed in whatever order the file system keeps, so listings are sorted before
	// they are compared. The order is by byte, which puts "Saves/Lava.svf" before "Saves/a.svf".
	// Duplicates stay, so a path listed twice is noticed.
	std::vector<std::string> Sorted(const std::vector<ByteString> &paths)
	{
		std::vector<std::string> out(paths.begin(), paths.end());
		std::sort(out.begin(), out.end());
		return out;
	}

	using ClientFilesTest = ScratchDirectoryTest;
}

TEST_F(ClientFilesTest, BytesRoundTripThroughAFile)
{
	// The length is given because the second byte is zero, where a plain literal would end. The
	// other bytes would show a conversion of line ends or of signed characters.
	std::string binary("a\0b\xff\n\r", 6);
	EXPECT_EQ(Client::WriteBytesToFile(Bytes(binary), "save.svf"), 0);
	EXPECT_TRUE(Client::PathExists("save.svf"));
	EXPECT_EQ(Client::ReadFileBytes("save.svf"), Bytes(binary));

	// Replacing a longer file leaves nothing of the old content behind.
	EXPECT_EQ(Client::WriteBytesToFile(Bytes("ab"), "save.svf"), 0);
	EXPECT_EQ(Slurp("save.svf"), "ab");

	// No bytes still make a file. Reading it gives the same empty vector as reading a missing one,
	// so PathExists has to tell them apart.
	EXPECT_EQ(Client::WriteBytesToFile({}, "empty"), 0);
	EXPECT_TRUE(Client::PathExists("empty"));
	EXPECT_TRUE(Client::ReadFileBytes("empty").empty());

	// A folder is no file: nothing is read from it.
	ASSERT_EQ(Client::CreateFolder("folder"), 0);
	EXPECT_TRUE(Client::ReadFileBytes("folder").empty());

	EXPECT_FALSE(Client::PathExists("missing"));
	EXPECT_TRUE(Client::ReadFileBytes("missing").empty());
	// Missing parent folders are not created; the write reports 1.
	EXPECT_EQ(Client::WriteBytesToFile(Bytes("x"), "no/such/folder/file"), 1);
}

// A FIFO here held the start for ever: the open waited for a writer.
TEST_F(ClientFilesTest, EveryReaderOfTheDataFolderRefusesWhatIsNoRegularFileAndGoesOn)
{
	ASSERT_EQ(Client::CreateFolder("stamps"), 0);
	const ByteString stampId = "0123456789";
	for (const NotAFile &kind : NotAFileKinds())
	{
		SCOPED_TRACE(kind.kind);
		const std::string refusal = std::string(": ") + kind.kind + ", not a regular file";
		for (const char *path : { "velmo.pref", "stamps/stamps.def", "stamps/0123456789.stm", "mine.svf" })
			ASSERT_TRUE(kind.plant(path)) << path;
		// Declared inside the loop, so it covers the opening of the planted paths for one kind and
		// starts anew for the next.
		const HangBound bound;
		testing::internal::CaptureStderr();
		{
			Client client;
			// The preferences are present though unreadable, so this does not count as a first
			// start. The values still fall back to their defaults.
			EXPECT_FALSE(client.StartedWithoutPrefs());
			EXPECT_EQ(client.ReadIntegerPref("Scale", 1), 1);
			EXPECT_EQ(client.CurrentUser().userId, 0);

			client.LoadStampIndex();
			EXPECT_EQ(client.StampCount(), 0);
			EXPECT_FALSE(Client::StampFileExists(stampId));
			// A refused stamp gives a record without content that carries the reason, not a null
			// pointer. The caller owns it.
			std::unique_ptr<SaveFile> stamp(client.LoadStamp(stampId));
			ASSERT_NE(stamp, nullptr);
			EXPECT_EQ(stamp->Content(), nullptr);
			// The record's text begins with the path. The line on standard error has the same path
			// and reason after a prefix that names the reader.
			EXPECT_EQ(stamp->ErrorText(), ByteString("stamps/0123456789.stm" + refusal).DecodeUtf8(true));
		}
		EXPECT_FALSE(Client::PathExists("mine.svf"));
		EXPECT_TRUE(Client::ReadFileBytes("mine.svf").empty());
		const std::string said = testing::internal::GetCapturedStderr();
		for (const char *line : { "Could not read the preferences: velmo.pref", "Could not read the stamp index: stamps/stamps.def",
				 "Client: Could not read stamp stamps/0123456789.stm", "Readfile: mine.svf" })
			EXPECT_NE(said.find(line + refusal + "\n"), std::string::npos) << line << "\n" << said;
		// The names must be free again before the next kind can be planted at them.
		ASSERT_EQ(std::system("rm -rf velmo.pref stamps/stamps.def stamps/0123456789.stm mine.svf"), 0);
	}
}

// Each reader took the whole of any file, so a file's size decided the program's memory;
// a sparse terabyte at the stamp index ended the start on a failed allocation.
TEST_F(ClientFilesTest, EveryReaderOfTheDataFolderRefusesAFileLargerThanItsFormatCanNeed)
{
	ASSERT_EQ(Client::CreateFolder("stamps"), 0);
	const ByteString stampId = "0123456789";
	// The expected error text below repeats this number as a literal, so the two have to change
	// together.
	constexpr std::int64_t LargestSave = 211812964;
	struct Reader
	{
		const char *path;
		std::int64_t limit;
		const char *what;
		const char *line; // before the refusal on standard error
	};
	const Reader readers[] = {
		{ "velmo.pref", 16 << 20, "a preferences file", "Could not read the preferences: " },
		{ "stamps/stamps.def", 1 << 20, "a stamp index", "Could not read the stamp index: " },
		{ "stamps/0123456789.stm", LargestSave, "a stamp", "Client: Could not read stamp " },
		{ "mine.svf", LargestSave, "a save", "Readfile: " },
	};
	// One byte over the limit checks the exact boundary. A terabyte checks that the size is
	// refused before memory is taken for it.
	for (const bool terabyte : { false, true })
	{
		SCOPED_TRACE(terabyte ? "a terabyte" : "one byte over");
		// A sparse file claims its size without filling the disk. It begins with ten characters
		// that would pass for a stamp id, so an index read in spite of its size would give a count
		// above 0.
		for (const Reader &reader : readers)
			ASSERT_TRUE(PlantSparseFile(reader.path, terabyte ? OneTerabyte : reader.limit + 1, "0123456789")) << reader.path;
		testing::internal::CaptureStderr();
		{
			Client client;
			EXPECT_FALSE(client.StartedWithoutPrefs());
			EXPECT_EQ(client.ReadIntegerPref("Scale", 1), 1);
			client.LoadStampIndex();
			EXPECT_EQ(client.StampCount(), 0);
			std::unique_ptr<SaveFile> stamp(client.LoadStamp(stampId));
			ASSERT_NE(stamp, nullptr);
			EXPECT_EQ(stamp->Content(), nullptr);
			EXPECT_NE(stamp->ErrorText().EncodeUtf8().find("more than the 211812964 a stamp may have"), std::string::npos)
				<< stamp->ErrorText().EncodeUtf8();
		}
		EXPECT_TRUE(Client::ReadFileBytes("mine.svf").empty());
		const std::string said = testing::internal::GetCapturedStderr();
		for (const Reader &reader : readers)
		{
			// For the preferences one byte over, this reads "16777217 bytes, more than the
			// 16777216 a preferences file may have".
			const std::string line = std::string(reader.line) + reader.path + ": " +
				std::to_string(terabyte ? OneTerabyte : reader.limit + 1) + " bytes, more than the " +
				std::to_string(reader.limit) + " " + reader.what + " may have\n";
			EXPECT_NE(said.find(line), std::string::npos) << line << said;
		}
	}

	// What each format can need is still read.
	std::ofstream("velmo.pref", std::ios::binary) << "{\"Scale\": 2}" << std::string((16 << 20) - 12, ' ');
	// The preferences just written are exactly at their limit: 12 bytes of JSON and blanks for the
	// rest. The index is at its limit too and holds one id, because the zeros after the first ten
	// bytes end the list.
	ASSERT_TRUE(PlantSparseFile("stamps/stamps.def", 1 << 20, "0123456789"));
	ASSERT_TRUE(PlantSparseFile("mine.svf", LargestSave));
	Client client;
	EXPECT_EQ(client.ReadIntegerPref("Scale", 1), 2);
	client.LoadStampIndex();
	EXPECT_EQ(client.StampCount(), 1);
	EXPECT_EQ(Client::ReadFileBytes("mine.svf").size(), std::size_t(LargestSave));
}

TEST_F(ClientFilesTest, NewFilesGetTheOrdinaryModeOfTheProcess)
{
	// New files start from 0666, and a mask of 027 takes away group write and all access for
	// others, which leaves 0640. The mask belongs to the whole process, so it is restored before
	// an assertion can leave the test.
	mode_t old = umask(027);
	int result = Client::WriteBytesToFile(Bytes("data"), "made");
	umask(old);
	ASSERT_EQ(result, 0);
	struct stat info{};
	ASSERT_EQ(stat("made", &info), 0);
	EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ClientFilesTest, FailedWriteKeepsTheOldFileAndReportsFailure)
{
	Touch("brush.vlb", "old content");
	// The new content is larger than the files allowed now.
	int result = 0;
	// The result is carried out through the captured variable, because the helper itself returns
	// what was printed to standard error.
	std::string diagnostics =
		WithSmallFileLimit([&] { result = Client::WriteBytesToFile(std::vector<char>(4096, 'n'), "brush.vlb"); });

	EXPECT_EQ(result, 1);
	EXPECT_EQ(Slurp("brush.vlb"), "old content");
	EXPECT_NE(diagnostics.find("WriteFile"), std::string::npos);
	// No temporary file is left beside it.
	EXPECT_EQ(Client::FindFilesWithExtensions(".", "", {}), std::vector<ByteString>{ "./brush.vlb" });
}

TEST_F(ClientFilesTest, ALinkAtThePathIsReplacedAndItsTargetLeftAlone)
{
	ASSERT_EQ(Client::CreateFolder("Saves"), 0);
	for (bool dangling : { false, true })
	{
		SCOPED_TRACE(dangling ? "dangling" : "to a file");
		const std::string path = dangling ? "Saves/dangling.svf" : "Saves/linked.svf";
		// Writing through the dangling link would create its missing target, and writing through
		// the other would overwrite an existing file, so both kinds are tried, each at a path of
		// its own.
		const PlantedLink link(path, dangling);
		ASSERT_EQ(Client::WriteBytesToFile(Bytes("the save"), path), 0);
		link.ExpectReplaced();
		// Reading follows links, so this alone could not tell a replaced link from one that was
		// written through.
		EXPECT_EQ(Slurp(path), "the save");
	}
}

TEST_F(ClientFilesTest, CreateFolderFailsWhenItExists)
{
	EXPECT_EQ(Client::CreateFolder("stamps"), 0);
	struct stat info{};
	ASSERT_EQ(stat("stamps", &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));
	// An existing folder is a failure, not a success without work. The next line fails because the
	// parent "a" does not exist and only the last part of a path is created.
	EXPECT_EQ(Client::CreateFolder("stamps"), -1);
	EXPECT_EQ(Client::CreateFolder("a/b"), -1);
}

TEST_F(ClientFilesTest, ListingRules)
{
	ASSERT_EQ(Client::CreateFolder("Saves"), 0);
	for (auto name : { "Saves/Lava.svf", "Saves/water.SVF", "Saves/.svf", "Saves/a.svf", "Saves/notes.txt",
		     "Saves/Tower.stm", "Saves/Tower.svf.bak" })
		Touch(name);
	ASSERT_EQ(Client::CreateFolder("Saves/Folder.svf"), 0); // entries of every kind count

	struct Case
	{
		const char *directory;
		const char *search;
		std::vector<ByteString> extensions;
		std::vector<std::string> expected;
	};
	const Case cases[] = {
		// Names of 4 characters or fewer (".svf") are never listed; the extension is case-sensitive.
		{ "Saves", "", { ".svf" }, { "Saves/Folder.svf", "Saves/Lava.svf", "Saves/a.svf" } },
		// A trailing slash is not doubled.
		{ "Saves/", "", { ".svf" }, { "Saves/Folder.svf", "Saves/Lava.svf", "Saves/a.svf" } },
		// The path is lowered, the search text is not.
		{ "Saves", "lava", { ".svf" }, { "Saves/Lava.svf" } },
		{ "Saves", "Lava", { ".svf" }, {} },
		// The folder part is searched too.
		{ "Saves", "saves", { ".svf", ".stm" }, { "Saves/Folder.svf", "Saves/Lava.svf", "Saves/Tower.stm", "Saves/a.svf" } },
		// Several extensions: any one of them lets the path in.
		{ "Saves", "", { ".stm", ".SVF" }, { "Saves/Tower.stm", "Saves/water.SVF" } },
		// No extensions: every entry, searched as it is.
		{ "Saves", "", {}, { "Saves/Folder.svf", "Saves/Lava.svf", "Saves/Tower.stm",
			"Saves/Tower.svf.bak", "Saves/a.svf", "Saves/notes.txt", "Saves/water.SVF" } },
		{ "Saves", "Tower", {}, { "Saves/Tower.stm", "Saves/Tower.svf.bak" } },
		{ "Saves", "tower", {}, {} },
		{ "Missing", "", { ".svf" }, {} },
	};
	// A missing folder gives an empty list, the same as a folder without a match.
	for (const Case &c : cases)
		EXPECT_EQ(Sorted(Client::FindFilesWithExtensions(c.directory, c.search, c.extensions)), c.expected)
			<< c.directory << " / " << c.search;

	// The first matching extension decides: a path that ends in two of them is listed once.
	EXPECT_EQ(Sorted(Client::FindFilesWithExtensions("Saves", "lava", { ".svf", "svf" })),
		std::vector<std::string>{ "Saves/Lava.svf" });

	// FindFiles ignores case in the search text as well.
	EXPECT_EQ(Sorted(Client::FindFiles("Saves", "LAVA", ".svf")), std::vector<std::string>{ "Saves/Lava.svf" });
	EXPECT_EQ(Sorted(Client::FindFiles("Saves", "", ".stm")), std::vector<std::string>{ "Saves/Tower.stm" });
}

TEST_F(ClientFilesTest, ListingFollowsTheDirectoryOrder)
{
	ASSERT_EQ(Client::CreateFolder("Brushes"), 0);
	for (auto name : { "Brushes/one.vlb", "Brushes/two.vlb", "Brushes/three.vlb", "Brushes/four.vlb" })
		Touch(name);
	// Builds the expected list by reading the folder directly and compares it unsorted, so a
	// listing that sorted its results would fail whenever the folder's order differs.
	std::vector<ByteString> listed;
	DIR *listing = opendir("Brushes/");
	// Skipping names of four characters or fewer follows the listing's own rule and also drops "."
	// and "..".
	while (dirent *entry = readdir(listing))
		if (std::string(entry->d_name).size() > 4)
			listed.push_back(ByteString("Brushes/") + entry->d_name);
	closedir(listing);
	EXPECT_EQ(Client::FindFiles("Brushes", "", ".vlb"), listed);
}

TEST(ClientSaveNames, ATypedNameStaysInsideItsFolder)
{
	struct Case
	{
		ByteString name;
		bool safe;
	};
	// Two dots are refused only as a whole part of the path: "sub/.." fails while "a..b" and
	// "dots.." pass. A slash is allowed inside the name but not at its start. Bytes above 0x7F
	// pass, so accented letters can be used.
	const Case cases[] = {
		{ "plain", true },
		{ "with blanks and caf\xC3\xA9", true },
		{ "sub/plain", true },
		{ "a..b", true },
		{ "..hidden", true },
		{ "dots..", true },
		{ "..", false },
		{ "../x", false },
		{ "sub/../x", false },
		{ "sub/..", false },
		{ "/etc/x", false },
		{ "back\\slash", false },
		// A zero byte would cut the path: "foo\0" would write "foo" in place of "foo.svf".
		{ ByteString("foo\0", 4), false },
		{ "new\nline", false },
		{ "tab\tbed", false },
		{ "bell\x07", false },
		{ "delete\x7F", false },
	};
	for (const Case &c : cases)
	{
		EXPECT_EQ(Client::IsSafeSaveName(c.name), c.safe) << c.name;
	}
}

TEST_F(ClientFilesTest, AnythingAtThePathCountsAsTakenEvenWhenItCannotBeRead)
{
	Touch("plain");
	Touch("locked");
	// Taking away the permissions does not hide the name, and the name is what AnythingAtPath goes
	// by, so the result is the same for a user who may read the file anyway.
	chmod("locked", 0);
	ASSERT_EQ(symlink("gone-target", "dangling"), 0);
	ASSERT_EQ(Client::CreateFolder("folder"), 0);
	for (const char *taken : { "plain", "locked", "dangling", "folder" })
		EXPECT_TRUE(Client::AnythingAtPath(taken)) << taken;
	EXPECT_FALSE(Client::AnythingAtPath("missing"));
	// A missing parent folder means that nothing is there; it is not an error.
	EXPECT_FALSE(Client::AnythingAtPath("missing-folder/file"));
	// The reading check misses the link, which a write would then replace.
	EXPECT_FALSE(Client::PathExists("dangling"));
}
