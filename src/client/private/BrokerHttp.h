#pragma once
// What the broker's API and web requests share: starting the call with the signed-in
// user's session, and stepping it to its end.
#include <map>
#include "core/String.h"

struct HttpConnection;

namespace BrokerHttp
{
// A GET, or a multipart POST of the fields, carrying the session of the user signed in
// now (one whole copy of it); null when the form could not be built.
HttpConnection *Start(const ByteString &url, bool hasPostFields, const std::map<ByteString, ByteString> &postFields);

struct Reply
{
	char *body = nullptr; // malloc'd, the caller frees it
	int status = 0;
	int length = 0;
};

// One step; true when the call has ended, its connection released and the reply filled in.
bool Step(HttpConnection *&connection, Reply &reply);

// Aborts a call still running and releases its connection.
void Abandon(HttpConnection *&connection);
}
