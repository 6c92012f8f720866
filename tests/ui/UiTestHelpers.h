#pragma once
// A clean engine with a real canvas for every test, and a component that writes down
// every event it receives.
#include "graphics/Canvas.h"
#include "ui/Component.h"
#include "ui/Engine.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uitest
{
using Log = std::vector<std::string>;

// The engine as a new run finds it, without a surface; windows left on it are forgotten.
inline void ResetEngineState(ui::Engine &engine)
{
	for (ui::Window *finished : engine.PendingDeletes)
		delete finished;
	engine.PendingDeletes.clear();
	engine.SavedScreen.reset();
	engine.SavedScreens.clear();
	engine.Windows.clear();
	engine.SavedMousePositions.clear();
	engine.CurrentWindow = nullptr;
	engine.FadeStep = 0;
	engine.WindowChanged = false;
	engine.MouseButtons = 0;
	engine.MousePosition = engine.LastMousePosition = ui::XY(0, 0);
	engine.FrameCount = 0;
	engine.LoopExitRequested = false;
	engine.FrameRateLimit = 60;
	engine.TimeStep = 1;
	engine.Surface = nullptr;
}

// A button pressed or released as the front end reports it: the pointer moves to the
// point first.
inline void PressAt(ui::Engine &engine, int x, int y, unsigned button = 1)
{
	engine.MouseMovedTo(x, y);
	engine.MouseButtonDown(x, y, button);
}

inline void ReleaseAt(ui::Engine &engine, int x, int y, unsigned button = 1)
{
	engine.MouseMovedTo(x, y);
	engine.MouseButtonUp(x, y, button);
}

// Calls down the engine as the front end does; the test owns the windows it makes.
class EngineTest : public testing::Test
{
protected:
	Canvas canvas;
	ui::Engine &engine = ui::Engine::Instance();
	std::vector<std::unique_ptr<ui::Window>> owned;

	void SetUp() override
	{
		canvas.Blank();
		ResetEngine();
		engine.Surface = &canvas;
		engine.Start(WINDOWW, WINDOWH);
	}

	void TearDown() override
	{
		while (!engine.PopWindow())
		{
		}
		ResetEngine();
	}

	void ResetEngine() { ResetEngineState(engine); }

	template<class W>
	W *Own(W *window)
	{
		owned.emplace_back(window);
		return window;
	}

	// Pushes and ticks once, so the window takes input at once.
	void Show(ui::Window *window)
	{
		engine.PushWindow(window);
		engine.StepFrame();
	}

	void MoveTo(int x, int y) { engine.MouseMovedTo(x, y); }
	void Press(int x, int y, unsigned button = 1) { PressAt(engine, x, y, button); }
	void Release(int x, int y, unsigned button = 1) { ReleaseAt(engine, x, y, button); }
	void Click(int x, int y, unsigned button = 1)
	{
		Press(x, y, button);
		Release(x, y, button);
	}
	void Key(int key) { engine.KeyPressed(key, 0, false, false, false, false); }

	Pixel32 At(int x, int y) const { return canvas.Buffer[y * WINDOWW + x]; }
	void Fill(Pixel32 colour) { std::fill(canvas.Buffer, canvas.Buffer + WINDOWW * WINDOWH, colour); }
};

inline std::string Pt(int x, int y)
{
	return std::to_string(x) + "," + std::to_string(y);
}

// Writes "<name> <event> <x>,<y>[ ...]" into a shared log; `on` lets a test act inside a handler.
class Recorder : public ui::Component
{
public:
	std::string name;
	Log &log;
	std::function<void(const std::string &event)> on;

	Recorder(std::string name, Log &log, ui::XY position, ui::XY size)
		: Component(position, size), name(std::move(name)), log(log)
	{
	}

	void Note(const std::string &event, const std::string &detail = std::string())
	{
		log.push_back(name + " " + event + (detail.empty() ? "" : " " + detail));
		if (on)
			on(event);
	}

	void Step(float) override { Note("step"); }
	void Paint(const ui::XY &p) override { Note("paint", Pt(p.x, p.y)); }
	void MouseHover(int x, int y) override { Note("hover", Pt(x, y)); }
	void MouseMoved(int x, int y, int, int) override { Note("moved", Pt(x, y)); }
	void MouseMovedOn(int x, int y, int, int) override { Note("movedon", Pt(x, y)); }
	void MouseEntered(int x, int y) override { Note("entered", Pt(x, y)); }
	void MouseLeft(int x, int y) override { Note("left", Pt(x, y)); }
	void MouseDownAnywhere(int x, int y, unsigned) override { Note("downany", Pt(x, y)); }
	void MouseUpAnywhere(int x, int y, unsigned) override { Note("upany", Pt(x, y)); }
	void MouseDownOn(int x, int y, unsigned) override { Note("downon", Pt(x, y)); }
	void MouseUpOn(int x, int y, unsigned) override { Note("upon", Pt(x, y)); }
	void WheelAnywhere(int x, int y, int) override { Note("wheelany", Pt(x, y)); }
	void WheelOn(int x, int y, int) override { Note("wheelon", Pt(x, y)); }
	void KeyDown(int key, int, bool, bool, bool, bool) override { Note("key", std::to_string(key)); }
	void TextEntered(String) override { Note("text"); }
};

// The entries of the log that contain the text.
inline Log Matching(const Log &log, const std::string &text)
{
	Log out;
	for (const std::string &line : log)
		if (line.find(text) != std::string::npos)
			out.push_back(line);
	return out;
}

// The title and text of the error dialog on top; empty when there is none.
inline std::pair<std::string, std::string> ShownError(ui::Engine &engine)
{
	auto *dialog = dynamic_cast<ErrorMessage *>(engine.CurrentWindow);
	if (!dialog)
		return {};
	auto *title = dynamic_cast<ui::Label *>(dialog->ComponentAt(0));
	auto *text = dynamic_cast<ui::Label *>(dialog->ComponentAt(1));
	EXPECT_TRUE(title && text);
	if (!title || !text)
		return {};
	return { title->Text.EncodeUtf8(), text->Text.EncodeUtf8() };
}
}
