#pragma once
// The uploader as the fake service knows it, the uploads in its log of requests, and
// their form parts.
#include <json/json.h>
#include <string>
#include <vector>
#include "client/FakeService.h"
#include "client/UserSession.h"

namespace savetest
{
// The session of that user as the fake service opened it ("sess-" and "key-" with the id).
inline UserSession User(const ByteString &name, int id = 42)
{
	UserSession user;
	user.userId = id;
	user.username = name;
	user.sessionId = "sess-" + std::to_string(id);
	user.sessionKey = "key-" + std::to_string(id);
	return user;
}

inline std::vector<Json::Value> UploadsIn(const Json::Value &requests)
{
	std::vector<Json::Value> found;
	for (const Json::Value &request : requests)
		if (request["path"].asString() == "/Save.api")
			found.push_back(request);
	return found;
}

// The part's bytes; "(none)" when the form has no such part.
inline std::string FormPart(const Json::Value &upload, const std::string &name)
{
	for (const Json::Value &part : upload["parts"])
		if (part["name"].asString() == name)
			return FakeService::FromBase64(part["value"].asString());
	return "(none)";
}
}
