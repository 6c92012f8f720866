#pragma once
// The uploads in the fake service's log of requests, and their form parts.
#include <json/json.h>
#include <string>
#include <vector>
#include "client/FakeService.h"

namespace savetest
{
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
