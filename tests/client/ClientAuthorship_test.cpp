/*
 * Checks how a client keeps the record of who made the work in progress: a tree of JSON records,
 * each with a user, a name and optional links to the records it was made from. A table gives the
 * work before, a copy or paste, and the exact tree expected after it. A second test feeds in a
 * chain thousands of levels deep and expects both ways to cut it to five levels of links.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "client/Client.h"
#include "client/ScratchDirectory.h"

namespace
{
// The "links" member exists only when there is a link: an absent member and an empty array compare
// as different, and the tests compare whole records.
Json::Value Record(const char *user, const char *name, std::vector<Json::Value> links = {})
{
	Json::Value record(Json::objectValue);
	record["username"] = user;
	record["name"] = name;
	for (auto &link : links)
		record["links"].append(link);
	return record;
}

// Counts levels of links, not records: a record without links has depth 0, and one linking a plain
// record has depth 1.
int Depth(const Json::Value &record)
{
	int deepest = 0;
	if (record.isObject() && record.isMember("links"))
		for (const Json::Value &link : record["links"])
			deepest = std::max(deepest, 1 + Depth(link));
	return deepest;
}
}

using AuthorshipTest = ScratchDirectoryTest;

TEST_F(AuthorshipTest, CopiesAndPastes)
{
	const Json::Value other = Record("bob", "bob's save");
	const Json::Value mine = Record("ann", "my work", { other });
	struct Case
	{
		const char *name;
		Json::Value before; // the work in progress
		bool paste;         // else a copy into a new record
		Json::Value given;  // the pasted record, or the new record
		Json::Value after;  // the work in progress, or the new record
	};
	Json::Value empty;
	// In the third case both records are ann's, so her work is not linked to itself: its link to
	// bob's save replaces the link to x that the new record had.
	std::vector<Case> cases = {
		{ "a copy of nothing links nothing", empty, false, Record("ann", "new"), Record("ann", "new") },
		{ "another user's work is linked whole", other, false, Record("ann", "new"), Record("ann", "new", { other }) },
		{ "the same user's work passes its links on", mine, false, Record("ann", "new", { Record("x", "y") }),
			Record("ann", "new", { other }) },
		{ "a paste into nothing is taken as it is", empty, true, mine, mine },
		{ "a paste of another user's work is linked once", Record("ann", "w"), true, other,
			Record("ann", "w", { other }) },
		{ "a paste made from the work itself adds nothing", Record("ann", "w"), true,
			Record("bob", "stamp", { Record("ann", "w") }), Record("ann", "w") },
		{ "the same user's paste brings its links", Record("ann", "w"), true,
			Record("ann", "stamp", { other, Record("ann", "w"), Record("cy", "z") }), Record("ann", "w", { other }) },
		{ "an empty paste changes nothing", mine, true, Json::Value(Json::objectValue), mine },
	};
	for (auto &c : cases)
	{
		// A new client for each case, so no record carries over from the one before.
		Client client;
		client.SetAuthorship(c.before);
		if (c.paste)
		{
			client.MergePastedAuthorship(c.given);
			EXPECT_EQ(client.Authorship(), c.after) << c.name;
		}
		else
		{
			Json::Value record = c.given;
			client.CopyAuthorshipInto(record);
			EXPECT_EQ(record, c.after) << c.name;
		}
	}

	// Pasting the same stamp twice links its source once.
	Client client;
	client.SetAuthorship(Record("ann", "w"));
	client.MergePastedAuthorship(other);
	client.MergePastedAuthorship(other);
	EXPECT_EQ(client.Authorship(), Record("ann", "w", { other }));
}

TEST_F(AuthorshipTest, DeepRecordsAreCutToWhatASaveKeeps)
{
	// Built from the leaf up, so that making it needs no recursion.
	Json::Value deep = Record("z", "leaf");
	for (int i = 0; i < 5000; i++)
	{
		Json::Value parent = Record(i % 2 ? "x" : "y", "level");
		parent["links"].append(Json::Value());
		// Swapping moves the chain under its new parent; appending it directly would copy every
		// level built so far on each round.
		parent["links"][0].swap(deep);
		deep.swap(parent);
	}
	Client client;
	client.SetAuthorship(Record("ann", "w"));
	client.MergePastedAuthorship(deep);
	Json::Value merged = client.Authorship();
	EXPECT_EQ(Depth(merged), 5);
	// The last round has i = 4999, so the outermost record is x's. Finding it as the first link
	// shows that the cut drops the leaf's end and keeps the newest records.
	EXPECT_EQ(merged["links"][0]["username"].asString(), deep["username"].asString());

	Client copier;
	copier.SetAuthorship(deep);
	Json::Value record = Record("ann", "copy");
	copier.CopyAuthorshipInto(record);
	EXPECT_EQ(Depth(record), 5);
	// Released from the leaf up, as it was built.
	while (deep.isMember("links"))
	{
		// After the swaps the old parent is in child with its link emptied, so each round destroys
		// a single level instead of recursing through thousands.
		Json::Value child;
		child.swap(deep["links"][0]);
		deep.swap(child);
	}
}
