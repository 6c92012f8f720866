#pragma once
// A plain web request on the broker's worker; the result is a std::vector<char> with
// the reply's body.
#include <map>
#include "client/RequestBroker.h"

struct HttpConnection;

class WebRequest : public RequestBroker::Request
{
public:
	bool hasPostFields;
	ByteString url;
	std::map<ByteString, ByteString> postFields;
	HttpConnection *connection = nullptr;

	WebRequest(const ByteString &url, int listenerID, RequestListener *listener, int identifier);
	WebRequest(const ByteString &url, const std::map<ByteString, ByteString> &postFields, int listenerID,
		RequestListener *listener, int identifier);
	int Advance(RequestBroker &broker) override;
	~WebRequest() override;
	void ReleaseResult() override;
};
