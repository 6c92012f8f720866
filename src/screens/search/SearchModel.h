#pragma once
// The state of the online save browser: the query, sort, filters and page, the saves of
// that page, the popular tags and the user's selection. A page of saves and, once, the
// popular tags are fetched on worker threads of the model's own, so the window never
// waits on the network; the main thread polls them with Update. Everything else runs on
// the main thread only.
#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>
#include "core/String.h"

class Client;
class OnlineSave;
class SearchView;

class SearchModel
{
public:
	static constexpr int SavesPerPage = 20;
	static constexpr int PopularTagCount = 24;

	explicit SearchModel(Client &client);
	SearchModel(const SearchModel &) = delete;
	SearchModel &operator=(const SearchModel &) = delete;
	// Waits for a worker still running; its list and the current one go with the model.
	virtual ~SearchModel();

	// The view alone is told the save list, page, sort, own filter and tags at once.
	void AddObserver(SearchView *view);

	// False, with nothing changed, while a save query is still running.
	bool UpdateSaveList(int pageNumber, const String &query);
	// Takes in what finished workers brought; once per tick of the browser window.
	void Update();

	// The sort and the filters stay as they are while a save query runs; the views are
	// told either way.
	void SetSort(ByteString sort);
	void SetShowOwn(bool show);
	void SetShowFavourite(bool show);
	// Holds a copy of the save (null for none).
	void SetLoadedSave(OnlineSave *save);

	void SelectSave(int saveID);
	void DeselectSave(int saveID);
	void ClearSelected();

	// The records stay the model's and valid until the list is emptied or replaced (the
	// next UpdateSaveList) or the model goes; a view keeps copies of those it shows.
	std::vector<OnlineSave *> GetSaveList() const { return saveList; }
	std::vector<std::pair<ByteString, int>> GetTagList() const { return tagList; }
	std::vector<int> GetSelected() const { return selected; }
	// Still the model's; null when none.
	OnlineSave *GetLoadedSave() const { return loadedSave.get(); }
	ByteString GetSort() const { return currentSort; }
	bool GetShowOwn() const { return showOwn; }
	bool GetShowFavourite() const { return showFavourite; }
	bool GetShowTags() const { return showTags; }
	int GetPageNum() const { return currentPage; }
	int GetResultCount() const { return resultCount; }
	String GetLastQuery() const { return lastQuery; }
	String GetLastError() const { return lastError; }
	bool GetSavesLoaded() const { return savesLoaded; }
	// The one page-count rule of the controller and the window.
	int GetPageCount() const;

private:
	using SaveList = std::vector<OnlineSave *>;
	using TagList = std::vector<std::pair<ByteString, int>>;

	void SaveListWorker();
	void TagListWorker();
	template<class Notify>
	void NotifyAll(Notify notify);
	void ReplaceSaveList(SaveList saves);
	static void DeleteRecords(SaveList &saves);

	Client &client;
	std::unique_ptr<OnlineSave> loadedSave;
	ByteString currentSort = "best";
	String lastQuery;
	String lastError;
	std::vector<int> selected;
	std::vector<SearchView *> observers;
	SaveList saveList; // the records are owned
	TagList tagList;
	int currentPage = 1;
	int resultCount = 0;
	bool showOwn = false;
	bool showFavourite = false;
	bool showTags = true;
	bool savesLoaded = false;

	// While saveListWorking is set, the page, query, sort and filters above do not
	// change, so the save-list worker reads them without a lock. What a worker writes
	// below its finished flag is read by the main thread only after the join.
	bool saveListWorking = false;
	std::atomic<bool> saveListFinished{ false };
	std::thread saveListThread;
	std::unique_ptr<SaveList> threadSaveList;
	int threadResultCount = 0;
	String threadLastError;

	bool tagListWorking = false;
	std::atomic<bool> tagListFinished{ false };
	std::thread tagListThread;
	std::unique_ptr<TagList> threadTagList;
};
