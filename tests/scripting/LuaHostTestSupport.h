#pragma once
// Shared by the script host tests: a game controller with the real Lua host and console
// in a scratch folder, on a clean engine with a real canvas and the toolkit's scripted
// front end (which answers the time-out prompt), and helpers that run Lua in the host's
// own state.
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <lua.hpp>
#include "client/Client.h"
#include "client/ScratchDirectory.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameModelTestSupport.h"
#include "game/GameView.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"
#include "scripting/ConsoleController.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/ProgramScripting.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"
#include "ui/ScriptedFrontend.h"

class LuaHostTest : public ScratchDirectoryTest
{
protected:
	Canvas canvas;
	ui::Engine &engine = ui::Engine::Instance();
	std::unique_ptr<uitest::ScriptedFrontend> frontend;
	std::unique_ptr<Client> client;
	std::unique_ptr<GameController> controller;
	LuaScriptInterface *host = nullptr; // owned by the controller

	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		InstallGraphicsHooks();
		uitest::ResetEngineState(engine);
		canvas.Blank();
		engine.Surface = &canvas;
		engine.Start(WINDOWW, WINDOWH);
		frontend = std::make_unique<uitest::ScriptedFrontend>();
		// As the engine's last tick would have left it.
		LuaScriptInterface::ResetTimeout();
		MakeController();
	}

	void TearDown() override
	{
		// As the program ends: every window leaves the stack, and those the controller
		// does not own (a prompt the engine's stop left up) are deleted here.
		std::vector<ui::Window *> stacked = engine.Windows;
		if (engine.CurrentWindow)
			stacked.push_back(engine.CurrentWindow);
		while (!engine.PopWindow())
		{
		}
		for (ui::Window *window : stacked)
			if (!controller || !controller->OwnsWindow(window))
				delete window;
		controller.reset();
		frontend.reset();
		uitest::ResetEngineState(engine);
		client.reset();
		ScratchDirectoryTest::TearDown();
	}

	void MakeController()
	{
		host = nullptr;
		controller.reset();
		client = std::make_unique<Client>();
		controller = std::make_unique<GameController>(*client, ProgramScripting());
		host = dynamic_cast<LuaScriptInterface *>(controller->ScriptInterface());
		ASSERT_NE(host, nullptr);
		// A minute, so that no script of a test is stopped because the machine is busy.
		host->timeoutMilliseconds = 60000;
		lua_State *L = host->State();
		// age() puts the reference time of the time-out past the limit, so a test reaches
		// the prompt at once instead of waiting for it.
		lua_pushcfunction(L, [](lua_State *state) -> int {
			ui::Engine::Instance().LastTickTime -= LuaScriptInterface::Of(state).timeoutMilliseconds + 1000;
			return 0;
		});
		lua_setglobal(L, "age");
	}

	lua_State *L() { return host->State(); }
	GameModel &Model() { return *controller->Model(); }
	Simulation &Sim() { return *Model().CurrentSimulation(); }

	// Runs the chunk in protected mode: its error text, or "" when it ran.
	std::string Run(const std::string &code)
	{
		lua_State *state = L();
		if (luaL_loadbuffer(state, code.data(), code.size(), "=test") != 0 || lua_pcall(state, 0, 0, 0) != 0)
		{
			std::string error = lua_tostring(state, -1) ? lua_tostring(state, -1) : "(not a string)";
			lua_pop(state, 1);
			return error;
		}
		return "";
	}

	// The value of the expression, as Lua's tostring writes it.
	std::string Eval(const std::string &expression)
	{
		lua_State *state = L();
		const std::string code = "return tostring(" + expression + ")";
		if (luaL_loadbuffer(state, code.data(), code.size(), "=test") != 0 || lua_pcall(state, 0, 1, 0) != 0)
		{
			std::string error = "error: " + std::string(lua_tostring(state, -1));
			lua_pop(state, 1);
			return error;
		}
		std::string value = lua_tostring(state, -1);
		lua_pop(state, 1);
		return value;
	}

	int LogCount(const std::string &line) { return ::LogCount(Model(), Text(line.c_str())); }
	bool Logged(const std::string &line) { return LogCount(line) > 0; }
	// The newest log line.
	std::string LastLog()
	{
		const auto lines = Model().LogLines();
		return lines.empty() ? std::string() : lines.front().EncodeUtf8();
	}
};

// The game screen on top and past its first frame, whose end offers to install the
// program (put out of the way), for the tests of script windows and widgets over it.
class LuaGameScreenTest : public LuaHostTest
{
protected:
	void SetUp() override
	{
		LuaHostTest::SetUp();
		engine.PushWindow(controller->View());
		engine.StepFrame();
		engine.PaintFrame();
		while (engine.CurrentWindow != controller->View())
		{
			ui::Window *offer = engine.CurrentWindow;
			engine.PopWindow();
			delete offer;
		}
		engine.StepFrame();
	}

	ui::Window &Game() { return *controller->View(); }

	// Shows the script window the global names and ticks once, so it takes input.
	void Show(const char *global)
	{
		ASSERT_EQ(Run(std::string("ui.showWindow(") + global + ")"), "");
		engine.StepFrame();
	}

	void Frames(int count)
	{
		for (int n = 0; n < count; ++n)
		{
			engine.StepFrame();
			engine.PaintFrame();
		}
	}

	// Press and release, with the pointer moved there first.
	void Click(int x, int y)
	{
		engine.MouseMovedTo(x, y);
		engine.MouseButtonDown(x, y, 1);
		engine.MouseButtonUp(x, y, 1);
	}

	// What the test's callbacks wrote into the Lua table `seen`, joined by ";"; emptied.
	std::string Seen()
	{
		const std::string seen = Eval("table.concat(seen, ';')");
		Run("seen = {}");
		return seen;
	}
};
