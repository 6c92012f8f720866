/*
 * Stores, loads, reorders and removes stamps in a scratch folder, and compares the client's list,
 * the index file and the stamp files after each step. A replaced clock makes the ids predictable:
 * eight hexadecimal digits for the second, then two for a counter within it. The index holds the
 * ids end to end, newest first, with a zero byte after the last. Storing updates both the list and
 * the file, while a removal changes the list first and the file later. A client sees an index
 * written by hand only after it loads it.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "client/Client.h"
#include "client/PlantedLink.h"
#include "client/ScratchDirectory.h"
#include "support/FileText.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"

namespace
{
// Shared by all tests here, so SetUp sets it back. The value appears unchanged as the first eight
// digits of an id, "5f000000".
std::time_t clockNow = 0x5f000000;
std::time_t TestClock()
{
	return clockNow;
}

// Uses stat, which follows links, so a link without a target counts as missing.
bool Exists(const std::string &name)
{
	struct stat info;
	return stat(name.c_str(), &info) == 0;
}

// Builds the exact bytes expected in the index file. The ids must be given in the order of the
// list, newest first.
std::string Index(std::initializer_list<std::string> ids)
{
	std::string bytes;
	for (auto &id : ids)
		bytes += id;
	return bytes + std::string(1, '\0');
}
}

class StampsTest : public ScratchDirectoryTest
{
protected:
	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		clockNow = 0x5f000000;
		client.SetStampClock(TestClock);
	}

	// The save lives only until this returns. An empty result means that nothing was stored.
	ByteString Store()
	{
		GameSave save(2, 2);
		return client.StoreStamp(&save);
	}

	Client client;
};

TEST_F(StampsTest, IdsCountWithinASecondAndTheIndexKeepsThemNewestFirst)
{
	EXPECT_EQ(Store(), "5f00000000");
	EXPECT_EQ(Store(), "5f00000001");
	clockNow++;
	// The new second gives "5f000001" and its counter starts again at "00".
	EXPECT_EQ(Store(), "5f00000100");
	EXPECT_EQ(client.StampCount(), 3);
	EXPECT_EQ(ReadFileText("stamps/stamps.def"), Index({ "5f00000100", "5f00000001", "5f00000000" }));

	// The stamp's own record names it and its time.
	std::unique_ptr<SaveFile> stamp(client.LoadStamp("5f00000001"));
	ASSERT_NE(stamp->Content(), nullptr);
	EXPECT_EQ(stamp->Content()->authors["type"].asString(), "stamp");
	EXPECT_EQ(stamp->Content()->authors["name"].asString(), "stamps/5f00000001.stm");
	EXPECT_EQ(stamp->Content()->authors["date"].asUInt64(), 0x5f000000u);
	// The record has no links, since no authorship was set on this client.
	EXPECT_FALSE(stamp->Content()->authors.isMember("links"));

	// The next run reads the index when it starts its services.
	Client again;
	again.StartServices("");
	EXPECT_EQ(again.StampIdRange(0, 20), (std::vector<ByteString>{ "5f00000100", "5f00000001", "5f00000000" }));
}

TEST_F(StampsTest, AStampNeverReplacesAFile)
{
	mkdir("stamps", 0755);
	WriteFileText("stamps/5f00000000.stm", "someone else's");
	// The file already there takes the id ending in 00, so the store moves on to the next counter
	// and does not overwrite it.
	EXPECT_EQ(Store(), "5f00000001");
	EXPECT_EQ(ReadFileText("stamps/5f00000000.stm"), "someone else's");
	for (int i = 2; i < 256; i++)
		ASSERT_FALSE(Store().empty()) << i;
	EXPECT_EQ(Store(), ""); // the 257th of one second
	// The counter has 256 values, 00 to ff. One belongs to the file that was there before, which
	// leaves 255 stamps.
	EXPECT_EQ(client.StampCount(), 255);
	clockNow++;
	EXPECT_EQ(Store(), "5f00000100");
}

TEST_F(StampsTest, ALinkInPlaceOfTheIndexIsReplacedAndItsTargetLeftAlone)
{
	const ByteString first = Store();
	ASSERT_EQ(unlink("stamps/stamps.def"), 0);
	const PlantedLink link("stamps/stamps.def");
	const ByteString second = Store();
	link.ExpectReplaced();
	// The first id is still there although the index file was deleted, because the file is written
	// from the list in memory.
	EXPECT_EQ(ReadFileText("stamps/stamps.def"), Index({ second, first }));
}

TEST_F(StampsTest, AFailedWriteLeavesNoStampAndTheOldIndex)
{
	ByteString kept = Store();
	std::string before = ReadFileText("stamps/stamps.def");
	// The stamp file cannot be written: nothing is indexed.
	std::string diagnostics = WithSmallFileLimit([&] {
		// Walls in no order, so the stamp cannot compress below the limit.
		GameSave big(80, 80);
		// The fixed start value gives the same walls in every run. The low bits of such a
		// generator repeat quickly, so the higher ones are used.
		unsigned state = 1;
		for (int y = 0; y < 80; y++)
			for (int x = 0; x < 80; x++)
			{
				state = state * 1103515245u + 12345u;
				big.wallMap[y][x] = (unsigned char)((state >> 16) % 19);
			}
		EXPECT_EQ(client.StoreStamp(&big), "");
	});
	EXPECT_NE(diagnostics, "");
	EXPECT_EQ(ReadFileText("stamps/stamps.def"), before);
	EXPECT_EQ(client.StampIdRange(0, 5), std::vector<ByteString>{ kept });

	// The index cannot be replaced: the new stamp goes again.
	ASSERT_EQ(rename("stamps/stamps.def", "kept.def"), 0);
	// A folder in place of the index cannot be replaced by a file, so the stamp itself is written
	// and the index is what fails.
	ASSERT_EQ(mkdir("stamps/stamps.def", 0755), 0);
	testing::internal::CaptureStderr();
	EXPECT_EQ(Store(), "");
	testing::internal::GetCapturedStderr();
	EXPECT_EQ(client.StampIdRange(0, 5), std::vector<ByteString>{ kept });
	// Two ids are checked because the earlier failed store may or may not have used up the first.
	EXPECT_FALSE(Exists("stamps/5f00000001.stm"));
	EXPECT_FALSE(Exists("stamps/5f00000002.stm"));
}

TEST_F(StampsTest, IndexReading)
{
	struct Case
	{
		std::string bytes;
		std::vector<ByteString> ids;
	};
	// Records are ten bytes long. A record of zeros ends the list, so "cccccccccc" is not read. A
	// record with an id that could leave the folder is skipped, and reading goes on after it.
	std::vector<Case> cases = {
		{ Index({ "aaaaaaaaaa", "bbbbbbbbbb" }), { "aaaaaaaaaa", "bbbbbbbbbb" } },
		{ "aaaaaaaaaabbbbbbbbbb", { "aaaaaaaaaa", "bbbbbbbbbb" } }, // no terminating byte
		{ "aaaaaaaaaabbb", { "aaaaaaaaaa", "bbb" } },               // a short last record
		{ "aaaaaaaaaa" + std::string(10, '\0') + "cccccccccc", { "aaaaaaaaaa" } },
		{ "../x" + std::string(6, '\0') + "aaaaaaaaaa/x" + std::string(8, '\0') + "a/b", { "aaaaaaaaaa" } },
	};
	mkdir("stamps", 0755);
	for (auto &c : cases)
	{
		WriteFileText("stamps/stamps.def", c.bytes);
		Client reader;
		reader.LoadStampIndex();
		EXPECT_EQ(reader.StampIdRange(0, 100), c.ids);
	}
}

TEST_F(StampsTest, Ranges)
{
	for (int i = 0; i < 5; i++)
		Store();
	struct Case
	{
		int start, count;
		std::size_t size;
	};
	// A negative start or count, or a start at or past the end, gives an empty range. The last
	// case starts at 2 with the largest int, so start plus count would overflow; the three ids
	// that remain are expected.
	for (Case c : { Case{ 0, 20, 5 }, Case{ 1, 2, 2 }, Case{ 4, 20, 1 }, Case{ 5, 20, 0 }, Case{ 6, 20, 0 },
			 Case{ -1, 3, 0 }, Case{ 0, -1, 0 }, Case{ 2, 2147483647, 3 } })
		EXPECT_EQ(client.StampIdRange(c.start, c.count).size(), c.size) << c.start << " " << c.count;
	EXPECT_EQ(client.StampIdRange(1, 1)[0], "5f00000003");
}

TEST_F(StampsTest, LoadRemoveAndBringToFront)
{
	ByteString first = Store(), second = Store();
	client.BringStampToFront(first);
	EXPECT_EQ(ReadFileText("stamps/stamps.def"), Index({ first, second }));
	client.RemoveStamp(second);
	EXPECT_FALSE(Exists("stamps/" + second + ".stm"));
	EXPECT_EQ(client.StampIdRange(0, 5), std::vector<ByteString>{ first });
	// The index file is the caller's to write after a removal.
	EXPECT_EQ(ReadFileText("stamps/stamps.def"), Index({ first, second }));
	// No stamp has this id, yet the call writes the index from the current list, and the earlier
	// removal reaches the file.
	client.RemoveStamp("0000000000");
	EXPECT_EQ(ReadFileText("stamps/stamps.def"), Index({ first }));

	// A file named by the caller is read; a name of nothing gives a record without anything.
	GameSave save(3, 3);
	client.StoreStamp(&save);
	std::vector<char> bytes = save.EncodeToVector();
	WriteFileText("elsewhere.stm", std::string(bytes.begin(), bytes.end()));
	std::unique_ptr<SaveFile> named(client.LoadStamp("elsewhere.stm"));
	ASSERT_NE(named->Content(), nullptr);
	EXPECT_EQ(named->Content()->widthCells, 3);
	std::unique_ptr<SaveFile> missing(client.LoadStamp("nothing here"));
	EXPECT_EQ(missing->Content(), nullptr);
	// A missing stamp has an empty error text, while a damaged one below has a message. That is
	// how a caller tells them apart.
	EXPECT_EQ(missing->ErrorText(), String());
	WriteFileText("stamps/badbadbadb.stm", "not a save");
	testing::internal::CaptureStderr();
	std::unique_ptr<SaveFile> broken(client.LoadStamp("badbadbadb"));
	std::string diagnostics = testing::internal::GetCapturedStderr();
	EXPECT_EQ(broken->Content(), nullptr);
	EXPECT_NE(broken->ErrorText(), String());
	EXPECT_EQ(diagnostics.rfind("Client: Invalid stamp file, badbadbadb ", 0), 0u);
}

TEST_F(StampsTest, IdsThatLeaveTheFolderTouchNothing)
{
	ByteString kept = Store();
	WriteFileText("x.stm", "outside");
	mkdir("a", 0755);
	WriteFileText("a/b.stm", "outside");
	// A zero byte would cut the path before ".stm".
	WriteFileText("stamps/keep", "inside");
	std::string index = ReadFileText("stamps/stamps.def");
	// The id with a zero byte would name "stamps/keep" if the path were cut there, which is why
	// that file exists. Its length is given so that the zero is part of the id.
	for (const ByteString &id : std::vector<ByteString>{ "../x", "/x", "a/b", "..", "", ByteString("keep\0", 5), "keep\n" })
	{
		client.BringStampToFront(id);
		client.RemoveStamp(id);
	}
	EXPECT_EQ(ReadFileText("x.stm"), "outside");
	EXPECT_EQ(ReadFileText("a/b.stm"), "outside");
	EXPECT_EQ(ReadFileText("stamps/keep"), "inside");
	EXPECT_EQ(ReadFileText("stamps/stamps.def"), index);
	EXPECT_EQ(client.StampIdRange(0, 5), std::vector<ByteString>{ kept });
}

TEST_F(StampsTest, ReindexTakesTheFolderAsItIs)
{
	mkdir("stamps", 0755);
	for (const char *name : { "abcdefghij.stm", "abcdefghijk.stm", "abcdefghij.svf", "..abcdefgh.stm", "0123456789.stm" })
		WriteFileText(std::string("stamps/") + name, "x");
	client.ReindexStamps();
	std::vector<ByteString> ids = client.StampIdRange(0, 10);
	// The order after a reindex comes from the folder and is not fixed, so the ids are sorted
	// before the comparison.
	std::sort(ids.begin(), ids.end());
	EXPECT_EQ(ids, (std::vector<ByteString>{ "0123456789", "abcdefghij" }));
	// Two ids of ten bytes and the closing zero make 21. Names with eleven characters, another
	// extension or leading dots are left out.
	EXPECT_EQ(ReadFileText("stamps/stamps.def").size(), 21u);
}

TEST_F(StampsTest, AStampLinksTheWorkInProgress)
{
	Json::Value work;
	work["type"] = "save";
	work["username"] = "ann";
	client.SetAuthorship(work);
	ByteString id = Store();
	std::unique_ptr<SaveFile> stamp(client.LoadStamp(id));
	ASSERT_NE(stamp->Content(), nullptr);
	// The authorship set on the client becomes the single element of "links", beside the stamp's
	// own record and not in place of it.
	ASSERT_EQ(stamp->Content()->authors["links"].size(), 1u);
	EXPECT_EQ(stamp->Content()->authors["links"][0], work);
}
