/*
 * Sends each tag change through the client, stores the list that comes back in the save, then
 * tells the observers.
 */
#include "screens/tags/TagsModel.h"
#include <list>
#include <memory>
#include "client/Client.h"
#include "save/OnlineSave.h"
#include "screens/tags/TagsModelException.h"
#include "screens/tags/TagsView.h"

TagsModel::TagsModel(Client &client) : client(client)
{
}

void TagsModel::SetSave(OnlineSave *newSave)
{
	save = newSave;
	NotifyTagsChanged();
}

void TagsModel::AddObserver(TagsView *observer)
{
	observers.push_back(observer);
	// The save may still be null here, so an observer has to cope with that.
	observer->NotifyTagsChanged(this);
}

template<class Change>
void TagsModel::ChangeTags(Change change)
{
	if (!save)
		return;
	// The answered list is owned here and freed on return or throw. Throwing before SetTags keeps
	// the save's old tags.
	std::unique_ptr<std::list<ByteString>> tags(change(save->GetID()));
	if (!tags)
		throw TagsModelException(client.GetLastError());
	save->SetTags(*tags);
	NotifyTagsChanged();
}

void TagsModel::AddTag(const ByteString &tag)
{
	ChangeTags([&](int id) { return client.AddSaveTag(id, tag); });
}

void TagsModel::RemoveTag(const ByteString &tag)
{
	ChangeTags([&](int id) { return client.DropSaveTag(id, tag); });
}

void TagsModel::NotifyTagsChanged()
{
	for (TagsView *observer : observers)
		observer->NotifyTagsChanged(this);
}
