#pragma once
// The tags of the game's online save: changed through the client, which answers with the
// save's whole list; a refusal throws TagsModelException and changes nothing. The save
// is the game's and is never deleted here.
#include <vector>
#include "core/String.h"

class Client;
class OnlineSave;
class TagsView;

class TagsModel
{
public:
	explicit TagsModel(Client &client);
	virtual ~TagsModel() = default;
	TagsModel(const TagsModel &) = delete;
	TagsModel &operator=(const TagsModel &) = delete;

	void SetSave(OnlineSave *newSave);
	OnlineSave *GetSave() const { return save; }
	// The observer is told at once and after every change, in the order added.
	void AddObserver(TagsView *observer);
	// Nothing without a save.
	void AddTag(const ByteString &tag);
	void RemoveTag(const ByteString &tag);
	Client &ProgramClient() const { return client; }

private:
	Client &client;
	OnlineSave *save = nullptr;
	std::vector<TagsView *> observers;

	void NotifyTagsChanged();
	// The list the service answered with becomes the save's.
	template<class Change>
	void ChangeTags(Change change);
};
