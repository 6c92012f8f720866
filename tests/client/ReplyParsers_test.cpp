/*
 * Feeds JSON replies as text to the reply parsers and checks the objects that come back. A parser
 * returns its result as an untyped pointer, which a test casts to the type that parser makes and
 * then frees, either through the parser's FreeResult or through a unique_ptr. A null pointer
 * stands for a reply that was refused, so the tests tell it apart from an empty but valid result.
 * The last test calls the comment reader directly, where a bad element shows as an exception
 * instead.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "client/ReplyParsers.h"
#include "client/ReplyReaders.h"
#include "client/UserInfo.h"
#include "save/OnlineSave.h"

namespace
{
template<class Parser>
void *ParseWith(Parser &parser, const std::string &text)
{
	return parser.Parse(text.c_str(), int(text.size()));
}
}

TEST(ReplyParsers, StatusIsSuccessOnlyForTheNumberOne)
{
	StatusParser parser;
	struct Case
	{
		const char *reply;
		bool success;
	};
	// Neither the text "1" nor a 1 inside an array counts as success. Success is any non-null
	// result, and FreeResult is called on the null ones as well.
	for (Case c : { Case{ "{\"Status\": 1}", true }, Case{ "{\"Status\": 0}", false }, Case{ "{}", false },
			 Case{ "{\"Status\": \"1\"}", false }, Case{ "[1]", false }, Case{ "not json", false } })
	{
		void *result = ParseWith(parser, c.reply);
		EXPECT_EQ(result != nullptr, c.success) << c.reply;
		parser.FreeResult(result);
	}
}

TEST(ReplyParsers, ProfilesReadTheirSubObjects)
{
	UserInfoParser parser;
	std::unique_ptr<UserInfo> full(static_cast<UserInfo *>(ParseWith(parser,
		R"({"User": {"ID": 12, "Age": 30, "Username": "alice", "Biography": "caf\u00e9", "Location": "here",
			"Website": "http://x.invalid", "Saves": {"Count": 4, "AverageScore": 3.7, "HighestScore": 9},
			"Forum": {"Topics": 2, "Replies": 5, "Reputation": -1}}})")));
	ASSERT_TRUE(full);
	EXPECT_EQ(full->userId, 12);
	EXPECT_EQ(full->age, 30);
	EXPECT_EQ(full->username, "alice");
	EXPECT_EQ(full->biography, String(U"caf\u00e9"));
	EXPECT_EQ(full->website, "http://x.invalid");
	EXPECT_EQ(full->saveCount, 4);
	EXPECT_FLOAT_EQ(full->averageScore, 3.7f);
	EXPECT_EQ(full->highestScore, 9);
	EXPECT_EQ(full->topicCount, 2);
	EXPECT_EQ(full->topicReplies, 5);
	EXPECT_EQ(full->reputation, -1);

	// A missing sub-object, or even a missing User, is no error: the fields keep their zero or
	// empty values.
	for (const char *reply : { R"({"User": {"ID": 3}})", "{}" })
	{
		std::unique_ptr<UserInfo> bare(static_cast<UserInfo *>(ParseWith(parser, reply)));
		ASSERT_TRUE(bare) << reply;
		EXPECT_EQ(bare->saveCount, 0);
		EXPECT_EQ(bare->reputation, 0);
		EXPECT_EQ(bare->username, "");
	}
	// A member that is present with the wrong type refuses the whole reply, unlike one that is
	// absent. The last text is cut-off JSON.
	for (const char *reply : { R"({"User": 5})", R"({"User": {"Saves": [1]}})", "{" })
		EXPECT_EQ(ParseWith(parser, reply), nullptr) << reply;
}

TEST(ReplyParsers, SaveDetails)
{
	SaveInfoParser parser;
	std::unique_ptr<OnlineSave> save(static_cast<OnlineSave *>(ParseWith(parser,
		R"({"ID": 5, "ScoreUp": 2, "ScoreDown": 1, "ScoreMine": -1, "Username": "bob", "Name": "Na\u00efve",
			"Description": "d", "DateCreated": 10, "Date": 20, "Published": true, "Favourite": true,
			"Comments": 3, "Views": 4, "Version": 6, "Tags": ["b", "a"]})")));
	ASSERT_TRUE(save);
	EXPECT_EQ(save->GetID(), 5);
	EXPECT_EQ(save->GetScoreMine(), -1);
	EXPECT_EQ(save->GetName(), String(U"Na\u00efve"));
	EXPECT_EQ(save->dateCreated, 10);
	EXPECT_EQ(save->date, 20);
	EXPECT_TRUE(save->favourite);
	EXPECT_TRUE(save->GetPublished());
	EXPECT_EQ(save->comments, 3);
	EXPECT_EQ(save->views, 4);
	EXPECT_EQ(save->GetVersion(), 6);
	EXPECT_EQ(save->GetTags().size(), 2u);
	// release() gives up the unique_ptr's ownership first, so that the save is freed once, by the
	// parser.
	parser.FreeResult(save.release());
	// One tag of the wrong type is enough to lose the whole save.
	for (const char *reply : { R"({"ID": "five"})", R"({"Tags": [1, {}]})", "[1]", "" })
		EXPECT_EQ(ParseWith(parser, reply), nullptr) << reply;
}

TEST(ReplyParsers, CommentsAreAllOrNothing)
{
	// The name given here is what a formatted author name is compared with. The whole name has to
	// match: "Velmora" gets the prefix, "xVelmorax" stays as it was.
	CommentsParser parser("Velmora");
	using Comments = std::vector<SaveComment *>;
	auto *comments = static_cast<Comments *>(ParseWith(parser,
		R"([{"UserID": "7", "Username": "ann", "FormattedUsername": "Velmora", "Text": "hi \u00e9"},
			{"UserID": "8", "Username": "ben", "FormattedUsername": "xVelmorax", "Text": "yo"}])"));
	ASSERT_NE(comments, nullptr);
	ASSERT_EQ(comments->size(), 2u);
	EXPECT_EQ((*comments)[0]->authorId, 7);
	EXPECT_EQ((*comments)[0]->authorName, "ann");
	// The prefix is two characters, a backspace and the letter t, not a tab.
	EXPECT_EQ((*comments)[0]->formattedAuthorName, "\btVelmora");
	EXPECT_EQ((*comments)[0]->comment, String(U"hi \u00e9"));
	EXPECT_EQ((*comments)[1]->formattedAuthorName, "xVelmorax");
	parser.FreeResult(comments);

	// No comments is a valid answer, so the result is an empty vector and not null. An empty
	// object counts as an empty list.
	for (const char *reply : { "[]", "{}" })
	{
		auto *none = static_cast<Comments *>(ParseWith(parser, reply));
		ASSERT_NE(none, nullptr) << reply;
		EXPECT_TRUE(none->empty());
		parser.FreeResult(none);
	}
	// In the first reply the good comment 7 is dropped along with the bad "8a". An object with
	// members is refused, though the empty one above is accepted.
	for (const char *reply : { R"([{"UserID": "7"}, {"UserID": "8a"}])", R"({"a": 1})", R"([{"UserID": ""}])", "[" })
		EXPECT_EQ(ParseWith(parser, reply), nullptr) << reply;
}

TEST(ReplyParsers, TheCommentReaderKeepsWhatItReadBeforeABadElement)
{
	std::vector<SaveComment> comments;
	// Comments are added to the caller's vector one by one. The throw at "12a" leaves the first in
	// place and the third, valid one unread.
	EXPECT_THROW(ReplyReaders::ReadComments(ReplyReaders::ReadDocument(
					 R"([{"UserID": "7", "Username": "ann"}, {"UserID": "12a"}, {"UserID": "9"}])"),
					 "Velmora", comments),
		std::runtime_error);
	ASSERT_EQ(comments.size(), 1u);
	EXPECT_EQ(comments[0].authorId, 7);
	EXPECT_EQ(comments[0].authorName, "ann");
}
