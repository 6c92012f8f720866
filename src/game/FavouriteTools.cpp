/*
 * Keeps one process-wide list of identifiers behind a mutex that each access to the list takes.
 * Readers get a copy or a yes or no, so no reference into the list leaves the lock. Loading and
 * storing talk to the client outside the lock and hold it just to swap or copy the list.
 */
#include "game/FavouriteTools.h"
#include <algorithm>
#include <json/json.h>
#include "client/Client.h"

namespace
{
const ByteString favouritesKey = "Favorites";
}

FavouriteTools &FavouriteTools::Instance()
{
	static FavouriteTools favourites;
	return favourites;
}

std::vector<ByteString> FavouriteTools::List() const
{
	std::lock_guard<std::mutex> guard(lock);
	return identifiers;
}

bool FavouriteTools::HasAny() const
{
	std::lock_guard<std::mutex> guard(lock);
	return !identifiers.empty();
}

bool FavouriteTools::Contains(const ByteString &identifier) const
{
	std::lock_guard<std::mutex> guard(lock);
	return std::find(identifiers.begin(), identifiers.end(), identifier) != identifiers.end();
}

void FavouriteTools::Add(const ByteString &identifier)
{
	std::lock_guard<std::mutex> guard(lock);
	// The search is repeated here because Contains locks the same non-recursive mutex.
	if (std::find(identifiers.begin(), identifiers.end(), identifier) == identifiers.end())
		identifiers.push_back(identifier);
}

void FavouriteTools::Remove(const ByteString &identifier)
{
	std::lock_guard<std::mutex> guard(lock);
	identifiers.erase(std::remove(identifiers.begin(), identifiers.end(), identifier), identifiers.end());
}

void FavouriteTools::ReadFromPrefs(const Client &client)
{
	std::vector<ByteString> stored = client.ReadByteStringListPref(favouritesKey);
	std::lock_guard<std::mutex> guard(lock);
	identifiers = std::move(stored);
}

void FavouriteTools::StoreInPrefs(Client &client) const
{
	// Values are copied under the lock and stored after the inner block releases it, so the client
	// call does not hold up other users of the list.
	std::vector<Json::Value> values;
	{
		std::lock_guard<std::mutex> guard(lock);
		for (const ByteString &identifier : identifiers)
			values.emplace_back(identifier);
	}
	client.StoreListPref(favouritesKey, values);
}

void FavouriteTools::ReadFromPrefs()
{
	ReadFromPrefs(Client::Instance());
}

void FavouriteTools::StoreInPrefs() const
{
	StoreInPrefs(Client::Instance());
}
