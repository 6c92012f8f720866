/*
 * Drives the UI engine directly through window pushes, pops, input and frames, and checks its
 * stacks, its messages to windows and the pixels it leaves on the surface. Windows append what
 * they are told to one shared log, so a test can assert order across several of them. Many tests
 * clear that log after setup so that only the step under test is compared. StepFrame and
 * PaintFrame are separate calls: the first lets input through again after a push or pop, the
 * second draws and advances the fade of the saved screen.
 */
#include "UiTestHelpers.h"
#include "ui/Button.h"

#include <cmath>

namespace
{
using uitest::Log;
using uitest::Matching;
using uitest::Recorder;

class NotedWindow : public ui::Window
{
public:
	// A reference, so all windows of a test write to the same list and their messages interleave
	// in call order. The log must outlive any call that reaches the window.
	Log &log;
	std::string name;
	NotedWindow(Log &log, std::string name, ui::XY position, ui::XY size)
		: Window(position, size), log(log), name(std::move(name))
	{
	}
	void OnFocus() override { log.push_back(name + " focus"); }
	void OnBlur() override { log.push_back(name + " blur"); }
	// Only the first argument is recorded; the second one and the four flags are ignored, so tests
	// cannot tell such presses apart by the log.
	void OnKeyPress(int key, int, bool, bool, bool, bool) override { log.push_back(name + " key " + std::to_string(key)); }
	void OnMouseMove(int x, int y, int dx, int dy) override
	{
		log.push_back(name + " move " + uitest::Pt(x, y) + " by " + uitest::Pt(dx, dy));
	}
	void OnDraw() override
	{
		// A small white mark, so a saved screen holds something of this window.
		DrawingCanvas()->FillRect(Position.x, Position.y, Size.x, Size.y, 255, 255, 255, 255);
	}
};

class UiEngineTest : public uitest::EngineTest
{
protected:
	// Destroyed before the base fixture, as a member of the derived class, so nothing run by the
	// base destructor may log through a window.
	Log log;
	NotedWindow *Make(const std::string &name, ui::XY position, ui::XY size)
	{
		return Own(new NotedWindow(log, name, position, size));
	}
};

TEST_F(UiEngineTest, PushCentresEachAxisGivenAsMinusOne)
{
	struct Case
	{
		ui::XY position, size, expected;
	};
	// The surface is 629 by 424, and a centred axis is (surface - size) / 2 in integers: (629 -
	// 250) / 2 = 189 and (424 - 101) / 2 = 161. An axis not given as -1 stays as it is.
	const Case cases[] = {
		{{-1, -1}, {250, 100}, {189, 162}},
		{{-1, 7}, {250, 100}, {189, 7}},
		{{7, -1}, {100, 101}, {7, 161}},
		{{-1, -1}, {629, 424}, {0, 0}},
		{{-1, -1}, {700, 10}, {-35, 207}}, // truncated toward zero
	};
	for (const Case &c : cases)
	{
		auto *window = Make("w", c.position, c.size);
		engine.PushWindow(window);
		EXPECT_EQ(window->Position, c.expected) << c.size.x << "x" << c.size.y;
	}
}

TEST_F(UiEngineTest, PushAndPopKeepTheStacksAndTellTheWindowBelow)
{
	auto *game = Make("game", ui::XY(0, 0), ui::XY(629, 424));
	auto *dialog = Make("dialog", ui::XY(-1, -1), ui::XY(100, 50));
	auto *menu = Make("menu", ui::XY(10, 10), ui::XY(50, 50));
	engine.PushWindow(game);
	EXPECT_FALSE(engine.WindowChanged) << "the first window is taken at once";
	EXPECT_EQ(engine.SavedScreen, nullptr);
	engine.PushWindow(dialog);
	engine.PushWindow(menu);
	// Only the window losing its place is told on a push; a newly pushed window gets no focus
	// message.
	EXPECT_EQ(log, (Log{"game blur", "dialog blur"}));
	EXPECT_EQ(engine.Windows, (std::vector<ui::Window *>{game, dialog}));
	// One less than the mouse positions, because the first window has no saved screen and that
	// empty one is not stacked. The screen under the menu is held in SavedScreen.
	EXPECT_EQ(engine.SavedScreens.size(), 1u);
	EXPECT_EQ(engine.SavedMousePositions.size(), 2u);
	EXPECT_TRUE(engine.WindowChanged);

	log.clear();
	EXPECT_FALSE(engine.PopWindow());
	EXPECT_EQ(engine.CurrentWindow, dialog);
	EXPECT_FALSE(engine.PopWindow());
	EXPECT_EQ(engine.CurrentWindow, game);
	EXPECT_EQ(engine.SavedScreen, nullptr);
	// Filtered to focus lines, so other messages sent by the pops do not matter here.
	EXPECT_EQ(Matching(log, "focus"), (Log{"dialog focus", "game focus"}));
	EXPECT_TRUE(engine.PopWindow()) << "no window was left below";
	EXPECT_EQ(engine.CurrentWindow, nullptr);
	log.clear();
	// With no current window, a tick and input must still be accepted and reach nobody.
	engine.StepFrame();
	Key(32);
	MoveTo(5, 5);
	EXPECT_TRUE(log.empty());
}

TEST_F(UiEngineTest, InputIsDroppedFromAPushUntilTheNextTick)
{
	auto *game = Make("game", ui::XY(0, 0), ui::XY(629, 424));
	auto *dialog = Make("dialog", ui::XY(-1, -1), ui::XY(100, 50));
	Show(game);
	MoveTo(10, 10);
	// Pushed without a StepFrame after it, which keeps the engine in the state where input is
	// dropped.
	engine.PushWindow(dialog);
	log.clear();
	Key(32);
	MoveTo(40, 50); // swallowed, and not replayed as a delta later
	EXPECT_TRUE(log.empty());
	engine.StepFrame();
	MoveTo(45, 52);
	Key(33);
	// The swallowed move still updated the last position, so the delta is 45 - 40 and 52 - 50, not
	// counted from (10, 10).
	EXPECT_EQ(log, (Log{"dialog move 45,52 by 5,2", "dialog key 33"}));
}

TEST_F(UiEngineTest, PopSendsTheRevealedWindowTheMouseMovementSinceThePush)
{
	auto *game = Make("game", ui::XY(0, 0), ui::XY(629, 424));
	auto *dialog = Make("dialog", ui::XY(-1, -1), ui::XY(100, 50));
	Show(game);
	MoveTo(10, 20);
	Show(dialog);
	MoveTo(300, 200);
	MoveTo(310, 230);
	log.clear();
	engine.PopWindow();
	// The pointer stood at (10, 20) when the dialog was pushed, so the single move covers 310 - 10
	// and 230 - 20, whatever the dialog received meanwhile.
	EXPECT_EQ(log, (Log{"game focus", "game move 310,230 by 300,210"}));
	EXPECT_EQ(engine.LastMousePosition, ui::XY(310, 230));
	Key(1);
	EXPECT_EQ(log.size(), 2u) << "input waits for the next tick after a pop too";
}

TEST_F(UiEngineTest, MouseButtonsOrTheRawButtonNumbers)
{
	Show(Make("game", ui::XY(0, 0), ui::XY(629, 424)));
	engine.MouseButtonDown(5, 5, 3);
	EXPECT_EQ(engine.MouseButtons, 3);
	// The number is used as a bit mask: releasing 1 from 3 leaves 2, and releasing 3 later clears
	// both bits at once.
	engine.MouseButtonUp(5, 5, 1);
	EXPECT_EQ(engine.MouseButtons, 2);
	engine.MouseButtonDown(5, 5, 1);
	engine.MouseButtonUp(5, 5, 3);
	EXPECT_EQ(engine.MouseButtons, 0);
}

TEST_F(UiEngineTest, FrameRateTimeStepAndFrameCount)
{
	engine.UpdateFrameRate(60);
	// The step is 1 at 60 frames per second and doubles when the rate halves, so movement scaled
	// by it keeps its speed.
	EXPECT_FLOAT_EQ(engine.TimeStep, 1);
	engine.UpdateFrameRate(30);
	EXPECT_FLOAT_EQ(engine.TimeStep, 2);
	EXPECT_FLOAT_EQ(engine.Fps, 30);
	engine.FrameRateLimit = 0;
	engine.UpdateFrameRate(30);
	EXPECT_FLOAT_EQ(engine.TimeStep, 1) << "no limit, no scaling";

	// The counter wraps on reaching 7200, so the next painted frame brings it back to 0.
	engine.FrameCount = 7199;
	engine.PaintFrame();
	EXPECT_EQ(engine.FrameCount, 0);
}

TEST_F(UiEngineTest, FirstWindowAndFullSurfaceWindowsAreDrawnOnACleanSurface)
{
	// A colour other than black, so the zero read outside the window proves the surface was
	// cleared.
	Fill(0x123456);
	auto *game = Make("game", ui::XY(0, 0), ui::XY(100, 100));
	Show(game);
	engine.PaintFrame();
	EXPECT_EQ(At(50, 50), 0xFFFFFFu);
	EXPECT_EQ(At(300, 300), 0u) << "the first window is not darkened";

	// Grey is what gets saved when the next window is shown; seeing it, darkened or not, would
	// mean the saved screen was drawn over the window.
	Fill(0x808080);
	auto *full = Make("full", ui::XY(0, 0), ui::XY(629, 424));
	Show(full);
	canvas.Blank();
	engine.PaintFrame();
	EXPECT_EQ(At(300, 300), 0xFFFFFFu) << "a covering window hides the saved screen";
}

TEST_F(UiEngineTest, SavedScreenFadesToBlackOverTwentyFrames)
{
	Show(Make("game", ui::XY(0, 0), ui::XY(629, 424)));
	engine.PaintFrame(); // the game screen paints white
	Show(Make("dialog", ui::XY(-1, -1), ui::XY(100, 50)));
	// Five frames beyond the twentieth, to show that the darkening stops there instead of going on
	// to black.
	for (int frame = 1; frame <= 25; ++frame)
	{
		engine.PaintFrame();
		const int alpha = int(255 * (1 - std::pow(0.98, std::min(frame, 20))));
		// White blended with black at that alpha, as the canvas rounds it: frame 1 gives 255 * 250
		// >> 8 = 249, and from frame 20 on it stays at 255 * 171 >> 8 = 170.
		const Pixel32 grey = Pixel32((255 * (255 - alpha)) >> 8);
		EXPECT_EQ(At(5, 5), grey << 16 | grey << 8 | grey) << "frame " << frame;
		EXPECT_EQ(At(314, 211), 0xFFFFFFu) << "the dialog itself is not darkened";
		if (frame == 1)
		{
			EXPECT_EQ(alpha, 5);
		}
		else if (frame == 10)
		{
			EXPECT_EQ(alpha, 46);
		}
		else if (frame == 20)
		{
			EXPECT_EQ(alpha, 84);
		}
	}
}

TEST_F(UiEngineTest, PopBringsBackTheScreenSavedUnderTheWindowBelow)
{
	auto *game = Make("game", ui::XY(0, 0), ui::XY(629, 424));
	auto *first = Make("first", ui::XY(0, 0), ui::XY(10, 10));
	auto *second = Make("second", ui::XY(100, 100), ui::XY(10, 10));
	Show(game);
	engine.PaintFrame(); // white
	Show(first);
	engine.PaintFrame(); // faded white, with the first dialog
	Show(second);
	engine.PopWindow();
	engine.StepFrame();
	engine.PaintFrame();
	// The fade restarts at its first frame after the pop, giving 249 (0xF9). The screen saved
	// under the second window was already faded once and would give 249 * 250 >> 8 = 243 instead.
	EXPECT_EQ(At(300, 300), 0xF9F9F9u) << "white under one frame of fading, the saved screen of the game";
}
}

namespace
{
TEST_F(UiEngineTest, RemovingAWindowTakesItOffWhereverItStandsWithItsSavedScreen)
{
	auto *a = Make("a", {0, 0}, {629, 424});
	auto *b = Make("b", {10, 10}, {50, 50});
	auto *c = Make("c", {20, 20}, {50, 50});
	auto *d = Make("d", {30, 30}, {50, 50});
	for (ui::Window *window : {static_cast<ui::Window *>(a), static_cast<ui::Window *>(b), static_cast<ui::Window *>(c),
			 static_cast<ui::Window *>(d)})
	{
		engine.PushWindow(window);
		engine.PaintFrame();
	}
	// Two for four windows: the first has none, and the one under d is the current SavedScreen.
	ASSERT_EQ(engine.SavedScreens.size(), 2u);
	// The screen saved beneath b (showing a) now lies beneath c.
	const Pixel32 *underB = engine.SavedScreens[0].get();
	log.clear();
	engine.RemoveWindow(b, true);
	EXPECT_EQ(engine.Windows, (std::vector<ui::Window *>{a, c}));
	ASSERT_EQ(engine.SavedScreens.size(), 1u);
	// The screen that was under c showed b, so that one is dropped and c inherits the one from
	// under b.
	EXPECT_EQ(engine.SavedScreens[0].get(), underB);
	EXPECT_TRUE(log.empty()) << "nothing is told of a removal below the top";
	// The current one is popped, telling the revealed window only when asked.
	engine.RemoveWindow(d, false);
	EXPECT_EQ(engine.CurrentWindow, c);
	EXPECT_EQ(engine.SavedScreen.get(), underB);
	EXPECT_TRUE(log.empty());
	engine.RemoveWindow(c, true);
	EXPECT_EQ(engine.CurrentWindow, a);
	EXPECT_EQ(engine.SavedScreen, nullptr);
	// Only the first entry is checked, as a mouse move may follow the focus message.
	EXPECT_EQ(log.front(), "a focus");
	engine.RemoveWindow(b, true);
	EXPECT_EQ(engine.CurrentWindow, a) << "a window not on the stack changes nothing";
}

TEST_F(UiEngineTest, AWindowGivesBackTheWidgetsItsOwnerKeeps)
{
	auto kept = std::make_unique<ui::Button>(ui::XY(1, 1), ui::XY(10, 10), String("kept"));
	// Must be set before the window is deleted: the checks below and the unique_ptr's own delete
	// both need the button to be still alive. The second button is left unflagged and goes with
	// the window.
	kept->KeptByOwner = true;
	auto *window = new ui::Window(ui::XY(0, 0), ui::XY(50, 50));
	window->AddComponent(kept.get());
	window->AddComponent(new ui::Button(ui::XY(20, 1), ui::XY(10, 10), String("owned")));
	ASSERT_EQ(kept->ParentWindow, window);
	delete window;
	EXPECT_EQ(kept->ParentWindow, nullptr);
	EXPECT_EQ(kept->Text, String("kept"));
}
}
