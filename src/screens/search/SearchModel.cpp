/*
 * Carries a page request from the main thread to a worker thread and brings the result back.
 * UpdateSaveList stores the request, empties the current page and starts the worker; the worker
 * fills the thread fields and raises its finished flag last; Update, polled on the main thread,
 * joins it, takes the result over and tells the views. The popular tags travel the same way on a
 * second thread. Views are passed the model itself and read the new state from it, so fields are
 * set before they are told.
 */
#include "screens/search/SearchModel.h"
#include <algorithm>
#include <cmath>
#include "client/Client.h"
#include "save/OnlineSave.h"
#include "screens/search/SearchView.h"

SearchModel::SearchModel(Client &client) : client(client)
{
}

// Both joins come first because the workers write into this object's members. A result that Update
// has not yet taken still sits in threadSaveList; its records are raw pointers, so freeing the
// vector alone would leak them.
SearchModel::~SearchModel()
{
	if (saveListThread.joinable())
		saveListThread.join();
	if (tagListThread.joinable())
		tagListThread.join();
	if (threadSaveList)
		DeleteRecords(*threadSaveList);
	DeleteRecords(saveList);
}

void SearchModel::DeleteRecords(SaveList &saves)
{
	for (OnlineSave *save : saves)
		delete save;
	saves.clear();
}

// Frees the old records, so pointers handed out earlier by GetSaveList dangle after this call.
void SearchModel::ReplaceSaveList(SaveList saves)
{
	DeleteRecords(saveList);
	saveList = std::move(saves);
}

template<class Notify>
void SearchModel::NotifyAll(Notify notify)
{
	// A view may add another while it is told; the list is read afresh each time.
	for (std::size_t i = 0; i < observers.size(); i++)
		notify(observers[i]);
}

void SearchModel::AddObserver(SearchView *view)
{
	observers.push_back(view);
	view->NotifySaveListChanged(this);
	view->NotifyPageChanged(this);
	view->NotifySortChanged(this);
	view->NotifyShowOwnChanged(this);
	view->NotifyTagListChanged(this);
}

bool SearchModel::UpdateSaveList(int pageNumber, const String &query)
{
	// Besides protecting the fields the worker reads, this keeps a running thread from being
	// assigned over, which would end the program.
	if (saveListWorking)
		return false;
	lastQuery = query;
	lastError = String();
	savesLoaded = false;
	currentPage = pageNumber;
	ReplaceSaveList({});
	// The tags belong to the plain front page alone: page 2, a filter, the date order or any query
	// text hides them.
	showTags = pageNumber == 1 && !showOwn && !showFavourite && currentSort == "best" && query.empty();

	NotifyAll([this](SearchView *view) { view->NotifySaveListChanged(this); });
	NotifyAll([this](SearchView *view) { view->NotifyTagListChanged(this); });
	NotifyAll([this](SearchView *view) { view->NotifyPageChanged(this); });
	selected.clear();
	NotifyAll([this](SearchView *view) { view->NotifySelectedChanged(this); });

	// Fetched once for the model's life, and again only while a fetch brought none.
	if (showTags && tagList.empty() && !tagListWorking)
	{
		tagListFinished.store(false, std::memory_order_relaxed);
		tagListWorking = true;
		tagListThread = std::thread(&SearchModel::TagListWorker, this);
	}
	// Lowered before the thread starts, or Update could take the previous query's flag for this
	// one and wait in join.
	saveListFinished.store(false, std::memory_order_relaxed);
	saveListWorking = true;
	saveListThread = std::thread(&SearchModel::SaveListWorker, this);
	return true;
}

void SearchModel::SaveListWorker()
{
	ByteString category;
	if (showFavourite)
		category = "Favourites";
	// Tested after the favourites, so the own filter wins if both are set; signed out, it changes
	// nothing.
	if (showOwn)
	{
		UserSession user = client.CurrentUser();
		if (user.userId)
			category = "by:" + user.username;
	}
	ByteString sortWord = currentSort == "new" ? "date" : "votes";
	// The first argument is an offset: page 3 starts at (3 - 1) * 20 = 40.
	threadSaveList.reset(client.QuerySaves((currentPage - 1) * SavesPerPage, SavesPerPage, lastQuery, sortWord,
		category, threadResultCount));
	// The tag worker shares the client's last error; taken at once it is this query's.
	threadLastError = client.GetLastError();
	saveListFinished.store(true, std::memory_order_release);
}

void SearchModel::TagListWorker()
{
	int total = 0;
	threadTagList.reset(client.FetchPopularTags(0, PopularTagCount, String(), total));
	tagListFinished.store(true, std::memory_order_release);
}

void SearchModel::Update()
{
	if (saveListWorking && saveListFinished.load(std::memory_order_acquire))
	{
		saveListWorking = false;
		lastError = String();
		savesLoaded = true;
		// The flag is the worker's last act, so this join hardly waits.
		saveListThread.join();
		ReplaceSaveList({});
		if (threadSaveList)
		{
			ReplaceSaveList(std::move(*threadSaveList));
			threadSaveList.reset();
		}
		// An error counts only when no saves came, and the generic text counts as none, so the
		// window then says that nothing was found.
		if (saveList.empty() && threadLastError != String("Unspecified Error"))
			lastError = threadLastError;
		resultCount = threadResultCount;
		NotifyAll([this](SearchView *view) { view->NotifyPageChanged(this); });
		NotifyAll([this](SearchView *view) { view->NotifySaveListChanged(this); });
	}
	if (tagListWorking && tagListFinished.load(std::memory_order_acquire))
	{
		tagListWorking = false;
		tagListThread.join();
		tagList.clear();
		if (threadTagList)
		{
			tagList = std::move(*threadTagList);
			threadTagList.reset();
		}
		NotifyAll([this](SearchView *view) { view->NotifyTagListChanged(this); });
	}
}

void SearchModel::SetSort(ByteString sort)
{
	if (!saveListWorking)
		currentSort = std::move(sort);
	// Told even after a refusal, so a button the user has already toggled goes back to the model's
	// state.
	NotifyAll([this](SearchView *view) { view->NotifySortChanged(this); });
}

void SearchModel::SetShowOwn(bool show)
{
	if (!saveListWorking)
		showOwn = show;
	NotifyAll([this](SearchView *view) { view->NotifyShowOwnChanged(this); });
}

void SearchModel::SetShowFavourite(bool show)
{
	if (!saveListWorking)
		showFavourite = show;
	NotifyAll([this](SearchView *view) { view->NotifyShowFavouriteChanged(this); });
}

void SearchModel::SetLoadedSave(OnlineSave *save)
{
	// Copied before the old one goes, so the model's own save may be passed back in.
	loadedSave = save ? std::make_unique<OnlineSave>(*save) : nullptr;
}

void SearchModel::SelectSave(int saveID)
{
	if (std::find(selected.begin(), selected.end(), saveID) != selected.end())
		return;
	// Ids stay unique, in the order they were selected.
	selected.push_back(saveID);
	NotifyAll([this](SearchView *view) { view->NotifySelectedChanged(this); });
}

void SearchModel::DeselectSave(int saveID)
{
	if (!std::erase(selected, saveID))
		return;
	NotifyAll([this](SearchView *view) { view->NotifySelectedChanged(this); });
}

void SearchModel::ClearSelected()
{
	selected.clear();
	NotifyAll([this](SearchView *view) { view->NotifySelectedChanged(this); });
}

// With 41 results, 2.05 rounds up to 3 pages, or 4 for the unfiltered list by votes. No results
// still give one page.
int SearchModel::GetPageCount() const
{
	// In single precision, as the window has always counted.
	int pages = int(std::ceil(float(resultCount) * 0.05f));
	if (!showOwn && !showFavourite && currentSort == "best" && lastQuery.empty())
		pages++; // the unfiltered list ordered by votes has one page more
	return std::max(pages, 1);
}
