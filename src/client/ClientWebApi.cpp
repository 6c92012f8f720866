// The blocking calls to the online service. Secrets (the session, the sign-in hash and
// any URL that holds "Key=") travel only in requests: nothing here prints them or puts
// them into the last error.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include "client/Client.h"
#include "client/ReplyReaders.h"
#include "client/http/Http.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "core/TextHelpers.h"

namespace
{
using FormParts = std::vector<std::pair<ByteString, ByteString>>;

// The body of one exchange, released with it.
struct Reply
{
	// Released with std::free, so it must come from the HTTP client's allocation and not from new.
	char *body = nullptr;
	int status = 0;
	int length = 0;

	// Copying is forbidden because two copies would free the same body.
	Reply() = default;
	Reply(const Reply &) = delete;
	Reply &operator=(const Reply &) = delete;
	~Reply() { std::free(body); }
	bool HasBody() const { return status == 200 && body; }
	char *Take()
	{
		// The caller now has to free the body; clearing the pointer keeps the destructor from
		// doing it as well.
		char *taken = body;
		body = nullptr;
		return taken;
	}
};

ByteString Decimal(int value)
{
	return ByteString(std::to_string(value));
}

// A reply of no bytes has no body.
void DropEmptyBody(Reply &reply)
{
	// Callers then need to test only the pointer: a 200 reply of no bytes looks the same as one
	// without a body.
	if (reply.body && reply.length <= 0)
	{
		std::free(reply.body);
		reply.body = nullptr;
		reply.length = 0;
	}
}

// The session headers go out only for a signed-in user.
void Get(Reply &reply, const ByteString &url, const UserSession *user)
{
	// A null user and a user with id 0 both lead to the plain request without session headers.
	if (user && user->userId)
		reply.body = Http::GetWithAuth(url.c_str(), Decimal(user->userId).c_str(), nullptr, user->sessionId.c_str(),
			&reply.status, &reply.length);
	else
		reply.body = Http::Get(url.c_str(), &reply.status, &reply.length);
	DropEmptyBody(reply);
}

// Names of the form "Data:save.bin" carry a file name. The parts go in the order given.
void Post(Reply &reply, const ByteString &url, const FormParts &parts, const UserSession *user)
{
	// Three parallel arrays that point into the strings of parts, which must stay unchanged until
	// the request returns. The lengths go along so that a value may hold zero bytes, as save data
	// does.
	std::vector<const char *> names, values;
	std::vector<std::size_t> lengths;
	for (auto &part : parts)
	{
		names.push_back(part.first.c_str());
		values.push_back(part.second.data());
		lengths.push_back(part.second.size());
	}
	// The null pointer marks the end of the list of names; values and lengths have no end mark of
	// their own.
	names.push_back(nullptr);
	bool signedIn = user && user->userId;
	// Held in a local so that the pointer handed to PostForm stays valid during the call.
	ByteString userId = signedIn ? Decimal(user->userId) : ByteString();
	reply.body = Http::PostForm(url.c_str(), names.data(), values.data(), lengths.data(),
		signedIn ? userId.c_str() : nullptr, nullptr, signedIn ? user->sessionId.c_str() : nullptr, &reply.status,
		&reply.length);
	DropEmptyBody(reply);
}

// UTF-8 for the service; a code point that has no UTF-8 form goes as U+FFFD, so that
// building a request never fails.
ByteString Utf8(const String &text)
{
	String sendable = text;
	for (auto &c : sendable)
		if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
			c = 0xFFFD;
	return sendable.EncodeUtf8();
}

String Lenient(const char *text)
{
	return ByteString(text).DecodeUtf8(true);
}

String CouldNotRead(const std::exception &error)
{
	return String("Could not read response: ") + Lenient(error.what());
}

String HttpErrorText(int status)
{
	return String("HTTP Error ") + Lenient(Decimal(status).c_str()) + String(": ") + Lenient(Http::StatusText(status));
}
}

void Client::SetLastError(const String &text)
{
	std::lock_guard<std::mutex> lock(lastErrorLock);
	lastError = text;
}

String Client::GetLastError() const
{
	std::lock_guard<std::mutex> lock(lastErrorLock);
	return lastError;
}

ServiceHosts Client::Hosts() const
{
	// Returns a copy made under the lock, so a caller never sees hosts half replaced by SetHosts.
	std::lock_guard<std::mutex> lock(hostsLock);
	return hosts;
}

void Client::SetHosts(const ServiceHosts &newHosts)
{
	std::lock_guard<std::mutex> lock(hostsLock);
	hosts = newHosts;
}

ByteString Client::ApiUrl(const ByteString &pathAndQuery) const
{
	return "http://" + Hosts().api + pathAndQuery;
}

bool Client::NeedsUser(const UserSession &user)
{
	if (user.userId)
		return true;
	SetLastError("Not authenticated");
	return false;
}

// Returns 0 for success and 1 for failure, with the reason in the last error, which is cleared
// first. The json flag selects how a 200 body is judged: as a document with a Status, or as plain
// text beginning with "OK".
int Client::CheckServerReply(const char *body, int status, bool json)
{
	SetLastError("");
	// Turns a 200 without a body into an error status, so the code after the status checks can
	// rely on a body being there.
	if (status == 200 && !body)
		status = HttpMalformedResponse;
	// A redirect counts as success, and its body is not looked at.
	if (status == 302)
		return 0;
	if (status != 200)
	{
		SetLastError(HttpErrorText(status));
		return 1;
	}
	if (!json)
	{
		// Only the first two characters matter, so "OK" may be followed by data, such as the id
		// that SendSave reads. Any other text is itself the error message.
		if (!std::strncmp(body, "OK", 2))
			return 0;
		SetLastError(Lenient(body));
		return 1;
	}
	try
	{
		Json::Value root = ReplyReaders::ReadDocument(body);
		const Json::Value &document = root;
		// A root without members or elements: a scalar, null or an empty container.
		if (document.size() == 0)
			return 0;
		// A document without a Status passes as success; only a Status other than 1 is a failure.
		if (document.get("Status", 1).asInt() == 1)
			return 0;
		SetLastError(ByteString(document.get("Error", "Unspecified Error").asString()).DecodeUtf8(true));
	}
	catch (const std::exception &error)
	{
		// Some failures come as text instead of JSON. "Error: 403" is read from its eighth
		// character on and reported like HTTP status 403; the clamp keeps a huge number within
		// int.
		if (!std::strncmp(body, "Error: ", 7))
		{
			long status = std::strtol(body + 7, nullptr, 10);
			SetLastError(HttpErrorText(int(std::clamp(status, long(INT_MIN), long(INT_MAX)))));
		}
		else
			SetLastError(CouldNotRead(error));
	}
	return 1;
}

// Common path of the calls that need a signed-in user and get a JSON reply. The path is built from
// the same session copy that supplies the headers, so the key and the headers belong together even
// if the current user changes meanwhile.
int Client::UserCall(bool post, const std::function<ByteString(const UserSession &)> &pathAndQuery, const FormParts &parts)
{
	SetLastError("");
	UserSession user = CurrentUser();
	if (!NeedsUser(user))
		return 1;
	Reply reply;
	if (post)
		Post(reply, ApiUrl(pathAndQuery(user)), parts, &user);
	else
		Get(reply, ApiUrl(pathAndQuery(user)), &user);
	return CheckServerReply(reply.body, reply.status, true);
}

int Client::CastVote(int saveID, int direction)
{
	SetLastError("");
	UserSession user = CurrentUser();
	if (!NeedsUser(user))
		return 1;
	Reply reply;
	// Every direction other than 1, including 0, is sent as "Down". The reply is plain text, hence
	// the false in the check below.
	Post(reply, ApiUrl("/Vote.api"), { { "ID", Decimal(saveID) }, { "Action", direction == 1 ? "Up" : "Down" } }, &user);
	return CheckServerReply(reply.body, reply.status, false);
}

// Returns the file's bytes, to be released with std::free, or null with length 0.
char *Client::DownloadSaveRaw(int saveID, int saveDate, int &length)
{
	SetLastError("");
	length = 0;
	// The date selects a dated file: id 12 with date 34 gives "/12_34.svf", and date 0 gives
	// "/12.svf".
	ByteString path = "/" + Decimal(saveID);
	if (saveDate)
		path += "_" + Decimal(saveDate);
	Reply reply;
	Get(reply, "http://" + Hosts().staticContent + path + ".svf", nullptr);
	if (!reply.HasBody())
	{
		// Called only to set the last error; the null body makes a 200 without data count as a
		// malformed response.
		CheckServerReply(nullptr, reply.status, false);
		return nullptr;
	}
	length = reply.length;
	return reply.Take();
}

std::vector<char> Client::DownloadSave(int saveID, int saveDate)
{
	int length = 0;
	char *data = DownloadSaveRaw(saveID, saveDate, length);
	if (!data)
		return {};
	// The bytes are copied, so the raw buffer is freed here. Since an empty body is never handed
	// over, an empty result means that the download failed.
	std::vector<char> bytes(data, data + length);
	std::free(data);
	return bytes;
}

int Client::PostComment(int saveID, const String &comment)
{
	ByteString path = "/Browse/Comments.json?ID=" + Decimal(saveID);
	// The lambda may hold path by reference because UserCall runs it before returning.
	return UserCall(true, [&path](const UserSession &) { return path; }, { { "Comment", Utf8(comment) } });
}

int Client::ChangeFavourite(int saveID, bool favourite)
{
	return UserCall(false, [&](const UserSession &user) {
		ByteString path = "/Browse/Favourite.json?ID=" + Decimal(saveID) + "&Key=" + user.QueryKey();
		// Adding is what the page does without a mode; removing has to be asked for.
		return favourite ? path : path + "&Mode=Remove";
	}, {});
}

int Client::SendSave(OnlineSave &save)
{
	SetLastError("");
	UserSession user = CurrentUser();
	if (!NeedsUser(user))
		return 1;
	if (!save.Content())
	{
		SetLastError("Empty game save");
		return 1;
	}
	// The id is cleared before the upload and set again only from a good reply, so after a failure
	// past this point it is 0.
	save.SetID(0);
	try
	{
		unsigned length = 0;
		std::unique_ptr<char[]> data(save.Content()->Encode(length));
		if (!data)
		{
			SetLastError("Cannot serialize game save");
			return 1;
		}
		// The encoded save is built with its length, since it may contain zero bytes that would
		// cut a C string short.
		FormParts parts = { { "Name", Utf8(save.GetName()) }, { "Description", Utf8(save.GetDescription()) },
			{ "Data:save.bin", ByteString(data.get(), length) }, { "Publish", save.GetPublished() ? "Public" : "Private" } };
		// The form holds its own copy by now, so the encoded one is released before the upload
		// instead of staying in memory throughout.
		data.reset();
		Reply reply;
		Post(reply, ApiUrl("/Save.api"), parts, &user);
		if (CheckServerReply(reply.body, reply.status, false))
			return 1;
		save.SetID(ReplyReaders::ReadUploadedSaveId(reply.body));
		return 0;
	}
	catch (const std::exception &error)
	{
		SetLastError(Lenient(error.what()));
		return 1;
	}
}

int Client::DeleteOnlineSave(int saveID)
{
	// MakeSavePrivate calls the same page; only the Mode value separates deleting a save from
	// unpublishing it.
	return UserCall(false, [saveID](const UserSession &user) {
		return "/Browse/Delete.json?ID=" + Decimal(saveID) + "&Mode=Delete&Key=" + user.QueryKey();
	}, {});
}

int Client::FileReport(int saveID, const String &reason)
{
	return UserCall(true, [saveID](const UserSession &user) {
		return "/Browse/Report.json?ID=" + Decimal(saveID) + "&Key=" + user.QueryKey();
	}, { { "Reason", Utf8(reason) } });
}

int Client::MakeSavePublic(int saveID)
{
	// The value is one zero byte, not an empty string. It reaches the service because Post passes
	// lengths instead of relying on a terminator.
	return UserCall(true, [saveID](const UserSession &user) {
		return "/Browse/View.json?ID=" + Decimal(saveID) + "&Key=" + user.QueryKey();
	}, { { "ActionPublish", ByteString(1, '\0') } });
}

int Client::MakeSavePrivate(int saveID)
{
	// Mode must stay "Unpublish" here: with "Delete" the same address would remove the save.
	return UserCall(false, [saveID](const UserSession &user) {
		return "/Browse/Delete.json?ID=" + Decimal(saveID) + "&Mode=Unpublish&Key=" + user.QueryKey();
	}, {});
}

// Fills user from the reply but does not make it the current user; that is left to the caller. The
// username must not refer to user.username, which is cleared before the hash is made.
int Client::SignIn(const ByteString &username, const ByteString &password, UserSession &user)
{
	SetLastError("");
	user.userId = 0;
	user.username.clear();
	user.sessionId.clear();
	user.sessionKey.clear();
	char hash[33];
	Http::SignInHash(hash, username.c_str(), password.c_str());
	Reply reply;
	Post(reply, ApiUrl("/Login.json"), { { "Username", username }, { "Hash", hash } }, nullptr);
	// The local hash is overwritten as soon as the request is done with it.
	std::memset(hash, 0, sizeof(hash));
	if (CheckServerReply(reply.body, reply.status, true))
		return 1;
	try
	{
		// Assigned only after the whole reply was read, so a reply that cannot be read leaves user
		// signed out.
		user = ReplyReaders::ReadSignIn(ReplyReaders::ReadDocument(reply.body), username,
			[this](std::pair<String, ByteString> notification) { PushNotification(std::move(notification)); });
		return 0;
	}
	catch (const std::exception &error)
	{
		SetLastError(CouldNotRead(error));
		return 1;
	}
}

// Works without a sign-in too, as Get then leaves out the session headers. The caller owns the
// result, and null means failure with the reason in the last error.
OnlineSave *Client::FetchSaveInfo(int saveID, int saveDate)
{
	SetLastError("");
	UserSession user = CurrentUser();
	ByteString path = "/Browse/View.json?ID=" + Decimal(saveID);
	if (saveDate)
		path += "&Date=" + Decimal(saveDate);
	Reply reply;
	Get(reply, ApiUrl(path), &user);
	if (!reply.HasBody())
	{
		SetLastError(Lenient(Http::StatusText(reply.status)));
		return nullptr;
	}
	try
	{
		return ReplyReaders::ReadSaveInfo(ReplyReaders::ReadDocument(reply.body)).release();
	}
	catch (const std::exception &error)
	{
		SetLastError(CouldNotRead(error));
		return nullptr;
	}
}

// Shared by AddSaveTag and DropSaveTag, which differ only in the operation word; that word goes
// into the URL unencoded. Returns the tags read from the reply in a list the caller owns, or null
// on failure.
std::list<ByteString> *Client::EditTag(const char *operation, int saveID, const ByteString &tag)
{
	SetLastError("");
	UserSession user = CurrentUser();
	if (!NeedsUser(user))
		return nullptr;
	Reply reply;
	Get(reply,
		ApiUrl(ByteString("/Browse/EditTag.json?Op=") + operation + "&ID=" + Decimal(saveID) + "&Tag=" +
			PercentEncodeUnreserved(tag) + "&Key=" + user.QueryKey()),
		&user);
	if (CheckServerReply(reply.body, reply.status, true))
		return nullptr;
	try
	{
		return new std::list<ByteString>(ReplyReaders::ReadTags(ReplyReaders::ReadDocument(reply.body)));
	}
	catch (const std::exception &error)
	{
		SetLastError(CouldNotRead(error));
		return nullptr;
	}
}

std::list<ByteString> *Client::AddSaveTag(int saveID, const ByteString &tag)
{
	return EditTag("add", saveID, tag);
}

std::list<ByteString> *Client::DropSaveTag(int saveID, const ByteString &tag)
{
	return EditTag("delete", saveID, tag);
}

// Never returns null: on failure the caller still gets a list to delete, and the last error tells
// a failure from a search without results.
std::vector<std::pair<ByteString, int>> *Client::FetchPopularTags(int start, int count, const String &query, int &resultCount)
{
	SetLastError("");
	resultCount = 0;
	auto *tags = new std::vector<std::pair<ByteString, int>>();
	try
	{
		ByteString path = "/Browse/Tags.json?Start=" + Decimal(start) + "&Count=" + Decimal(count);
		if (!query.empty())
			path += "&Search_Query=" + PercentEncode(Utf8(query));
		Reply reply;
		Get(reply, ApiUrl(path), nullptr);
		if (!reply.HasBody())
		{
			SetLastError(Lenient(Http::StatusText(reply.status)));
			return tags;
		}
		ReplyReaders::ReadPopularTags(ReplyReaders::ReadDocument(reply.body), *tags, resultCount);
	}
	catch (const std::exception &error)
	{
		SetLastError(CouldNotRead(error));
	}
	return tags;
}

// Like FetchPopularTags, returns a list even on failure, which the caller owns. The session is
// sent along when there is one, but none is needed.
std::vector<OnlineSave *> *Client::QuerySaves(int start, int count, const String &query, const ByteString &sort,
	const ByteString &category, int &resultCount)
{
	SetLastError("");
	resultCount = 0;
	auto *saves = new std::vector<OnlineSave *>();
	UserSession user = CurrentUser();
	try
	{
		ByteString path = "/Browse.json?Start=" + Decimal(start) + "&Count=" + Decimal(count);
		if (!query.empty() || !sort.empty())
		{
			path += "&Search_Query=";
			if (!query.empty())
				path += PercentEncode(Utf8(query));
			// "date" is the only sort that adds a term, as part of the search text: query "city"
			// becomes "city sort:date" before encoding. Another sort with an empty query leaves
			// Search_Query empty.
			if (sort == "date")
			{
				if (!query.empty())
					path += PercentEncode(" ");
				path += PercentEncode("sort:") + PercentEncode(sort);
			}
		}
		if (!category.empty())
			path += "&Category=" + PercentEncode(category);
		Reply reply;
		Get(reply, ApiUrl(path), &user);
		// For the last error only: a list is read from any good reply.
		CheckServerReply(reply.body, reply.status, true);
		// A document whose Status reports an error is still read for saves, so a list and a last
		// error can come back together.
		if (reply.HasBody())
			ReplyReaders::ReadSaveList(ReplyReaders::ReadDocument(reply.body), *saves, resultCount);
	}
	catch (const std::exception &error)
	{
		SetLastError(CouldNotRead(error));
	}
	return saves;
}
