#pragma once
// The console screen: a strip over the top of the game screen in which the user types
// script lines. Each line runs through the script host and joins the history above the
// input line with its result; the arrows walk the history, which survives restarts.
// The game controller makes it once and pushes and pops its window.
#include <memory>
#include "core/String.h"
#include "game/ScriptingSeam.h"

class Client;
class CommandInterface;
class ConsoleModel;
class ConsoleView;
class ControllerCallback;

class ConsoleController : public ConsoleScreen
{
public:
	// The callback (owned) may be null; the interface is not owned.
	ConsoleController(ControllerCallback *callback, CommandInterface *commandInterface, Client &client);
	~ConsoleController() override;

	ui::Window *ConsoleWindow() override;
	void StorePreferences() override;
	ConsoleView *View() { return view.get(); }
	ConsoleModel *Model() { return model.get(); }
	void SubmitLine(String line);
	// The line with the host's colour codes, for display.
	String HighlightLine(String line);
	void StepHistoryBack();
	void StepHistoryForward();
	// Takes the console off the screen when it is on top.
	void HideWindow();

private:
	std::unique_ptr<ControllerCallback> callback;
	std::unique_ptr<ConsoleView> view;
	std::unique_ptr<ConsoleModel> model;
	CommandInterface *commandInterface;
};
