#pragma once
// A front end for tests: a clipboard held in memory and a main loop that plays a script
// of frames. Each frame feeds its events into ui::Engine, then steps and paints it, as
// the real loop does; the loop returns at the start of a frame when the engine's exit
// request is set (clearing it) and whenever the engine stops. Blocking dialogs run it
// nested, and every nesting plays on through the same script.
#include "UiTestHelpers.h"

#include "ui/ContextMenu.h"
#include "ui/Engine.h"
#include "ui/Frontend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

namespace uitest
{
class ScriptedFrontend
{
public:
	ByteString clipboard;
	int clipboardWrites = 0;
	int loopsRun = 0;  // main loops entered, nested ones included
	int deepest = 0;   // the deepest nesting seen
	int framesRun = 0;

	ScriptedFrontend()
	{
		current = this;
		Frontend::Install({&Write, &Read, &Run});
	}
	~ScriptedFrontend()
	{
		Frontend::Install({});
		current = nullptr;
	}
	ScriptedFrontend(const ScriptedFrontend &) = delete;
	ScriptedFrontend &operator=(const ScriptedFrontend &) = delete;

	// One frame whose events are whatever `events` calls on the engine.
	ScriptedFrontend &Frame(std::function<void()> events = {})
	{
		frames.push_back(std::move(events));
		return *this;
	}
	ScriptedFrontend &Idle(int count = 1)
	{
		for (int i = 0; i < count; ++i)
			Frame();
		return *this;
	}
	ScriptedFrontend &Key(int key, bool ctrl = false)
	{
		return Frame([=] { ui::Engine::Instance().KeyPressed(key, 0, false, false, ctrl, false); });
	}
	ScriptedFrontend &Type(String text)
	{
		return Frame([text] { ui::Engine::Instance().TextTyped(text); });
	}
	// Press and release in one frame, with the pointer moved there first.
	ScriptedFrontend &Click(int x, int y, unsigned button = 1)
	{
		return Frame([=] {
			ui::Engine &engine = ui::Engine::Instance();
			engine.MouseMovedTo(x, y);
			engine.MouseButtonDown(x, y, button);
			engine.MouseButtonUp(x, y, button);
		});
	}
	ScriptedFrontend &Stop()
	{
		return Frame([] { ui::Engine::Instance().StopRunning(); });
	}
	std::size_t FramesLeft() const { return frames.size(); }

private:
	std::deque<std::function<void()>> frames;
	int depth = 0;
	static inline ScriptedFrontend *current = nullptr;

	static void Write(const ByteString &text)
	{
		current->clipboard = text;
		++current->clipboardWrites;
	}
	static ByteString Read() { return current->clipboard; }

	static void Run()
	{
		ScriptedFrontend &self = *current;
		ui::Engine &engine = ui::Engine::Instance();
		++self.loopsRun;
		self.deepest = std::max(self.deepest, ++self.depth);
		while (engine.Running)
		{
			if (engine.LoopExitRequested)
			{
				engine.ClearLoopExit();
				break;
			}
			if (self.frames.empty())
			{
				// A real loop would wait for the user for ever; a test must not.
				ADD_FAILURE() << "the scripted main loop ran out of frames";
				engine.StopRunning();
				break;
			}
			std::function<void()> events = std::move(self.frames.front());
			self.frames.pop_front();
			if (events)
				events();
			engine.StepFrame();
			engine.PaintFrame();
			++self.framesRun;
		}
		--self.depth;
	}
};

// An engine with the scripted front end installed and a full-surface window at the
// bottom of the stack, as the game screen would be. Windows the test did not make
// (dialogs left open) are deleted at the end; context menus belong to their widgets.
class FrontendTest : public EngineTest
{
protected:
	ScriptedFrontend frontend;
	ui::Window *base = nullptr;

	void SetUp() override
	{
		EngineTest::SetUp();
		base = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
		Show(base);
	}

	void TearDown() override
	{
		std::vector<ui::Window *> stacked = engine.Windows;
		if (engine.CurrentWindow)
			stacked.push_back(engine.CurrentWindow);
		while (!engine.PopWindow())
		{
		}
		for (auto it = stacked.rbegin(); it != stacked.rend(); ++it)
		{
			const bool mine = std::any_of(owned.begin(), owned.end(), [&](auto &w) { return w.get() == *it; });
			if (!mine && !dynamic_cast<ui::ContextMenu *>(*it))
				delete *it;
		}
		EngineTest::TearDown();
	}
};
}
