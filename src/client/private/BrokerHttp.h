#pragma once
// What the broker's API and web requests share: starting the call with the signed-in
// user's session, and stepping it to its end.
#include <map>
#include "client/RequestBroker.h"
#include "core/String.h"

struct HttpConnection;

namespace BrokerHttp
{
struct Reply
{
	char *body = nullptr; // malloc'd, the caller frees it
	int status = 0;
	int length = 0;
};

// One step of a call: the first starts it, a GET or a multipart POST of the fields,
// carrying the session of the user signed in now (one whole copy of it); the next ones
// step it. True once the reply is filled in and the connection released; until then
// status says Running, or Failed when the call could not be started.
bool Advance(HttpConnection *&connection, const ByteString &url, bool hasPostFields,
	const std::map<ByteString, ByteString> &postFields, Reply &reply, int &status);

// Aborts a call still running and releases its connection.
void Abandon(HttpConnection *&connection);
}
