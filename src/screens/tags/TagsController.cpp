/*
 * Builds the tag editor's model and view, passes tag changes on to the model, and deletes both at
 * the end.
 */
#include "screens/tags/TagsController.h"
#include "screens/FinishScreen.h"
#include "screens/tags/TagsModel.h"
#include "screens/tags/TagsView.h"

TagsController::TagsController(Client &client, ControllerCallback *callback, OnlineSave *save) :
	callback(callback)
{
	model = new TagsModel(client);
	view = new TagsView(client);
	view->AttachController(this);
	model->AddObserver(view);
	// Comes after AddObserver, so the view hears of the save and builds its rows from it.
	model->SetSave(save);
}

TagsController::~TagsController()
{
	view->DismissIfTop();
	delete model;
	delete view;
}

OnlineSave *TagsController::GetSave() const
{
	return model->GetSave();
}

void TagsController::AddTag(const ByteString &tag)
{
	model->AddTag(tag);
}

void TagsController::RemoveTag(const ByteString &tag)
{
	model->RemoveTag(tag);
}

void TagsController::Exit()
{
	FinishScreen(*view, callback.get(), HasExited);
}
