/*
 * Carries one broker request over the HTTP client in small steps. Advance is called again and
 * again with the same connection pointer: while that is null a call starts the request, and later
 * calls step it until the reply is complete. It then nulls the pointer, so the caller must stop
 * there or the next call would send the request again. Abandon ends a request early.
 */
#include "client/private/BrokerHttp.h"
#include <cstdlib>
#include <string>
#include <vector>
#include "client/Client.h"
#include "client/http/Http.h"

namespace
{
HttpConnection *Start(const ByteString &url, bool hasPostFields, const std::map<ByteString, ByteString> &postFields)
{
	// One copy serves the whole request, so the user id and session id come from the same sign-in.
	UserSession user = Client::Instance().CurrentUser();
	ByteString userId = user.userId ? ByteString(std::to_string(user.userId)) : ByteString();
	if (hasPostFields)
	{
		std::vector<const char *> names, values;
		std::vector<int> lengths;
		for (auto &[name, value] : postFields)
		{
			names.push_back(name.c_str());
			values.push_back(value.data());
			lengths.push_back(int(value.size()));
		}
		// The null ends the list of names, as no count is passed.
		names.push_back(nullptr);
		if (!user.userId)
			return Http::StartFormPost(url.c_str(), names.data(), values.data(), lengths.data(), nullptr, nullptr, nullptr);
		return Http::StartFormPost(url.c_str(), names.data(), values.data(), lengths.data(), userId.c_str(), nullptr,
			user.sessionId.c_str());
	}
	HttpConnection *connection = Http::StartRequest(nullptr, url.c_str(), nullptr, 0, 0);
	if (user.userId)
		Http::SetCredentials(connection, userId.c_str(), nullptr, user.sessionId.c_str());
	return connection;
}
}

namespace BrokerHttp
{
bool Advance(HttpConnection *&connection, const ByteString &url, bool hasPostFields,
	const std::map<ByteString, ByteString> &postFields, Reply &reply, int &status)
{
	status = RequestBroker::Running;
	if (!connection)
	{
		connection = Start(url, hasPostFields, postFields);
		if (!connection)
			status = RequestBroker::Failed;
		// False after a failed start too; only the status tells it from a running request.
		return false;
	}
	if (!Http::Step(connection))
		return false;
	// The HTTP client holds the body within its caps.
	reply.body = Http::Finish(connection, &reply.status, &reply.length);
	connection = nullptr;
	return true;
}

void Abandon(HttpConnection *&connection)
{
	if (!connection)
		return;
	Http::Abort(connection);
	std::free(Http::Finish(connection, nullptr, nullptr));
	connection = nullptr;
}
}
