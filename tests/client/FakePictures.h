#pragma once
// The fake service's picture paths, as the broker's tests and the toolkit's pictures use
// them: serve a picture, hold one until released, and count the requests for a path.
#include <string>
#include <vector>
#include "client/FakeService.h"

namespace fakepictures
{
inline void Serve(FakeService &fake, const std::string &path, const std::vector<char> &data)
{
	Json::Value order;
	order["command"] = "picture";
	order["path"] = path;
	order["data"] = FakeService::Base64(data);
	fake.Command(order);
}

// The picture is served once Release names the path.
inline void Hold(FakeService &fake, const std::string &path, const std::vector<char> &data)
{
	Json::Value extra;
	extra["data"] = FakeService::Base64(data);
	fake.Behave(path, "hold", extra);
}

inline void Release(FakeService &fake, const std::string &path)
{
	fake.Release(path);
}

inline int RequestsFor(FakeService &fake, const std::string &path)
{
	return int(fake.RequestsOf(path).size());
}
}
