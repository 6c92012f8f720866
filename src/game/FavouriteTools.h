#pragma once
// The user's favourite tools, by identifier, oldest first. Kept by identifier rather than
// by tool, so the list survives menu rebuilds, and identifiers of tools that do not exist
// (yet) stay in it without harm. Stored under "Favorites" in the preferences.
#include <mutex>
#include <vector>
#include "core/String.h"

class Client;

class FavouriteTools
{
public:
	// The one list of the process.
	static FavouriteTools &Instance();

	std::vector<ByteString> List() const;
	bool HasAny() const;
	// Exact comparison: same length, same bytes.
	bool Contains(const ByteString &identifier) const;
	// Refuses an identifier the list holds already.
	void Add(const ByteString &identifier);
	// Drops every copy; the others keep their order.
	void Remove(const ByteString &identifier);

	// Replaces the list with the stored one, duplicates and unknown identifiers included;
	// an empty list when none is stored.
	void ReadFromPrefs(const Client &client);
	void StoreInPrefs(Client &client) const;
	// The same with the program's client.
	void ReadFromPrefs();
	void StoreInPrefs() const;

private:
	mutable std::mutex lock;
	std::vector<ByteString> identifiers;
};
