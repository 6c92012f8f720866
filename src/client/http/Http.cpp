/*
 * A small HTTP/1.1 client over non-blocking IPv4 sockets, built as a state machine that callers
 * poll. StartRequest prepares a connection, and repeated calls of Step look the name up, connect,
 * build and send the request, and feed the reply to ParseReply. Finish hands over the body and
 * either frees the connection or leaves it ready for another request. Headers must be added before
 * the step that builds the request text. The proxy and the count of endings are shared by all
 * requests; the rest of a request's state lives in its connection.
 */
#include "client/http/Http.h"
#include "client/http/private/HttpReplyReader.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include "core/Platform.h"

// Shared by a connection and the helper thread that looks its name up; whichever lets go
// last frees it, so a request that ends first never waits for the look-up.
struct HttpLookUp
{
	// One count is for the connection and one for the helper thread.
	std::atomic<int> holders{ 2 };
	std::atomic<bool> done{ false };
	bool (*resolve)(const char *hostAndPort, sockaddr_in &out);
	char *hostAndPort;
	// Written by the helper before done, read by the connection after it.
	bool found = false;
	sockaddr_in address{};
};

namespace
{
	// Written by Setup and EndAllRequests while workers start and step requests.
	std::atomic<bool> networkReady{ false };
	// Each request notes this count as it starts, and Step ends it once the count has changed.
	// Requests started after a later Setup note the new count and are not affected.
	std::atomic<std::uint32_t> endings{ 0 };
	// EndAllRequests runs in a signal handler, where only lock-free atomics are safe.
	static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::uint32_t>::is_always_lock_free);
	// Setup may run again while other threads start requests (the tests set up between
	// suites, a change of proxy sets up anew), so the proxy is read and set under a guard.
	std::mutex proxyGuard;
	bool proxyInUse = false;
	sockaddr_in proxyAddress{};
	// Fixed for the program's life, so the threads that compose requests read it freely.
	constexpr char UserAgent[] = "Velmora/93.3 (LIN64; SSE2; M5) VLMPP/93.3.340R.2";
	void (*teardownHook)() = nullptr;
	std::atomic<bool (*)(const char *, sockaddr_in &)> resolver{ nullptr };
	// Milliseconds; 0 stands for the default.
	std::atomic<int> requestDeadline{ 0 };
	std::atomic<int> transferDeadline{ 0 };

	// Both are measured from the last activity: a kept connection idle for more than 15 seconds is
	// replaced, and a request that has been silent for 16 is timed out.
	constexpr int ReuseSeconds = 15;
	constexpr int TimeoutSeconds = 16;
	constexpr int ReceiveChunk = 4096;

	char *CopyText(const char *text, std::size_t length)
	{
		// The extra byte is for the terminating zero, so a part of a longer text, such as the host
		// in a URL, can be copied too.
		char *copy = static_cast<char *>(std::malloc(length + 1));
		std::memcpy(copy, text, length);
		copy[length] = 0;
		return copy;
	}

	void FreeField(char *&field)
	{
		std::free(field);
		// Clearing the pointer lets a field be freed again without harm, as happens when Finish
		// calls FreeRequestFields and then FreeConnection.
		field = nullptr;
	}

	HttpConnection *NewConnection()
	{
		auto *connection = static_cast<HttpConnection *>(std::calloc(1, sizeof(HttpConnection)));
		// The 0 left by calloc is a valid descriptor, which CloseSocket would close.
		connection->socket = -1;
		return connection;
	}

	void CloseSocket(HttpConnection *connection)
	{
		if (connection->socket >= 0)
			close(connection->socket);
		connection->socket = -1;
		// The name says where the socket leads, so it goes together with the socket.
		FreeField(connection->connectedHost);
	}

	void ReleaseLookUp(HttpLookUp *lookUp)
	{
		// fetch_sub returns the count before the subtraction, so 1 means that the other holder has
		// already let go.
		if (lookUp->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
		{
			std::free(lookUp->hostAndPort);
			delete lookUp;
		}
	}

	void FreeRequestFields(HttpConnection *connection)
	{
		// This only gives up the connection's share; a look-up still running goes on and its
		// helper frees the record. The socket and the reply body are not touched here, as Finish
		// still needs them.
		if (connection->lookUp)
			ReleaseLookUp(connection->lookUp);
		connection->lookUp = nullptr;
		FreeField(connection->host);
		FreeField(connection->path);
		FreeField(connection->requestBody);
		FreeField(connection->requestText);
		FreeField(connection->lineBuffer);
		FreeField(connection->extraHeaders);
		connection->requestBodyLength = 0;
		connection->extraHeadersLength = 0;
		connection->lineCapacity = 0;
		connection->lineLength = 0;
	}

	void FreeConnection(HttpConnection *connection)
	{
		CloseSocket(connection);
		FreeRequestFields(connection);
		std::free(connection->replyBody);
		std::free(connection);
	}

	void EndWith(HttpConnection *connection, int status)
	{
		// Failures share the field with the server's status, so callers have one number to look
		// at. replyComplete stays 0, which makes Finish close the socket of a kept connection.
		connection->status = status;
		connection->state = HttpDone;
	}

	// Blocking look-up of "name[:port]"; the first answer must be IPv4.
	bool ResolveHost(const char *hostAndPort, sockaddr_in &out)
	{
		// "name:8080" is split into "name" and the port "8080"; without a colon the port is "80".
		const char *colon = std::strchr(hostAndPort, ':');
		std::size_t nameLength = colon ? std::size_t(colon - hostAndPort) : std::strlen(hostAndPort);
		char *name = CopyText(hostAndPort, nameLength);
		addrinfo hints{};
		hints.ai_family = AF_INET;
		hints.ai_socktype = SOCK_STREAM;
		addrinfo *result = nullptr;
		bool found = getaddrinfo(name, colon ? colon + 1 : "80", &hints, &result) == 0 && result;
		if (found)
		{
			found = result->ai_family == AF_INET && result->ai_addrlen == sizeof(sockaddr_in);
			if (found)
				std::memcpy(&out, result->ai_addr, sizeof(sockaddr_in));
		}
		if (result)
			freeaddrinfo(result);
		std::free(name);
		return found;
	}

	// The system's look-up blocks and cannot be cut short: it runs on a helper thread of
	// its own, which the request polls. Null when no thread could be started.
	HttpLookUp *StartLookUp(const char *hostAndPort, bool (*resolve)(const char *, sockaddr_in &))
	{
		auto *lookUp = new HttpLookUp;
		lookUp->resolve = resolve;
		lookUp->hostAndPort = CopyText(hostAndPort, std::strlen(hostAndPort));
		try
		{
			std::thread([lookUp] {
				lookUp->found = lookUp->resolve(lookUp->hostAndPort, lookUp->address);
				// Pairs with the acquiring load in Step: a connection that sees done also sees
				// found and address.
				lookUp->done.store(true, std::memory_order_release);
				ReleaseLookUp(lookUp);
			}).detach();
		}
		catch (const std::system_error &)
		{
			// Released twice, since the helper that would have given up the second share never
			// started.
			ReleaseLookUp(lookUp);
			ReleaseLookUp(lookUp);
			return nullptr;
		}
		return lookUp;
	}

	// true when the time-out has ended the request
	bool TimedOut(HttpConnection *connection, std::time_t now)
	{
		if (now - connection->lastActivity >= TimeoutSeconds)
		{
			EndWith(connection, HttpTimedOut);
			return true;
		}
		return false;
	}

	std::int64_t DeadlineFromNow(const std::atomic<int> &shortened, int defaultSeconds)
	{
		// With 50 set and the clock at 1000 the deadline is 1051; with 0 or less the default
		// seconds are used.
		int milliseconds = shortened.load();
		// The clock counts whole milliseconds, so "now" may be most of one gone already:
		// counted from the next one, a deadline never ends before its full time.
		return Platform::MonotonicMilliseconds() + 1 + (milliseconds > 0 ? milliseconds : defaultSeconds * 1000LL);
	}

	bool HasLineBreak(const char *text)
	{
		return std::strpbrk(text, "\r\n") != nullptr;
	}

	void AppendReplyByte(HttpConnection *connection, char byte)
	{
		if (!connection->replyBody)
		{
			connection->replyCapacity = 256;
			connection->replyBody = static_cast<char *>(std::malloc(connection->replyCapacity));
		}
		connection->replyBody[connection->replyLength++] = byte;
		// Keeps a byte free for the zero that Finish writes behind the body: at 255 bytes the
		// buffer of 256 grows to 512.
		if (connection->replyLength >= connection->replyCapacity - 1)
		{
			connection->replyCapacity *= 2;
			connection->replyBody = static_cast<char *>(std::realloc(connection->replyBody, connection->replyCapacity));
		}
	}

	const char *SkipBlanks(const char *text)
	{
		while (*text == ' ' || *text == '\t')
			text++;
		return text;
	}

	int DigitValue(char c, int base)
	{
		int value = -1;
		// Capital hex digits need no case here, because ParseReply has already turned the line
		// into lower case.
		if (c >= '0' && c <= '9')
			value = c - '0';
		else if (base == 16 && c >= 'a' && c <= 'f')
			value = c - 'a' + 10;
		return value;
	}

	// Reads a length from the peer: no digits give 0, as the protocol's loose
	// readers do; a negative value or one beyond the body limit is refused (-1).
	long long ReadLength(const char *text, int base)
	{
		text = SkipBlanks(text);
		if (*text == '-')
			return -1;
		if (*text == '+')
			text++;
		if (base == 16 && text[0] == '0' && text[1] == 'x')
			text += 2;
		long long value = 0;
		for (int digit; (digit = DigitValue(*text, base)) >= 0; text++)
		{
			// "1a" in base 16 gives 1 and then 1 * 16 + 10 = 26. The limit is checked after each
			// digit, so a long row of digits is refused before the value can overflow.
			value = value * base + digit;
			if (value > HttpMaxReplyBody)
				return -1;
		}
		return value;
	}

	bool StartsWith(const char *text, const char *prefix)
	{
		return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
	}

	void ParseStatusLine(HttpConnection *connection, const char *line)
	{
		const char *blank = std::strchr(line, ' ');
		if (!blank)
		{
			EndWith(connection, HttpMalformedResponse);
			return;
		}
		// strtol sets errno on overflow but does not clear it, so an older error would be taken
		// for one of its own.
		errno = 0;
		// "http/1.1 200 ok" gives 200, the number after the first blank.
		long status = std::strtol(blank + 1, nullptr, 10);
		if (errno == ERANGE || status > INT_MAX || status < INT_MIN)
		{
			EndWith(connection, HttpMalformedResponse);
			return;
		}
		connection->status = int(status);
	}

	// A status, header or trailer line, counted against the limits of the head.
	void ParseHeadLine(HttpConnection *connection, const char *line)
	{
		if (++connection->headLines > HttpMaxHeadLines)
		{
			EndWith(connection, HttpMalformedResponse);
			return;
		}
		connection->headBytes += connection->lineLength;
		// The prefixes are in lower case because ParseReply stores the lines that way.
		if (StartsWith(line, "http/"))
			ParseStatusLine(connection, line);
		else if (StartsWith(line, "content-length: "))
		{
			long long length = ReadLength(line + std::strlen("content-length: "), 10);
			if (length < 0)
			{
				EndWith(connection, HttpMalformedResponse);
				return;
			}
			connection->contentLength = std::uint32_t(length);
		}
		else if (StartsWith(line, "transfer-encoding: "))
		{
			if (!std::strcmp(SkipBlanks(line + std::strlen("transfer-encoding: ")), "chunked"))
				connection->chunked = 1;
		}
		else if (StartsWith(line, "connection: "))
		{
			if (!std::strcmp(SkipBlanks(line + std::strlen("connection: ")), "close"))
				connection->serverCloses = 1;
		}
	}

	void ParseLine(HttpConnection *connection)
	{
		// ParseReply grows the buffer early enough that there is room for this zero.
		connection->lineBuffer[connection->lineLength] = 0;
		char *line = connection->lineBuffer;
		if (connection->expectChunkSize)
		{
			// A chunk size may be followed by extensions after a semicolon, which are cut off.
			if (char *semicolon = std::strchr(line, ';'))
				*semicolon = 0;
			long long size = ReadLength(line, 16);
			// Compared with what is left of the limit, so that many small chunks cannot add up to
			// more than one large body may have.
			if (size < 0 || size > HttpMaxReplyBody - connection->replyLength)
			{
				EndWith(connection, HttpMalformedResponse);
				return;
			}
			connection->remaining = int(size);
			connection->expectChunkSize = 0;
			// The chunk of size 0 is the last one. With chunked cleared, trailer lines are read
			// like headers and the next empty line ends the reply.
			if (size == 0)
				connection->chunked = 0;
		}
		else if (connection->lineLength == 0)
		{
			// An empty line ends the head, but also follows the data of each chunk. For "5", five
			// bytes, an empty line, "0" and an empty line, the first empty line finds chunked
			// still set and makes the next line a size, and the last one finds it cleared and
			// completes the reply.
			connection->remaining = int(connection->contentLength);
			connection->expectChunkSize = connection->chunked;
			if (!connection->remaining && !connection->expectChunkSize)
			{
				if (connection->status != 100)
				{
					connection->replyComplete = 1;
					connection->state = HttpDone;
				}
				// The real status line follows; a server that only ever continues is cut off.
				else if (++connection->interimReplies > HttpMaxInterimReplies)
					EndWith(connection, HttpMalformedResponse);
			}
		}
		else
			ParseHeadLine(connection, line);
		connection->lineLength = 0;
	}

	void ParseReply(HttpConnection *connection, const char *data, int length)
	{
		// Stops as soon as the reply is done, so bytes after its end are not read into it.
		for (int i = 0; i < length && connection->state != HttpDone; i++)
		{
			// Outside a body, bytes are collected into a line until '\n'. A '\r' is dropped, so
			// both "\r\n" and a bare "\n" end a line.
			char byte = data[i];
			if (connection->remaining)
			{
				if (connection->replyLength >= HttpMaxReplyBody)
				{
					EndWith(connection, HttpMalformedResponse);
					return;
				}
				connection->remaining--;
				AppendReplyByte(connection, byte);
				// The end of a chunk is not the end of the reply: while chunked is set, parsing
				// goes on with the next size.
				if (!connection->remaining && !connection->chunked)
				{
					connection->replyComplete = 1;
					connection->state = HttpDone;
				}
			}
			else if (byte == '\n')
				ParseLine(connection);
			else if (byte != '\r')
			{
				// A head line may only fill what is left of the head's bytes.
				const int lineLimit = connection->expectChunkSize
					? HttpMaxLineLength
					: std::min(HttpMaxLineLength, HttpMaxHeadBytes - connection->headBytes);
				if (connection->lineLength >= lineLimit)
				{
					EndWith(connection, HttpMalformedResponse);
					return;
				}
				// Makes header names and values compare without regard to case; body bytes do not
				// come this way and keep theirs.
				if (byte >= 'A' && byte <= 'Z')
					byte = char(byte - 'A' + 'a');
				connection->lineBuffer[connection->lineLength++] = byte;
				// Grown one byte early, at 255 of 256, to leave room for the zero that ParseLine
				// writes.
				if (connection->lineLength >= connection->lineCapacity - 1)
				{
					connection->lineCapacity *= 2;
					connection->lineBuffer = static_cast<char *>(std::realloc(connection->lineBuffer, connection->lineCapacity));
				}
			}
		}
	}

	void BuildRequestText(HttpConnection *connection)
	{
		// The method depends only on the length of the body, so a request with an empty body goes
		// out as a GET.
		const bool post = connection->requestBodyLength > 0;
		const char *close = connection->keepAlive ? "" : "Connection: close\r\n";
		const char *headers = connection->extraHeaders ? connection->extraHeaders : "";
		// The 128 covers the fixed parts: the longest form, a POST with "Connection: close" and a
		// ten-digit length, has 87 such characters and a terminating zero.
		std::size_t capacity = std::strlen(connection->path) + std::strlen(connection->host) + connection->extraHeadersLength
			+ std::strlen(UserAgent) + connection->requestBodyLength + 128;
		char *text = static_cast<char *>(std::malloc(capacity));
		int length;
		if (post)
			length = std::snprintf(text, capacity, "POST %s HTTP/1.1\r\nHost: %s\r\n%s%sContent-Length: %d\r\nUser-Agent: %s\r\n\r\n",
				connection->path, connection->host, close, headers, connection->requestBodyLength, UserAgent);
		else
			length = std::snprintf(text, capacity, "GET %s HTTP/1.1\r\nHost: %s\r\n%s%sUser-Agent: %s\r\n\r\n",
				connection->path, connection->host, headers, close, UserAgent);
		if (post)
		{
			// Copied by length and not through the format, since the body may contain zero bytes.
			std::memcpy(text + length, connection->requestBody, connection->requestBodyLength);
			length += connection->requestBodyLength;
		}
		// Headers and body are now part of the text. They are dropped so that the next request on
		// a kept connection does not send them again.
		FreeField(connection->extraHeaders);
		FreeField(connection->requestBody);
		connection->extraHeadersLength = 0;
		connection->requestBodyLength = 0;
		FreeField(connection->requestText);
		connection->requestText = text;
		connection->requestLength = length;
		connection->sentLength = 0;
	}

	void RunToEnd(HttpConnection *connection)
	{
		// Blocks the calling thread. Step checks the deadline, so a silent server cannot hold this
		// loop for good.
		while (!Http::Step(connection))
			Platform::SleepMilliseconds(1);
	}
}

namespace Http
{
	HttpConnection *NewReplyReader(int keepAlive)
	{
		HttpConnection *connection = NewConnection();
		connection->keepAlive = keepAlive;
		connection->lineCapacity = 256;
		connection->lineBuffer = static_cast<char *>(std::malloc(connection->lineCapacity));
		// Starts in the receiving state without a socket, so that ReadReplyBytes can feed the
		// parser directly.
		connection->state = HttpReceiving;
		connection->endings = endings.load();
		connection->lastActivity = std::time(nullptr);
		connection->deadline = DeadlineFromNow(requestDeadline, HttpRequestDeadlineSeconds);
		return connection;
	}

	void ReadReplyBytes(HttpConnection *connection, const char *data, int length)
	{
		ParseReply(connection, data, length);
	}

	void Setup(const char *proxy)
	{
		// Otherwise writing to a connection that the peer has closed could end the whole process.
		std::signal(SIGPIPE, SIG_IGN);
		bool ready = true;
		bool inUse;
		{
			std::lock_guard<std::mutex> lock(proxyGuard);
			inUse = proxyInUse;
		}
		if (proxy && !inUse)
		{
			// Looked up outside the guard, which requests take as they start.
			sockaddr_in address{};
			if (ResolveHost(proxy, address))
			{
				std::lock_guard<std::mutex> lock(proxyGuard);
				if (!proxyInUse)
					proxyAddress = address;
				proxyInUse = true;
			}
			else
				ready = false;
		}
		// A proxy whose name cannot be found leaves the network not ready, so new requests end at
		// once with HttpNetworkNotAvailable instead of going out without the proxy.
		networkReady = ready;
	}

	void Teardown()
	{
		EndAllRequests();
		if (teardownHook)
			teardownHook();
	}

	void EndAllRequests()
	{
		// The flag must fall before the count rises. StartRequest reads them the other way round:
		// if it sees the new count it also sees the flag down, and if it noted the old count, Step
		// notices the change.
		networkReady = false;
		endings++;
	}

	void SetTeardownHook(void (*stopDownloads)())
	{
		teardownHook = stopDownloads;
	}

	void SetResolver(bool (*resolve)(const char *hostAndPort, sockaddr_in &out))
	{
		resolver = resolve;
	}

	HttpConnection *StartRequest(HttpConnection *connection, const char *url, const void *body, int bodyLength, int keepAlive)
	{
		std::time_t now = std::time(nullptr);
		if (connection && now - connection->lastActivity > ReuseSeconds)
		{
			// Made before the old one is freed, so callers can tell the two apart.
			HttpConnection *fresh = NewConnection();
			FreeConnection(connection);
			connection = fresh;
		}
		if (!connection)
			connection = NewConnection();
		// Finish frees this buffer with the other request fields, so a reused connection needs a
		// new one.
		if (!connection->lineBuffer)
		{
			connection->lineCapacity = 256;
			connection->lineBuffer = static_cast<char *>(std::malloc(connection->lineCapacity));
		}
		connection->lineLength = 0;
		// Must be read before networkReady; see the order in EndAllRequests.
		connection->endings = endings.load();
		if (!networkReady)
		{
			// The failure is kept in the connection, so the caller goes on to Step and Finish as
			// usual and gets the status there.
			EndWith(connection, HttpNetworkNotAvailable);
			return connection;
		}
		// A look-up under way is a request under way too.
		if ((connection->state != HttpResolve && connection->state != HttpBuildRequest) || connection->lookUp)
		{
			// Only a new or closed connection and a kept one whose last request was finished may
			// start a request; a restart in the middle of one ends the program.
			std::fputs("HTTP: unclean request restart state.\n", stderr);
			std::exit(1);
		}
		connection->keepAlive = keepAlive;
		// Stands until a status line replaces it.
		connection->status = HttpInternalError;
		connection->replyComplete = 0;
		// An open socket leads where the last request went, straight or through the proxy.
		const int lastViaProxy = connection->viaProxy;
		{
			std::lock_guard<std::mutex> lock(proxyGuard);
			connection->viaProxy = proxyInUse;
			if (proxyInUse)
				connection->address = proxyAddress;
		}

		// The scheme may be left out: "host:8080/a?b=1" gives the host "host:8080" and the path
		// "/a?b=1".
		const char *rest = std::strncmp(url, "http://", 7) ? url : url + 7;
		const char *slash = std::strchr(rest, '/');
		std::size_t hostLength = slash ? std::size_t(slash - rest) : std::strlen(rest);
		// The URL goes into the request line and the Host header verbatim, so a line
		// break in it would let its author write headers of their own.
		if (!hostLength || rest[hostLength - 1] == ':' || HasLineBreak(url))
		{
			EndWith(connection, HttpUnsupportedProtocol);
			return connection;
		}
		FreeField(connection->host);
		FreeField(connection->path);
		connection->host = CopyText(rest, hostLength);
		// A proxy needs the whole URL in the request line, a server only the path.
		if (connection->viaProxy)
			connection->path = CopyText(url, std::strlen(url));
		else if (slash)
			connection->path = CopyText(slash, std::strlen(slash));
		else
			connection->path = CopyText("/", 1);

		// A kept socket is used again only for the same host and the same route. Otherwise the
		// state must go back to the look-up too, because a kept connection starts at building the
		// request and would skip the connect.
		if (connection->socket >= 0
			&& ((connection->connectedHost && std::strcmp(connection->connectedHost, connection->host))
				|| connection->viaProxy != lastViaProxy))
		{
			CloseSocket(connection);
			connection->state = HttpResolve;
		}

		FreeField(connection->requestBody);
		connection->requestBodyLength = 0;
		std::size_t length = 0;
		// A length of 0 with a body means a zero-terminated text, whose length is measured here.
		if (body)
			length = bodyLength ? std::size_t(bodyLength) : std::strlen(static_cast<const char *>(body));
		if (length)
		{
			connection->requestBody = static_cast<char *>(std::malloc(length));
			std::memcpy(connection->requestBody, body, length);
			connection->requestBodyLength = int(length);
		}
		// A reused connection still carries the marks of its last reply, which would mislead the
		// parser.
		connection->serverCloses = 0;
		connection->requestLength = 0;
		connection->sentLength = 0;
		connection->chunked = 0;
		connection->expectChunkSize = 0;
		connection->remaining = 0;
		connection->contentLength = 0;
		connection->headLines = 0;
		connection->headBytes = 0;
		connection->interimReplies = 0;
		connection->lastActivity = now;
		connection->deadline = DeadlineFromNow(requestDeadline, HttpRequestDeadlineSeconds);
		return connection;
	}

	HttpConnection *StartFreshRequest(const char *url, const void *body, int bodyLength)
	{
		return StartRequest(nullptr, url, body, bodyLength, 0);
	}

	void AllowLongTransfer(HttpConnection *connection)
	{
		// Counted from this call and not from the start of the request, and it replaces the
		// shorter deadline.
		connection->deadline = DeadlineFromNow(transferDeadline, HttpTransferDeadlineSeconds);
	}

	void SetDeadlines(int requestMilliseconds, int transferMilliseconds)
	{
		requestDeadline = requestMilliseconds;
		transferDeadline = transferMilliseconds;
	}

	bool AddHeader(HttpConnection *connection, const char *name, const char *value)
	{
		if (!name || !value || HasLineBreak(name) || HasLineBreak(value))
		{
			// The request is ended rather than sent without the header. One that has already ended
			// keeps its status.
			if (connection->state != HttpDone)
				EndWith(connection, HttpInternalError);
			return false;
		}
		// The 4 stands for ": " and the line break: "Key" and "ab" add 3 + 2 + 4 = 9 characters.
		// One more byte is allocated for the zero, which the next header overwrites.
		std::size_t added = std::strlen(name) + std::strlen(value) + 4;
		std::size_t length = std::size_t(connection->extraHeadersLength);
		connection->extraHeaders = static_cast<char *>(std::realloc(connection->extraHeaders, length + added + 1));
		std::snprintf(connection->extraHeaders + length, added + 1, "%s: %s\r\n", name, value);
		connection->extraHeadersLength = int(length + added);
		return true;
	}

	bool AddHeader(HttpConnection *connection, const ByteString &name, const ByteString &value)
	{
		// As a C string the text would end at the zero and a shortened header would go out, so the
		// null pair sends it down the refusing path.
		if (name.find('\0') != ByteString::npos || value.find('\0') != ByteString::npos)
			return AddHeader(connection, nullptr, nullptr);
		return AddHeader(connection, name.c_str(), value.c_str());
	}

	// Does one piece of work and returns 1 once the request has ended, in whatever way, or 0 when
	// it must be called again. The ending and the deadline are checked first, so they take effect
	// in each state.
	int Step(HttpConnection *connection)
	{
		std::time_t now = std::time(nullptr);
		if (connection->state != HttpDone && connection->endings != endings.load())
		{
			EndWith(connection, HttpNetworkNotAvailable);
			return 1;
		}
		// Progress keeps the silence time-out away, never the deadline.
		if (connection->state != HttpDone && Platform::MonotonicMilliseconds() >= connection->deadline)
		{
			EndWith(connection, HttpTimedOut);
			return 1;
		}
		switch (connection->state)
		{
		case HttpResolve:
		{
			// The proxy's address was taken when the request started.
			if (connection->viaProxy)
			{
				connection->state = HttpStartConnect;
				return 0;
			}
			// The first pass starts the helper thread, and later passes only ask whether it is
			// done.
			if (!connection->lookUp)
			{
				auto resolve = resolver.load();
				connection->lookUp = StartLookUp(connection->host, resolve ? resolve : ResolveHost);
				if (!connection->lookUp)
				{
					EndWith(connection, HttpInternalError);
					return 1;
				}
				return 0;
			}
			HttpLookUp *lookUp = connection->lookUp;
			if (!lookUp->done.load(std::memory_order_acquire))
				return 0;
			// Copied out before the share is given up, because that may free the record.
			const bool found = lookUp->found;
			connection->address = lookUp->address;
			ReleaseLookUp(lookUp);
			connection->lookUp = nullptr;
			if (!found)
			{
				EndWith(connection, HttpServerNotFound);
				return 1;
			}
			connection->state = HttpStartConnect;
			return 0;
		}

		case HttpStartConnect:
			// The silence time-out starts with the connect; the look-up before it is limited by
			// the deadline alone.
			connection->lastActivity = now;
			connection->state = HttpConnecting;
			return 0;

		case HttpConnecting:
		{
			// Made on the first pass only; later passes go on with the same socket.
			if (connection->socket < 0)
			{
				connection->socket = ::socket(AF_INET, SOCK_STREAM, 0);
				if (connection->socket < 0)
				{
					EndWith(connection, HttpInternalError);
					return 1;
				}
				FreeField(connection->connectedHost);
				connection->connectedHost = CopyText(connection->host, std::strlen(connection->host));
				// Without O_NONBLOCK the connect, send and recv calls could block the thread that
				// steps this request.
				int flags = fcntl(connection->socket, F_GETFL, 0);
				if (flags < 0 || fcntl(connection->socket, F_SETFL, flags | O_NONBLOCK) < 0)
				{
					EndWith(connection, HttpInternalError);
					return 1;
				}
			}
			// Called again on each pass: EINPROGRESS and EALREADY mean that it is still under way,
			// and 0 or EISCONN that the connection stands.
			int result = connect(connection->socket, reinterpret_cast<const sockaddr *>(&connection->address), sizeof(sockaddr_in));
			if (result == 0 || errno == EISCONN)
				connection->state = HttpBuildRequest;
			else if (errno != EINPROGRESS && errno != EALREADY)
			{
				EndWith(connection, HttpInternalError);
				return 1;
			}
			return TimedOut(connection, now) ? 1 : 0;
		}

		case HttpBuildRequest:
			BuildRequestText(connection);
			connection->state = HttpSending;
			connection->lastActivity = now;
			return 0;

		case HttpSending:
		{
			// The system may take only a part: if 600 of 1000 bytes went out, the next pass goes
			// on at offset 600.
			ssize_t sent = send(connection->socket, connection->requestText + connection->sentLength,
				connection->requestLength - connection->sentLength, MSG_NOSIGNAL);
			// The peer closed or reset the connection before taking the whole request: a
			// cut like one in the reply.
			if (sent < 0 && (errno == ECONNRESET || errno == EPIPE))
			{
				EndWith(connection, HttpMalformedResponse);
				return 1;
			}
			// EAGAIN and EINTR mean only that nothing could be sent this time, so they are left to
			// the silence time-out.
			if (sent < 0 && errno != EINTR && errno != EAGAIN)
			{
				EndWith(connection, HttpInternalError);
				return 1;
			}
			if (sent > 0)
			{
				connection->sentLength += int(sent);
				if (connection->sentLength >= connection->requestLength)
				{
					FreeField(connection->requestText);
					connection->state = HttpReceiving;
				}
				connection->lastActivity = now;
				return 0;
			}
			return TimedOut(connection, now) ? 1 : 0;
		}

		case HttpReceiving:
		{
			char buffer[ReceiveChunk];
			ssize_t received = recv(connection->socket, buffer, sizeof(buffer), 0);
			// The peer closed or reset the connection before the reply was complete.
			if (received == 0 || (received < 0 && errno == ECONNRESET))
			{
				EndWith(connection, HttpMalformedResponse);
				return 1;
			}
			if (received < 0 && errno != EINTR && errno != EAGAIN)
			{
				EndWith(connection, HttpInternalError);
				return 1;
			}
			if (received < 0)
				return TimedOut(connection, now) ? 1 : 0;
			// Must be parsed before the state is looked at, since the parser decides whether the
			// reply is complete or malformed.
			ParseReply(connection, buffer, int(received));
			connection->lastActivity = now;
			return connection->state == HttpDone ? 1 : 0;
		}

		// A request that has ended stays ended, so a further call does nothing.
		default:
			return 1;
		}
	}

	char *Finish(HttpConnection *connection, int *status, int *length)
	{
		// A caller that has not stepped the request to its end waits here until it is over.
		if (connection->state != HttpDone)
			RunToEnd(connection);
		FreeRequestFields(connection);
		if (status)
			*status = connection->status;
		if (length)
			*length = connection->replyLength;
		// The body passes to the caller, who frees it with std::free. The zero behind it is not
		// counted in the length, and a reply without body bytes gives null.
		char *body = connection->replyBody;
		if (body)
			body[connection->replyLength] = 0;
		connection->replyBody = nullptr;
		connection->replyCapacity = 0;
		connection->replyLength = 0;
		connection->contentLength = 0;
		// Without keepAlive the connection is gone after this call and the caller's pointer must
		// not be used again.
		if (!connection->keepAlive)
			FreeConnection(connection);
		else if (connection->serverCloses || !connection->replyComplete || connection->socket < 0)
		{
			// A socket whose reply was not read to its end may still hold old bytes, which would
			// be taken for the beginning of the next reply.
			CloseSocket(connection);
			connection->state = HttpResolve;
		}
		else
			connection->state = HttpBuildRequest;
		return body;
	}

	void Progress(HttpConnection *connection, int *total, int *received)
	{
		// This is the announced length, so it is 0 until that header has been read and for a
		// chunked reply without one.
		if (total)
			*total = int(connection->contentLength);
		if (received)
			*received = connection->replyLength;
	}

	void Abort(HttpConnection *connection)
	{
		// Frees nothing: Finish or Close must still follow, and neither will wait for the request
		// any more.
		connection->state = HttpDone;
	}

	void Close(HttpConnection *connection)
	{
		// Finish clears the host, so a host here means a request that was started and not
		// finished. It is run to its end first unless Abort was called.
		if (connection->host && connection->state != HttpDone)
			RunToEnd(connection);
		FreeConnection(connection);
	}

	char *Get(const char *url, int *status, int *length)
	{
		return Finish(StartFreshRequest(url, nullptr, 0), status, length);
	}

	char *GetWithAuth(const char *url, const char *user, const char *password, const char *session, int *status, int *length)
	{
		HttpConnection *connection = StartFreshRequest(url, nullptr, 0);
		// The headers go in before Finish takes the first step, while the request text is not yet
		// built. Without a user name the request goes out plain.
		if (user && *user)
			AddAuthHeaders(connection, user, password, session);
		return Finish(connection, status, length);
	}

	char *Post(const char *url, const void *body, int bodyLength, int *status, int *length)
	{
		return Finish(StartFreshRequest(url, body, bodyLength), status, length);
	}

	const char *StatusText(int code)
	{
		switch (code)
		{
		case 0: return "Status code 0 (bug?)";
		case 100: return "Continue";
		case 101: return "Switching Protocols";
		case 102: return "Processing";
		case 200: return "OK";
		case 201: return "Created";
		case 202: return "Accepted";
		case 203: return "Non-Authoritative Information";
		case 204: return "No Content";
		case 205: return "Reset Content";
		case 206: return "Partial Content";
		case 207: return "Multi-Status";
		case 300: return "Multiple Choices";
		case 301: return "Moved Permanently";
		case 302: return "Found";
		case 303: return "See Other";
		case 304: return "Not Modified";
		case 305: return "Use Proxy";
		case 306: return "Switch Proxy";
		case 307: return "Temporary Redirect";
		case 400: return "Bad Request";
		case 401: return "Unauthorized";
		case 402: return "Payment Required";
		case 403: return "Forbidden";
		case 404: return "Not Found";
		case 405: return "Method Not Allowed";
		case 406: return "Not Acceptable";
		case 407: return "Proxy Authentication Required";
		case 408: return "Request Timeout";
		case 409: return "Conflict";
		case 410: return "Gone";
		case 411: return "Length Required";
		case 412: return "Precondition Failed";
		case 413: return "Request Entity Too Large";
		case 414: return "Request URI Too Long";
		case 415: return "Unsupported Media Type";
		case 416: return "Requested Range Not Satisfiable";
		case 417: return "Expectation Failed";
		case 418: return "I'm a teapot";
		case 422: return "Unprocessable Entity";
		case 423: return "Locked";
		case 424: return "Failed Dependency";
		case 425: return "Unordered Collection";
		case 426: return "Upgrade Required";
		case 444: return "No Response";
		case 450: return "Blocked by Windows Parental Controls";
		case 499: return "Client Closed Request";
		case 500: return "Internal Server Error";
		case 501: return "Not Implemented";
		case 502: return "Bad Gateway";
		case 503: return "Service Unavailable";
		case 504: return "Gateway Timeout";
		case 505: return "HTTP Version Not Supported";
		case 506: return "Variant Also Negotiates";
		case 507: return "Insufficient Storage";
		case 509: return "Bandwidth Limit Exceeded";
		case 510: return "Not Extended";
		// The codes from 600 on are not statuses of the protocol but name the client's own ways of
		// ending a request.
		case 600: return "Internal Client Error";
		case 601: return "Unsupported Protocol";
		case 602: return "Server Not Found";
		case 603: return "Malformed Response";
		case 604: return "Network Not Available";
		case 605: return "Request Timed Out";
		default: return "Unknown Status Code";
		}
	}
}
