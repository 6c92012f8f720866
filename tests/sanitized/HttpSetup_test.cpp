// Http::Setup called again while other threads start and send requests, as the tests do
// between suites and a change of proxy does: every request reads what it sets.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include "client/FakeService.h"
#include "client/http/Http.h"
#include "support/WaitFor.h"

namespace
{
std::atomic<int> port{ 0 };
std::atomic<int> lookUps{ 0 };

// Every name is the fake service; a request through the proxy looks nothing up.
bool LookUp(const char *, sockaddr_in &out)
{
	lookUps++;
	out = {};
	out.sin_family = AF_INET;
	out.sin_port = htons(std::uint16_t(port.load()));
	out.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	return true;
}
}

TEST(HttpSetup, RequestsRunWhileSetupIsCalledAgainAndAProxyIsSet)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	fake.Behave("/held.json", "hold", [] { Json::Value extra; extra["body"] = "{}"; return extra; }());
	port = fake.port;
	Http::Setup(nullptr);
	Http::SetResolver(LookUp);
	const std::string url = "http://api.unused.invalid/Browse/Comments.json?ID=1";
	constexpr int Workers = 3, RequestsEach = 20, All = Workers * RequestsEach;
	std::atomic<int> finished{ 0 }, answered{ 0 }, heldStatus{ 0 };
	std::atomic<bool> proxySet{ false };
	std::vector<std::thread> workers;
	for (int i = 0; i < Workers; i++)
		workers.emplace_back([&] {
			for (int request = 0; request < RequestsEach; request++)
			{
				// The second half starts once the proxy is set.
				if (request == RequestsEach / 2)
					WaitFor([&] { return proxySet.load(); });
				int status = 0;
				std::free(Http::Get(url.c_str(), &status, nullptr));
				answered += status == 200;
				finished++;
			}
		});
	auto setUpAgainUntil = [&](int count) {
		WaitFor([&] {
			Http::Setup(nullptr);
			return finished == count;
		});
	};
	setUpAgainUntil(All / 2);

	// The proxy (the same service) is set while a request is under way: that one goes on
	// as it began, the workers' second halves go through the proxy.
	std::thread held([&] {
		int status = 0;
		std::free(Http::Get("http://api.unused.invalid/held.json", &status, nullptr));
		heldStatus = status;
	});
	EXPECT_TRUE(WaitFor([&] { return fake.RequestsOf("/held.json").size() == 1; }));
	Http::Setup(fake.HostAndPort().c_str());
	fake.Release("/held.json");
	proxySet = true;
	setUpAgainUntil(All);
	held.join();
	for (std::thread &worker : workers)
		worker.join();
	EXPECT_EQ(heldStatus, 200);
	EXPECT_EQ(answered, All);

	const std::vector<Json::Value> requests = fake.RequestsOf("/Browse/Comments.json");
	EXPECT_EQ(int(requests.size()), All);
	for (const Json::Value &request : requests)
		EXPECT_EQ(request["headers"]["user-agent"].asString(), "Velmora/93.3 (LIN64; SSE2; M5) VLMPP/93.3.340R.2");
	// The first half and the held request went straight to the service.
	EXPECT_EQ(lookUps, All / 2 + 1);
	Http::SetResolver(nullptr);
}
