#pragma once
// What the self-update's tests share: a key pair made here for the test (never the
// build's), payloads packed as the update server keeps them, and the fake's update file.
#include <bzlib.h>
#include <cstring>
#include <sodium.h>
#include <string>
#include <vector>
#include <json/json.h>
#include "client/FakeService.h"
#include "screens/update/UpdatePayload.h"

namespace updatetest
{
struct TestKeys
{
	UpdateKey publicKey{};
	std::vector<char> seed = std::vector<char>(crypto_sign_SEEDBYTES);
	std::vector<unsigned char> secret = std::vector<unsigned char>(crypto_sign_SECRETKEYBYTES);

	// A fresh key pair from random bytes.
	TestKeys()
	{
		if (sodium_init() < 0)
			throw std::runtime_error("libsodium did not start");
		randombytes_buf(seed.data(), seed.size());
		crypto_sign_seed_keypair(publicKey.data(), secret.data(), reinterpret_cast<unsigned char *>(seed.data()));
	}

	std::vector<unsigned char> Sign(const std::vector<char> &message) const
	{
		std::vector<unsigned char> signature(crypto_sign_BYTES);
		crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char *>(message.data()),
			message.size(), secret.data());
		return signature;
	}
};

inline std::vector<char> Bytes(const std::string &text)
{
	return std::vector<char>(text.begin(), text.end());
}

// "BuTT", the announced size (the program's own unless given), the bzip2 stream.
inline std::vector<char> Pack(const std::vector<char> &program, long long announced = -1)
{
	const unsigned size = announced < 0 ? unsigned(program.size()) : unsigned(announced);
	std::vector<char> packed(program.size() + program.size() / 100 + 600 + 8);
	unsigned length = unsigned(packed.size() - 8);
	if (BZ2_bzBuffToBuffCompress(packed.data() + 8, &length, const_cast<char *>(program.data()),
			unsigned(program.size()), 9, 0, 0) != BZ_OK)
		throw std::runtime_error("bzip2 refused the program");
	std::memcpy(packed.data(), "BuTT", 4);
	for (int i = 0; i < 4; ++i)
		packed[4 + i] = char((size >> (8 * i)) & 0xFF);
	packed.resize(length + 8);
	return packed;
}

// The update file at path with, beside it, the signature (none when empty).
inline void Serve(FakeService &fake, const std::string &path, const std::vector<char> &payload,
	const std::vector<unsigned char> *signature)
{
	Json::Value order;
	order["command"] = "update";
	order["path"] = path;
	order["data"] = FakeService::Base64(payload);
	if (signature)
		order["signature"] = FakeService::Base64(std::vector<char>(signature->begin(), signature->end()));
	fake.Command(order);
}

// The same, signed by the fake itself with the key made from the seed.
inline void ServeSignedByFake(FakeService &fake, const std::string &path, const std::vector<char> &payload,
	const TestKeys &keys)
{
	Json::Value order;
	order["command"] = "update";
	order["path"] = path;
	order["data"] = FakeService::Base64(payload);
	order["seed"] = FakeService::Base64(keys.seed);
	fake.Command(order);
}
}
