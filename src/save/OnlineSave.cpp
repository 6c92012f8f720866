/*
 * Builds, copies and destroys the record of an online save, which owns its parsed content through
 * a raw pointer. Tags given to the full constructor or taken from another record pass through
 * SetTags, which keeps them sorted.
 */
#include "save/OnlineSave.h"

#include <utility>

#include "save/GameSave.h"

OnlineSave::OnlineSave(int id, int dateCreated, int date, int scoreUp, int scoreDown, ByteString username, String name) :
	id(id), dateCreated(dateCreated), date(date), scoreUp(scoreUp), scoreDown(scoreDown), scoreMine(0),
	username(std::move(username)), name(std::move(name))
{
}

OnlineSave::OnlineSave(int id, int dateCreated, int date, int scoreUp, int scoreDown, int scoreMine,
	ByteString username, String name, String description, bool published, std::list<ByteString> tags) :
	id(id), dateCreated(dateCreated), date(date), scoreUp(scoreUp), scoreDown(scoreDown), scoreMine(scoreMine),
	username(std::move(username)), name(std::move(name)), description(std::move(description)), published(published)
{
	SetTags(std::move(tags));
}

OnlineSave::OnlineSave(const OnlineSave &other) :
	id(other.id), dateCreated(other.dateCreated), date(other.date), scoreUp(other.scoreUp),
	scoreDown(other.scoreDown), scoreMine(other.scoreMine), comments(other.comments), views(other.views),
	version(other.version), username(other.username), name(other.name), description(other.description),
	published(other.published)
{
	SetTags(other.tags);
	// Each record deletes its own content, so sharing the pointer would delete it twice.
	if (other.content)
		content = new GameSave(*other.content);
}

OnlineSave::~OnlineSave()
{
	delete content;
}

void OnlineSave::SetContent(GameSave *newContent)
{
	// Handing in the save already held must not delete it, as it is stored again below. Null just
	// releases the old one.
	if (newContent != content)
		delete content;
	content = newContent;
}

void OnlineSave::SetTags(std::list<ByteString> newTags)
{
	// ByteString compares as std::string does: by unsigned byte values.
	newTags.sort();
	tags = std::move(newTags);
}
