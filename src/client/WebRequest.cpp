/*
 * Performs one GET or POST as a broker request. BrokerHttp carries the transfer on with each
 * Advance, and only a reply of status 200 with a body becomes a result.
 */
#include "client/WebRequest.h"
#include <cstdlib>
#include <vector>
#include "client/Client.h"
#include "client/private/BrokerHttp.h"

WebRequest::WebRequest(const ByteString &url, int listenerID, RequestListener *listener, int identifier) :
	RequestBroker::Request(RequestBroker::HttpRequest, listenerID, listener, identifier),
	hasPostFields(false), url(url)
{
}

WebRequest::WebRequest(const ByteString &url, const std::map<ByteString, ByteString> &postFields, int listenerID,
	RequestListener *listener, int identifier) :
	RequestBroker::Request(RequestBroker::HttpRequest, listenerID, listener, identifier),
	hasPostFields(true), url(url), postFields(postFields)
{
}

int WebRequest::Advance(RequestBroker &broker)
{
	BrokerHttp::Reply reply;
	int status;
	// False means there is no reply to judge, and status then holds what the broker's loop is to
	// be told.
	if (!BrokerHttp::Advance(connection, url, hasPostFields, postFields, reply, status))
		return status;
	// Judged on the status alone: a web page is no JSON reply.
	Client::Instance().CheckServerReply(nullptr, reply.status, true);
	if (reply.status != 200 || !reply.body)
	{
		std::free(reply.body);
		return RequestBroker::Failed;
	}
	// The body is copied so that the listener gets a vector, and the C buffer is freed on both
	// paths.
	result = new std::vector<char>(reply.body, reply.body + reply.length);
	std::free(reply.body);
	broker.QueueFinished(this);
	return RequestBroker::Finished;
}

WebRequest::~WebRequest()
{
	// A request deleted before its reply came may still hold a connection.
	BrokerHttp::Abandon(connection);
}

void WebRequest::ReleaseResult()
{
	RequestBroker::Request::ReleaseResult();
	delete static_cast<std::vector<char> *>(result);
	result = nullptr;
}
