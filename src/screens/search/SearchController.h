#pragma once
// The online save browser: it makes the model and the window, turns the window's actions
// into queries (a typed search waits until the typing pauses), opens the preview of a
// chosen save and collects it, runs the actions on selected saves as tasks, and hands a
// save chosen for opening to its opener through the callback. The opener keeps it for
// the whole run, so the query, page and filters stay between openings. Main thread only,
// apart from the tasks.
#include <cstdint>
#include <functional>
#include <memory>
#include "core/String.h"
#include "game/ControllerCallback.h"

class Client;
class ControllerCallback;
class OnlineSave;
class PreviewController;
class SearchModel;
class SearchRefresh;
class SearchView;

class SearchController
{
public:
	// A typed search runs this long after the last change.
	static constexpr double TypingDelay = 600;

	// The callback (owned, may be null) is called each time the browser closes. The first
	// query, the front page with the popular tags, starts at once.
	SearchController(Client &client, ControllerCallback *callback);
	SearchController(const SearchController &) = delete;
	SearchController &operator=(const SearchController &) = delete;
	~SearchController();

	SearchView *GetView() const { return searchView; }
	SearchModel *GetModel() const { return searchModel; }
	PreviewController *ActivePreview() const { return activePreview.get(); }
	Client &ProgramClient() const { return client; }

	// Puts the text into the search box and searches at once.
	void RunQuery(const String &query);
	// Still the model's; null when none was chosen.
	OnlineSave *ChosenSave() const;
	void ForgetChosenSave();

	// The window's tick.
	void Update();
	void Exit();
	// now false: the search runs once the typing has paused; true: at once, or at the
	// first tick the model takes it.
	void DoSearch(const String &query, bool now);
	void SetPage(int page);
	void SetPageRelative(int offset);
	void ChangeSort();
	void ShowOwn(bool show);
	void ShowFavourite(bool show);
	void Selected(int saveID, bool selected);
	void ClearSelection();
	void InstantOpen(bool instant);
	bool InstantOpenHeld() const { return instantOpen; }
	void OpenSave(int saveID, int saveDate);
	void OpenSave(int saveID);
	void RemoveSelected();
	void UnpublishSelected(bool publish);
	void FavouriteSelected();
	// The current page is fetched again at the next tick that the model takes it.
	void Refresh();
	// The confirmed halves of the delete and publish actions.
	void removeSelectedC();
	void unpublishSelectedC(bool publish);

	// Never set by the browser itself.
	bool HasExited = false;
	// The clock typed searches wait on; the monotonic one unless a test sets another.
	std::function<std::int64_t()> Clock;

private:
	Client &client;
	SearchModel *searchModel;
	SearchView *searchView;
	std::unique_ptr<PreviewController> activePreview;
	std::unique_ptr<ControllerCallback> callback;
	double nextQueryTime = 0;
	String nextQuery;
	bool nextQueryDone = true;
	bool instantOpen = false;
	// Shared with the tasks, which may outlive the browser.
	std::shared_ptr<SearchRefresh> doRefresh;

	// Told when the preview closes: the save it asked to open becomes the chosen one,
	// or none.
	class OpenCallback : public ControllerCallback
	{
	public:
		explicit OpenCallback(SearchController *controller) : controller(controller) {}
		void ControllerFinished() override;

	private:
		SearchController *controller;
	};

	void DimBottomLine();
	// The own-saves filter (own) or the favourites filter set, the other cleared.
	void ShowOnly(bool own, bool show);
	void Close();
	bool SignedIn() const;
};
