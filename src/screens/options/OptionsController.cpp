/*
 * Owns the options model and view and forwards each widget change to the model unaltered. The
 * model stores the value and notifies the view, which reads all settings back, so a setter here
 * returns with the widgets already refreshed. Exit ends the screen but frees neither object; the
 * destructor does that.
 */
#include "screens/options/OptionsController.h"
#include "screens/FinishScreen.h"
#include "screens/options/OptionsModel.h"
#include "screens/options/OptionsView.h"

OptionsController::OptionsController(GameModel *gameModel, Client &client, ControllerCallback *callback) :
	gameModel(gameModel), callback(callback)
{
	view = new OptionsView();
	model = new OptionsModel(gameModel, client);
	// Fills the widgets at once, while the view has no controller yet; this works because setting
	// a widget from the model does not run its action.
	model->AddObserver(view);
	view->AttachController(this);
}

OptionsController::~OptionsController()
{
	// The window has to leave the screen before its view is deleted.
	view->DismissIfTop();
	delete model;
	delete view;
}

void OptionsController::SetHeatSimulation(bool enabled)
{
	model->SetHeatSimulation(enabled);
}

void OptionsController::SetAmbientHeatSimulation(bool enabled)
{
	model->SetAmbientHeatSimulation(enabled);
}

void OptionsController::SetNewtonianGravity(bool enabled)
{
	model->SetNewtonianGravity(enabled);
}

void OptionsController::SetWaterEqualisation(bool enabled)
{
	model->SetWaterEqualisation(enabled);
}

void OptionsController::SetAirMode(int mode)
{
	model->SetAirMode(mode);
}

void OptionsController::SetGravityMode(int mode)
{
	model->SetGravityMode(mode);
}

void OptionsController::SetEdgeMode(int mode)
{
	model->SetEdgeMode(mode);
}

void OptionsController::SetScale(int scale)
{
	model->SetScale(scale);
}

void OptionsController::SetResizable(bool resizable)
{
	model->SetResizable(resizable);
}

void OptionsController::SetFullscreen(bool fullscreen)
{
	model->SetFullscreen(fullscreen);
}

void OptionsController::SetAltFullscreen(bool altFullscreen)
{
	model->SetAltFullscreen(altFullscreen);
}

void OptionsController::SetFastQuit(bool fastQuit)
{
	model->SetFastQuit(fastQuit);
}

void OptionsController::SetShowAvatars(bool shown)
{
	model->SetShowAvatars(shown);
}

void OptionsController::Exit()
{
	FinishScreen(*view, callback.get(), HasExited);
}
