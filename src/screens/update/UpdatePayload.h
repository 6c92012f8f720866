#pragma once
// The announced update as the program takes it: the file path checked before any request,
// and the downloaded payload ("BuTT", the unpacked size, a bzip2 stream) unpacked and
// its program checked against a detached Ed25519 signature before anything is written.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>
#include "core/String.h"

// The public half of the key that updates are signed with.
using UpdateKey = std::array<unsigned char, 32>;
constexpr std::size_t UpdateSignatureLength = 64;

// 64 hexadecimal digits (either case) make a key; anything else, the empty text
// included, none.
std::optional<UpdateKey> ParseUpdateKey(const ByteString &hex);

// An announced file is a path on the update server: it begins with "/" and holds no
// blank and no control character, so it can change nothing of the request but its path.
bool IsUpdateFilePath(const ByteString &file);

// Why every update is refused in a build without a key; the self-update says so, under
// "Update refused", before it fetches anything.
constexpr char NoUpdateKeyReason[] = "This build has no key to check updates with";

struct UnpackedUpdate
{
	bool unpacked = false;
	std::vector<char> program;
	// Why the payload was refused, after "Downloaded update is corrupted\n".
	String reason;
};

// signature: the bytes the server keeps beside the payload, none when it had none.
// Only a program whose signature verifies under key is ever handed back.
UnpackedUpdate UnpackUpdate(const char *body, int length, const std::optional<std::vector<unsigned char>> &signature,
	const std::optional<UpdateKey> &key, unsigned maxSize);
