#pragma once
// What the stamps browser shows: one page of stamps from the client's index, the ids the
// user has selected (kept across pages), and the stamp the user picked.
#include <memory>
#include <vector>
#include "core/String.h"

class Client;
class LocalBrowserView;
class SaveFile;

class LocalBrowserModel
{
public:
	static constexpr int PageSize = 20;

	explicit LocalBrowserModel(Client &client);
	virtual ~LocalBrowserModel();
	LocalBrowserModel(const LocalBrowserModel &) = delete;
	LocalBrowserModel &operator=(const LocalBrowserModel &) = delete;

	// The records still belong to the view's buttons.
	std::vector<SaveFile *> GetSavesList() const { return savesList; }
	std::vector<ByteString> GetSelected() const { return selected; }
	int GetPageNum() const { return currentPage; }
	int GetPageCount() const;
	SaveFile *GetSave() const { return stamp.get(); }
	bool GetMoveToFront() const { return moveToFront; }
	void SetMoveToFront(bool move) { moveToFront = move; }
	// Keeps a copy of the record.
	void SetSave(SaveFile *save);

	void UpdateSavesList(int page);
	void RescanStamps();
	void SelectSave(const ByteString &id);
	void DeselectSave(const ByteString &id);
	void ClearSelected();
	void AddObserver(LocalBrowserView *observer);

private:
	Client &client;
	std::vector<ByteString> selected;
	std::unique_ptr<SaveFile> stamp;
	std::vector<ByteString> stampIds;
	std::vector<SaveFile *> savesList;
	std::vector<LocalBrowserView *> observers;
	int currentPage = 1;
	bool moveToFront = true;

	void NotifySavesListChanged();
	void NotifyPageChanged();
	void NotifySelectedChanged();
};
