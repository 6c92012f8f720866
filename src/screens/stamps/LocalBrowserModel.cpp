/*
 * Holds the state of the stamps browser and tells its observers about page, list and selection
 * changes; they read the new values back through the getters. Loading a page replaces the records,
 * while the selection is kept by id and so outlives them.
 */
#include "screens/stamps/LocalBrowserModel.h"
#include <algorithm>
#include <cmath>
#include "client/Client.h"
#include "save/SaveFile.h"
#include "screens/stamps/LocalBrowserView.h"

LocalBrowserModel::LocalBrowserModel(Client &client) : client(client)
{
}

LocalBrowserModel::~LocalBrowserModel() = default;

int LocalBrowserModel::GetPageCount() const
{
	// 0.05 is 1 / PageSize, so the two must change together. 41 stamps give 2.05, rounded up to 3
	// pages; no stamps still give 1.
	const int pages = int(std::ceil(float(client.StampCount()) * 0.05f));
	return std::max(pages, 1);
}

void LocalBrowserModel::SetSave(SaveFile *save)
{
	// The record belongs to a tile that the next list change deletes, so a copy is kept. The
	// pointer must not be null.
	stamp = std::make_unique<SaveFile>(*save);
}

void LocalBrowserModel::UpdateSavesList(int page)
{
	// The buttons of the old page delete their records when the view drops them.
	savesList.clear();
	currentPage = page;
	NotifyPageChanged();
	NotifySavesListChanged();

	// Page 3 starts at index 40.
	stampIds = client.StampIdRange((page - 1) * PageSize, PageSize);
	for (const ByteString &id : stampIds)
	{
		// Only an id that names a file inside "stamps" is read.
		if (Client::IsStampId(id))
			savesList.push_back(client.LoadStamp(id));
	}
	NotifySavesListChanged();
}

void LocalBrowserModel::RescanStamps()
{
	client.ReindexStamps();
}

void LocalBrowserModel::SelectSave(const ByteString &id)
{
	if (std::find(selected.begin(), selected.end(), id) != selected.end())
		return;
	selected.push_back(id);
	NotifySelectedChanged();
}

void LocalBrowserModel::DeselectSave(const ByteString &id)
{
	// An id that wasn't selected causes no notification.
	if (std::erase(selected, id))
		NotifySelectedChanged();
}

void LocalBrowserModel::ClearSelected()
{
	selected.clear();
	NotifySelectedChanged();
}

void LocalBrowserModel::AddObserver(LocalBrowserView *observer)
{
	// Observers aren't owned and are never removed, so each must stay alive as long as the model
	// still notifies.
	observers.push_back(observer);
	observer->NotifySavesListChanged(this);
	observer->NotifyPageChanged(this);
}

void LocalBrowserModel::NotifySavesListChanged()
{
	// A list change always comes with a page change.
	for (LocalBrowserView *observer : observers)
	{
		observer->NotifySavesListChanged(this);
		observer->NotifyPageChanged(this);
	}
}

void LocalBrowserModel::NotifyPageChanged()
{
	for (LocalBrowserView *observer : observers)
		observer->NotifyPageChanged(this);
}

void LocalBrowserModel::NotifySelectedChanged()
{
	for (LocalBrowserView *observer : observers)
		observer->NotifySelectedChanged(this);
}
