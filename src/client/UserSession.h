#pragma once
// The signed-in user: user id 0 means nobody is signed in.
#include "core/String.h"

enum ElevationLevel : int
{
	ElevationAdmin = 0,
	ElevationModerator = 1,
	ElevationNone = 2,
};

// "Admin", "Mod" and "None": the words of the preferences file and the sign-in reply.
const char *ElevationWord(ElevationLevel elevation);
ElevationLevel ElevationFromWord(const ByteString &word);

struct UserSession
{
	int userId = 0;
	ByteString username;
	ByteString sessionId;
	ByteString sessionKey;
	ElevationLevel elevation = ElevationNone;

	// The session key as it goes after "Key=" in a query: percent-encoded, so a key
	// taken from the preferences file can never add parameters of its own.
	ByteString QueryKey() const;
};
