#include <gtest/gtest.h>
#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "shell/Frontend.h"
#include "graphics/Canvas.h"
#include "shell/private/FrontendState.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"
#include "ui/Label.h"
#include "ui/Window.h"

namespace
{
	// The loop's clock: time moves only when a window's tick does work or the loop sleeps.
	unsigned int fakeNow = 0;
	std::vector<unsigned int> sleeps;
	std::vector<unsigned int> pollTimes;

	unsigned int FakeNow() { return fakeNow; }
	void FakeSleep(unsigned int milliseconds)
	{
		sleeps.push_back(milliseconds);
		fakeNow += milliseconds;
	}
	void FakePoll() { pollTimes.push_back(fakeNow); }

	using Log = std::vector<std::string>;

	// Writes down what reaches it and runs the test's work at every tick.
	class ProbeWindow : public ui::Window
	{
	public:
		Log log;
		int ticks = 0;
		std::function<void(ProbeWindow &)> onTick;

		ProbeWindow(ui::XY position = ui::XY(0, 0), ui::XY size = ui::XY(WINDOWW, WINDOWH)) : Window(position, size) {}

		void OnTick(float) override
		{
			ticks++;
			if (onTick)
				onTick(*this);
		}
		void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override
		{
			log.push_back("press " + Keys(key, scan, repeat, shift, ctrl, alt));
		}
		void OnKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override
		{
			log.push_back("release " + Keys(key, scan, repeat, shift, ctrl, alt));
		}
		void OnTextTyped(String text) override { log.push_back("text " + text.EncodeUtf8()); }
		void OnMouseMove(int x, int y, int, int) override { log.push_back("move " + Point(x, y)); }
		void OnMouseDown(int x, int y, unsigned button) override
		{
			log.push_back("down " + Point(x, y) + " " + std::to_string(button));
		}
		void OnMouseUp(int x, int y, unsigned button) override
		{
			log.push_back("up " + Point(x, y) + " " + std::to_string(button));
		}
		void OnMouseWheel(int x, int y, int delta) override
		{
			log.push_back("wheel " + Point(x, y) + " " + std::to_string(delta));
		}

	private:
		static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
		static std::string Keys(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
		{
			return std::to_string(key) + " " + std::to_string(scan) + (repeat ? " repeat" : "") +
				(shift ? " shift" : "") + (ctrl ? " ctrl" : "") + (alt ? " alt" : "");
		}
	};

	class MainLoopTest : public ::testing::Test
	{
	protected:
		Canvas canvas;
		ui::Engine &engine = ui::Engine::Instance();
		ProbeWindow *window = nullptr;

		static void SetUpTestSuite()
		{
			// SDL's own queue and window without a display.
			setenv("SDL_VIDEODRIVER", "dummy", 1);
			ASSERT_EQ(Frontend::OpenWindow(), 0);
			Frontend::SetEngine(&ui::Engine::Instance());
			Frontend::Install(Frontend::SdlServices());
		}

		void SetUp() override
		{
			Frontend::State &state = Frontend::FrontendState();
			state.hooks = { FakeNow, FakeSleep, FakePoll };
			state.settings = Frontend::WindowSettings();
			state.mouseX = state.mouseY = 0;
			state.motionSeen = false;
			state.lastFrameRateUpdate = state.lastClientPoll = 0;
			fakeNow = 100000;
			sleeps.clear();
			pollTimes.clear();
			SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

			canvas.Blank();
			engine.Surface = &canvas;
			engine.Scale = 1;
			engine.Resizable = engine.Fullscreen = engine.AltFullscreen = false;
			engine.FrameRateLimit = 60;
			engine.FastQuit = true;
			engine.Start(WINDOWW, WINDOWH);
			window = Show(new ProbeWindow());
			window->ticks = 0;
		}

		void TearDown() override
		{
			while (engine.CurrentWindow)
			{
				ui::Window *top = engine.CurrentWindow;
				engine.PopWindow();
				delete top;
			}
			engine.Surface = nullptr;
		}

		template<class W>
		W *Show(W *shown)
		{
			engine.PushWindow(shown);
			engine.StepFrame(); // takes input from now on
			return shown;
		}

		// Runs the loop until the test's window has ticked `frames` more times.
		void RunFrames(int frames, std::function<void(ProbeWindow &)> work = nullptr)
		{
			ProbeWindow *top = window;
			int until = top->ticks + frames;
			top->onTick = [until, work](ProbeWindow &w) {
				if (work)
					work(w);
				if (w.ticks == until)
					ui::Engine::Instance().RequestLoopExit();
			};
			Frontend::RunMainLoop();
			top->onTick = nullptr;
		}

		static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

		static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 modifiers, bool repeat = false)
		{
			SDL_Event event{};
			event.type = type;
			event.key.keysym.sym = key;
			event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
			event.key.keysym.mod = modifiers;
			event.key.repeat = repeat;
			return event;
		}

		static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = 0)
		{
			SDL_Event event{};
			event.type = type;
			if (type == SDL_MOUSEMOTION)
			{
				event.motion.x = x;
				event.motion.y = y;
			}
			else
			{
				event.button.x = x;
				event.button.y = y;
				event.button.button = button;
			}
			return event;
		}

		static SDL_Event Wheel(int amount, Uint32 direction)
		{
			SDL_Event event{};
			event.type = SDL_MOUSEWHEEL;
			event.wheel.y = amount;
			event.wheel.x = 5; // the horizontal amount is not used
			event.wheel.direction = direction;
			return event;
		}

		static SDL_Event Quit()
		{
			SDL_Event event{};
			event.type = SDL_QUIT;
			return event;
		}
	};
}

TEST_F(MainLoopTest, SleepsTheRestOfTheFrameBudgetFromTheSmoothedFrameTime)
{
	// Every frame takes 6 ms of work under a limit of 60 frames per second.
	RunFrames(200, [](ProbeWindow &) { fakeNow += 6; });
	ASSERT_EQ(sleeps.size(), 200u);
	// The average starts at 0: 0.2 * 6 = 1.2 ms, and 1000 / 60 - 1.2 rounds to 15.
	EXPECT_EQ(sleeps.front(), 15u);
	// Once it has settled at 6 ms: 16.67 - 6 = 10.67, rounded to 11.
	EXPECT_EQ(sleeps.back(), 11u);
	// The corrected average takes the sleep in: 17 ms a frame.
	EXPECT_NEAR(engine.Fps, 1000.0 / 17, 0.5);
	EXPECT_FLOAT_EQ(engine.TimeStep, 60 / engine.Fps);

	// A frame slower than the budget does not sleep once the average has caught up.
	sleeps.clear();
	RunFrames(100, [](ProbeWindow &) { fakeNow += 25; });
	EXPECT_FALSE(sleeps.empty()); // the average of this run starts at 0 again
	EXPECT_LT(sleeps.size(), 10u);
	EXPECT_NEAR(engine.Fps, 1000.0 / 25, 1);

	// A limit of 2 or less is no limit: no sleep, and a time step of 1.
	sleeps.clear();
	engine.FrameRateLimit = 2;
	RunFrames(100, [](ProbeWindow &) { fakeNow += 6; });
	EXPECT_TRUE(sleeps.empty());
	EXPECT_FLOAT_EQ(engine.TimeStep, 1);
}

TEST_F(MainLoopTest, ReportsTheFrameRateEvery50msAndPollsTheClientEverySecond)
{
	engine.FrameRateLimit = 0;
	engine.Fps = -1;
	std::vector<int> reportedAfter;
	RunFrames(250, [&reportedAfter](ProbeWindow &w) {
		ui::Engine &engine = ui::Engine::Instance();
		// A report in the frame before overwrote the mark.
		if (engine.Fps != -1)
			reportedAfter.push_back(w.ticks - 2); // frames count from 0
		engine.Fps = -1;
		fakeNow += 10;
	});
	// Frames start 10 ms apart; a report needs more than 50 ms since the last one.
	std::vector<int> expected;
	for (int frame = 0; frame < 249; frame += 6)
		expected.push_back(frame);
	EXPECT_EQ(reportedAfter, expected);
	// Polls at the first frame, then at every frame more than 1000 ms after the last poll.
	EXPECT_EQ(pollTimes, (std::vector<unsigned int>{ 100010, 101020, 102030 }));
}

TEST_F(MainLoopTest, KeysTextAndModifiers)
{
	Push(Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT | KMOD_NUM | KMOD_CAPS));
	Push(Key(SDL_KEYUP, SDLK_a, KMOD_RALT | KMOD_RCTRL));
	Push(Key(SDL_KEYDOWN, SDLK_F5, KMOD_RSHIFT | KMOD_LALT, true));
	SDL_Event text{};
	text.type = SDL_TEXTINPUT;
	std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xc3\xa9!\xff");
	Push(text);
	// Ctrl+Q held down: the repeats that follow the first press are ordinary keys.
	Push(Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL, true));
	RunFrames(1);
	int f5 = SDLK_F5, f5scan = SDL_SCANCODE_F5;
	EXPECT_EQ(window->log, (Log{
		"press 97 4 shift",
		"release 97 4 ctrl alt",
		"press " + std::to_string(f5) + " " + std::to_string(f5scan) + " repeat shift alt",
		// A byte that is not UTF-8 is taken as the code point of its value.
		"text \xc3\xa9!\xc3\xbf",
		"press 113 20 repeat ctrl",
	}));
}

TEST_F(MainLoopTest, CtrlQAsksForConfirmationInsteadOfReachingTheWindow)
{
	Frontend::DispatchEvent(Key(SDL_KEYDOWN, SDLK_q, KMOD_RCTRL));
	EXPECT_TRUE(window->log.empty());
	auto *prompt = dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow);
	ASSERT_NE(prompt, nullptr);
	auto *title = dynamic_cast<ui::Label *>(prompt->ComponentAt(0));
	ASSERT_NE(title, nullptr);
	EXPECT_EQ(title->Text, String("You are about to quit"));
	EXPECT_TRUE(engine.Running);
	engine.PopWindow();
	delete prompt;
}

TEST_F(MainLoopTest, ButtonsBeforeAndAfterTheFirstMotion)
{
	// Before any motion the release is reported at the stored position, not the event's.
	Push(Mouse(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_LEFT));
	Push(Mouse(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_LEFT));
	Push(Wheel(1, SDL_MOUSEWHEEL_NORMAL));
	RunFrames(1);
	EXPECT_EQ(window->log, (Log{ "down 30,40 1", "up 0,0 1", "wheel 0,0 1" }));

	window->log.clear();
	Push(Mouse(SDL_MOUSEMOTION, 100, 200));
	Push(Mouse(SDL_MOUSEBUTTONDOWN, 101, 201, SDL_BUTTON_RIGHT));
	Push(Mouse(SDL_MOUSEBUTTONUP, 102, 202, SDL_BUTTON_RIGHT));
	Push(Wheel(2, SDL_MOUSEWHEEL_NORMAL));
	Push(Wheel(2, SDL_MOUSEWHEEL_FLIPPED));
	RunFrames(1);
	EXPECT_EQ(window->log,
		(Log{ "move 100,200", "down 101,201 3", "up 102,202 3", "wheel 102,202 2", "wheel 102,202 -2" }));
}

TEST_F(MainLoopTest, QuitWithAndWithoutFastQuit)
{
	// Fast quit: the program stops whatever is on top.
	auto *dialog = Show(new ProbeWindow(ui::XY(-1, -1), ui::XY(200, 100)));
	Push(Quit());
	Frontend::RunMainLoop();
	EXPECT_FALSE(engine.Running);
	EXPECT_EQ(engine.CurrentWindow, dialog);

	// Without it, closing the window closes the dialog on top only...
	engine.Start(WINDOWW, WINDOWH);
	engine.FastQuit = false;
	Push(Quit());
	RunFrames(1);
	EXPECT_TRUE(engine.Running);
	EXPECT_EQ(engine.CurrentWindow, window);
	delete dialog;

	// ...and stops the program when nothing was left below.
	Push(Quit());
	Frontend::RunMainLoop();
	EXPECT_FALSE(engine.Running);
	EXPECT_EQ(engine.CurrentWindow, nullptr);
	Show(window); // for the fixture to remove
}

TEST_F(MainLoopTest, WindowModeChangesAreAppliedAtTheNextIteration)
{
	Frontend::WindowSettings seen;
	RunFrames(2, [&seen](ProbeWindow &w) {
		ui::Engine &engine = ui::Engine::Instance();
		if (w.ticks == 1)
		{
			engine.Scale = 2;
			engine.Resizable = true;
		}
		else
			seen = Frontend::CurrentWindowSettings();
	});
	EXPECT_EQ(seen.scale, 2);
	EXPECT_TRUE(seen.resizable);
	int width = 0, height = 0;
	SDL_GetWindowSize(Frontend::FrontendState().window, &width, &height);
	EXPECT_EQ(width, 1258);
	EXPECT_EQ(height, 848);

	RunFrames(1, [](ProbeWindow &) { ui::Engine::Instance().Scale = 1; });
	SDL_GetWindowSize(Frontend::FrontendState().window, &width, &height);
	EXPECT_EQ(width, 629);
	EXPECT_EQ(height, 424);
}

TEST_F(MainLoopTest, NestedLoopEndsOnItsExitRequestAndWhenTheEngineStops)
{
	Log order;
	auto *dialog = new ProbeWindow(ui::XY(-1, -1), ui::XY(200, 100));
	RunFrames(2, [&](ProbeWindow &w) {
		if (w.ticks != 1)
			return;
		order.push_back("outer tick");
		Show(dialog);
		dialog->onTick = [&order](ProbeWindow &d) {
			order.push_back("nested tick " + std::to_string(d.ticks));
			if (d.ticks == 4)
				ui::Engine::Instance().RequestLoopExit();
		};
		Frontend::RunMainLoop(); // as a blocking dialog does
		order.push_back("nested loop returned");
		engine.PopWindow();
	});
	EXPECT_EQ(order, (Log{ "outer tick", "nested tick 2", "nested tick 3", "nested tick 4", "nested loop returned" }));
	EXPECT_EQ(window->ticks, 2);
	EXPECT_FALSE(engine.LoopExitRequested);
	EXPECT_TRUE(engine.Running);

	// The user quits while the nested loop runs: the frame under way is finished, then
	// the nested loop returns, and so does the outer one.
	order.clear();
	dialog->onTick = nullptr;
	window->onTick = [&](ProbeWindow &) {
		order.push_back("outer tick");
		Show(dialog);
		dialog->ticks = 0;
		dialog->onTick = [&order](ProbeWindow &d) {
			order.push_back("nested tick " + std::to_string(d.ticks));
			if (d.ticks == 1)
				Push(Quit());
		};
		Frontend::RunMainLoop();
		order.push_back("nested loop returned");
		engine.PopWindow();
	};
	Frontend::RunMainLoop();
	EXPECT_EQ(order, (Log{ "outer tick", "nested tick 1", "nested tick 2", "nested loop returned" }));
	EXPECT_FALSE(engine.Running);
	delete dialog;
}

TEST_F(MainLoopTest, ClipboardThroughTheToolkitsHook)
{
	Frontend::ClipboardWrite("gr\xc3\xbc\xc3\x9f");
	// The dummy video driver keeps no clipboard of its own; SDL's fallback does.
	EXPECT_EQ(Frontend::ClipboardRead(), "gr\xc3\xbc\xc3\x9f");
}
