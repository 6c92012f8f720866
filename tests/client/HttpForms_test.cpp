/*
 * Checks how the HTTP client turns credentials and form fields into headers and multipart bodies.
 * Cases about headers alone build a connection, read its pending headers and drop it before any
 * step is run. Cases about what goes over the wire talk to a loopback server: "/echo" replies with
 * the request as it arrived, and "/form" with a JSON description of the parts it parsed. The
 * HttpFormsTest cases share that server, while the HttpBoundary cases need none and call the
 * boundary and body builders directly.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <json/json.h>
#include <map>
#include <string>
#include "client/LoopbackServer.h"
#include "client/http/Http.h"
#include "client/http/Md5.h"
#include "client/http/private/FormBoundary.h"

namespace
{
	// Compared byte for byte in the whole-request checks, so it has to change together with what
	// the client sends.
	const std::string UserAgent = "Velmora/93.3 (LIN64; SSE2; M5) VLMPP/93.3.340R.2";
	// The order matters: among equally good candidates the client takes the earliest one here,
	// digits first, then capitals, then small letters.
	const std::string AllBoundaryCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

	std::string Md5Of(const std::string &text)
	{
		// An MD5 digest is 32 hex digits; the last byte holds the terminating zero.
		char out[33];
		Md5::HexDigest(out, text.data(), int(text.size()));
		return out;
	}

	// Every two-character string of boundary characters, one after another.
	std::string EveryPair()
	{
		std::string pairs;
		// The pairs also join up: the text starts "000102", so "000" occurs at offset 0 and "001"
		// at offset 1, which leaves "002" as the first free string after "00".
		for (char first : AllBoundaryCharacters)
			for (char second : AllBoundaryCharacters)
				pairs += { first, second };
		return pairs;
	}

	std::string Part(const std::string &boundary, const std::string &disposition, const std::string &value)
	{
		// Header order and letter case are part of what is checked. The closing delimiter is left
		// out, so callers append "--boundary--" after their last part.
		return "--" + boundary + "\r\nContent-transfer-encoding: binary\r\ncontent-disposition: form-data; " + disposition + "\r\n\r\n" + value + "\r\n";
	}

	// The extra headers a connection would send, read before anything goes out.
	std::string HeadersOf(HttpConnection *connection)
	{
		// The pointer is null when no header was added. The text is copied because the connection
		// must not be used after Close, so callers check its state and status before calling this.
		std::string headers = connection->extraHeaders ? connection->extraHeaders : "";
		Http::Abort(connection);
		Http::Close(connection);
		return headers;
	}
}

class HttpFormsTest : public ::testing::Test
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

	static HttpConnection *Fresh()
	{
		// Nothing is sent until the connection is stepped, and without a body the request is a
		// GET.
		return Http::StartFreshRequest(server->Url("/echo").c_str(), nullptr, 0);
	}

	static LoopbackServer *server;
};

LoopbackServer *HttpFormsTest::server = nullptr;

TEST_F(HttpFormsTest, AuthenticationHeaders)
{
	std::string hashOfUserAndPassword = Md5Of("u-p");
	// A user without a session is sent as a name, and with one as an id plus the key. An empty
	// session counts as none here, and an empty or null user gives no headers. A password puts the
	// hash of "u-p" in front.
	struct Case
	{
		const char *user, *password, *session;
		std::string headers;
	} cases[] = {
		{ "42", nullptr, "session", "X-Auth-User-Id: 42\r\nX-Auth-Session-Key: session\r\n" },
		{ "name", nullptr, nullptr, "X-Auth-User: name\r\n" },
		{ "name", nullptr, "", "X-Auth-User: name\r\n" },
		{ "", nullptr, "session", "" },
		{ nullptr, nullptr, "session", "" },
		{ "u", "p", nullptr, "X-Auth-Hash: " + hashOfUserAndPassword + "\r\nX-Auth-User: u\r\n" },
		{ "u", "p", "s", "X-Auth-Hash: " + hashOfUserAndPassword + "\r\nX-Auth-User-Id: u\r\nX-Auth-Session-Key: s\r\n" },
	};
	for (auto &test : cases)
	{
		HttpConnection *connection = Fresh();
		Http::SetCredentials(connection, test.user, test.password, test.session);
		EXPECT_EQ(HeadersOf(connection), test.headers) << (test.user ? test.user : "(null)");
	}

	// A session id taken from a tampered preferences file cannot smuggle in a header.
	HttpConnection *connection = Fresh();
	Http::SetCredentials(connection, "42", nullptr, "key\r\nX-Admin: 1");
	// The id header was accepted before the key was refused, so it is still listed below, but the
	// connection has already ended with status 600.
	EXPECT_EQ(connection->state, HttpDone);
	EXPECT_EQ(connection->status, 600);
	EXPECT_EQ(HeadersOf(connection), "X-Auth-User-Id: 42\r\n");
}

TEST_F(HttpFormsTest, FormPostHeaders)
{
	std::string url = server->Url("/echo");
	// The colon splits a field name from a file name; only the part before it reaches
	// X-Auth-Objects, hence "Name Data". That list is expected only when there is a password.
	const char *names[] = { "Name", "Data:save.bin", nullptr };
	const char *values[] = { "v", "w" };
	struct Case
	{
		const char *user, *password, *session;
		std::string headers;
	} cases[] = {
		// The hash covers user, "-" and password only, not the object list.
		{ "u", "p", nullptr, "X-Auth-Objects: Name Data\r\nX-Auth-Hash: " + Md5Of("u-p") + "\r\nX-Auth-User: u\r\n" },
		// Unlike SetCredentials, an empty session still sends the id and an empty key.
		{ "42", nullptr, "", "X-Auth-User-Id: 42\r\nX-Auth-Session-Key: \r\n" },
		{ nullptr, "p", "s", "" },
	};
	for (auto &test : cases)
	{
		HttpConnection *connection = Http::StartFormPost(url.c_str(), names, values, nullptr, test.user, test.password, test.session);
		ASSERT_NE(connection, nullptr);
		// Neither "v" nor "w" contains "0", so the boundary is the first candidate. Content-type
		// follows the authentication headers.
		EXPECT_EQ(HeadersOf(connection), test.headers + "Content-type: multipart/form-data; boundary=0\r\n");
	}

	// No names array: a GET with the authentication headers alone.
	HttpConnection *get = Http::StartFormPost(url.c_str(), nullptr, nullptr, nullptr, "42", nullptr, "s");
	EXPECT_EQ(get->requestBodyLength, 0);
	EXPECT_EQ(HeadersOf(get), "X-Auth-User-Id: 42\r\nX-Auth-Session-Key: s\r\n");

	// An empty names array: only the closing delimiter.
	const char *none[] = { nullptr };
	// The names array ends at once, so there are no values to supply and that array can be null.
	HttpConnection *empty = Http::StartFormPost(url.c_str(), none, nullptr, nullptr, nullptr, nullptr, nullptr);
	EXPECT_EQ(std::string(empty->requestBody, empty->requestBodyLength), "--0--\r\n");
	EXPECT_EQ(HeadersOf(empty), "Content-type: multipart/form-data; boundary=0\r\n");
}

TEST(HttpBoundary, GrowsUntilItOccursInNoValue)
{
	// The boundary grows by the character that least often follows what has been chosen so far,
	// until the whole no longer occurs. With prefix "x" and value "xx", "x" still occurs but is
	// never followed by "0", so the result is "x0".
	struct Case
	{
		std::map<ByteString, ByteString> fields;
		ByteString prefix;
		ByteString boundary;
	} cases[] = {
		{ {}, "", "0" },
		{ { { "a", "0123456789" } }, "", "A" },  // every digit occurs once, "A" is the first unused
		{ { { "a", "--- !! \r\n" } }, "", "0" },
		{ { { "a", "0" }, { "b", "1" } }, "", "2" },
		{ { { "a", AllBoundaryCharacters } }, "", "00" }, // "0" is never followed by "0"
		{ { { "a", EveryPair() } }, "", "002" }, // overlapping occurrences count
		{ { { "a", "xx" } }, "x", "x0" },
	};
	for (auto &test : cases)
		EXPECT_EQ(Http::PickBoundary(test.fields, test.prefix), test.boundary) << test.boundary;

	// The C form chooses the same boundary from the same values.
	const char *names[] = { "a", nullptr };
	const char *values[] = { AllBoundaryCharacters.c_str() };
	const int lengths[] = { int(AllBoundaryCharacters.size()) };
	// This suite has no fixture to set the client up. No server has to listen at the address
	// either, as the connection is dropped before its first step.
	Http::Setup(nullptr);
	HttpConnection *connection = Http::StartFormPost("http://127.0.0.1/", names, values, lengths, nullptr, nullptr, nullptr);
	EXPECT_EQ(HeadersOf(connection), "Content-type: multipart/form-data; boundary=00\r\n");
}

// Grown from the empty string, a boundary of 31 characters needs values of some 62^30
// bytes; grown from a prefix of dots (not boundary characters) it needs every pair of
// characters once: the prefix and "000", as the first two characters still occur and the
// third does not.
TEST(HttpBoundary, AFormBoundaryMayUseTheLastAllowedLengthButNoMore)
{
	std::string value;
	// Each piece is a run of dots, one pair and a dash. The dash keeps a third boundary character
	// from following any pair, so a third "0" is always free.
	for (std::size_t at = 0; at < EveryPair().size(); at += 2)
		value += ".............................." + EveryPair().substr(at, 2) + "-";
	const std::vector<std::string_view> values{ value };
	struct Case
	{
		std::size_t prefix;
		ByteString boundary;
	};
	// Three characters are added to each prefix: 27 + 3 = 30 and 28 + 3 = 31 fit, while 29 + 3 =
	// 32 does not and gives an empty boundary.
	const Case cases[] = {
		{ 27, std::string(27, '.') + "000" },
		{ 28, std::string(28, '.') + "000" }, // 31 characters, the longest allowed
		{ 29, "" },
	};
	for (const Case &c : cases)
		EXPECT_EQ(Http::FormBoundary(values, ByteString(c.prefix, '.')), c.boundary) << c.prefix;
}

TEST(HttpBoundary, MapBodyLayout)
{
	std::map<ByteString, ByteString> fields{ { "Name", "v" }, { "Data:save.bin", ByteString("\0\1", 2) } };
	// The map is sorted by key, so "Data:save.bin" comes out before "Name" whatever order they
	// were listed in.
	EXPECT_EQ(Http::BuildMultipartBody(fields, "B0"),
		Part("B0", "name=\"Data\"; filename=\"save.bin\"", std::string("\0\1", 2)) + Part("B0", "name=\"Name\"", "v") + "--B0--\r\n");
}

TEST_F(HttpFormsTest, PostFormBytesAndWhatARealParserReadsFromThem)
{
	const char *names[] = { "Name", "Data:save.bin", nullptr };
	const char *values[] = { "plain", "\0\1bin" };
	// The second value starts with a zero byte, so its length must be given; measured as a string
	// it would be empty. PostForm takes these as size_t, StartFormPost as int.
	const std::size_t lengths[] = { 5, 5 };
	int status = 0, length = 0;
	char *echoed = Http::PostForm(server->Url("/echo").c_str(), names, values, lengths, "42", nullptr, "abc", &status, &length);
	ASSERT_NE(echoed, nullptr);
	std::string request(echoed, length);
	// The reply belongs to the caller and is released with free, after its bytes have been copied
	// by length.
	std::free(echoed);
	// Parts follow the order of the arrays here, not the sorted order of the map form.
	std::string body = Part("0", "name=\"Name\"", "plain") + Part("0", "name=\"Data\"; filename=\"save.bin\"", std::string("\0\1bin", 5)) + "--0--\r\n";
	EXPECT_EQ(status, 200);
	EXPECT_EQ(request, "POST /echo HTTP/1.1\r\nHost: " + server->HostAndPort() + "\r\nConnection: close\r\n"
		"X-Auth-User-Id: 42\r\nX-Auth-Session-Key: abc\r\nContent-type: multipart/form-data; boundary=0\r\n"
		"Content-Length: " + std::to_string(body.size()) + "\r\nUser-Agent: " + UserAgent + "\r\n\r\n" + body);

	// Values full of boundary characters, line breaks and dashes, read back by Python's parser.
	std::string tricky = "\r\n--0\r\n--00--" + AllBoundaryCharacters + std::string("\0\xff", 2);
	const char *formNames[] = { "Text", "File:a b.svf", nullptr };
	const char *formValues[] = { AllBoundaryCharacters.c_str(), tricky.data() };
	const std::size_t formLengths[] = { AllBoundaryCharacters.size(), tricky.size() };
	char *described = Http::PostForm(server->Url("/form").c_str(), formNames, formValues, formLengths, nullptr, nullptr, nullptr, &status, &length);
	ASSERT_NE(described, nullptr);
	EXPECT_EQ(status, 200);
	Json::Value reply;
	ASSERT_TRUE(Json::Reader().parse(std::string(described, length), reply));
	std::free(described);
	// Across both values "0" occurs five times and every other boundary character twice, so the
	// boundary starts with "1". In both, "1" is followed only by "2", which makes "10" free.
	EXPECT_EQ(reply["boundary"].asString(), "10");
	ASSERT_EQ(reply["parts"].size(), 2u);
	EXPECT_EQ(reply["parts"][0]["name"].asString(), "Text");
	EXPECT_TRUE(reply["parts"][0]["filename"].isNull());
	// The server reports a length and an MD5 instead of the bytes, so the zero and 0xff bytes are
	// compared without passing through JSON.
	EXPECT_EQ(reply["parts"][0]["md5"].asString(), Md5Of(AllBoundaryCharacters));
	EXPECT_EQ(reply["parts"][1]["name"].asString(), "File");
	EXPECT_EQ(reply["parts"][1]["filename"].asString(), "a b.svf");
	EXPECT_EQ(reply["parts"][1]["length"].asUInt(), tricky.size());
	EXPECT_EQ(reply["parts"][1]["md5"].asString(), Md5Of(tricky));
}

TEST_F(HttpFormsTest, AsynchronousFormPostRunsToItsReply)
{
	const char *names[] = { "Reason", nullptr };
	const char *values[] = { "because" };
	HttpConnection *connection = Http::StartFormPost(server->Url("/echo").c_str(), names, values, nullptr, "7", nullptr, "s");
	ASSERT_NE(connection, nullptr);
	// Step returns nonzero once the request has ended; the pause keeps the loop from spinning
	// while it waits.
	while (!Http::Step(connection))
		usleep(500);
	int status = 0, length = 0;
	char *echoed = Http::Finish(connection, &status, &length);
	ASSERT_NE(echoed, nullptr);
	std::string request(echoed, length);
	std::free(echoed);
	EXPECT_EQ(status, 200);
	// With a null lengths array the value is measured as a string. The match runs from the blank
	// line ending the part's headers to the closing delimiter.
	EXPECT_NE(request.find("\r\n\r\nbecause\r\n--0--\r\n"), std::string::npos);
}

TEST_F(HttpFormsTest, GetWithAuthAddsHeadersOnlyForAUser)
{
	std::string url = server->Url("/echo");
	struct Case
	{
		const char *user;
		std::string headers;
	} cases[] = {
		{ "42", "X-Auth-User-Id: 42\r\nX-Auth-Session-Key: s\r\n" },
		{ "", "" },
		{ nullptr, "" },
	};
	for (auto &test : cases)
	{
		int status = 0, length = 0;
		// The session is passed in each case, so the empty and null users show that it is not sent
		// on its own.
		char *echoed = Http::GetWithAuth(url.c_str(), test.user, nullptr, "s", &status, &length);
		ASSERT_NE(echoed, nullptr);
		std::string request(echoed, length);
		std::free(echoed);
		// In a GET the authentication headers come before "Connection: close"; in the form POST
		// above they come after it.
		EXPECT_EQ(request, "GET /echo HTTP/1.1\r\nHost: " + server->HostAndPort() + "\r\n" + test.headers
			+ "Connection: close\r\nUser-Agent: " + UserAgent + "\r\n\r\n");
	}
}
