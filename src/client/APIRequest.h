#pragma once
// A web API call on the broker's worker: a GET, or a POST of form fields, whose JSON
// reply the parser turns into the listener's result.
#include <map>
#include "client/APIResultParser.h"
#include "client/RequestBroker.h"

struct HttpConnection;

class APIRequest : public RequestBroker::Request
{
public:
	bool hasPostFields;
	APIResultParser *parser;
	ByteString url;
	std::map<ByteString, ByteString> postFields;
	HttpConnection *connection = nullptr;

	// Both take the parser.
	APIRequest(const ByteString &url, APIResultParser *parser, int listenerID, RequestListener *listener, int identifier);
	APIRequest(const ByteString &url, const std::map<ByteString, ByteString> &postFields, APIResultParser *parser,
		int listenerID, RequestListener *listener, int identifier);
	int Advance(RequestBroker &broker) override;
	~APIRequest() override;
	void ReleaseResult() override;
};
