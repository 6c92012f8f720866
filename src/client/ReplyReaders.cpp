/*
 * Turns the service's replies into the client's own structures. ReadDocument parses the text, and
 * the other readers look members up by name in the parsed value, except ReadUploadedSaveId, which
 * takes a plain text reply. A missing member reads as null and so becomes 0, false or an empty
 * text, while a member of a type that cannot be converted raises the library's error.
 */
#include "client/ReplyReaders.h"
#include <climits>
#include <sstream>
#include <stdexcept>
#include "save/OnlineSave.h"

namespace
{
String Lenient(const Json::Value &value)
{
	return ByteString(value.asString()).DecodeUtf8(true);
}

// By index, as the JSON library reads arrays: nothing in a scalar or null, an error in
// a non-empty object.
template<class Each>
void ForEachElement(const Json::Value &list, Each each)
{
	for (Json::ArrayIndex i = 0; i < list.size(); i++)
		each(list[i]);
}

// A whole decimal number that fits an int; "Not a number" otherwise.
int WholeInt(const ByteString &text)
{
	long long value = text.ToNumber(false);
	// 2147483648 is one more than INT_MAX and is refused here, where the cast below would change
	// its value.
	if (value < INT_MIN || value > INT_MAX)
		throw std::runtime_error("Not a number");
	return int(value);
}
}

namespace ReplyReaders
{
Json::Value ReadDocument(const char *text)
{
	// A string must not be built from a null pointer, so null is read as an empty text, which the
	// extraction below refuses like other text that does not parse.
	std::istringstream stream(text ? text : "");
	Json::Value root;
	stream >> root;
	return root;
}

std::unique_ptr<OnlineSave> ReadSaveInfo(const Json::Value &root)
{
	std::list<ByteString> tags = ReadTags(root);
	auto save = std::make_unique<OnlineSave>(root["ID"].asInt(), root["DateCreated"].asInt(), root["Date"].asInt(),
		root["ScoreUp"].asInt(), root["ScoreDown"].asInt(), root["ScoreMine"].asInt(), root["Username"].asString(),
		Lenient(root["Name"]), Lenient(root["Description"]), root["Published"].asBool(), std::move(tags));
	// The unique_ptr already owns the save, so an error raised by one of these conversions frees
	// it.
	save->favourite = root["Favourite"].asBool();
	save->comments = root["Comments"].asInt();
	save->views = root["Views"].asInt();
	save->version = root["Version"].asInt();
	return save;
}

std::list<ByteString> ReadTags(const Json::Value &root)
{
	std::list<ByteString> tags;
	ForEachElement(root["Tags"], [&tags](const Json::Value &tag) { tags.push_back(tag.asString()); });
	return tags;
}

void ReadPopularTags(const Json::Value &root, std::vector<std::pair<ByteString, int>> &tags, int &total)
{
	total = root["TagTotal"].asInt();
	ForEachElement(root["Tags"],
		[&tags](const Json::Value &tag) { tags.emplace_back(tag["Tag"].asString(), tag["Count"].asInt()); });
}

void ReadSaveList(const Json::Value &root, std::vector<OnlineSave *> &saves, int &count)
{
	count = root["Count"].asInt();
	ForEachElement(root["Saves"], [&saves](const Json::Value &item) {
		// The unique_ptr holds the save until all its members are read: an item that raises an
		// error is freed and not added. The dates are called "Created" and "Updated" here, but
		// "DateCreated" and "Date" in a save's details.
		auto save = std::make_unique<OnlineSave>(item["ID"].asInt(), item["Created"].asInt(), item["Updated"].asInt(),
			item["ScoreUp"].asInt(), item["ScoreDown"].asInt(), item["Username"].asString(), Lenient(item["Name"]));
		save->SetVersion(item["Version"].asInt());
		save->SetPublished(item["Published"].asBool());
		saves.push_back(save.release());
	});
}

void ReadNotifications(const Json::Value &root, const std::function<void(std::pair<String, ByteString>)> &notify)
{
	ForEachElement(root["Notifications"], [&notify](const Json::Value &notification) {
		ByteString link = notification["Link"].asString();
		notify({ Lenient(notification["Text"]), link });
	});
}

UserSession ReadSignIn(const Json::Value &root, const ByteString &username,
	const std::function<void(std::pair<String, ByteString>)> &notify)
{
	UserSession session;
	session.userId = root["UserID"].asInt();
	session.sessionId = root["SessionID"].asString();
	session.sessionKey = root["SessionKey"].asString();
	// Read before the notifications go out, so a reply with an unusable session member raises its
	// error before notify has been called.
	ByteString elevation = root["Elevation"].asString();
	ReadNotifications(root, notify);
	session.username = username;
	session.elevation = ElevationFromWord(elevation);
	return session;
}

int ReadUploadedSaveId(const char *reply)
{
	ByteString text(reply ? reply : "");
	// For "OK 1234" the text from index 3 on is "1234". The size test is needed because substr(3)
	// throws std::out_of_range on a text shorter than three characters.
	int id = WholeInt(text.size() > 3 ? ByteString(text.substr(3)) : ByteString());
	if (!id)
		throw std::runtime_error("Server did not return Save ID");
	return id;
}

UserInfo ReadUserInfo(const Json::Value &root)
{
	// Without a "User" this is the null value, whose members are null as well, so the info keeps
	// zeros and empty texts.
	const Json::Value &user = root["User"];
	UserInfo info;
	info.userId = user["ID"].asInt();
	info.age = user["Age"].asInt();
	info.username = user["Username"].asString();
	info.biography = Lenient(user["Biography"]);
	info.location = Lenient(user["Location"]);
	info.website = user["Website"].asString();
	info.saveCount = user["Saves"]["Count"].asInt();
	// The fraction is kept: a profile shows 12.5 as 12.5.
	info.averageScore = user["Saves"]["AverageScore"].asFloat();
	info.highestScore = user["Saves"]["HighestScore"].asInt();
	info.topicCount = user["Forum"]["Topics"].asInt();
	info.topicReplies = user["Forum"]["Replies"].asInt();
	info.reputation = user["Forum"]["Reputation"].asInt();
	return info;
}

void ReadComments(const Json::Value &root, const ByteString &specialAccount, std::vector<SaveComment> &comments)
{
	ForEachElement(root, [&](const Json::Value &item) {
		SaveComment comment;
		// Going through the text accepts the id both as the number 12 and as the string "12".
		comment.authorId = WholeInt(item["UserID"].asString());
		comment.authorName = item["Username"].asString();
		comment.formattedAuthorName = item["FormattedUsername"].asString();
		// The comparison must come before the colour code is put in front, and it needs the
		// formatted name to match exactly.
		if (comment.formattedAuthorName == specialAccount)
			comment.formattedAuthorName = "\bt" + comment.formattedAuthorName;
		comment.comment = Lenient(item["Text"]);
		comments.push_back(std::move(comment));
	});
}

bool ReadStatusIsOne(const Json::Value &root)
{
	// A missing "Status" converts to 0 and gives false. A string such as "1" raises the library's
	// error.
	return root["Status"].asInt() == 1;
}
}
