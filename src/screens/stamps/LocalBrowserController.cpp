/*
 * Connects the stamps view and its model: user actions arrive as calls from the view, go on to the
 * model as changes, and the model then notifies the view. Picking a stamp only stores it in the
 * model; the next tick finds it there and closes the browser. Deleting and rescanning first ask
 * through a prompt, whose callback calls the matching method ending in C.
 */
#include "screens/stamps/LocalBrowserController.h"
#include <algorithm>
#include "core/Composer.h"
#include "game/ControllerCallback.h"
#include "save/SaveFile.h"
#include "screens/FinishScreen.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "screens/stamps/LocalBrowserView.h"
#include "screens/stamps/RemoveSavesTask.h"
#include "ui/ConfirmPrompt.h"
#include "ui/TaskWindow.h"

LocalBrowserController::LocalBrowserController(Client &client, ControllerCallback *callback) :
	client(client), callback(callback)
{
	// The view gets its controller and is registered before the first page loads, so that page
	// reaches it through the usual notifications.
	model = new LocalBrowserModel(client);
	view = new LocalBrowserView();
	view->AttachController(this);
	model->AddObserver(view);
	model->UpdateSavesList(1);
}

LocalBrowserController::~LocalBrowserController()
{
	view->DismissIfTop();
	callback.reset();
	// The model's destructor notifies no observer and leaves the stamp records alone, as they
	// belong to the view's buttons, so the view can go last.
	delete model;
	delete view;
}

SaveFile *LocalBrowserController::SelectedStamp() const
{
	return model->GetSave();
}

bool LocalBrowserController::ShouldMoveToFront() const
{
	return model->GetMoveToFront();
}

void LocalBrowserController::SetMoveToFront(bool move)
{
	model->SetMoveToFront(move);
}

void LocalBrowserController::OpenSave(SaveFile *stamp)
{
	model->SetSave(stamp);
}

void LocalBrowserController::Selected(const ByteString &id, bool selected)
{
	if (selected)
		model->SelectSave(id);
	else
		model->DeselectSave(id);
}

void LocalBrowserController::SetPage(int page)
{
	// Pages out of range are ignored, which lets the view pass 0 for text it can't use. The
	// current page isn't loaded again.
	if (page != model->GetPageNum() && page > 0 && page <= model->GetPageCount())
		model->UpdateSavesList(page);
}

void LocalBrowserController::SetPageRelative(int offset)
{
	// From page 2 of 5, an offset of -3 gives -1, which is raised to 1.
	const int page = std::min(std::max(model->GetPageNum() + offset, 1), model->GetPageCount());
	if (page != model->GetPageNum())
		model->UpdateSavesList(page);
}

void LocalBrowserController::Update()
{
	if (model->GetSave())
		Finish();
}

void LocalBrowserController::Exit()
{
	Finish();
}

void LocalBrowserController::Finish()
{
	FinishScreen(*view, callback.get(), HasExited);
}

void LocalBrowserController::RemoveSelected()
{
	class RemoveSelectedConfirmation : public ConfirmDialogueCallback
	{
	public:
		explicit RemoveSelectedConfirmation(LocalBrowserController *controller) : controller(controller) {}
		void Answered(int result) override
		{
			if (result == 1)
				controller->removeSelectedC();
		}

	private:
		LocalBrowserController *controller;
	};

	const std::size_t count = model->GetSelected().size();
	StringComposer message;
	message.AppendString("Are you sure you want to delete ").AppendInt(int(count)).AppendString(" stamp");
	if (count > 1)
		message.AppendString("s");
	message.AppendString("?");
	new ConfirmPrompt("Delete stamps", message.ToString(), new RemoveSelectedConfirmation(this));
}

void LocalBrowserController::removeSelectedC()
{
	// The selection is read again here, after the answer, not carried over from the prompt.
	new TaskWindow("Removing stamps", new RemoveSavesTask(client, *model, model->GetSelected()), true);
}

void LocalBrowserController::RescanStamps()
{
	class RescanConfirmation : public ConfirmDialogueCallback
	{
	public:
		explicit RescanConfirmation(LocalBrowserController *controller) : controller(controller) {}
		void Answered(int result) override
		{
			if (result == 1)
				controller->rescanStampsC();
		}

	private:
		LocalBrowserController *controller;
	};

	new ConfirmPrompt("Rescan",
		"Rescanning the stamps folder can find stamps added to the stamps folder or recover stamps when the "
		"stamps.def file has been lost or damaged. However, be warned that this will mess up the current sorting "
		"order",
		new RescanConfirmation(this));
}

void LocalBrowserController::rescanStampsC()
{
	// The index is rebuilt first, so that loading the same page number again shows what the new
	// index holds.
	model->RescanStamps();
	model->UpdateSavesList(model->GetPageNum());
}
