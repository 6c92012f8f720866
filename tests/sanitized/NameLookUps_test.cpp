// Name look-ups on their helper threads while the main thread steps, aborts and ends
// the requests that wait for them: a look-up may end before or after its request.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "client/FakeService.h"
#include "client/http/Http.h"

namespace
{
// Drives three requests a round through a resolver that runs on helper threads: one completes, one
// is cut off by its deadline while its name is still being looked up, and one is aborted after a
// single step. The port and the count of running look-ups are atomic because those helpers use
// them beside the main thread. The port must be set before the resolver is installed, and the
// resolver is removed only after waiting for the count to fall to zero.
std::atomic<int> port{ 0 };
std::atomic<int> lookUpsRunning{ 0 };

// "slow.invalid" takes 20 ms; every name is the fake service.
bool LookUp(const char *hostAndPort, sockaddr_in &out)
{
	lookUpsRunning++;
	// Compares just the 12 characters of the name, so a port after it does not matter.
	if (!std::strncmp(hostAndPort, "slow.invalid", 12))
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	out = {};
	out.sin_family = AF_INET;
	out.sin_port = htons(std::uint16_t(port.load()));
	out.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// Counted down after the last write to out, so a look-up still filling in its address is still
	// counted.
	lookUpsRunning--;
	return true;
}

int StatusOf(HttpConnection *connection)
{
	int status = 0;
	std::free(Http::Finish(connection, &status, nullptr));
	return status;
}
}

TEST(NameLookUps, RequestsAndTheirLookUpsLetGoInEitherOrder)
{
	FakeService fake("api.unused.invalid", "static.unused.invalid", "update.unused.invalid");
	port = fake.port;
	Http::Setup(nullptr);
	Http::SetResolver(LookUp);
	const std::string path = "/Browse/Comments.json?ID=1";
	int found = 0, cutOff = 0, aborted = 0;
	for (int round = 0; round < 10; round++)
	{
		HttpConnection *quick = Http::StartFreshRequest(("http://quick.invalid" + path).c_str(), nullptr, 0);
		// Only the late request is started between these two calls; the deadlines are put back to
		// 0 before the next one starts.
		Http::SetDeadlines(5, 5);
		HttpConnection *late = Http::StartFreshRequest(("http://slow.invalid" + path).c_str(), nullptr, 0);
		Http::SetDeadlines(0, 0);
		HttpConnection *dropped = Http::StartFreshRequest(("http://slow.invalid" + path).c_str(), nullptr, 0);
		Http::Step(dropped);
		// The look-up takes 20 ms, so it can outlive the request that asked for it.
		Http::Abort(dropped);
		aborted += StatusOf(dropped) == 600;
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
		while (!(quick->state == HttpDone && late->state == HttpDone) && std::chrono::steady_clock::now() < end)
		{
			Http::Step(quick);
			Http::Step(late);
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
		found += StatusOf(quick) == 200;
		cutOff += StatusOf(late) == 605;
	}
	EXPECT_EQ(found, 10);
	EXPECT_EQ(cutOff, 10);
	EXPECT_EQ(aborted, 10);
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
	// Look-ups of aborted and cut-off requests may still be running here.
	while (lookUpsRunning && std::chrono::steady_clock::now() < end)
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	EXPECT_EQ(lookUpsRunning, 0);
	Http::SetResolver(nullptr);
}
