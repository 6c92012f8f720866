/*
 * Follows a WindowActivity on the engine's window stack: on top while it is built, hidden and
 * shown again by Dismiss and Present, deleted once after Finish. ProbeActivity writes its fate
 * into a record that the fixture keeps, so the tests can read it after the activity is gone. When
 * the deletion comes depends on where Finish was called, so the tests check the count both before
 * and after the dispatch or frame that carries it out.
 */
#include "UiTestHelpers.h"

#include "ui/Activity.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"

#include <functional>

namespace
{
struct Fate
{
	int deletions = 0;
	bool stackedWhenDeleted = false;
	bool onTopWhileBuilt = false;
};

class FinishOnPress : public ui::ButtonAction
{
	std::function<void()> act;

public:
	explicit FinishOnPress(std::function<void()> act) : act(std::move(act)) {}
	void Pressed(ui::Button *) override { act(); }
};

// An activity 100 x 50 with one button at (10, 10) that finishes it.
class ProbeActivity : public WindowActivity
{
	Fate &fate;

public:
	explicit ProbeActivity(Fate &fate) : WindowActivity(ui::XY(-1, -1), ui::XY(100, 50)), fate(fate)
	{
		// The base constructor has already run and no component exists yet, so this tells whether
		// the base put the window on the stack by itself.
		fate.onTopWhileBuilt = ui::Engine::Instance().CurrentWindow == this;
		auto *button = new ui::Button(ui::XY(10, 10), ui::XY(40, 16), "Done");
		button->AttachAction(new FinishOnPress([this] { Finish(); }));
		AddComponent(button);
	}
	~ProbeActivity() override
	{
		++fate.deletions;
		fate.stackedWhenDeleted = ui::Engine::Instance().HoldsWindow(this);
	}
};

class ActivityTest : public uitest::EngineTest
{
protected:
	ui::Window *base = nullptr;
	Fate fate;

	void SetUp() override
	{
		EngineTest::SetUp();
		base = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
		Show(base);
	}

	// Nothing is shown by hand, as the constructor does that. The pointer is good only until the
	// finished activity is deleted.
	ProbeActivity *Start()
	{
		auto *activity = new ProbeActivity(fate);
		engine.StepFrame();
		return activity;
	}

	void ExpectDeletedOnceOffTheStack()
	{
		EXPECT_EQ(fate.deletions, 1);
		EXPECT_FALSE(fate.stackedWhenDeleted);
	}
};

TEST_F(ActivityTest, IsOnTopWhileItsConstructorStillAddsComponents)
{
	ProbeActivity *activity = Start();
	EXPECT_TRUE(fate.onTopWhileBuilt);
	EXPECT_EQ(engine.CurrentWindow, activity);
	EXPECT_EQ(activity->Position, ui::XY(264, 187));
	static_cast<Activity *>(activity)->Finish();
	engine.StepFrame();
	ExpectDeletedOnceOffTheStack();
}

TEST_F(ActivityTest, DismissHidesOnlyTheTopWindowAndPresentShowsItAgain)
{
	ProbeActivity *activity = Start();
	Activity &asActivity = *activity;
	EXPECT_TRUE(asActivity.Dismiss());
	EXPECT_EQ(engine.CurrentWindow, base);
	EXPECT_FALSE(asActivity.Dismiss());
	EXPECT_EQ(engine.CurrentWindow, base);
	// Windows holds what lies beneath CurrentWindow: nothing while base is on top, one entry once
	// the activity covers it.
	EXPECT_TRUE(engine.Windows.empty());
	asActivity.Present();
	EXPECT_EQ(engine.CurrentWindow, activity);
	asActivity.Present();
	EXPECT_EQ(engine.Windows.size(), 1u) << "presented once";
	// Under another window it stays where it is.
	auto *cover = Own(new ui::Window(ui::XY(10, 10), ui::XY(50, 50)));
	engine.PushWindow(cover);
	EXPECT_FALSE(asActivity.Dismiss());
	EXPECT_EQ(engine.CurrentWindow, cover);
	EXPECT_EQ(engine.Windows, (std::vector<ui::Window *>{ base, activity }));
	engine.PopWindow();
	engine.StepFrame();
	// The button spans (274, 197) to (313, 212) on the screen, the window's corner plus (10, 10),
	// so (284, 202) hits it.
	Click(264 + 20, 187 + 15);
	ExpectDeletedOnceOffTheStack();
	EXPECT_EQ(fate.deletions, 1);
}

TEST_F(ActivityTest, FinishingFromItsOwnHandlerDeletesItAtTheEndOfThatDispatch)
{
	Start();
	Press(264 + 20, 187 + 15);
	EXPECT_EQ(fate.deletions, 0);
	Release(264 + 20, 187 + 15);
	// No frame is stepped before this check: the dispatch of the release has already deleted the
	// activity.
	ExpectDeletedOnceOffTheStack();
	EXPECT_EQ(engine.CurrentWindow, base);
	engine.StepFrame();
	EXPECT_EQ(fate.deletions, 1);
}

TEST_F(ActivityTest, FinishedUnderAnotherWindowItLeavesTheStackAndIsDeletedBeforeTheNextFrame)
{
	for (bool fromTheCoversHandler : { false, true })
	{
		// Assigned in place, because each probe refers to this object. Without the reset the
		// second pass would count two deletions.
		fate = Fate();
		ProbeActivity *activity = Start();
		// The picture saved when the activity went over base. Once the activity leaves from the
		// middle, the cover must restore this one, or closing it would bring back the activity's
		// image.
		const Pixel32 *behindActivity = engine.SavedScreen.get();
		auto *cover = Own(new ui::Window(ui::XY(10, 10), ui::XY(60, 40)));
		auto *button = new ui::Button(ui::XY(0, 0), ui::XY(40, 16), "Go");
		button->AttachAction(new FinishOnPress([activity] { activity->Finish(); }));
		cover->AddComponent(button);
		Show(cover);
		if (fromTheCoversHandler)
			Click(15, 15);
		else
			activity->Finish();
		EXPECT_EQ(engine.CurrentWindow, cover);
		EXPECT_EQ(engine.Windows, std::vector<ui::Window *>{ base });
		EXPECT_EQ(engine.SavedScreen.get(), behindActivity) << "the cover now lies over what lay behind it";
		EXPECT_TRUE(engine.SavedScreens.empty());
		EXPECT_EQ(engine.SavedMousePositions.size(), 1u);
		EXPECT_EQ(fate.deletions, 0);
		engine.StepFrame();
		ExpectDeletedOnceOffTheStack();
		engine.PopWindow();
		EXPECT_EQ(engine.CurrentWindow, base);
		EXPECT_TRUE(engine.Windows.empty());
		EXPECT_FALSE(engine.SavedScreen);
	}
}

TEST_F(ActivityTest, FinishedOutsideAnyDispatchItIsDeletedOnceBeforeTheNextFrame)
{
	ProbeActivity *activity = Start();
	// As from a delivery during the client's poll, between frames.
	activity->Finish();
	// Still a valid call, since the deletion waits for the next frame; it must not lead to a
	// second one.
	activity->Finish();
	EXPECT_EQ(engine.CurrentWindow, base);
	EXPECT_EQ(fate.deletions, 0);
	engine.StepFrame();
	ExpectDeletedOnceOffTheStack();
	engine.StepFrame();
	EXPECT_EQ(fate.deletions, 1);
}
}
