#pragma once
// The window of the save preview. Its widgets are still to come; until then it is the
// shape the model and the controller talk to.
#include "core/String.h"
#include "ui/Window.h"

class Client;
class PreviewController;
class PreviewModel;

class PreviewView : public ui::Window
{
public:
	explicit PreviewView(Client &client) : ui::Window(ui::XY(-1, -1), ui::XY(516, 342)), client(client) {}

	void AttachController(PreviewController *newController) { controller = newController; }
	virtual void NotifyPreviewedSaveChanged(PreviewModel *) {}
	virtual void NotifyCommentListChanged(PreviewModel *) {}
	virtual void NotifyCommentPagingChanged(PreviewModel *) {}
	virtual void NotifyCommentingAllowedChanged(PreviewModel *) {}
	virtual void ShowLoadError(String) {}

protected:
	Client &client;
	PreviewController *controller = nullptr;
};
