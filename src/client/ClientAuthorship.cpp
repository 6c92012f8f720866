#include "client/Client.h"

void Client::SetAuthorship(const Json::Value &record)
{
	std::lock_guard<std::mutex> lock(authorshipLock);
	authorship = record;
}

Json::Value Client::Authorship() const
{
	std::lock_guard<std::mutex> lock(authorshipLock);
	return authorship;
}

void Client::ClearAuthorship()
{
	std::lock_guard<std::mutex> lock(authorshipLock);
	authorship = Json::Value();
}
