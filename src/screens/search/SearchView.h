#pragma once
// The window of the save browser. Its widgets come with the browser's window; until
// then it is the shape the model talks to: seven notifications, each doing nothing.
#include "ui/Window.h"

class SearchModel;

class SearchView : public ui::Window
{
public:
	SearchView() : ui::Window(ui::XY(0, 0), ui::XY(629, 424)) {}

	virtual void NotifySaveListChanged(SearchModel *) {}
	virtual void NotifyTagListChanged(SearchModel *) {}
	virtual void NotifyPageChanged(SearchModel *) {}
	virtual void NotifySortChanged(SearchModel *) {}
	virtual void NotifyShowOwnChanged(SearchModel *) {}
	virtual void NotifyShowFavouriteChanged(SearchModel *) {}
	virtual void NotifySelectedChanged(SearchModel *) {}
};
