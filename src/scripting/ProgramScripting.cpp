/*
 * Fills the seam with two factories, one for the Lua host and one for the console screen; neither
 * object is built until its factory is called.
 */
#include "scripting/ProgramScripting.h"
#include "scripting/ConsoleController.h"
#include "scripting/LuaScriptInterface.h"

ScriptingSeam ProgramScripting()
{
	ScriptingSeam seam;
	seam.makeHost = [](GameController *controller, GameModel *model) -> std::unique_ptr<CommandInterface> {
		return std::make_unique<LuaScriptInterface>(controller, model);
	};
	seam.makeConsole = [](CommandInterface *host, Client &client) -> std::unique_ptr<ConsoleScreen> {
		return std::make_unique<ConsoleController>(nullptr, host, client);
	};
	return seam;
}
