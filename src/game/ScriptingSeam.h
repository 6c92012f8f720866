#pragma once
// What the game screen needs of the scripting layer above it, filled in once by the
// program when it makes the game controller: the script host, made where the
// controller's construction puts it, and the console screen, made on the first request
// to open it. Either may be left empty: the base CommandInterface stands in for the
// host, and without a console maker the console says it is not available.
#include <functional>
#include <memory>

class Client;
class CommandInterface;
class GameController;
class GameModel;

namespace ui
{
class Window;
}

// The console as the game controller keeps it: made once, its window pushed and popped
// many times.
class ConsoleScreen
{
public:
	virtual ~ConsoleScreen() = default;
	virtual ui::Window *ConsoleWindow() = 0;
	// Stores the history in the client's preferences (no file is written); done again
	// when the console goes.
	virtual void StorePreferences() = 0;
};

struct ScriptingSeam
{
	std::function<std::unique_ptr<CommandInterface>(GameController *controller, GameModel *model)> makeHost;
	// The console keeps its history in the client's preferences.
	std::function<std::unique_ptr<ConsoleScreen>(CommandInterface *host, Client &client)> makeConsole;
};
