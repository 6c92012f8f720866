#pragma once
// The reply reader apart from its socket, so that a fuzz target can hand it any bytes
// in any pieces. Only the HTTP client and its tests include this.
#include "client/http/Http.h"

namespace Http
{
	// A connection that has sent its request and waits for the reply; close it with Close
	// or Finish.
	HttpConnection *NewReplyReader(int keepAlive);
	// The bytes as if received from the server: the reader stops where the reply ends.
	void ReadReplyBytes(HttpConnection *connection, const char *data, int length);
}
