#pragma once
// The key pairs of the update payload's fuzz target, made from fixed seeds so that the
// seed program can sign for the same key: one the check is given, one it never is.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <sodium.h>
#include <vector>
#include "screens/update/UpdatePayload.h"

namespace fuzzkeys
{
struct KeyPair
{
	UpdateKey publicKey{};
	std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret{};
};

inline KeyPair FromSeed(unsigned char fill)
{
	if (sodium_init() < 0)
		__builtin_trap();
	std::array<unsigned char, crypto_sign_SEEDBYTES> seed;
	seed.fill(fill);
	KeyPair pair;
	crypto_sign_seed_keypair(pair.publicKey.data(), pair.secret.data(), seed.data());
	return pair;
}

inline const KeyPair &TestKey()
{
	static const KeyPair pair = FromSeed(0x5A);
	return pair;
}

inline const KeyPair &OtherKey()
{
	static const KeyPair pair = FromSeed(0xA5);
	return pair;
}

// An input: one byte that says how long the signature is (0: none; n: n - 1 bytes),
// the signature, then the payload.
struct Input
{
	std::optional<std::vector<unsigned char>> signature;
	const char *payload;
	int length;
};

inline Input Split(const unsigned char *data, std::size_t size)
{
	Input input{ std::nullopt, reinterpret_cast<const char *>(data), int(size) };
	if (!size)
		return input;
	const std::size_t signatureLength = std::min<std::size_t>(data[0] ? data[0] - 1u : 0, size - 1);
	if (data[0])
		input.signature.emplace(data + 1, data + 1 + signatureLength);
	const std::size_t skip = 1 + (data[0] ? signatureLength : 0);
	input.payload = reinterpret_cast<const char *>(data + skip);
	input.length = int(size - skip);
	return input;
}
}
