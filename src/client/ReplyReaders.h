#pragma once
// Readers of the service's replies, shared by the blocking calls, the broker's parsers
// and the fuzz target. Each reads a document of the JSON library and raises the
// library's errors (or std::runtime_error) on a reply it cannot use; none touches
// anything shared.
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>
#include <json/json.h>
#include "client/UserInfo.h"
#include "client/UserSession.h"
#include "core/String.h"

class OnlineSave;

namespace ReplyReaders
{
// The zero-terminated text as one JSON document.
Json::Value ReadDocument(const char *text);

// A save's details: all its fields, tags in reply order.
std::unique_ptr<OnlineSave> ReadSaveInfo(const Json::Value &root);
// The "Tags" array's texts.
std::list<ByteString> ReadTags(const Json::Value &root);
// "TagTotal", and the ("Tag", "Count") pairs appended to tags as they are read.
void ReadPopularTags(const Json::Value &root, std::vector<std::pair<ByteString, int>> &tags, int &total);
// "Count", and the summaries of "Saves" appended to saves (owned by the vector's
// owner) as they are read, so that those read before an error stay.
void ReadSaveList(const Json::Value &root, std::vector<OnlineSave *> &saves, int &count);
// Each of the root's "Notifications" (its "Text" and "Link") to notify, in order, as
// it is read.
void ReadNotifications(const Json::Value &root, const std::function<void(std::pair<String, ByteString>)> &notify);
// The session of a sign-in reply for the user name given; each notification goes to
// notify as it is read.
UserSession ReadSignIn(const Json::Value &root, const ByteString &username,
	const std::function<void(std::pair<String, ByteString>)> &notify);
// The id after "OK" and one separator; "Not a number" or "Server did not return Save ID".
int ReadUploadedSaveId(const char *reply);
UserInfo ReadUserInfo(const Json::Value &root);
// The comments of a root array appended to comments as they are read, so that those
// read before an error stay; the special account's formatted name gets its colour.
void ReadComments(const Json::Value &root, const ByteString &specialAccount, std::vector<SaveComment> &comments);
// "Status" is the number 1.
bool ReadStatusIsOne(const Json::Value &root);
}
