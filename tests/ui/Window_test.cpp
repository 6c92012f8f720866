/*
 * Drives a window holding recording components through mouse, wheel, key, tick and draw input, and
 * checks the order and coordinates of the resulting calls. Input enters through the engine or
 * straight through the window's Dispatch methods; the window's hooks and the recorders append to
 * one shared log, which tests clear just before the step they check. Handlers stored in `on` act
 * from inside a dispatch, which is how removal, dismissal and deletion midway are exercised. The
 * window covers (100, 100) to (300, 200), so engine point (105, 105) is (5, 5) inside it.
 */
#include "UiTestHelpers.h"

#include "ui/Button.h"
#include "ui/ButtonAction.h"

namespace
{
using uitest::Log;
using uitest::Matching;
using uitest::Recorder;

// A window that notes its hooks and can act inside them.
class HookWindow : public ui::Window
{
public:
	Log &log;
	// Set from the destructor, so the flag it points to must outlive the window. It lets a test
	// see the deletion without touching the dead object.
	bool *deleted = nullptr;
	std::function<void(const std::string &)> on;

	HookWindow(Log &log, ui::XY position = ui::XY(100, 100), ui::XY size = ui::XY(200, 100))
		: Window(position, size), log(log)
	{
	}
	~HookWindow() override
	{
		if (deleted)
			*deleted = true;
	}
	// Logs before calling the handler, so an event stays in the log even when the handler halts
	// the dispatch or schedules the window's destruction.
	void Note(const std::string &event)
	{
		log.push_back("window " + event);
		if (on)
			on(event);
	}
	void OnTick(float) override { Note("tick"); }
	void OnDraw() override { Note("draw"); }
	void OnMouseMove(int, int, int, int) override { Note("mousemove"); }
	void OnMouseDown(int, int, unsigned) override { Note("mousedown"); }
	void OnMouseUp(int, int, unsigned) override { Note("mouseup"); }
	void OnKeyPress(int, int, bool, bool, bool, bool) override { Note("keypress"); }
	// The base call keeps the normal exit handling; the handler in `on` runs before it.
	void OnTryExit(int method) override
	{
		Note("tryexit " + std::to_string(method));
		Window::OnTryExit(method);
	}
};

// Counts presses in the caller's variable, which must outlive the action. The log is not touched,
// so button presses do not show up in log comparisons.
class CountAction : public ui::ButtonAction
{
public:
	int &count;
	std::function<void()> then;
	explicit CountAction(int &count, std::function<void()> then = nullptr) : count(count), then(std::move(then)) {}
	void Pressed(ui::Button *) override
	{
		// Counted before the follow-up runs, because that may close the window the button belongs
		// to.
		++count;
		if (then)
			then();
	}
};

class UiWindowTest : public uitest::EngineTest
{
protected:
	Log log;
	HookWindow *window = nullptr;

	void SetUp() override
	{
		EngineTest::SetUp();
		// This is the last entry in the owned list at the start of a test, which is what lets
		// tests give it up with owned.back().release().
		window = Own(new HookWindow(log));
	}

	// The position is relative to the window, and the order of calls sets the stacking: later
	// components lie on top. Adding can itself log an enter event when the mouse is already over
	// the spot.
	Recorder *Add(const std::string &name, ui::XY position, ui::XY size = ui::XY(20, 20))
	{
		auto *recorder = new Recorder(name, log, position, size);
		window->AddComponent(recorder);
		return recorder;
	}
};

TEST_F(UiWindowTest, MouseMovesEnterLeaveAndHoverInComponentCoordinates)
{
	Show(window);
	Recorder *a = Add("a", ui::XY(10, 10));
	Add("b", ui::XY(50, 10));
	MoveTo(105, 105);
	log.clear();
	MoveTo(115, 112); // into a at (5, 2)
	EXPECT_EQ(Matching(log, "a "), (Log{"a moved 5,2", "a movedon 5,2", "a entered 5,2"}));
	EXPECT_EQ(window->HoveredComponent, a);
	log.clear();
	MoveTo(160, 115); // out of a into b
	EXPECT_EQ(Matching(log, "a "), (Log{"a moved 50,5", "a left 50,5"}));
	EXPECT_EQ(Matching(log, "b "), (Log{"b moved 10,5", "b movedon 10,5", "b entered 10,5"}));
	log.clear();
	MoveTo(300, 300); // off both: the hovered component is kept
	// The single leave event is b's; a was already left on the previous move and is not told
	// again.
	EXPECT_EQ(Matching(log, "left").size(), 1u);
	EXPECT_NE(window->HoveredComponent, nullptr);
	EXPECT_EQ(log.back(), "window mousemove");
}

TEST_F(UiWindowTest, OverlappingComponentsLeaveTheFirstInTheListHovered)
{
	Show(window);
	Recorder *under = Add("under", ui::XY(0, 0), ui::XY(50, 50));
	Add("over", ui::XY(0, 0), ui::XY(50, 50));
	MoveTo(110, 110);
	// Moves settle on the first component added, whereas a press focuses the topmost one.
	EXPECT_EQ(window->HoveredComponent, under);
}

TEST_F(UiWindowTest, DisabledAndHiddenComponentsGetNoMovesOrPresses)
{
	Show(window);
	Recorder *disabled = Add("disabled", ui::XY(0, 0));
	Recorder *hidden = Add("hidden", ui::XY(30, 0));
	disabled->Enabled = false;
	hidden->Visible = false;
	MoveTo(105, 105);
	Press(105, 105);
	Press(135, 105);
	EXPECT_TRUE(Matching(log, "disabled").empty());
	EXPECT_TRUE(Matching(log, "hidden").empty());
	EXPECT_EQ(window->FocusedComponent, nullptr);
}

TEST_F(UiWindowTest, PressFocusesTheTopmostHitAndReachesEveryEligibleComponent)
{
	Show(window);
	Add("under", ui::XY(0, 0), ui::XY(50, 50));
	Recorder *over = Add("over", ui::XY(10, 10), ui::XY(50, 50));
	Add("far", ui::XY(150, 50));
	MoveTo(120, 125);
	log.clear();
	engine.MouseButtonDown(120, 125, 1);
	EXPECT_EQ(window->FocusedComponent, over);
	// The hit component gets its own coordinates: 120 - 100 - 10 = 10 and 125 - 100 - 10 = 15. The
	// "any" calls carry window coordinates, (20, 25), and run from the last added to the first,
	// reaching "far" although the press misses it.
	EXPECT_EQ(log, (Log{"over downon 10,15", "far downany 20,25", "over downany 20,25", "under downany 20,25",
						"window mousedown"}));

	Press(199, 199); // empty window space
	EXPECT_EQ(window->FocusedComponent, nullptr);
	log.clear();
	Release(120, 125);
	// The release goes to the component under the mouse even though nothing is focused any more.
	EXPECT_EQ(Matching(log, "up").front(), "over upon 10,15");
	EXPECT_EQ(window->FocusedComponent, nullptr) << "releasing does not change the focus";
}

TEST_F(UiWindowTest, PressOutsideWithNoHitTriesToExitWithMethodZero)
{
	Show(window);
	// The right and bottom edges count as inside.
	for (ui::XY inside : {ui::XY(100, 100), ui::XY(300, 200)})
	{
		log.clear();
		Press(inside.x, inside.y);
		EXPECT_TRUE(Matching(log, "tryexit").empty()) << inside.x << "," << inside.y;
	}
	// Each point lies just beyond one edge: left, right, bottom and top. The window keeps
	// receiving presses after each attempt, so method 0 does not take it off the engine here.
	for (ui::XY outside : {ui::XY(99, 150), ui::XY(301, 150), ui::XY(150, 201), ui::XY(150, 99)})
	{
		log.clear();
		Press(outside.x, outside.y);
		EXPECT_EQ(Matching(log, "tryexit"), (Log{"window tryexit 0"})) << outside.x << "," << outside.y;
	}
}

TEST_F(UiWindowTest, TickHoversTopmostEnabledEvenIfHiddenAndStepsEveryComponent)
{
	Show(window);
	Recorder *under = Add("under", ui::XY(0, 0), ui::XY(50, 50));
	Recorder *hidden = Add("hidden", ui::XY(0, 0), ui::XY(50, 50));
	Recorder *disabled = Add("disabled", ui::XY(0, 0), ui::XY(50, 50));
	hidden->Visible = false;
	disabled->Enabled = false;
	(void)under;
	MoveTo(103, 104);
	log.clear();
	engine.StepFrame();
	// The hover search passes over the disabled component on top and stops at the hidden one.
	// Steps then run in the order of adding and skip nobody.
	EXPECT_EQ(log, (Log{"hidden hover 3,4", "under step", "hidden step", "disabled step", "window tick"}));
}

TEST_F(UiWindowTest, WheelOverDisabledTopComponentReachesNeitherWithWheelOn)
{
	Show(window);
	Add("under", ui::XY(0, 0), ui::XY(50, 50));
	Add("top", ui::XY(10, 10), ui::XY(50, 50))->Enabled = false;
	log.clear();
	engine.WheelTurned(120, 130, 1);
	EXPECT_TRUE(Matching(log, "wheelon").empty());
	EXPECT_EQ(Matching(log, "wheelany"), (Log{"under wheelany 20,30"})) << "component coordinates";
}

TEST_F(UiWindowTest, RemovalInsideAHandlerHaltsLoopsUntilTheNextTick)
{
	Show(window);
	Add("other", ui::XY(100, 0));
	Recorder *self = Add("self", ui::XY(0, 0));
	self->on = [&](const std::string &event) {
		if (event == "downon")
			window->RemoveComponent(self);
	};
	log.clear();
	Press(105, 105);
	EXPECT_TRUE(Matching(log, "downany").empty());
	EXPECT_EQ(log.back(), "window mousedown") << "hooks still run";
	log.clear();
	MoveTo(205, 105); // over "other": loops stay halted
	Press(205, 105);
	EXPECT_TRUE(Matching(log, "other").empty());
	EXPECT_EQ(window->FocusedComponent, nullptr);
	// This frame starts halted, so it runs no hover search or steps, but it lifts the halt for the
	// next one.
	engine.StepFrame();
	EXPECT_EQ(Matching(log, "other hover"), (Log{})) << "a tick starting halted runs no hover search";
	EXPECT_TRUE(Matching(log, "step").empty());
	log.clear();
	engine.StepFrame();
	EXPECT_EQ(Matching(log, "other"), (Log{"other hover 5,5", "other step"}));
	// Removal hands the component back without deleting it, so the test has to free it.
	delete self;
}

TEST_F(UiWindowTest, AddComponentIgnoresAComponentThatHasAWindowAndEntersUnderTheMouse)
{
	Show(window);
	MoveTo(115, 115);
	log.clear();
	Recorder *a = Add("a", ui::XY(10, 10));
	EXPECT_EQ(log, (Log{"a entered 5,5"}));
	window->AddComponent(a);
	EXPECT_EQ(window->ComponentCount(), 1u);
	EXPECT_EQ(window->ComponentAt(1), nullptr);
	log.clear();
	Add("edge", ui::XY(15, 15)); // mouse exactly on its corner: not strictly inside
	EXPECT_TRUE(log.empty());
}

TEST_F(UiWindowTest, DrawPaintsHoveredThenFocusedLast)
{
	Show(window);
	Recorder *focused = Add("focused", ui::XY(0, 0));
	Recorder *hovered = Add("hovered", ui::XY(30, 0));
	Add("plain", ui::XY(60, 0));
	Add("hidden", ui::XY(90, 0))->Visible = false;
	Press(105, 105);
	MoveTo(135, 105);
	ASSERT_EQ(window->FocusedComponent, focused);
	ASSERT_EQ(window->HoveredComponent, hovered);
	log.clear();
	window->DispatchDraw();
	// Plain components come first whatever the order of adding, then the hovered one, then the
	// focused one, so the last two end up on top.
	EXPECT_EQ(Matching(log, "paint"),
		(Log{"plain paint 160,100", "hovered paint 130,100", "focused paint 100,100"}));
	EXPECT_EQ(log.front(), "window draw");

	window->DrawOffscreen = false;
	// The component now spans x from 100 - 130 = -30 to -10.
	focused->Position = ui::XY(-130, 0); // wholly left of the surface
	log.clear();
	window->DispatchDraw();
	EXPECT_TRUE(Matching(log, "focused paint").empty());
}

TEST_F(UiWindowTest, ScheduledDestroyDeletesAtTheEndOfTheDispatch)
{
	bool deleted = false;
	window->deleted = &deleted;
	owned.back().release(); // the window deletes itself
	Show(window);
	Add("b", ui::XY(0, 0));
	// Added last, so it lies above "b" and is the one hit; "b" would have received the "any" call
	// had the loop gone on.
	Recorder *a = Add("a", ui::XY(0, 0));
	a->on = [&](const std::string &event) {
		if (event == "downon")
		{
			window->DismissIfTop();
			window->ScheduleDestroy();
			EXPECT_FALSE(deleted);
		}
	};
	Press(105, 105);
	EXPECT_TRUE(deleted);
	EXPECT_TRUE(Matching(log, "downany").empty());
	EXPECT_TRUE(Matching(log, "window mousedown").empty()) << "hooks are halted too";
}

TEST_F(UiWindowTest, DestroyFromTickIsImmediateFromDrawWaitsForTheNextDispatch)
{
	bool deleted = false;
	window->deleted = &deleted;
	owned.back().release();
	Show(window);
	window->on = [&](const std::string &event) {
		if (event == "draw")
			window->ScheduleDestroy();
	};
	engine.PaintFrame();
	EXPECT_FALSE(deleted);
	// The window must leave the engine before the next dispatch deletes it, or the engine would
	// keep a dangling pointer.
	engine.PopWindow();
	window->DispatchTick(1);
	EXPECT_TRUE(deleted);

	deleted = false;
	auto *second = new HookWindow(log);
	second->deleted = &deleted;
	second->on = [&](const std::string &event) {
		if (event == "tick")
			second->ScheduleDestroy();
	};
	second->DispatchTick(1);
	EXPECT_TRUE(deleted);
}

TEST_F(UiWindowTest, EscapeAndReturnPressCancelAndOkayAfterTheFocusedComponent)
{
	Show(window);
	int okay = 0, cancel = 0;
	auto *okayButton = new ui::Button(ui::XY(0, 80), ui::XY(50, 20), "OK");
	auto *cancelButton = new ui::Button(ui::XY(60, 80), ui::XY(50, 20), "Cancel");
	okayButton->AttachAction(new CountAction(okay));
	cancelButton->AttachAction(new CountAction(cancel));
	window->AddComponent(okayButton);
	window->AddComponent(cancelButton);
	window->OkayButton = okayButton;
	window->CancelButton = cancelButton;
	Recorder *field = Add("field", ui::XY(0, 0));
	Press(105, 105);
	ASSERT_EQ(window->FocusedComponent, field);
	log.clear();
	Key(13);
	EXPECT_EQ(log, (Log{"field key 13", "window keypress"}));
	// This key code presses the okay button just as 13 does, taking the count from 1 to 2.
	Key(0x40000058);
	EXPECT_EQ(okay, 2);
	Key(27);
	EXPECT_EQ(cancel, 1);
	// Even with the loops halted the keys press the buttons.
	window->HaltDispatch();
	Key(13);
	EXPECT_EQ(okay, 3);
}

TEST_F(UiWindowTest, KeyThatAlreadyClosedTheWindowDoesNotPressItsButtonsAgain)
{
	int okay = 0;
	auto closeDialog = [&] {
		window->DismissIfTop();
		window->ScheduleDestroy();
	};
	// The close handler makes the window delete itself, so the fixture must not own it as well.
	owned.back().release();
	Show(window);
	auto *okayButton = new ui::Button(ui::XY(0, 80), ui::XY(50, 20), "OK");
	okayButton->AttachAction(new CountAction(okay, closeDialog));
	window->AddComponent(okayButton);
	window->OkayButton = okayButton;
	// A field that confirms the dialog itself on Return, as text boxes do.
	Recorder *field = Add("field", ui::XY(0, 0));
	field->on = [&](const std::string &event) {
		if (event == "key")
			okayButton->FireAction();
	};
	Press(105, 105);
	Key(13);
	// The field's handler made the one press. Had the window gone on to its own okay handling, the
	// count would be 2.
	EXPECT_EQ(okay, 1);
	EXPECT_EQ(engine.CurrentWindow, nullptr);
}

TEST_F(UiWindowTest, KeyThatPoppedTheWindowWithoutDeletingItDoesNotPressItsButtons)
{
	auto *below = Own(new HookWindow(log, ui::XY(0, 0), ui::XY(629, 424)));
	Show(below);
	Show(window);
	int cancel = 0;
	auto *cancelButton = new ui::Button(ui::XY(0, 80), ui::XY(50, 20), "Cancel");
	cancelButton->AttachAction(new CountAction(cancel));
	window->AddComponent(cancelButton);
	window->CancelButton = cancelButton;
	Recorder *field = Add("field", ui::XY(0, 0));
	field->on = [&](const std::string &event) {
		if (event == "key")
			window->DismissIfTop();
	};
	Press(105, 105);
	Key(27);
	// The fixture still owns the window here, so it is alive after the key; being dismissed is
	// enough to keep its cancel button from firing.
	EXPECT_EQ(cancel, 0);
	EXPECT_EQ(engine.CurrentWindow, below);
}
}
