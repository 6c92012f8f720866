#pragma once
// The tag editor of the game's online save: makes its model and window; the opener keeps
// it, pushes its window and deletes it once it has exited.
#include <memory>
#include "core/String.h"

class Client;
class ControllerCallback;
class OnlineSave;
class TagsModel;
class TagsView;

class TagsController
{
public:
	// The callback (owned, may be null) is called once when the editor closes.
	TagsController(Client &client, ControllerCallback *callback, OnlineSave *save);
	virtual ~TagsController();
	TagsController(const TagsController &) = delete;
	TagsController &operator=(const TagsController &) = delete;

	TagsView *GetView() const { return view; }
	TagsModel *GetModel() const { return model; }
	OnlineSave *GetSave() const;
	// TagsModelException passes through.
	void AddTag(const ByteString &tag);
	void RemoveTag(const ByteString &tag);
	void Exit();

	bool HasExited = false;

private:
	std::unique_ptr<ControllerCallback> callback;
	TagsView *view;
	TagsModel *model;
};
