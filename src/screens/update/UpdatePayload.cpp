/*
 * Turns a downloaded body into a verified program. Length, format tag and announced size are
 * checked first, then the bzip2 stream is unpacked, and the Ed25519 signature is checked last,
 * because it covers the unpacked bytes and not the compressed ones. A refusal returns a new result
 * with its reason, so partly unpacked data does not reach the caller.
 */
#include "screens/update/UpdatePayload.h"
#include <bzlib.h>
#include <cstring>
#include <new>
#include <sodium.h>
#include "core/Composer.h"
#include "core/TextHelpers.h"

namespace
{
// Four bytes of format tag and four of size come before the compressed stream.
constexpr int HeaderLength = 8;
constexpr int ShortestPayload = 16;

int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

UnpackedUpdate Refused(String reason)
{
	UnpackedUpdate refused;
	refused.reason = std::move(reason);
	return refused;
}

// The integrity check: empty when the program is the one the key's holder signed.
String SignatureFault(const std::vector<char> &program, const std::optional<std::vector<unsigned char>> &signature,
	const std::optional<UpdateKey> &key)
{
	if (!key)
		return NoUpdateKeyReason;
	if (!signature)
		return "The update has no signature";
	// The verify call reads a fixed number of bytes, so a shorter signature would be read past its
	// end.
	if (signature->size() != UpdateSignatureLength)
		return "The update's signature is malformed";
	// Safe to call from any thread and more than once.
	if (sodium_init() < 0)
		return "The signature check could not be started";
	if (crypto_sign_verify_detached(signature->data(), reinterpret_cast<const unsigned char *>(program.data()),
			program.size(), key->data()) != 0)
		return "The update's signature does not match";
	return String();
}
}

std::optional<UpdateKey> ParseUpdateKey(const ByteString &hex)
{
	UpdateKey key;
	// Two digits make a byte; the exact length also keeps the indexes below inside the text.
	if (hex.size() != key.size() * 2)
		return std::nullopt;
	for (std::size_t i = 0; i < key.size(); ++i)
	{
		const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
		if (high < 0 || low < 0)
			return std::nullopt;
		// The digits "1f" give 1 * 16 + 15 = 31.
		key[i] = (unsigned char)(high * 16 + low);
	}
	return key;
}

bool IsUpdateFilePath(const ByteString &file)
{
	if (file.empty() || file[0] != '/')
		return false;
	// In an HTTP request line a space ends the path and a line break ends the line.
	for (unsigned char c : file)
		if (c == ' ' || IsControlByte(c))
			return false;
	return true;
}

UnpackedUpdate UnpackUpdate(const char *body, int length, const std::optional<std::vector<unsigned char>> &signature,
	const std::optional<UpdateKey> &key, unsigned maxSize)
{
	// Comes first, so the header bytes read below exist.
	if (length < ShortestPayload)
		return Refused(StringComposer().AppendString("Unsufficient data, got ").AppendInt(length).AppendString(" bytes").ToString());
	if (std::memcmp(body, "BuTT", 4) != 0)
		return Refused("Invalid update format");
	const auto *header = reinterpret_cast<const unsigned char *>(body);
	// Lowest byte first: 00 10 00 00 in hex is 4096. The top byte is made unsigned before its
	// shift, since 128 or more would overflow an int.
	const unsigned size = header[4] | header[5] << 8 | header[6] << 16 | unsigned(header[7]) << 24;
	UnpackedUpdate update;
	// A size beyond any program of ours is refused before anything is allocated.
	bool allocated = size <= maxSize;
	if (allocated)
	{
		try
		{
			update.program.resize(size);
		}
		catch (const std::bad_alloc &)
		{
			allocated = false;
		}
	}
	if (!allocated)
		return Refused(StringComposer()
						   .AppendString("Unable to allocate ")
						   .AppendUInt(size)
						   .AppendString(" bytes of memory for decompression")
						   .ToString());
	// Goes in as the buffer's room and comes out as the bytes written; a stream that needs more
	// room fails with a code.
	unsigned produced = size;
	const int code = BZ2_bzBuffToBuffDecompress(update.program.data(), &produced, const_cast<char *>(body) + HeaderLength,
		unsigned(length - HeaderLength), 0, 0);
	if (code != BZ_OK)
		return Refused(StringComposer().AppendString("Unable to decompress update: ").AppendInt(code).ToString());
	// A stream may yield less than announced. The unused tail has to go before the signature
	// check, which covers the whole vector.
	update.program.resize(produced);
	String fault = SignatureFault(update.program, signature, key);
	if (!fault.empty())
		return Refused(std::move(fault));
	update.unpacked = true;
	return update;
}
