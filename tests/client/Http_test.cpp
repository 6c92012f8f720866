#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include "client/LoopbackServer.h"
#include "client/ShortDeadlines.h"
#include "client/http/Http.h"
#include "support/WaitFor.h"

namespace
{
	const std::string UserAgent = "Velmora/93.3 (LIN64; SSE2; M5) VLMPP/93.3.340R.2";

	struct Reply
	{
		int status;
		std::string body;
		bool hadBody;
	};

	Reply Take(char *body, int status, int length)
	{
		Reply reply{ status, body ? std::string(body, length) : std::string(), body != nullptr };
		std::free(body);
		return reply;
	}

	Reply Finish(HttpConnection *connection)
	{
		int status = 0, length = -1;
		char *body = Http::Finish(connection, &status, &length);
		return Take(body, status, length);
	}

	Reply Get(const std::string &url)
	{
		int status = 0, length = -1;
		char *body = Http::Get(url.c_str(), &status, &length);
		return Take(body, status, length);
	}

	// Steps until the connection reaches the condition (or ends), pausing only
	// while nothing moves, so large replies stream at full speed.
	void StepUntil(HttpConnection *connection, bool (*reached)(HttpConnection *))
	{
		for (int idle = 0; idle < 10000 && !reached(connection) && connection->state != HttpDone;)
		{
			auto before = std::make_tuple(connection->state, connection->replyLength, connection->lineLength, connection->sentLength);
			Http::Step(connection);
			if (before == std::make_tuple(connection->state, connection->replyLength, connection->lineLength, connection->sentLength))
			{
				idle++;
				usleep(200);
			}
		}
	}
}

class HttpTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		server = new LoopbackServer();
		Http::Setup(nullptr);
	}

	static void TearDownTestSuite()
	{
		delete server;
	}

	static std::string Url(const std::string &path)
	{
		return server->Url(path);
	}

	static std::string Host()
	{
		return server->HostAndPort();
	}

	// The server's number for the next new connection, used to see whether a
	// request went out at all or reused a socket.
	static int NextConnectionNumber()
	{
		return std::atoi(Get(Url("/conn")).body.c_str()) + 1;
	}

	static LoopbackServer *server;
};

LoopbackServer *HttpTest::server = nullptr;

TEST_F(HttpTest, GetAndPostRequestBytesAreExact)
{
	HttpConnection *get = Http::StartFreshRequest(Url("/echo").c_str(), nullptr, 0);
	ASSERT_TRUE(Http::AddHeader(get, "X-Test", "1"));
	Reply reply = Finish(get);
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "GET /echo HTTP/1.1\r\nHost: " + Host() + "\r\nX-Test: 1\r\nConnection: close\r\nUser-Agent: " + UserAgent + "\r\n\r\n");

	// Binary bodies go out byte for byte; "Connection: close" comes before the extra headers here.
	const char body[] = { 'h', 'e', 0, 'l', 'o' };
	HttpConnection *post = Http::StartFreshRequest(Url("/echo").c_str(), body, 5);
	Http::AddHeader(post, "X-Test", "1");
	reply = Finish(post);
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "POST /echo HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\nX-Test: 1\r\nContent-Length: 5\r\nUser-Agent: " + UserAgent + "\r\n\r\n" + std::string(body, 5));

	// A body length of 0 means the body's string length.
	int status, length;
	char *echoed = Http::Post(Url("/echo").c_str(), "abc", 0, &status, &length);
	reply = Take(echoed, status, length);
	EXPECT_NE(reply.body.find("Content-Length: 3\r\n"), std::string::npos);
	EXPECT_EQ(reply.body.substr(reply.body.size() - 5), "\r\nabc");
}

TEST_F(HttpTest, UrlShapes)
{
	struct Case
	{
		std::string url;
		std::string requestLine;
	} cases[] = {
		{ Url(""), "GET / HTTP/1.1\r\nHost: " + Host() + "\r\n" },
		{ Host() + "/echo?a=1", "GET /echo?a=1 HTTP/1.1\r\nHost: " + Host() + "\r\n" },
	};
	for (auto &test : cases)
	{
		Reply reply = Get(test.url);
		EXPECT_EQ(reply.status, 200) << test.url;
		EXPECT_EQ(reply.body.substr(0, test.requestLine.size()), test.requestLine) << test.url;
	}
}

TEST_F(HttpTest, KeptAliveGetHasNoConnectionHeader)
{
	HttpConnection *connection = Http::StartRequest(nullptr, Url("/echo").c_str(), nullptr, 0, 1);
	Reply reply = Finish(connection);
	EXPECT_EQ(reply.body, "GET /echo HTTP/1.1\r\nHost: " + Host() + "\r\nUser-Agent: " + UserAgent + "\r\n\r\n");
	EXPECT_EQ(connection->state, HttpBuildRequest);
	Http::Close(connection);
}

TEST_F(HttpTest, ReplyShapes)
{
	struct Case
	{
		const char *path;
		int status;
		const char *body;
		bool hadBody;
	} cases[] = {
		{ "/continue", 200, "hi", true },
		{ "/chunked", 200, "abcdefg", true },  // chunk extension, trailer, bytes arriving one by one
		{ "/nolength", 200, "", false },       // no length and not chunked: the body is not read
		{ "/capitals", 200, "ok", true },      // header names match in any case
		{ "/te-list", 200, "", false },        // "gzip, chunked" is not chunked
		{ "/status/404", 404, "", false },
		{ "/malformed", 603, "", false },
		{ "/length/negative", 603, "", false },
		{ "/length/overflow", 603, "", false },
		{ "/length/over-cap", 603, "", false },
		{ "/chunk/overflow", 603, "", false },
		{ "/chunk/negative", 603, "", false },
		{ "/long-line", 603, "", false },
	};
	for (auto &test : cases)
	{
		Reply reply = Get(Url(test.path));
		EXPECT_EQ(reply.status, test.status) << test.path;
		EXPECT_EQ(reply.body, test.body) << test.path;
		EXPECT_EQ(reply.hadBody, test.hadBody) << test.path;
	}
}

TEST_F(HttpTest, ChunksAddingUpBeyondTheLimitAreRefused)
{
	HttpConnection *connection = Http::StartFreshRequest(Url("/chunk/sum-over-cap").c_str(), nullptr, 0);
	StepUntil(connection, [](HttpConnection *) { return false; });
	EXPECT_EQ(connection->state, HttpDone);
	Reply reply = Finish(connection);
	EXPECT_EQ(reply.status, 603);
	EXPECT_LE(reply.body.size(), std::size_t(HttpMaxReplyBody));
}

TEST_F(HttpTest, ClientSideFailures)
{
	struct Case
	{
		std::string url;
		int status;
	} cases[] = {
		{ "https://127.0.0.1/", 601 },
		{ "ftp://127.0.0.1/", 601 },
		{ "http:///echo", 601 },
		{ "", 601 },
		{ Url("/echo HTTP/1.1\r\nX-Injected: 1\r\n"), 601 },
		{ "http://127.0.0.1:notaport/", 602 },
	};
	for (auto &test : cases)
	{
		Reply reply = Get(test.url);
		EXPECT_EQ(reply.status, test.status) << test.url;
		EXPECT_FALSE(reply.hadBody) << test.url;
	}

	Http::Teardown();
	Reply reply = Get(Url("/echo"));
	Http::Setup(nullptr);
	EXPECT_EQ(reply.status, 604);
	EXPECT_FALSE(reply.hadBody);
	EXPECT_EQ(Get(Url("/conn")).status, 200);
}

TEST_F(HttpTest, HeadersWithLineBreaksOrZeroBytesAreNeverSent)
{
	int before = NextConnectionNumber();
	struct Case
	{
		ByteString name, value;
	} cases[] = {
		{ "X-Test", "1\r\nX-Injected: 2" },
		{ "X-Test\n", "1" },
		{ "X-Test", "a\rb" },
		{ "X-Test", ByteString("a\0b", 3) },
		{ ByteString("X\0Test", 6), "1" },
	};
	for (auto &test : cases)
	{
		HttpConnection *connection = Http::StartFreshRequest(Url("/echo").c_str(), nullptr, 0);
		EXPECT_FALSE(Http::AddHeader(connection, test.name, test.value));
		EXPECT_EQ(Finish(connection).status, 600);
	}
	HttpConnection *connection = Http::StartFreshRequest(Url("/echo").c_str(), nullptr, 0);
	EXPECT_FALSE(Http::AddHeader(connection, "X-Test", "1\r\n"));
	EXPECT_FALSE(Finish(connection).hadBody);
	// None of them reached the server: the next connection has the number after ours.
	EXPECT_EQ(NextConnectionNumber(), before + 1);
}

TEST_F(HttpTest, TimeOutAfterSixteenSecondsWithoutProgress)
{
	HttpConnection *connection = Http::StartFreshRequest(Url("/silent").c_str(), nullptr, 0);
	StepUntil(connection, [](HttpConnection *c) { return c->state == HttpReceiving; });
	ASSERT_EQ(connection->state, HttpReceiving);
	connection->lastActivity = std::time(nullptr) - 14;
	EXPECT_EQ(Http::Step(connection), 0);
	connection->lastActivity = std::time(nullptr) - 16;
	EXPECT_EQ(Http::Step(connection), 1);
	EXPECT_EQ(connection->status, 605);
	EXPECT_EQ(Finish(connection).status, 605);
}

TEST_F(HttpTest, AReplyHeadIsReadUpToItsLimitsAndNoFurther)
{
	struct Case
	{
		std::string path;
		int status;
	} cases[] = {
		{ "/head/lines/" + std::to_string(HttpMaxHeadLines), 200 },
		{ "/head/lines/" + std::to_string(HttpMaxHeadLines + 1), 603 },
		{ "/head/bytes/" + std::to_string(HttpMaxHeadBytes), 200 },
		{ "/head/bytes/" + std::to_string(HttpMaxHeadBytes + 1), 603 },
		{ "/interim/" + std::to_string(HttpMaxInterimReplies), 200 },
		{ "/interim/" + std::to_string(HttpMaxInterimReplies + 1), 603 },
		// Heads that never end, as fast as they are read.
		{ "/endless/headers", 603 },
		{ "/endless/continue", 603 },
		{ "/endless/blank-continue", 603 },
	};
	for (auto &test : cases)
	{
		Reply reply = Get(Url(test.path));
		EXPECT_EQ(reply.status, test.status) << test.path;
		EXPECT_EQ(reply.body, test.status == 200 ? "ok" : "") << test.path;
	}
}

TEST_F(HttpTest, AServerThatTricklesIsCutOffAtTheDeadline)
{
	using Clock = std::chrono::steady_clock;
	// Steps until every connection has ended or the bound has passed; false then.
	auto runToEnd = [](std::initializer_list<HttpConnection *> connections, HttpConnection *until) {
		const auto end = Clock::now() + ShortDeadlines::Bound;
		while (until->state != HttpDone && Clock::now() < end)
		{
			for (HttpConnection *connection : connections)
				Http::Step(connection);
			usleep(1000);
		}
		return until->state == HttpDone;
	};
	// Each ends within the bound, before the silence time-out could have ended it.
	{
		// A request ends at its own deadline while a transfer started with it goes on.
		ShortDeadlines deadlines(1000, 600000);
		HttpConnection *request = Http::StartFreshRequest(Url("/trickle").c_str(), nullptr, 0);
		HttpConnection *transfer = Http::StartFreshRequest(Url("/trickle").c_str(), nullptr, 0);
		Http::AllowLongTransfer(transfer);
		ASSERT_TRUE(runToEnd({ request, transfer }, request));
		EXPECT_EQ(Finish(request).status, 605);
		EXPECT_NE(transfer->state, HttpDone);
		Http::Abort(transfer);
		Finish(transfer);
	}
	{
		ShortDeadlines deadlines(600000, 1000);
		HttpConnection *transfer = Http::StartFreshRequest(Url("/trickle").c_str(), nullptr, 0);
		Http::AllowLongTransfer(transfer);
		ASSERT_TRUE(runToEnd({ transfer }, transfer));
		EXPECT_EQ(Finish(transfer).status, 605);
	}
	// The blocking calls end the same way.
	ShortDeadlines deadlines(1000, 1000);
	const auto start = Clock::now();
	EXPECT_EQ(Get(Url("/trickle")).status, 605);
	EXPECT_LT(Clock::now() - start, ShortDeadlines::Bound);
}

TEST_F(HttpTest, ADeadlineNeverEndsBeforeItsFullTime)
{
	using Clock = std::chrono::steady_clock;
	// Stepped without a pause, a request ends the moment its deadline is seen to pass;
	// however the start falls within a millisecond of the clock, that is not early.
	ShortDeadlines deadlines(3, 3);
	for (int i = 0; i < 20; i++)
	{
		const auto start = Clock::now();
		HttpConnection *connection = Http::StartFreshRequest(Url("/silent").c_str(), nullptr, 0);
		while (!Http::Step(connection))
		{
		}
		const auto elapsed = Clock::now() - start;
		EXPECT_EQ(Finish(connection).status, 605);
		EXPECT_GE(elapsed, std::chrono::milliseconds(3)) << i;
	}
}

TEST_F(HttpTest, AReplyCutShortByTheServerEndsAtOnceAsMalformed)
{
	using Clock = std::chrono::steady_clock;
	struct Case
	{
		const char *path;
		const char *body;
	} cases[] = {
		{ "/cut/nothing", "" },
		{ "/cut/head", "" },
		{ "/cut/length", "ab" },
		{ "/cut/chunked", "abcab" },
		{ "/cut/chunk-size", "abc" },
		// Reset rather than closed, halfway through the body.
		{ "/reset/length", "ab" },
		{ "/reset/chunked", "abcab" },
	};
	for (const Case &c : cases)
	{
		// The minute's deadline and the silence of 16 seconds are both far off.
		const auto start = Clock::now();
		Reply reply = Get(Url(c.path));
		EXPECT_EQ(reply.status, 603) << c.path;
		EXPECT_EQ(reply.body, c.body) << c.path;
		EXPECT_LT(Clock::now() - start, ShortDeadlines::Bound) << c.path;
	}
}

TEST_F(HttpTest, AServerThatHangsUpBeforeTakingTheWholeRequestEndsItAtOnceAsMalformed)
{
	using Clock = std::chrono::steady_clock;
	// Far more than the sockets of both ends hold, so the server hangs up mid-send.
	const std::string filler(32 << 20, 'x');
	struct Case
	{
		const char *path;
		bool largeBody; // an upload; else a GET whose head is large
	} cases[] = {
		{ "/hang-up/close", false },
		{ "/hang-up/reset", false },
		{ "/hang-up/close", true },
		{ "/hang-up/reset", true },
	};
	for (const Case &c : cases)
	{
		const auto start = Clock::now();
		HttpConnection *connection = c.largeBody
			? Http::StartFreshRequest(Url(c.path).c_str(), filler.data(), int(filler.size()))
			: Http::StartFreshRequest(Url(c.path).c_str(), nullptr, 0);
		if (!c.largeBody)
		{
			ASSERT_TRUE(Http::AddHeader(connection, "X-Filler", filler.c_str()));
		}
		StepUntil(connection, [](HttpConnection *) { return false; });
		EXPECT_LT(connection->sentLength, connection->requestLength) << c.path << " " << c.largeBody;
		EXPECT_EQ(Finish(connection).status, 603) << c.path << " " << c.largeBody;
		EXPECT_LT(Clock::now() - start, ShortDeadlines::Bound) << c.path << " " << c.largeBody;
	}
}

namespace
{
	// A look-up of "stuck.invalid" that ends, not found, only when the test lets it (or
	// after half a minute); any other name is "127.0.0.1:<port>" and found at once.
	std::atomic<bool> stuckMayEnd{ false };
	std::atomic<int> stuckLookUps{ 0 };
	bool StuckLookUp(const char *hostAndPort, sockaddr_in &out)
	{
		std::string name = hostAndPort;
		if (name.rfind("stuck.invalid", 0) == 0)
		{
			stuckLookUps++;
			const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
			while (!stuckMayEnd && std::chrono::steady_clock::now() < end)
				usleep(1000);
			stuckLookUps--;
			return false;
		}
		out = {};
		out.sin_family = AF_INET;
		out.sin_port = htons(std::uint16_t(std::atoi(name.substr(name.find(':') + 1).c_str())));
		out.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		return true;
	}
}

TEST_F(HttpTest, ANameLookUpThatDoesNotEndIsCutOffAtTheDeadline)
{
	using Clock = std::chrono::steady_clock;
	Http::SetResolver(StuckLookUp);
	stuckMayEnd = false;
	const auto start = Clock::now();
	HttpConnection *stuck;
	{
		ShortDeadlines deadlines(1000, 1000);
		stuck = Http::StartFreshRequest("http://stuck.invalid/echo", nullptr, 0);
	}
	HttpConnection *other = Http::StartFreshRequest(Url("/echo").c_str(), nullptr, 0);
	// One thread steps both: the look-up that hangs holds up neither the other request
	// nor the stepping.
	while (!(stuck->state == HttpDone && other->state == HttpDone) && Clock::now() - start < ShortDeadlines::Bound)
	{
		Http::Step(stuck);
		Http::Step(other);
		usleep(1000);
	}
	EXPECT_EQ(stuck->state, HttpDone);
	EXPECT_EQ(other->state, HttpDone);
	EXPECT_EQ(Finish(stuck).status, 605);
	EXPECT_LT(Clock::now() - start, ShortDeadlines::Bound);
	EXPECT_EQ(stuckLookUps, 1) << "the look-up is still under way on its own";
	Reply reply = Finish(other);
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body.substr(0, 10), "GET /echo ");

	// Left behind, the look-up ends by itself; a name that is not found still says so.
	stuckMayEnd = true;
	EXPECT_EQ(Get("http://stuck.invalid/echo").status, 602);
	Http::SetResolver(nullptr);
	for (int i = 0; i < 120000 && stuckLookUps; i++)
		usleep(1000);
	EXPECT_EQ(stuckLookUps, 0);
}

TEST_F(HttpTest, EndingAllRequestsEndsThoseUnderWayOnEveryThreadAtOnceAndRefusesNewOnes)
{
	using Clock = std::chrono::steady_clock;
	Http::SetResolver(StuckLookUp);
	stuckMayEnd = false;
	// Whatever each is doing when the end comes: a blocking call on a thread of its own
	// reading a reply that trickles for a minute, a stepped request in the same state and
	// one still waiting on a name look-up that does not end.
	auto readingReply = [](HttpConnection *connection) { return connection->replyLength > 0; };
	HttpConnection *blocked = Http::StartFreshRequest(Url("/trickle").c_str(), nullptr, 0);
	HttpConnection *stepped = Http::StartFreshRequest(Url("/trickle").c_str(), nullptr, 0);
	HttpConnection *lookingUp = Http::StartFreshRequest("http://stuck.invalid/echo", nullptr, 0);
	StepUntil(blocked, readingReply);
	StepUntil(stepped, readingReply);
	Http::Step(lookingUp);
	ASSERT_EQ(blocked->state, HttpReceiving);
	ASSERT_EQ(stepped->state, HttpReceiving);
	// Finish runs the rest to its end: it would read for a minute.
	std::atomic<int> blockingStatus{ 0 };
	std::thread blocking([&] { blockingStatus = Finish(blocked).status; });
	ASSERT_EQ(lookingUp->state, HttpResolve);
	ASSERT_TRUE(WaitFor([] { return stuckLookUps == 1; }));

	const auto start = Clock::now();
	Http::EndAllRequests();
	blocking.join();
	const auto took = Clock::now() - start;
	EXPECT_EQ(Http::Step(stepped), 1);
	EXPECT_EQ(Http::Step(lookingUp), 1);
	const Reply started = Get(Url("/echo"));
	Http::Setup(nullptr);
	EXPECT_LT(took, std::chrono::seconds(5));
	EXPECT_EQ(blockingStatus, 604);
	EXPECT_EQ(Finish(stepped).status, 604);
	EXPECT_EQ(Finish(lookingUp).status, 604);
	EXPECT_EQ(started.status, 604);
	EXPECT_FALSE(started.hadBody);

	// Set up again, requests run as before; the look-up left behind ends on its own.
	EXPECT_EQ(Get(Url("/echo")).status, 200);
	stuckMayEnd = true;
	Http::SetResolver(nullptr);
	ASSERT_TRUE(WaitFor([] { return stuckLookUps == 0; }));
}

TEST_F(HttpTest, KeptAliveConnectionIsReusedWithinFifteenSeconds)
{
	HttpConnection *connection = Http::StartRequest(nullptr, Url("/conn").c_str(), nullptr, 0, 1);
	std::string first = Finish(connection).body;
	ASSERT_EQ(first.substr(first.find(' ')), " 1");
	std::string number = first.substr(0, first.find(' '));

	HttpConnection *again = Http::StartRequest(connection, Url("/conn").c_str(), nullptr, 0, 1);
	EXPECT_EQ(again, connection);
	EXPECT_EQ(Finish(again).body, number + " 2");

	// The age is counted in whole seconds: set just after one begins, it is still 15 at
	// the start unless the machine stalls for most of a second.
	for (std::time_t now = std::time(nullptr); std::time(nullptr) == now;)
		usleep(1000);
	connection->lastActivity = std::time(nullptr) - 15;
	again = Http::StartRequest(connection, Url("/conn").c_str(), nullptr, 0, 1);
	EXPECT_EQ(again, connection);
	EXPECT_EQ(Finish(again).body, number + " 3");

	connection->lastActivity = std::time(nullptr) - 16;
	again = Http::StartRequest(connection, Url("/conn").c_str(), nullptr, 0, 1);
	EXPECT_NE(again, connection);
	std::string replaced = Finish(again).body;
	EXPECT_NE(replaced.substr(0, replaced.find(' ')), number);
	EXPECT_EQ(replaced.substr(replaced.find(' ')), " 1");
	Http::Close(again);
}

TEST_F(HttpTest, KeptAliveConnectionReconnectsWhenItCannotContinue)
{
	// The server said "close".
	HttpConnection *connection = Http::StartRequest(nullptr, Url("/close").c_str(), nullptr, 0, 1);
	EXPECT_EQ(Finish(connection).body, "ok");
	EXPECT_EQ(connection->state, HttpResolve);
	EXPECT_EQ(connection->socket, -1);
	connection = Http::StartRequest(connection, Url("/conn").c_str(), nullptr, 0, 1);
	std::string body = Finish(connection).body;
	EXPECT_EQ(body.substr(body.find(' ')), " 1");

	// Another host.
	std::string localhost = "http://localhost:" + std::to_string(server->port) + "/conn";
	connection = Http::StartRequest(connection, localhost.c_str(), nullptr, 0, 1);
	body = Finish(connection).body;
	EXPECT_EQ(body.substr(body.find(' ')), " 1");

	// An aborted reply: its unread rest must not be taken for the next reply.
	connection = Http::StartRequest(connection, Url("/partial").c_str(), nullptr, 0, 1);
	StepUntil(connection, [](HttpConnection *c) { return c->replyLength == 3; });
	int total = 0, received = 0;
	Http::Progress(connection, &total, &received);
	EXPECT_EQ(total, 10);
	EXPECT_EQ(received, 3);
	Http::Abort(connection);
	Reply partial = Finish(connection);
	EXPECT_EQ(partial.status, 200);
	EXPECT_EQ(partial.body, "abc");
	EXPECT_EQ(connection->state, HttpResolve);
	connection = Http::StartRequest(connection, Url("/conn").c_str(), nullptr, 0, 1);
	Reply next = Finish(connection);
	EXPECT_EQ(next.status, 200);
	EXPECT_EQ(next.body.substr(next.body.find(' ')), " 1");
	Http::Close(connection);
}

TEST_F(HttpTest, RestartingARunningRequestEndsTheProcess)
{
	EXPECT_EXIT(
		{
			HttpConnection *connection = Http::StartRequest(nullptr, Url("/conn").c_str(), nullptr, 0, 1);
			Http::Step(connection);
			Http::StartRequest(connection, Url("/conn").c_str(), nullptr, 0, 1);
		},
		::testing::ExitedWithCode(1), "HTTP: unclean request restart state.");
}

TEST(HttpStatusText, Table)
{
	struct Case
	{
		int code;
		const char *text;
	} cases[] = {
		{ 0, "Status code 0 (bug?)" }, { 100, "Continue" }, { 200, "OK" }, { 307, "Temporary Redirect" },
		{ 418, "I'm a teapot" }, { 450, "Blocked by Windows Parental Controls" }, { 509, "Bandwidth Limit Exceeded" },
		{ 510, "Not Extended" }, { 600, "Internal Client Error" }, { 601, "Unsupported Protocol" },
		{ 602, "Server Not Found" }, { 603, "Malformed Response" }, { 604, "Network Not Available" },
		{ 605, "Request Timed Out" }, { 606, "Unknown Status Code" }, { -1, "Unknown Status Code" },
		{ 508, "Unknown Status Code" },
	};
	for (auto &test : cases)
		EXPECT_STREQ(Http::StatusText(test.code), test.text) << test.code;
}
