#pragma once
// The MD5 message digest of RFC 1321, for the service's password hashes.
#include <cstdint>

struct Md5
{
	std::uint32_t state[4];
	std::uint32_t bits[2]; // message length in bits, low word first
	unsigned char block[64];

	static void Init(Md5 &context);
	static void Update(Md5 &context, const void *data, unsigned length);
	static void Final(unsigned char digest[16], Md5 &context);
	static void Transform(std::uint32_t state[4], const unsigned char block[64]);
	// 32 lower-case hex digits and a zero byte; a length of 0 means the data's string length.
	static void HexDigest(char out[33], const char *data, int length);
	static void HexOf(char out[33], const unsigned char digest[16]);
};
