/*
 * Ties the console's history, its window and the script host together: the window hands in typed
 * lines and arrow keys, the host runs a line, and the history then redraws the window. The model
 * keeps plain pointers to the view, so their order of setup and teardown matters.
 */
#include "scripting/ConsoleController.h"
#include "game/ControllerCallback.h"
#include "game/CommandInterface.h"
#include "scripting/ConsoleModel.h"
#include "scripting/ConsoleView.h"

ConsoleController::ConsoleController(ControllerCallback *callback, CommandInterface *commandInterface, Client &client) :
	callback(callback), commandInterface(commandInterface)
{
	model = std::make_unique<ConsoleModel>(client);
	view = std::make_unique<ConsoleView>();
	view->AttachController(this);
	// Fills the history rows at once, so the view must be ready by now.
	model->AttachView(view.get());
}

ConsoleController::~ConsoleController()
{
	// The window leaves the screen before it is destroyed.
	view->DismissIfTop();
	callback.reset();
	// The model stores the history on its way.
	model.reset();
	// Last, because the model points to it.
	view.reset();
}

ui::Window *ConsoleController::ConsoleWindow()
{
	return view.get();
}

void ConsoleController::StorePreferences()
{
	model->StoreHistory();
}

void ConsoleController::SubmitLine(String line)
{
	if (line.empty())
	{
		// An empty line closes the console and joins no history.
		HideWindow();
		return;
	}
	// What the command opens shows over the game screen, not the console.
	if (line.compare(0, 6, String("!load ")) == 0)
		HideWindow();
	commandInterface->RunCommand(line);
	model->AppendEntry({ line, commandInterface->LastError() });
}

String ConsoleController::HighlightLine(String line)
{
	return commandInterface->HighlightCommand(line);
}

void ConsoleController::StepHistoryBack()
{
	if (model->HistoryPosition() > 0)
		model->SetHistoryPosition(model->HistoryPosition() - 1);
}

void ConsoleController::StepHistoryForward()
{
	// One past the newest entry is allowed: there the input line is blank.
	if (model->HistoryPosition() < model->Entries().size())
		model->SetHistoryPosition(model->HistoryPosition() + 1);
}

void ConsoleController::HideWindow()
{
	view->DismissIfTop();
}
