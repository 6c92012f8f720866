// What the game view paints over the field: the frames line, the recording indicator and
// the three tips, checked on the painted canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/GameScreenTestSupport.h"
#include "graphics/Renderer.h"
#include "simulation/Element.h"
#include "ui/ScriptedFrontend.h"

namespace
{
constexpr int F1 = (1 << 30) | 58;

class GameViewHeadsUpTest : public GameScreenTest
{
protected:
	float keptFps = 0;

	void SetUp() override
	{
		GameScreenTest::SetUp();
		keptFps = engine.Fps;
		engine.Fps = 59.5f;
		engine.MouseMovedTo(300, 300);
	}
	void TearDown() override
	{
		engine.Fps = keptFps;
		GameScreenTest::TearDown();
	}

	// The introduction out of the way: any key cuts it to 50, and F1 then hides it.
	void HideIntro()
	{
		engine.KeyPressed(F1, 0, false, false, false, false);
		ASSERT_EQ(View().IntroCounter(), 0);
	}

	// One frame as the front end runs it.
	void Frame()
	{
		engine.StepFrame();
		engine.PaintFrame();
	}

	// The canvas as painted without the heads-up text, with what the test says the text
	// should be drawn over it.
	std::unique_ptr<Canvas> WithoutHeadsUp()
	{
		const bool hud = View().HudShown();
		View().SetHudShown(false);
		engine.PaintFrame();
		View().SetHudShown(hud);
		auto copy = std::make_unique<Canvas>();
		std::copy_n(canvas.Buffer, WINDOWW * WINDOWH, copy->Buffer);
		return copy;
	}

	static void DrawFramesLine(Canvas &g, const String &text, int introCounter = 0)
	{
		const int s = 255 - 5 * introCounter;
		g.FillRect(12, 12, Canvas::TextWidth(text) + 8, 15, 0, 0, 0, int(0.5 * s));
		g.DrawText(16, 16, text, 32, 216, 255, int(s * 0.75));
	}

	// Pixels of the band that differ between the painted canvas and the reference.
	int Differences(const Canvas &reference, int x0, int y0, int x1, int y1) const
	{
		int differ = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
				differ += canvas.Buffer[y * WINDOWW + x] != reference.Buffer[y * WINDOWW + x];
		return differ;
	}

	// The brightest channel in a box: a white text drawn over black at alpha a reaches a.
	int Brightest(int x0, int y0, int x1, int y1) const
	{
		int most = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
			{
				const Pixel32 p = canvas.Buffer[y * WINDOWW + x];
				most = std::max({most, int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)});
			}
		return most;
	}
};

TEST_F(GameViewHeadsUpTest, TheFramesLineWaitsForTheIntroductionAndNamesTheModes)
{
	// Two paints a tick apart on either side of the intro's fading edge: at 51 the band
	// is as without the heads-up text, from 50 on the line shows, faint at first.
	while (View().IntroCounter() > 55)
		View().OnTick(5.0f);
	while (View().IntroCounter() > 51)
		View().OnTick(1.0f);
	ASSERT_EQ(View().IntroCounter(), 51);
	{
		std::unique_ptr<Canvas> reference = WithoutHeadsUp();
		engine.PaintFrame();
		EXPECT_EQ(Differences(*reference, 0, 0, 300, 30), 0);
	}
	View().OnTick(1.0f);
	{
		std::unique_ptr<Canvas> reference = WithoutHeadsUp();
		engine.PaintFrame();
		EXPECT_GT(Differences(*reference, 0, 0, 300, 30), 0);
	}
	HideIntro();

	for (int i = 0; i < 3; ++i)
		Sim().CreateParticle(-1, 100 + 2 * i, 300, PT_SAND, -1);
	for (int i = 0; i < 2; ++i)
		Sim().CreateParticle(-1, 100 + 2 * i, 200, PT_WATR, -1);
	Renderer &renderer = *Model().CurrentRenderer();
	struct Case
	{
		bool debug;
		int replaceFlags;
		int grid;
		int find;
		const char *line;
	} cases[] = {
		{false, 0, 0, 0, "FPS: 59.50"},
		{true, 0, 0, 0, "FPS: 59.50 Parts: 5"},
		{true, 0, 0, PT_SAND, "FPS: 59.50 Parts: 3/5 [FIND]"},
		{false, 1, 0, 0, "FPS: 59.50 [REPLACE MODE]"},
		{false, 3, 4, PT_WATR, "FPS: 59.50 [REPLACE MODE] [SPECIFIC DELETE] [GRID: 4] [FIND]"},
		{true, 2, 0, 0, "FPS: 59.50 Parts: 5 [SPECIFIC DELETE]"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.line);
		View().SetDebugHUD(c.debug);
		controller->SetReplaceModeFlags(c.replaceFlags);
		renderer.gridSpacing = c.grid;
		renderer.highlightType = c.find;
		Frame();
		std::unique_ptr<Canvas> expected = WithoutHeadsUp();
		DrawFramesLine(*expected, Text(c.line));
		engine.PaintFrame();
		EXPECT_EQ(Differences(*expected, 0, 0, 420, 30), 0);
	}

	// Hidden with the rest of the heads-up text.
	View().SetHudShown(false);
	engine.PaintFrame();
	std::unique_ptr<Canvas> bare = WithoutHeadsUp();
	EXPECT_EQ(Differences(*bare, 0, 0, XRES, 45), 0);
}

class GameViewRecordingHeadsUpTest : public GameViewHeadsUpTest
{
protected:
	uitest::ScriptedFrontend frontend;
};

TEST_F(GameViewRecordingHeadsUpTest, WhileRecordingTheIndicatorTakesTheSampleLinesPlace)
{
	HideIntro();
	View().SetDebugHUD(true);
	const std::unique_ptr<Canvas> bare = WithoutHeadsUp();
	frontend.Idle().Key(13);
	ASSERT_NE(View().SetRecording(true), 0);
	for (int frame = 1; frame <= 2; ++frame)
	{
		// Even the hidden heads-up text shows that frames are being recorded.
		View().SetHudShown(frame == 1);
		engine.PaintFrame();
		EXPECT_EQ(View().RecordingFrameCounter(), frame);
		auto expected = std::make_unique<Canvas>();
		std::copy_n(bare->Buffer, WINDOWW * WINDOWH, expected->Buffer);
		const String indicator = Text((std::to_string(frame) + ". \xEE\x80\x8E REC").c_str());
		const int w = Canvas::TextWidth(indicator);
		expected->FillRect(592 - w, 12, w + 8, 15, 0, 0, 0, 127);
		expected->DrawText(596 - w, 16, indicator, 255, 50, 20, 255);
		if (frame == 1)
			DrawFramesLine(*expected, Text("FPS: 59.50 Parts: 0"));
		EXPECT_EQ(Differences(*expected, 0, 0, XRES, 45), 0) << frame;
	}
	View().SetRecording(false);
}

TEST_F(GameViewHeadsUpTest, TheInfoTipIsStrongUntilItsFadeReachesFiftyAndThenFades)
{
	HideIntro();
	const String tip = Text("Gravity: Off");
	const int w = Canvas::TextWidth(tip);
	const auto tipBrightness = [&] {
		engine.PaintFrame();
		return Brightest((XRES - w) / 2, 188, (XRES + w) / 2 + 2, 202);
	};
	EXPECT_EQ(tipBrightness(), 0);
	Model().ShowInfoTip(tip);
	const std::pair<int, int> ticksAndAlpha[] = {{0, 250}, {70, 250}, {5, 225}, {40, 25}, {5, 0}};
	for (const auto &[ticks, alpha] : ticksAndAlpha)
	{
		for (int i = 0; i < ticks; ++i)
			View().OnTick(1.0f);
		EXPECT_NEAR(tipBrightness(), alpha, 1) << View().InfoTipShown().fade;
	}
}

TEST_F(GameViewHeadsUpTest, TheButtonTipGrowsWhileAskedForAndTheSampleLineGivesWayNearTheTop)
{
	HideIntro();
	const String tip = Text("Sand, it falls");
	const int w = Canvas::TextWidth(tip);
	const int x = WINDOWW - w - 27;
	// A tool bar button's tip sits above the bar, outlined; a right column button's
	// beside it, plain, unless it would reach into the bar.
	struct Case
	{
		ui::XY button;
		int y;
	} places[] = {{ui::XY(300, 390), 374}, {ui::XY(613, 100), 103}, {ui::XY(613, 373), 374}};
	for (const Case &c : places)
	{
		View().DisplayTooltip(c.button, tip);
		EXPECT_EQ(View().ButtonTip().position, ui::XY(x, c.y)) << c.button.y;
	}

	const auto sampleBrightness = [&] { return Brightest(420, 16, 600, 26); };
	engine.PaintFrame();
	const int sampleAlone = sampleBrightness();
	EXPECT_NEAR(sampleAlone, 191, 1);

	// Asked for at every tick (as a hovered button does) it grows by two a tick.
	View().DisplayTooltip(ui::XY(613, 100), tip);
	const std::pair<int, int> growing[] = {{1, 2}, {10, 20}, {30, 60}, {60, 120}};
	int done = 0;
	for (const auto &[ticks, fade] : growing)
	{
		for (; done < ticks; ++done)
		{
			View().DisplayTooltip(ui::XY(613, 100), tip);
			View().OnTick(1.0f);
		}
		EXPECT_EQ(View().ButtonTip().fade, fade);
		engine.PaintFrame();
		EXPECT_NEAR(Brightest(x, 103, x + w, 112), fade < 52 ? fade * 5 : 255, 1) << fade;
		// The sample line at strength max(50, 255 - 3 * fade), its text at three quarters.
		EXPECT_NEAR(sampleBrightness(), int(std::max(50, 255 - 3 * fade) * 0.75), 1) << fade;
	}
	// No longer asked for, it falls by one a tick.
	for (int i = 0; i < 110; ++i)
		View().OnTick(1.0f);
	EXPECT_EQ(View().ButtonTip().fade, 10);
	engine.PaintFrame();
	EXPECT_NEAR(Brightest(x, 103, x + w, 112), 50, 1);

	// A tip low on the screen leaves the sample line alone.
	for (int i = 0; i < 30; ++i)
	{
		View().DisplayTooltip(ui::XY(300, 390), tip);
		View().OnTick(1.0f);
	}
	engine.PaintFrame();
	EXPECT_NEAR(sampleBrightness(), sampleAlone, 1);
	EXPECT_NEAR(Brightest(x, 374, x + w, 383), 255, 1);
}

TEST_F(GameViewHeadsUpTest, TipsGrowAndFadeByTheFramesStepAndAtLeastOneAFrame)
{
	HideIntro();
	const String tip = Text("Pause the simulation");
	struct Case
	{
		float dt; // 1 at 60 frames a second
		int grow;
		int fade;
	};
	const Case cases[] = { { 0.5f, 1, 1 }, { 1.0f, 2, 1 }, { 2.5f, 5, 2 }, { 3.0f, 6, 3 } };
	struct Shown
	{
		const char *name;
		ui::XY over;
		const GameView::Tip &tip;
	};
	const Shown tips[] = { { "tool tip", ui::XY(0, WINDOWH), View().ToolTipShown() },
		{ "button tip", ui::XY(613, 100), View().ButtonTip() } };
	for (const Shown &shown : tips)
		for (const Case &c : cases)
		{
			for (int i = 0; i < 4; ++i)
			{
				View().DisplayTooltip(shown.over, tip);
				View().OnTick(c.dt);
			}
			ASSERT_EQ(shown.tip.fade, 4 * c.grow) << shown.name << " at " << c.dt;
			View().OnTick(c.dt);
			EXPECT_EQ(shown.tip.fade, 4 * c.grow - c.fade) << shown.name << " at " << c.dt;
			// It runs out at nothing, never below.
			for (int i = 0; i < 4 * c.grow; ++i)
				View().OnTick(c.dt);
			EXPECT_EQ(shown.tip.fade, 0) << shown.name << " at " << c.dt;
		}

	// The info tip starts full and fades the same way.
	Model().ShowInfoTip(Text("Gravity: Off"));
	for (const Case &c : cases)
	{
		const int before = View().InfoTipShown().fade;
		View().OnTick(c.dt);
		EXPECT_EQ(View().InfoTipShown().fade, before - c.fade) << "info tip at " << c.dt;
	}
}

TEST_F(GameViewHeadsUpTest, TheToolTipShowsAtTheBottomLeftButNotOverASelectionsInstruction)
{
	HideIntro();
	const String tip = Text("Pause the simulation");
	const int w = Canvas::TextWidth(tip);
	const auto tipBrightness = [&] {
		engine.PaintFrame();
		return Brightest(16, 362, 16 + w, 370);
	};
	for (int i = 0; i < 3; ++i)
	{
		View().DisplayTooltip(ui::XY(0, WINDOWH), tip);
		View().OnTick(1.0f);
	}
	EXPECT_EQ(View().ToolTipShown().fade, 6);
	EXPECT_NEAR(tipBrightness(), 30, 1);
	for (int i = 0; i < 6; ++i)
		View().OnTick(1.0f);
	EXPECT_EQ(tipBrightness(), 0);

	// A copy selection keeps its instruction, at full strength while it waits.
	engine.KeyPressed('c', 0, false, false, true, false);
	const String instruction = View().ToolTipShown().text;
	View().DisplayTooltip(ui::XY(0, WINDOWH), tip);
	for (int i = 0; i < 70; ++i)
		View().OnTick(1.0f);
	EXPECT_EQ(View().ToolTipShown().text, instruction);
	EXPECT_EQ(View().ToolTipShown().fade, 120);
	engine.PaintFrame();
	// The instruction's own yellow (239, 239, 16), unfaded.
	EXPECT_NEAR(Brightest(16, 362, 16 + Canvas::TextWidth(instruction), 370), 239, 1);
}
}
