// A proxy, once resolved, stays in use for the whole process: these cases have a
// program of their own.
#include <gtest/gtest.h>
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
