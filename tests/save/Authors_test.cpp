/*
 * Sends JSON authorship data through the save writer and reader and checks what survives on each
 * side. Write encodes a save and hands its bytes to Keep, which also cuts out the main document.
 * Elements walks that document for its raw elements, while Read decodes the kept bytes back to
 * JSON, so a test can tell a writer limit from a reader limit. A test has to call Write or Keep
 * before either of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "save/Bson.h"
#include "save/GameSave.h"
#include "save/SaveFormatBytes.h"

namespace
{
// One element of a written document, in walk order: key, type and, for int32, value.
struct Written
{
	std::string key;
	int type;
	int value;
	int depth;

	bool operator==(const Written &) const = default;
};

class AuthorsTest : public ::testing::Test
{
protected:
	// Writes a save holding the value as its authorship data, through the save writer.
	void Write(const Json::Value &value)
	{
		GameSave save(1, 1);
		save.authors = value;
		Keep(save.EncodeToVector());
	}

	// The authorship data of the save as the save reader gives it.
	Json::Value Read()
	{
		return GameSave(saveBytes).authors;
	}

	// The save file that Read and Elements look at.
	void Keep(const SaveBytes &file)
	{
		saveBytes = file;
		document = MainDocument(file);
	}

	// Every element inside the document's "authors", depth-first.
	std::vector<Written> Elements()
	{
		// Wrap hands the buffer over to the BsonDocument, which frees it, so it gets a malloc copy
		// and the fixture's vector stays untouched.
		char *copy = static_cast<char *>(std::malloc(document.size()));
		std::memcpy(copy, document.data(), document.size());
		BsonDocument wrapped;
		wrapped.Wrap(copy, int(document.size()));
		BsonIterator it = BsonIterator::Begin(wrapped);
		std::vector<Written> out;
		while (it.Next())
			if (!std::strcmp(it.Key(), "authors"))
			{
				Collect(it.Enter(), 0, out);
				return out;
			}
		ADD_FAILURE() << "no authors were written";
		return out;
	}

	// The iterator comes by value, so walking the children leaves the caller's position alone. A
	// container is listed before its contents, which sit one depth further down.
	static void Collect(BsonIterator it, int depth, std::vector<Written> &out)
	{
		while (int type = it.Next())
		{
			out.push_back({ it.Key(), type, type == Bson::TypeInt32 ? it.Int32Value() : 0, depth });
			if (type == Bson::TypeObject || type == Bson::TypeArray)
				Collect(it.Enter(), depth + 1, out);
		}
	}

	SaveBytes saveBytes;
	SaveBytes document;
};

Json::Value LinkTo(int id)
{
	Json::Value link;
	link["type"] = "save";
	link["id"] = id;
	return link;
}
}

TEST_F(AuthorsTest, MembersAreWrittenInSortedOrderWithTheirTypes)
{
	Json::Value value;
	value["username"] = "ann";
	value["type"] = "save";
	value["id"] = 5;
	value["published"] = true;
	value["big"] = Json::UInt(4000000000u);
	value["huge"] = Json::Int64(-(1LL << 40));
	value["real"] = 2.5;
	value["plain"]["nested"] = 1;
	value["nothing"] = Json::Value();
	Write(value);
	// The double, the plain object and the null are dropped. 4000000000 is above the int32 maximum
	// of 2147483647, so it becomes an int64 even though it fits 32 unsigned bits.
	const std::vector<Written> expected = {
		{ "big", Bson::TypeInt64, 0, 0 },
		{ "huge", Bson::TypeInt64, 0, 0 },
		{ "id", Bson::TypeInt32, 5, 0 },
		{ "published", Bson::TypeBool, 0, 0 },
		{ "type", Bson::TypeString, 0, 0 },
		{ "username", Bson::TypeString, 0, 0 },
	};
	EXPECT_EQ(Elements(), expected);

	Json::Value back = Read();
	EXPECT_EQ(back["id"], Json::Value(5));
	EXPECT_EQ(back["type"], Json::Value("save"));
	EXPECT_EQ(back["username"], Json::Value("ann"));
	EXPECT_EQ(back["big"].asInt64(), 4000000000LL);
	EXPECT_EQ(back["huge"].asInt64(), -(1LL << 40));
	// A boolean comes back as an integer and is written as an int32 next time.
	EXPECT_TRUE(back["published"].isIntegral());
	EXPECT_FALSE(back["published"].isBool());
	EXPECT_EQ(back["published"].asInt(), 1);
	EXPECT_FALSE(back.isMember("real"));
	EXPECT_FALSE(back.isMember("plain"));
	Write(back);
	// Sorted order gives big, huge, id, published, hence index 3.
	EXPECT_EQ(Elements()[3], (Written{ "published", Bson::TypeInt32, 1, 0 }));
}

TEST_F(AuthorsTest, TopLevelKeepsFortyOneLinksAndTheIdsOfTheRest)
{
	Json::Value value;
	value["id"] = 1;
	for (int k = 0; k < 45; ++k)
		value["links"].append(LinkTo(100 + k));
	// Later links also hold repeated ids, which must appear once.
	value["links"][43]["links"].append(LinkTo(144));
	value["links"][44]["links"].append(LinkTo(143));
	Write(value);

	std::vector<Written> written = Elements();
	int parts = 0;
	std::vector<int> ids;
	for (const auto &w : written)
	{
		if (w.depth == 1 && w.key == "part")
			parts++;
		if (w.depth == 1 && w.key == "saveID")
			ids.push_back(w.value);
	}
	// Links 100 to 140 fill the 41 parts; 141 to 144 are left over and shrink to plain ids, with
	// the crosswise repeats of 143 and 144 merged.
	EXPECT_EQ(parts, 41);
	EXPECT_EQ(ids, (std::vector<int>{ 141, 142, 143, 144 }));

	Json::Value back = Read();
	ASSERT_TRUE(back["links"].isArray());
	ASSERT_EQ(back["links"].size(), 41u) << "reading stops after the 41st link object";
	EXPECT_EQ(back["links"][40]["id"], Json::Value(140));
	EXPECT_EQ(back["links"][0]["type"], Json::Value("save"));
}

TEST_F(AuthorsTest, PlainIdsAreReadBackUpToFiftyOne)
{
	Json::Value value;
	for (int k = 0; k < 60; ++k)
		value["links"].append(1000 - k);
	Write(value);
	std::vector<Written> written = Elements();
	// The links array itself comes first, then 60 ids in ascending order, although they were added
	// from 1000 down to 941.
	ASSERT_EQ(written.size(), 61u);
	EXPECT_EQ(written[1], (Written{ "saveID", Bson::TypeInt32, 941, 1 }));
	EXPECT_EQ(written[60], (Written{ "saveID", Bson::TypeInt32, 1000, 1 }));

	Json::Value back = Read();
	ASSERT_EQ(back["links"].size(), 51u);
	EXPECT_EQ(back["links"][0], Json::Value(941));
	// The reader takes 51 of the 60 ids, so the last one is 941 + 50 = 991.
	EXPECT_EQ(back["links"][50], Json::Value(991));
}

TEST_F(AuthorsTest, EachLevelKeepsFewerLinksAndTheDeepestNone)
{
	// A chain of single links five levels deep; the object at depth 5 links 3 saves, one
	// of which links another.
	const int keptAtDepth[] = { 41, 11, 5, 3, 2 };
	for (int depth = 0; depth < 5; ++depth)
	{
		Json::Value level;
		for (int k = 0; k < 50; ++k)
			level["links"].append(LinkTo(k));
		Json::Value root = level;
		for (int d = depth; d > 0; --d)
		{
			Json::Value parent;
			parent["links"].append(root);
			root = parent;
		}
		Write(root);
		int parts = 0;
		// A link level adds two element depths, the links array and the part object inside it:
		// parts of the root sit at depth 1, those one link down at 3.
		for (const auto &w : Elements())
			if (w.key == "part" && w.depth == 2 * depth + 1)
				parts++;
		EXPECT_EQ(parts, keptAtDepth[depth]) << "depth " << depth;
	}

	Json::Value deepest;
	deepest["links"].append(LinkTo(7));
	deepest["links"].append(LinkTo(3));
	deepest["links"][1]["links"].append(LinkTo(9));
	deepest["links"].append(5);
	Json::Value root = deepest;
	for (int d = 0; d < 5; ++d)
	{
		Json::Value parent;
		parent["links"].append(root);
		root = parent;
	}
	Write(root);
	std::vector<Written> deep;
	for (const auto &w : Elements())
		if (w.depth == 11)
			deep.push_back(w);
	// No part is written this deep. The nested 9 joins the ids of its parent's level, and the
	// whole set is sorted: 7, 3, 9, 5 becomes 3, 5, 7, 9.
	EXPECT_EQ(deep, (std::vector<Written>{ { "saveID", Bson::TypeInt32, 3, 11 }, { "saveID", Bson::TypeInt32, 5, 11 }, { "saveID", Bson::TypeInt32, 7, 11 }, { "saveID", Bson::TypeInt32, 9, 11 } }));

	// The reader walks arrays only down to depth 4: the ids at depth 5 are not read.
	Json::Value back = Read();
	// Going through a pointer to const makes a lookup of a missing member return null instead of
	// adding it to the tree under test.
	const Json::Value *level = &back;
	for (int d = 0; d < 5; ++d)
	{
		ASSERT_EQ((*level)["links"].size(), 1u) << d;
		level = &(*level)["links"][0];
	}
	EXPECT_FALSE(level->isMember("links"));
}

TEST_F(AuthorsTest, CollectLinkedIdsSearchesLinksButNotPlainMembers)
{
	Json::Value value;
	value["id"] = 1;
	value["links"].append(LinkTo(4));
	value["links"].append(2);
	value["links"].append(3.0);
	value["links"].append(3.5);
	value["links"].append("6");
	value["links"][0]["links"].append(LinkTo(8));
	value["other"]["id"] = 99;
	// 3.0 counts as an integer, while 3.5 and the string "6" do not. The 8 is found through the
	// link to 4, and 99 is passed over because it hangs under a member other than links.
	EXPECT_EQ(GameSave::CollectLinkedIds(value), (std::set<int>{ 1, 2, 3, 4, 8 }));
	EXPECT_TRUE(GameSave::CollectLinkedIds(Json::Value(5)).empty());
}

TEST_F(AuthorsTest, AForeignLinksMemberGivesWayToTheLinks)
{
	Json::Value none;
	none["links"] = Json::Value(Json::arrayValue);
	Write(none);
	EXPECT_FALSE(Read().isMember("links")) << "an array without links adds nothing";

	// A JSON object cannot hold two members of the same name, so this document is built directly
	// instead of going through Write.
	Keep(MainSave(Document([](BsonDocument &d) {
		d.OpenObject("authors");
		d.PutString("links", "not a list");
		d.OpenArray("links");
		d.PutInt32("saveID", 12);
		d.CloseArray();
		d.CloseObject();
	})));
	Json::Value back = Read();
	ASSERT_TRUE(back["links"].isArray());
	EXPECT_EQ(back["links"][0], Json::Value(12));
}
