#pragma once
// Shared by the game controller tests: a controller with a client of its own in a scratch
// folder, on a clean engine with a real canvas, and a script interface that records
// every call and can swallow events.
#include <algorithm>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include "client/Client.h"
#include "client/RequestBroker.h"
#include "client/ScratchDirectory.h"
#include "core/StandInOpener.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameModelTestSupport.h"
#include "game/GameView.h"
#include "game/Tool.h"
#include "graphics/Canvas.h"
#include "graphics/GraphicsHooks.h"
#include "game/CommandInterface.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"
#include "ui/UiTestHelpers.h"

class RecordingInterface : public CommandInterface
{
public:
	RecordingInterface(GameController *controller, GameModel *model, std::vector<std::string> &calls) :
		CommandInterface(controller, model), calls(calls)
	{
	}

	bool letThrough = true;
	std::vector<std::pair<int, Tool *>> selections;

	bool HandleToolSelection(int slot, Tool *tool) override
	{
		selections.push_back({ slot, tool });
		return Note("ToolSelection");
	}
	bool HandleMouseMove(int, int, int, int) override { return Note("MouseMove"); }
	bool HandleMouseDown(int, int, unsigned) override { return Note("MouseDown"); }
	bool HandleMouseUp(int, int, unsigned, unsigned char) override { return Note("MouseUp"); }
	bool HandleMouseWheel(int, int, int) override { return Note("MouseWheel"); }
	bool HandleKeyPress(int, int, bool, bool, bool, bool) override { return Note("KeyPress"); }
	bool HandleKeyRelease(int, int, bool, bool, bool, bool) override { return Note("KeyRelease"); }
	bool HandleMouseTick() override { return Note("MouseTick"); }
	void HandleFrame() override { Note("Frame"); }
	void RunAutorun() override { Note("Autorun"); }
	void AttachWindow(ui::Window *window) override { attachedWindow = window; }
	ui::Window *attachedWindow = nullptr;

private:
	std::vector<std::string> &calls;

	bool Note(const char *what)
	{
		calls.push_back(what);
		return letThrough;
	}
};

class GameControllerTest : public ScratchDirectoryTest
{
protected:
	Canvas canvas;
	ui::Engine &engine = ui::Engine::Instance();
	std::unique_ptr<Client> client;
	std::unique_ptr<GameController> controller;
	std::vector<std::string> calls;
	RecordingInterface *script = nullptr; // owned by the controller

	void SetUp() override
	{
		ScratchDirectoryTest::SetUp();
		InstallGraphicsHooks();
		ResetEngine();
		engine.Surface = &canvas;
		engine.Start(WINDOWW, WINDOWH);
		MakeController();
	}

	void TearDown() override
	{
		controller.reset();
		// Tiles the screens made may still have renders on the broker's worker, which
		// must not outlive the renderer at the program's exit.
		RequestBroker::Ref().StopWorker();
		while (!engine.PopWindow())
		{
		}
		ResetEngine();
		client.reset();
		ScratchDirectoryTest::TearDown();
	}

	// A fresh client reading the preferences text, then the controller with a recording
	// script interface. An empty text leaves no file: a first run, whose first frame
	// offers the desktop installation.
	void MakeController(const std::string &preferences = "{}", ScreenMakers screens = {})
	{
		controller.reset();
		if (!preferences.empty())
			std::ofstream("velmo.pref") << preferences;
		else
			std::remove("velmo.pref");
		client = std::make_unique<Client>();
		controller = std::make_unique<GameController>(*client, ScriptingSeam{}, std::move(screens));
		auto recording = std::make_unique<RecordingInterface>(controller.get(), controller->Model(), calls);
		script = recording.get();
		controller->UseScriptInterface(std::move(recording));
		calls.clear();
	}

	void ResetEngine() { uitest::ResetEngineState(engine); }

	GameModel &Model() { return *controller->Model(); }
	GameView &View() { return *controller->View(); }
	Simulation &Sim() { return *controller->Model()->CurrentSimulation(); }

	Tool *FindTool(const char *identifier)
	{
		Tool *tool = Model().FindTool(identifier);
		EXPECT_NE(tool, nullptr) << identifier;
		return tool;
	}

	int TypeAt(int x, int y) { return TYP(Sim().pmap[y][x]); }
	// The particles of that type on the field.
	int CountOf(int type)
	{
		int count = 0;
		for (int i = 0; i <= Sim().highestIndex && i < NUM_PARTS; ++i)
			count += Sim().parts[i].type == type;
		return count;
	}

	int LogCount(const String &line) { return ::LogCount(Model(), line); }
	bool Logged(const String &line) { return LogCount(line) > 0; }
};
