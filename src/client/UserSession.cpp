/*
 * Converts elevation levels to words and back, and encodes the session key for queries.
 */
#include "client/UserSession.h"
#include "core/TextHelpers.h"

const char *ElevationWord(ElevationLevel elevation)
{
	switch (elevation)
	{
	case ElevationAdmin:
		return "Admin";
	case ElevationModerator:
		return "Mod";
	default:
		return "None";
	}
}

ElevationLevel ElevationFromWord(const ByteString &word)
{
	// The match is exact, so "admin" or an unknown word gives no elevation.
	if (word == "Admin")
		return ElevationAdmin;
	if (word == "Mod")
		return ElevationModerator;
	return ElevationNone;
}

ByteString UserSession::QueryKey() const
{
	return PercentEncode(sessionKey);
}
