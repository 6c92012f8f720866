/*
 * Carries one web call from connection to parsed result. Advance keeps its progress in connection
 * between calls, and the parser that makes the result also frees it. ReleaseResult must therefore
 * come before the destructor, which deletes the parser without freeing a result.
 */
#include "client/APIRequest.h"
#include <cstdlib>
#include "client/Client.h"
#include "client/private/BrokerHttp.h"

APIRequest::APIRequest(const ByteString &url, APIResultParser *parser, int listenerID, RequestListener *listener,
	int identifier) :
	RequestBroker::Request(RequestBroker::HttpRequest, listenerID, listener, identifier),
	hasPostFields(false), parser(parser), url(url)
{
}

APIRequest::APIRequest(const ByteString &url, const std::map<ByteString, ByteString> &postFields, APIResultParser *parser,
	int listenerID, RequestListener *listener, int identifier) :
	RequestBroker::Request(RequestBroker::HttpRequest, listenerID, listener, identifier),
	hasPostFields(true), parser(parser), url(url), postFields(postFields)
{
}

int APIRequest::Advance(RequestBroker &broker)
{
	BrokerHttp::Reply reply;
	int status;
	// On false there is no reply to handle, and status is what the broker gets.
	if (!BrokerHttp::Advance(connection, url, hasPostFields, postFields, reply, status))
		return status;
	// Only for the last error, which the screens show after a failure.
	Client::Instance().CheckServerReply(reply.body, reply.status, true);
	if (reply.status == 200 && reply.body)
		result = parser->Parse(reply.body, reply.length);
	std::free(reply.body);
	// Still null after a status other than 200, a missing body or a parse that gave nothing.
	if (!result)
		return RequestBroker::Failed;
	broker.QueueFinished(this);
	return RequestBroker::Finished;
}

APIRequest::~APIRequest()
{
	BrokerHttp::Abandon(connection);
	delete parser;
}

void APIRequest::ReleaseResult()
{
	RequestBroker::Request::ReleaseResult();
	if (result)
		parser->FreeResult(result);
	// Cleared so that a second release does not free it again.
	result = nullptr;
}
