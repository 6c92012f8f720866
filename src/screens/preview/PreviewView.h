#pragma once
// The window of the save preview. Its widgets come with the preview's window; until
// then it is the shape the model talks to: five notifications, each doing nothing.
#include "core/String.h"
#include "ui/Window.h"

class PreviewModel;

class PreviewView : public ui::Window
{
public:
	PreviewView() : ui::Window(ui::XY(-1, -1), ui::XY(516, 342)) {}

	virtual void NotifyPreviewedSaveChanged(PreviewModel *) {}
	virtual void NotifyCommentListChanged(PreviewModel *) {}
	virtual void NotifyCommentPagingChanged(PreviewModel *) {}
	virtual void NotifyCommentingAllowedChanged(PreviewModel *) {}
	virtual void ShowLoadError(String) {}
};
