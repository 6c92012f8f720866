/*
 * Stores the authorship tree of a save as BSON and reads it back into Json values. Both directions
 * recurse into link objects, adding one to the depth at each step, and share the same depth and
 * object limits, so a change to one side must be matched on the other. Where the writer stops
 * keeping whole objects it falls back on the collector, which walks the rest of that branch and
 * reduces it to a sorted set of ids.
 */
#include <climits>
#include <cstring>

#include "save/Bson.h"
#include "save/GameSave.h"

// The authorship tree is cut as it deepens: at depth d an array keeps this many link
// objects in full, and below the cut only the ids of the linked saves survive.
namespace
{
constexpr int DeepestKeptLevel = GameSave::DeepestAuthorsLevel;
constexpr int MostElementsRead = 51;

// Integer division makes the allowance 40, 10, 4, 2 and 1 for depths 0 to 4.
int LinkObjectsKept(int depth)
{
	return 40 / ((depth + 1) * (depth + 1));
}

// An int, a uint below 2^31, or a whole-numbered real in range.
bool IsLinkedId(const Json::Value &value)
{
	return value.isInt();
}
}

std::set<int> GameSave::CollectLinkedIds(const Json::Value &value)
{
	std::set<int> ids;
	if (!value.isObject())
		return ids;
	// Just the record's own id and its arrays are followed; an object held directly as a member
	// adds nothing.
	for (const auto &name : value.getMemberNames())
	{
		const Json::Value &member = value[name];
		if (name == "id" && IsLinkedId(member))
		{
			ids.insert(member.asInt());
		}
		else if (member.isArray())
		{
			for (const auto &element : member)
			{
				if (IsLinkedId(element))
					ids.insert(element.asInt());
				else if (element.isObject())
					ids.merge(CollectLinkedIds(element));
			}
		}
	}
	return ids;
}

void GameSave::WriteAuthors(BsonDocument *document, const Json::Value &value, int depth)
{
	if (!value.isObject())
		return;
	for (const auto &name : value.getMemberNames())
	{
		const Json::Value &member = value[name];
		const char *key = name.c_str();
		switch (member.type())
		{
		case Json::stringValue:
			document->PutString(key, member.asCString());
			break;
		case Json::booleanValue:
			document->PutBool(key, member.asBool());
			break;
		case Json::intValue:
			// A JSON int that needs more than 32 bits keeps all of them.
			if (member.isInt())
				document->PutInt32(key, member.asInt());
			else
				document->PutInt64(key, member.asInt64());
			break;
		case Json::uintValue:
			document->PutInt64(key, int64_t(member.asUInt64()));
			break;
		case Json::arrayValue:
		{
			document->OpenArray(key);
			// The set drops repeated ids and writes the rest in ascending order after the objects,
			// so ids are the first to be lost to the reader's element limit.
			std::set<int> ids;
			int linkObjects = 0;
			for (const auto &element : member)
			{
				if (IsLinkedId(element))
				{
					ids.insert(element.asInt());
				}
				else if (element.isObject())
				{
					// The count is tested before it goes up, so depth 0 writes up to 41 objects in
					// full, the same number at which the reader stops. Later objects leave only
					// their ids.
					if (depth <= DeepestKeptLevel && linkObjects <= LinkObjectsKept(depth))
					{
						document->OpenObject("part");
						WriteAuthors(document, element, depth + 1);
						document->CloseObject();
					}
					else
					{
						ids.merge(CollectLinkedIds(element));
					}
					linkObjects++;
				}
			}
			for (int id : ids)
				document->PutInt32("saveID", id);
			document->CloseArray();
			break;
		}
		default:
			break;
		}
	}
}

void GameSave::ReadAuthors(const BsonIterator &object, Json::Value &out, int depth)
{
	BsonIterator it = object.Enter();
	while (int type = it.Next())
	{
		const char *key = it.Key();
		switch (type)
		{
		case Bson::TypeString:
			out[key] = it.StringValue();
			break;
		case Bson::TypeBool:
			// Stored as a number, so writing the tree again yields an int32 rather than a bool.
			out[key] = it.BoolValue() ? 1 : 0;
			break;
		case Bson::TypeInt32:
			out[key] = it.Int32Value();
			break;
		case Bson::TypeInt64:
			out[key] = Json::Int64(it.Int64Value());
			break;
		case Bson::TypeArray:
		{
			if (depth > DeepestKeptLevel)
				break;
			// Every array lands in "links"; a foreign member of that name gives way to it.
			auto appendLink = [&out](Json::Value link) {
				Json::Value &links = out["links"];
				if (!links.isArray())
					links = Json::Value(Json::arrayValue);
				links.append(std::move(link));
			};
			BsonIterator element = it.Enter();
			int seen = 0;
			int linkObjects = 0;
			while (int elementType = element.Next())
			{
				if (elementType == Bson::TypeObject && !std::strcmp(element.Key(), "part"))
				{
					Json::Value link;
					ReadAuthors(element, link, depth + 1);
					appendLink(std::move(link));
					linkObjects++;
				}
				else if (elementType == Bson::TypeInt32 && !std::strcmp(element.Key(), "saveID"))
				{
					appendLink(element.Int32Value());
				}
				// Elements of other kinds count here too, which bounds the loop at 51 steps
				// whatever the array holds.
				seen++;
				if (linkObjects > LinkObjectsKept(depth) || seen >= MostElementsRead)
					break;
			}
			break;
		}
		default:
			break;
		}
	}
}
