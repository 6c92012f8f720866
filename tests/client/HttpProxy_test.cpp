// A proxy, once resolved, stays in use for the whole process: these cases have a
// program of their own.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "client/LoopbackServer.h"
#include "client/http/Http.h"

TEST(HttpProxy, UnresolvableProxyLeavesTheNetworkUnavailable)
{
	// A fresh process, whichever case ran first in this one.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			Http::Setup("127.0.0.1:notaport");
			int status = 0;
			char *body = Http::Get("http://127.0.0.1/", &status, nullptr);
			std::exit(body == nullptr && status == 604 ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

TEST(HttpProxy, RequestsGoToTheProxyWithTheWholeUrl)
{
	LoopbackServer proxy;
	Http::Setup(proxy.HostAndPort().c_str());
	int status = 0, length = 0;
	char *body = Http::Get("http://example.invalid:8080/echo?x=1", &status, &length);
	ASSERT_NE(body, nullptr);
	std::string request(body, length);
	std::free(body);
	EXPECT_EQ(status, 200);
	EXPECT_EQ(request.substr(0, request.find("Connection:")),
		"GET http://example.invalid:8080/echo?x=1 HTTP/1.1\r\nHost: example.invalid:8080\r\n");
	Http::Teardown();
}

namespace
{
	// What "/conn" answers (the connection's number and its count of requests) when asked
	// on a connection kept alive to the server, once the proxy has been set.
	std::string AskedAgainAfterTheProxyIsSet()
	{
		LoopbackServer server;
		LoopbackServer proxy;
		Http::Setup(nullptr);
		// The server's connections 1 and 2; the next one of its own would be 3.
		std::free(Http::Get(server.Url("/conn").c_str(), nullptr, nullptr));
		HttpConnection *connection = Http::StartRequest(nullptr, server.Url("/conn").c_str(), nullptr, 0, 1);
		std::free(Http::Finish(connection, nullptr, nullptr));
		Http::Setup(proxy.HostAndPort().c_str());
		connection = Http::StartRequest(connection, server.Url("/conn").c_str(), nullptr, 0, 1);
		int length = 0;
		char *body = Http::Finish(connection, nullptr, &length);
		const std::string answer = body ? std::string(body, length) : "";
		std::free(body);
		Http::Close(connection);
		return answer;
	}
}

TEST(HttpProxy, AConnectionKeptAliveBeforeAProxyIsSetGoesThroughTheProxyAfterIt)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			const std::string answer = AskedAgainAfterTheProxyIsSet();
			std::fprintf(stderr, "connection and request: %s\n", answer.c_str());
			// The proxy's first connection and request, not the server's second on the old socket.
			std::exit(answer == "1 1" ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}
