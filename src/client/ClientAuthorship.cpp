/*
 * Keeps the authorship record of the work in progress and joins it with the records of other
 * saves. A record is a JSON object whose "links" array holds further records, so together they
 * form a tree. The lock is held only while the record is read, replaced or cleared; the joining
 * methods work on copies, and so never take it twice.
 */
#include "client/Client.h"
#include "save/GameSave.h"

namespace
{
// Null, or an object without members: no authorship known.
bool IsEmptyRecord(const Json::Value &record)
{
	return record.isNull() || (record.isObject() && record.empty());
}

// The member of a record, null for anything that is not an object.
Json::Value MemberOf(const Json::Value &record, const char *name)
{
	return record.isObject() ? record.get(name, Json::Value()) : Json::Value();
}

// Records at this depth may still hold links; the depth below is kept without its own.
Json::Value CutAt(const Json::Value &record, int depth)
{
	if (!record.isObject())
		return record;
	Json::Value cut(Json::objectValue);
	for (const auto &name : record.getMemberNames())
	{
		const Json::Value &member = record[name];
		if (name != "links")
		{
			cut[name] = member;
			continue;
		}
		// If the deepest level were 2, records at depths 0 to 2 would keep their links and those
		// at depth 3 would lose them. A "links" member that is no array is dropped at any depth.
		if (depth > GameSave::DeepestAuthorsLevel || !member.isArray())
			continue;
		Json::Value links(Json::arrayValue);
		for (const Json::Value &link : member)
			links.append(CutAt(link, depth + 1));
		cut[name] = links;
	}
	return cut;
}

bool HasLinks(const Json::Value &record)
{
	Json::Value links = MemberOf(record, "links");
	return links.isArray() && !links.empty();
}
}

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

Json::Value Client::CutAuthorship(const Json::Value &record)
{
	return CutAt(record, 0);
}

void Client::CopyAuthorshipInto(Json::Value &record) const
{
	Json::Value current = Authorship();
	if (IsEmptyRecord(current) || !(record.isObject() || record.isNull()))
		return;
	// Work by "a" goes whole into a record by "b" as a link; into another record by "a" only its
	// links go, replacing those there. Two missing names count as equal.
	if (MemberOf(current, "username") != MemberOf(record, "username"))
	{
		Json::Value &links = record["links"];
		if (!links.isArray())
			links = Json::Value(Json::arrayValue);
		links.append(current);
	}
	else if (HasLinks(current))
		record["links"] = current["links"];
	record = CutAuthorship(record);
}

void Client::MergePastedAuthorship(const Json::Value &pasted)
{
	if (IsEmptyRecord(pasted))
		return;
	// Cut first: a record that came with a paste is compared and copied only as deep
	// as a save could hold it.
	Json::Value record = CutAuthorship(pasted);
	if (IsEmptyRecord(Authorship()))
	{
		SetAuthorship(record);
		return;
	}
	Json::Value current = Authorship();
	Json::Value links = MemberOf(record, "links");
	// The paste descends from this very work alone, so it brings no new author.
	if (links.isArray() && links.size() == 1 && links[0] == current)
		return;
	if (MemberOf(current, "username") != MemberOf(record, "username"))
	{
		Json::Value list(Json::arrayValue);
		// Wrapped in a list so that the duplicate check below applies to it too.
		list.append(record);
		AppendAuthorLinks(list);
	}
	else if (HasLinks(record))
		AppendAuthorLinks(links);
}

void Client::AppendAuthorLinks(const Json::Value &list)
{
	if (!list.isArray())
		return;
	// Stays unchanged while the copy gains links, so the stop test compares with the work as it
	// was.
	const Json::Value original = Authorship();
	if (!original.isObject())
		return;
	Json::Value current = original;
	for (const Json::Value &element : list)
	{
		// From a list of x, the work and y, only x is added.
		if (element == original)
			break;
		Json::Value &links = current["links"];
		if (!links.isArray())
			links = Json::Value(Json::arrayValue);
		bool known = false;
		for (const Json::Value &link : links)
			known = known || link == element;
		if (!known)
			links.append(element);
	}
	SetAuthorship(CutAuthorship(current));
}
