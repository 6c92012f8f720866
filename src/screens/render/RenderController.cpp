/*
 * Creates the screen's view and model and joins them: requests from the view pass through here to
 * the model, whose notifications go straight back to the view.
 */
#include "screens/render/RenderController.h"
#include "screens/FinishScreen.h"
#include "screens/render/RenderModel.h"
#include "screens/render/RenderView.h"

RenderController::RenderController(Renderer *renderer, ControllerCallback *callback)
{
	view = new RenderView();
	model = new RenderModel();
	view->AttachController(this);
	model->AddObserver(view);
	// Notifies the view a second time, now with the renderer's own modes.
	model->SetRenderer(renderer);
	this->callback.reset(callback);
}

RenderController::~RenderController()
{
	view->DismissIfTop();
	callback.reset();
	// The model goes before the view, since its observer list holds a plain pointer to it.
	delete model;
	delete view;
}

void RenderController::SetRenderMode(unsigned mode)
{
	model->SetRenderMode(mode);
}

void RenderController::UnsetRenderMode(unsigned mode)
{
	model->UnsetRenderMode(mode);
}

void RenderController::SetDisplayMode(unsigned mode)
{
	model->SetDisplayMode(mode);
}

void RenderController::UnsetDisplayMode(unsigned mode)
{
	model->UnsetDisplayMode(mode);
}

void RenderController::SetColourMode(unsigned mode)
{
	model->SetColourMode(mode);
}

void RenderController::LoadRenderPreset(int index)
{
	model->LoadRenderPreset(index);
}

void RenderController::Exit()
{
	FinishScreen(*view, callback.get(), HasExited);
}
