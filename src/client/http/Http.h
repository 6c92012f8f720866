#pragma once
// HTTP/1.1 over plain IPv4 sockets, in the style of a small C library: zero-filled
// records, malloc'd buffers the caller frees, integer status codes (the reply's
// status, or 600 to 605 for failures on our side), no exceptions.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <netinet/in.h>
#include "core/String.h"

struct HttpLookUp;

enum HttpState : std::uint32_t
{
	HttpResolve = 0,
	HttpStartConnect = 1,
	HttpConnecting = 2,
	HttpBuildRequest = 3, // also the state of an idle kept-alive connection
	HttpSending = 4,
	HttpReceiving = 5,
	HttpDone = 6,
};

enum HttpClientStatus
{
	HttpInternalError = 600,
	HttpUnsupportedProtocol = 601,
	HttpServerNotFound = 602,
	HttpMalformedResponse = 603,
	HttpNetworkNotAvailable = 604,
	HttpTimedOut = 605,
};

// Limits on what a peer may make us hold: a reply body (declared or streamed), a
// Content-Length, a chunk size and one line. The head of a reply (its status and header
// lines, those of the interim "100 Continue" replies and the trailer included) has at
// most so many lines and so many bytes of text, line ends not counted, and at most so
// many interim replies come before the final one. Anything beyond ends with 603.
constexpr int HttpMaxReplyBody = 32 << 20;
constexpr int HttpMaxLineLength = 1 << 20;
constexpr int HttpMaxHeadLines = 256;
constexpr int HttpMaxHeadBytes = 1 << 20;
constexpr int HttpMaxInterimReplies = 8;

// However steadily a server trickles, and however long the name look-up takes, a
// request ends with 605 at its deadline, counted from its start and never before it: a
// minute for what someone waits on (the web API calls, pictures, a save's information
// and comments, scripts), ten for the background transfers of save data and of the
// update. A server that closes or resets the connection before its reply is complete,
// even before it has taken the whole request, ends the request at once with 603.
constexpr int HttpRequestDeadlineSeconds = 60;
constexpr int HttpTransferDeadlineSeconds = 600;

struct HttpConnection
{
	std::uint32_t state;
	std::time_t lastActivity;
	int keepAlive;
	int status;
	char *host;
	char *path;
	char *extraHeaders;
	int extraHeadersLength;
	char *requestBody;
	int requestBodyLength;
	sockaddr_in address;
	char *requestText;
	int requestLength;
	int sentLength;
	char *lineBuffer;
	int lineCapacity;
	int lineLength;
	char *replyBody;
	int replyCapacity;
	int replyLength;
	int chunked;
	int expectChunkSize;
	int remaining;
	std::uint32_t contentLength;
	int serverCloses;
	int socket;
	char *connectedHost;
	// Set only when the reply was read to its natural end; a kept-alive socket is
	// reused only then, so a failed or aborted exchange never leaves stale reply
	// bytes in front of the next request.
	int replyComplete;
	// The monotonic millisecond (Platform::MonotonicMilliseconds) at which the request
	// ends with 605, whatever still arrives.
	std::int64_t deadline;
	// What the reply's head has used of its limits so far.
	int headLines;
	int headBytes;
	int interimReplies;
	// The name look-up under way on its helper thread while the state is Resolve.
	HttpLookUp *lookUp;
	// The count of EndAllRequests calls when the request started: a later call ends it.
	std::uint32_t endings;
	// Whether the request goes through the proxy, fixed when it starts, so that a Setup
	// on another thread never changes the course of a request under way.
	int viaProxy;
};

namespace Http
{
	// May run again while requests run on other threads; the first proxy that can be
	// looked up is used from then on by every request started after it.
	void Setup(const char *proxy);
	// Ends every request as EndAllRequests does, then stops the download queue.
	void Teardown();
	// From any thread, at the end of the program: every request under way, on whatever
	// thread it runs, ends at its next step with 604, and every request started from then
	// on ends at once with 604 as well, until Setup; so no worker keeps the exit waiting
	// on a server. Async-signal-safe: it only steps lock-free atomics.
	void EndAllRequests();
	// The download queue registers its Stop here when it is made; Teardown runs it.
	void SetTeardownHook(void (*stopDownloads)());
	// Tests put a slow or scripted name look-up in place of the system's; null restores
	// it. Each look-up runs on a helper thread of its own, and a request that reaches its
	// deadline first ends without waiting for it.
	void SetResolver(bool (*resolve)(const char *hostAndPort, sockaddr_in &out));

	HttpConnection *StartRequest(HttpConnection *connection, const char *url, const void *body, int bodyLength, int keepAlive);
	HttpConnection *StartFreshRequest(const char *url, const void *body, int bodyLength);
	// Gives a request just started the longer deadline of a background transfer.
	void AllowLongTransfer(HttpConnection *connection);
	// Tests shorten the two deadlines (in milliseconds) for the requests started from
	// then on; 0 gives back the default of either.
	void SetDeadlines(int requestMilliseconds, int transferMilliseconds);
	// A name or value holding CR or LF is refused: the header is not added and the
	// request ends with 600 without anything being sent. Returns false then.
	bool AddHeader(HttpConnection *connection, const char *name, const char *value);
	// The same for byte strings, which may also hold a zero byte: refused as well.
	bool AddHeader(HttpConnection *connection, const ByteString &name, const ByteString &value);
	int Step(HttpConnection *connection);
	char *Finish(HttpConnection *connection, int *status, int *length);
	void Progress(HttpConnection *connection, int *total, int *received);
	void Abort(HttpConnection *connection);
	void Close(HttpConnection *connection);

	char *Get(const char *url, int *status, int *length);
	char *GetWithAuth(const char *url, const char *user, const char *password, const char *session, int *status, int *length);
	char *Post(const char *url, const void *body, int bodyLength, int *status, int *length);

	const char *StatusText(int code);

	// Authentication headers and multipart bodies.
	void AddAuthHeaders(HttpConnection *connection, const char *user, const char *password, const char *session);
	void SetCredentials(HttpConnection *connection, const char *user, const char *password, const char *session);
	char *PostForm(const char *url, const char *const *names, const char *const *values, const std::size_t *lengths,
		const char *user, const char *password, const char *session, int *status, int *length);
	HttpConnection *StartFormPost(const char *url, const char *const *names, const char *const *values, const int *lengths,
		const char *user, const char *password, const char *session);
	ByteString PickBoundary(const std::map<ByteString, ByteString> &fields, ByteString prefix);
	ByteString BuildMultipartBody(const std::map<ByteString, ByteString> &fields, ByteString boundary);
	bool SetMultipartContentType(HttpConnection *connection, ByteString boundary);

	// The sign-in form's "Hash": MD5 of the user name, "-" and the MD5 of the password,
	// as 32 lower-case hex digits; the password itself never leaves the program.
	void SignInHash(char out[33], const char *user, const char *password);
}
