// libFuzzer target: any bytes as a server's reply, fed to the reply reader whole or in
// pieces of pseudo-random sizes. The reader must end in a status, never read past a
// piece (each lives in a buffer of its own size) and never grow past its caps, those of
// the head included.
// Input: two bytes choosing keep-alive and the piece sizes, then the reply.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "client/http/private/HttpReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 2)
		return 0;
	const int keepAlive = data[0] & 1;
	unsigned seed = data[1] | (data[0] << 8);
	const char *reply = reinterpret_cast<const char *>(data + 2);
	const int length = int(size - 2);

	HttpConnection *connection = Http::NewReplyReader(keepAlive);
	for (int offset = 0; offset < length;)
	{
		seed = seed * 1103515245u + 12345u;
		int piece = (data[0] & 2) ? length - offset : 1 + int((seed >> 16) % 64u);
		if (piece > length - offset)
			piece = length - offset;
		char *copy = static_cast<char *>(std::malloc(std::size_t(piece)));
		std::memcpy(copy, reply + offset, std::size_t(piece));
		Http::ReadReplyBytes(connection, copy, piece);
		std::free(copy);
		offset += piece;
		if (connection->lineCapacity > 2 * HttpMaxLineLength + 2 || connection->replyCapacity > 2 * HttpMaxReplyBody + 2 ||
			connection->replyLength > HttpMaxReplyBody || connection->lineLength > HttpMaxLineLength ||
			connection->headBytes > HttpMaxHeadBytes)
			std::abort();
		// The line or interim reply that went past a limit of the head ended the reply.
		const bool pastHead = connection->headLines > HttpMaxHeadLines || connection->interimReplies > HttpMaxInterimReplies;
		if (pastHead && (connection->state != HttpDone || connection->status != HttpMalformedResponse))
			std::abort();
	}
	// The socket is gone: an unfinished reply ends with our own failure status.
	int status = 0, bodyLength = -1;
	char *body = Http::Finish(connection, &status, &bodyLength);
	if (bodyLength < 0 || bodyLength > HttpMaxReplyBody || (bodyLength > 0 && !body))
		std::abort();
	std::free(body);
	if (keepAlive)
		Http::Close(connection);
	return 0;
}
