#pragma once
// The stamps browser: makes its model and view, turns every user action into a change
// of the model, and when a stamp is picked or Escape pressed closes the view and calls
// its callback once. The opener pushes the view and deletes the controller once it has
// exited.
#include <memory>
#include "core/String.h"

class Client;
class ControllerCallback;
class LocalBrowserModel;
class LocalBrowserView;
class SaveFile;

class LocalBrowserController
{
public:
	// The callback (owned, may be null) is called once when the browser closes.
	LocalBrowserController(Client &client, ControllerCallback *callback);
	virtual ~LocalBrowserController();
	LocalBrowserController(const LocalBrowserController &) = delete;
	LocalBrowserController &operator=(const LocalBrowserController &) = delete;

	LocalBrowserView *GetView() const { return view; }
	LocalBrowserModel *GetModel() const { return model; }
	// The picked stamp (the model's), null when none was picked.
	SaveFile *SelectedStamp() const;
	bool ShouldMoveToFront() const;
	void SetMoveToFront(bool move);
	void OpenSave(SaveFile *stamp);
	void Selected(const ByteString &id, bool selected);
	void SetPage(int page);
	void SetPageRelative(int offset);
	// Every tick of the view: a picked stamp closes the browser.
	void Update();
	void Exit();
	void RemoveSelected();
	void removeSelectedC();
	void RescanStamps();
	void rescanStampsC();

	bool HasExited = false;

private:
	Client &client;
	std::unique_ptr<ControllerCallback> callback;
	LocalBrowserView *view;
	LocalBrowserModel *model;

	void Finish();
};
