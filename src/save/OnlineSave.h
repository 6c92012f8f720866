#pragma once
// One save of the online service as the client knows it: identity, dates, votes and
// counters, owner, texts, tags (kept in ascending byte order) and, once downloaded and
// parsed, its content.
#include <list>

#include "core/String.h"

class GameSave;

class OnlineSave
{
public:
	int id;
	int dateCreated;
	int date;
	int scoreUp;
	int scoreDown;
	int scoreMine;
	bool favourite = false;
	int comments = 0;
	int views = 0;
	int version = 0;
	ByteString username;
	String name;
	String description;
	bool published = false;

	// The short form of browse lists.
	OnlineSave(int id, int dateCreated, int date, int scoreUp, int scoreDown, ByteString username, String name);
	// The full form of a save's details; favourite, comments, views and version are set after.
	OnlineSave(int id, int dateCreated, int date, int scoreUp, int scoreDown, int scoreMine, ByteString username,
		String name, String description, bool published, std::list<ByteString> tags);
	// Everything but favourite, which starts false; the content is copied deeply.
	OnlineSave(const OnlineSave &other);
	OnlineSave &operator=(const OnlineSave &) = delete;
	~OnlineSave();

	int GetID() const { return id; }
	void SetID(int newID) { id = newID; }
	int GetScoreUp() const { return scoreUp; }
	void SetScoreUp(int score) { scoreUp = score; }
	int GetScoreDown() const { return scoreDown; }
	void SetScoreDown(int score) { scoreDown = score; }
	int GetScoreMine() const { return scoreMine; }
	void SetScoreMine(int score) { scoreMine = score; }
	int GetVersion() const { return version; }
	void SetVersion(int newVersion) { version = newVersion; }
	bool GetPublished() const { return published; }
	void SetPublished(bool isPublished) { published = isPublished; }
	ByteString GetUsername() const { return username; }
	void SetUsername(const ByteString &newUsername) { username = newUsername; }
	String GetName() const { return name; }
	void SetName(const String &newName) { name = newName; }
	String GetDescription() const { return description; }
	void SetDescription(const String &newDescription) { description = newDescription; }

	// Still owned by the record; null until the save's data has been parsed.
	GameSave *Content() const { return content; }
	// Releases the save held before and owns the new one.
	void SetContent(GameSave *newContent);

	std::list<ByteString> GetTags() const { return tags; }
	void SetTags(std::list<ByteString> newTags);

private:
	std::list<ByteString> tags;
	GameSave *content = nullptr;
};
