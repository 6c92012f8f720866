/*
 * Checks the MD5 code against two references: fixed digests of short messages, and the md5sum
 * program run on a temporary file. The anonymous helpers give both sides as 32 hex digits, so the
 * tests compare plain strings. The whole-message and the piecewise calls must agree with md5sum,
 * and the sign-in hash is rebuilt from the same outside digest.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "client/http/Http.h"
#include "client/http/Md5.h"

namespace
{
	std::string HexDigest(const std::string &data)
	{
		char out[33];
		Md5::HexDigest(out, data.data(), int(data.size()));
		return out;
	}

	// The digest as the system's md5sum computes it.
	std::string Md5sum(const std::string &data)
	{
		// mkstemp writes the chosen name over the X's, so this has to be a writable array and not
		// a pointer to a literal.
		char name[] = "/tmp/velmora_md5_XXXXXX";
		int fd = mkstemp(name);
		EXPECT_GE(fd, 0);
		EXPECT_EQ(write(fd, data.data(), data.size()), ssize_t(data.size()));
		close(fd);
		std::string command = std::string("md5sum ") + name;
		FILE *pipe = popen(command.c_str(), "r");
		// Room for 32 digits and the zero byte. The scan stops at the space before the file name
		// that md5sum prints after the digest.
		char digest[33] = {};
		EXPECT_EQ(std::fscanf(pipe, "%32s", digest), 1);
		pclose(pipe);
		unlink(name);
		return digest;
	}
}

TEST(Md5, Rfc1321TestSuite)
{
	struct Case
	{
		const char *message;
		const char *digest;
	} cases[] = {
		{ "", "d41d8cd98f00b204e9800998ecf8427e" },
		{ "a", "0cc175b9c0f1b6a831c399e269772661" },
		{ "abc", "900150983cd24fb0d6963f7d28e17f72" },
		{ "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
		{ "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
		{ "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
		{ "12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a" },
	};
	for (auto &test : cases)
	{
		char out[33];
		Md5::HexDigest(out, test.message, 0); // 0: up to the zero byte
		EXPECT_STREQ(out, test.digest) << '"' << test.message << '"';
		EXPECT_EQ(Md5sum(test.message), test.digest);
	}
}

TEST(Md5, AgreesWithMd5sumAcrossBlockBoundariesAndPieces)
{
	std::string data;
	for (int i = 0; i < 70000; i++)
		data.push_back(char((i * 131 + i / 7) & 0xff)); // zero bytes included
	// MD5 pads with one byte and an 8-byte length to blocks of 64: 55 + 9 = 64 just fits, while 56
	// spills into a second block. 119 and 120 are the same edge one block later.
	for (std::size_t length : { 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 70000 })
	{
		std::string message = data.substr(0, length);
		std::string expected = Md5sum(message);
		EXPECT_EQ(HexDigest(message), expected) << length;

		// Fed in uneven pieces, the digest is the same.
		Md5 context;
		Md5::Init(context);
		// The piece sizes run 1, 4, 13, 40, 24, 73 and so on, so the pieces start and end at odd
		// places within a block. The min cuts the last one to what is left.
		for (std::size_t at = 0, piece = 1; at < length; at += piece, piece = piece * 3 % 97 + 1)
			Md5::Update(context, message.data() + at, unsigned(std::min(piece, length - at)));
		unsigned char digest[16];
		Md5::Final(digest, context);
		char out[33];
		Md5::HexOf(out, digest);
		EXPECT_EQ(out, expected) << length;
	}
}

TEST(Md5, SignInHashIsTheDigestOfNameDashAndPasswordDigest)
{
	char hash[33];
	Http::SignInHash(hash, "someone", "pa ss:word");
	EXPECT_EQ(hash, Md5sum("someone-" + Md5sum("pa ss:word")));
	EXPECT_EQ(std::string(hash).size(), 32u);
}
