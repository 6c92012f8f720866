/*
 * Computes an MD5 digest incrementally: Init sets the starting state, Update gathers bytes in a
 * 64-byte block and runs Transform whenever the block fills, and Final pads the message, appends
 * its length and writes the digest. The context carries all progress between calls, so it serves
 * one message at a time. Final zeroes the context, so Init must run again before it is reused.
 * HexDigest runs the whole sequence on a context of its own.
 */
#include "client/http/Md5.h"
#include <cstring>

namespace
{
	constexpr std::uint32_t RoundConstants[64] = {
		0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
		0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
		0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
		0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
		0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
		0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
		0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
		0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
	};
	constexpr int Shifts[4][4] = { { 7, 12, 17, 22 }, { 5, 9, 14, 20 }, { 4, 11, 16, 23 }, { 6, 10, 15, 21 } };

	// The count must lie between 1 and 31, since 0 would shift right by the full 32 bits, which is
	// undefined. The counts in Shifts run from 4 to 23.
	std::uint32_t RotateLeft(std::uint32_t value, int count)
	{
		return (value << count) | (value >> (32 - count));
	}

	void StoreLittleEndian(unsigned char *out, std::uint32_t value)
	{
		for (int i = 0; i < 4; i++)
			out[i] = (unsigned char)(value >> (8 * i));
	}
}

void Md5::Init(Md5 &context)
{
	context.state[0] = 0x67452301;
	context.state[1] = 0xefcdab89;
	context.state[2] = 0x98badcfe;
	context.state[3] = 0x10325476;
	context.bits[0] = 0;
	context.bits[1] = 0;
	std::memset(context.block, 0, sizeof(context.block));
}

void Md5::Transform(std::uint32_t state[4], const unsigned char block[64])
{
	std::uint32_t words[16];
	// Shifts build each word low byte first whatever the host's byte order: 01 02 03 04 becomes
	// 0x04030201.
	for (int i = 0; i < 16; i++)
		words[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8
			| std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
	std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
	for (int i = 0; i < 64; i++)
	{
		std::uint32_t mixed;
		int word;
		// Each group of 16 steps reads all 16 words in its own order; step 17 takes word (5 * 17 +
		// 1) % 16 = 6.
		switch (i / 16)
		{
		case 0: mixed = (b & c) | (~b & d); word = i; break;
		case 1: mixed = (d & b) | (~d & c); word = (5 * i + 1) % 16; break;
		case 2: mixed = b ^ c ^ d; word = (3 * i + 5) % 16; break;
		default: mixed = c ^ (b | ~d); word = (7 * i) % 16; break;
		}
		// The old d is kept for a, and b changes last because c needs its old value.
		std::uint32_t next = d;
		d = c;
		c = b;
		b = b + RotateLeft(a + mixed + RoundConstants[i] + words[word], Shifts[i / 16][i % 4]);
		a = next;
	}
	state[0] += a;
	state[1] += b;
	state[2] += c;
	state[3] += d;
}

void Md5::Update(Md5 &context, const void *data, unsigned length)
{
	const auto *bytes = static_cast<const unsigned char *>(data);
	// The fill level of the block is derived from the bit count: 520 bits are 65 bytes, so 1 byte
	// is waiting.
	unsigned used = (context.bits[0] >> 3) & 63;
	std::uint32_t low = context.bits[0] + (std::uint32_t(length) << 3);
	// An unsigned sum smaller than its operand has wrapped, so a carry goes to the high word.
	if (low < context.bits[0])
		context.bits[1]++;
	context.bits[0] = low;
	context.bits[1] += std::uint32_t(length) >> 29;
	while (length)
	{
		unsigned take = 64 - used < length ? 64 - used : length;
		std::memcpy(context.block + used, bytes, take);
		used += take;
		bytes += take;
		length -= take;
		if (used == 64)
		{
			Transform(context.state, context.block);
			used = 0;
		}
	}
}

void Md5::Final(unsigned char digest[16], Md5 &context)
{
	unsigned char lengthBytes[8];
	// The length is saved before padding because Update counts the padding bytes too.
	StoreLittleEndian(lengthBytes, context.bits[0]);
	StoreLittleEndian(lengthBytes + 4, context.bits[1]);
	unsigned used = (context.bits[0] >> 3) & 63;
	static const unsigned char padding[64] = { 0x80 };
	// Padding fills the block to byte 56, leaving 8 for the length: 3 used bytes get 53 more,
	// while 60 get 60 and spill into another block.
	Update(context, padding, used < 56 ? 56 - used : 120 - used);
	Update(context, lengthBytes, 8);
	for (int i = 0; i < 4; i++)
		StoreLittleEndian(digest + 4 * i, context.state[i]);
	std::memset(&context, 0, sizeof(context));
}

void Md5::HexOf(char out[33], const unsigned char digest[16])
{
	static const char digits[] = "0123456789abcdef";
	for (int i = 0; i < 16; i++)
	{
		out[2 * i] = digits[digest[i] >> 4];
		out[2 * i + 1] = digits[digest[i] & 15];
	}
	out[32] = 0;
}

void Md5::HexDigest(char out[33], const char *data, int length)
{
	Md5 context;
	Init(context);
	Update(context, data, length ? unsigned(length) : unsigned(std::strlen(data)));
	unsigned char digest[16];
	Final(digest, context);
	HexOf(out, digest);
}
