// What the screens reach of the toolkit beside its widgets: the front end's clock, the
// engine's window settings and the mirror setters that run no action.
#include "ui/Checkbox.h"
#include "ui/CheckboxAction.h"
#include "ui/Engine.h"
#include "ui/Frontend.h"
#include "ui/Label.h"
#include <gtest/gtest.h>

namespace
{
unsigned int fakeNow = 0;

TEST(ScreenServices, MillisecondsAreTheFrontEndsOrElseTheMonotonicClocks)
{
	Frontend::Services services;
	services.milliseconds = [] { return fakeNow; };
	Frontend::Install(services);
	fakeNow = 600;
	EXPECT_EQ(Frontend::Milliseconds(), 600u);
	fakeNow = 4294967295u;
	EXPECT_EQ(Frontend::Milliseconds(), 4294967295u);

	// Installing no services takes the fake clock away again, so the next calls fall back to the
	// monotonic one and later tests don't read fakeNow.
	Frontend::Install({});
	const unsigned int first = Frontend::Milliseconds();
	const unsigned int second = Frontend::Milliseconds();
	// Equal values are allowed, as both calls may fall within the same millisecond.
	EXPECT_LE(first, second);
	EXPECT_LT(second, 60u * 60u * 1000u) << "counted from the first call, not from the clock's origin";
}

TEST(ScreenServices, TheWindowSettingsAreTheOnesTheFrontEndApplies)
{
	ui::Engine &engine = ui::Engine::Instance();
	// The engine is one shared instance, so settings made here would last into later tests. The
	// limit is kept for the end, where the other five are put to fixed values; the checks between
	// are EXPECT, which lets a failing test still get there.
	const ui::XY limit = engine.ScreenLimit;
	engine.SetScale(3);
	engine.SetResizable(true);
	engine.SetFullscreen(true);
	engine.SetAltFullscreen(true);
	engine.SetFastQuit(false);
	EXPECT_EQ(engine.Scale, 3);
	EXPECT_TRUE(engine.Resizable && engine.Fullscreen && engine.AltFullscreen);
	EXPECT_FALSE(engine.FastQuit);
	EXPECT_EQ(engine.GetScale(), 3);
	EXPECT_TRUE(engine.IsResizable() && engine.IsFullscreen() && engine.IsAltFullscreen());
	EXPECT_FALSE(engine.IsFastQuit());
	engine.SetScreenLimit(0, 0);
	EXPECT_EQ(engine.MaxScreenWidth(), 0) << "never set";
	engine.SetScreenLimit(1920, 1080);
	EXPECT_EQ(engine.MaxScreenWidth(), 1920);
	EXPECT_EQ(engine.MaxScreenHeight(), 1080);
	// Compared with the engine's own size, because the test sets the limit but not the screen
	// size.
	EXPECT_EQ(engine.ScreenWidth(), engine.ScreenSize.x);
	EXPECT_EQ(engine.ScreenHeight(), engine.ScreenSize.y);
	engine.SetScale(1);
	engine.SetResizable(false);
	engine.SetFullscreen(false);
	engine.SetAltFullscreen(false);
	engine.SetFastQuit(true);
	engine.ScreenLimit = limit;
}

TEST(ScreenServices, MirrorSettersRunNoAction)
{
	struct Counting : ui::CheckboxAction
	{
		int &count;
		explicit Counting(int &count) : count(count) {}
		void Toggled(ui::Checkbox *) override { ++count; }
	};
	int toggles = 0;
	ui::Checkbox box(ui::XY(0, 0), ui::XY(50, 16), "Air", "");
	box.AttachAction(new Counting(toggles));
	// The box goes on and off again, so both directions are covered; a count of 0 then means that
	// neither told the action.
	box.SetChecked(true);
	EXPECT_TRUE(box.IsChecked());
	box.SetChecked(false);
	EXPECT_FALSE(box.IsChecked());
	EXPECT_EQ(toggles, 0);

	ui::Label label(ui::XY(0, 0), ui::XY(50, 16), "text");
	label.SetTextColour(ui::Colour(140, 140, 255));
	EXPECT_EQ(label.TextColour.Blue, 255);
	EXPECT_EQ(label.TextColour.Red, 140);
}
}
