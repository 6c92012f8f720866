/*
 * Drives panels and scroll panels through a real window with made-up pointer, wheel and step
 * events, then checks three things: the event log, the panel's scroll fields and the pixels on the
 * surface. The first fixture puts up an empty window for a test to add panels to; the second adds
 * a scroll panel with content taller than itself. Momentum, paging and the bar's width advance
 * with engine steps, so tests step before they check them. Pixel tests fill the surface with grey
 * before a draw, which tells what the panel left alone from the black it paints itself.
 */
#include "UiTestHelpers.h"

#include "ui/Panel.h"
#include "ui/ScrollPanel.h"

namespace
{
using uitest::Log;
using uitest::Matching;
using uitest::Recorder;

// Fills its whole rectangle, so clipping shows in the pixels.
class Filler : public ui::Component
{
public:
	Pixel32 colour;
	Filler(ui::XY position, ui::XY size, Pixel32 colour) : Component(position, size), colour(colour) {}
	void Paint(const ui::XY &p) override
	{
		// The colour is 0xRRGGBB; its channels are split here and drawn fully opaque, so a test
		// can compare a pixel with the same number.
		DrawingCanvas()->FillRect(p.x, p.y, Size.x, Size.y, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
			255);
	}
};

class UiPanelTest : public uitest::EngineTest
{
protected:
	// Recorders are handed this log when they are made and write to it, so it holds the order of
	// events across several children.
	Log log;
	ui::Window *window = nullptr;

	void SetUp() override
	{
		EngineTest::SetUp();
		window = Own(new ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH)));
		Show(window);
	}

	template<class P>
	P *AddPanel(ui::XY position, ui::XY size)
	{
		// The window holds the panel from here on. A test that wants it gone must take it out with
		// RemoveComponent before deleting it.
		auto *panel = new P(position, size);
		window->AddComponent(panel);
		return panel;
	}
};

TEST_F(UiPanelTest, ChildOfAScrolledPanelIsReachedAtItsShiftedPlace)
{
	auto *panel = AddPanel<ui::Panel>(ui::XY(100, 100), ui::XY(200, 100));
	panel->ViewportOffset = ui::XY(0, -30);
	auto *child = new Recorder("child", log, ui::XY(10, 40), ui::XY(20, 20));
	panel->InsertChild(child);

	// The child shows at 100 + 10 across and 100 + 40 - 30 down, so its corner is (110, 110) and
	// the pointer is at (2, 3) inside it.
	MoveTo(112, 113);
	EXPECT_EQ(log, (Log{"child moved 2,3", "child movedon 2,3", "child entered 2,3"}));
	log.clear();
	engine.StepFrame();
	Press(112, 113);
	Release(112, 113);
	engine.WheelTurned(112, 113, 1);
	window->DispatchDraw();
	// The order matters as well as the coordinates. Press and Release first report a move, downany
	// and upany carry surface coordinates, and the wheel events carry the child's own. Paint gets
	// (10, 10), the shifted place inside the panel's buffer and not on the surface.
	EXPECT_EQ(Matching(log, "child"),
		(Log{"child hover 2,3", "child step", "child moved 2,3", "child movedon 2,3", "child downon 2,3",
			"child downany 112,113", "child moved 2,3", "child movedon 2,3", "child upon 2,3", "child upany 112,113",
			"child wheelon 2,3", "child wheelany 2,3", "child paint 10,10"}));
	EXPECT_EQ(window->FocusedComponent, child);
}

// The child's rectangle ends on its last pixel column and row, wherever the panel sits.
TEST_F(UiPanelTest, ReleaseReachesAChildUpToItsLastPixelAndNoFurther)
{
	auto *panel = AddPanel<ui::Panel>(ui::XY(100, 100), ui::XY(200, 100));
	panel->InsertChild(new Recorder("child", log, ui::XY(10, 40), ui::XY(20, 20)));
	struct Case
	{
		int x, y;
		Log upOn;
	};
	// The child covers x 110 to 129 and y 140 to 159. The last two cases are one column and one
	// row past that.
	const Case cases[] = {
		{ 110, 140, { "child upon 0,0" } },
		{ 129, 159, { "child upon 19,19" } },
		{ 130, 159, {} },
		{ 129, 160, {} },
	};
	for (const Case &c : cases)
	{
		log.clear();
		Release(c.x, c.y);
		EXPECT_EQ(Matching(log, "child upon"), c.upOn) << c.x << "," << c.y;
	}
}

TEST_F(UiPanelTest, PressOnEmptyPanelSpaceFocusesThePanel)
{
	auto *panel = AddPanel<ui::Panel>(ui::XY(100, 100), ui::XY(200, 100));
	panel->InsertChild(new Recorder("child", log, ui::XY(0, 0), ui::XY(20, 20)));
	// This is (150, 50) inside the panel, well clear of the child's 20 x 20 corner.
	Press(250, 150);
	EXPECT_EQ(window->FocusedComponent, panel);
}

TEST_F(UiPanelTest, DisabledChildGetsNothingHiddenChildGetsEventsButIsNotPainted)
{
	auto *panel = AddPanel<ui::Panel>(ui::XY(100, 100), ui::XY(200, 100));
	auto *disabled = new Recorder("disabled", log, ui::XY(0, 0), ui::XY(20, 20));
	auto *hidden = new Recorder("hidden", log, ui::XY(50, 0), ui::XY(20, 20));
	disabled->Enabled = false;
	hidden->Visible = false;
	panel->InsertChild(disabled);
	panel->InsertChild(hidden);
	// Both clicks land at (5, 5) inside a child: the disabled one starts at x 100, the hidden one
	// at x 150.
	Click(105, 105);
	Click(155, 105);
	// Hover is reported by the step and painting by the draw, so both are needed before the log is
	// read.
	engine.StepFrame();
	window->DispatchDraw();
	for (const char *event : {"moved", "entered", "down", "up", "hover"})
	{
		EXPECT_TRUE(Matching(log, std::string("disabled ") + event).empty()) << event;
		EXPECT_FALSE(Matching(log, std::string("hidden ") + event).empty()) << event;
	}
	EXPECT_TRUE(Matching(log, "hidden paint").empty());
}

TEST_F(UiPanelTest, LeavingThePanelFromInsideAChildSendsTheChildNoLeave)
{
	auto *panel = AddPanel<ui::Panel>(ui::XY(100, 100), ui::XY(200, 100));
	panel->InsertChild(new Recorder("child", log, ui::XY(0, 0), ui::XY(50, 50)));
	MoveTo(110, 110);
	// One jump from inside the child to outside the panel. The panel clears its own MouseInside,
	// but the child is not told.
	MoveTo(50, 50);
	EXPECT_TRUE(Matching(log, "left").empty());
	EXPECT_FALSE(panel->MouseInside);
}

TEST_F(UiPanelTest, ChildrenAreClippedToThePanelAndUncoveredAreaIsBlack)
{
	auto *panel = AddPanel<ui::Panel>(ui::XY(100, 100), ui::XY(200, 100));
	// Unclipped, this would cover 90 to 139 both ways and the next one 250 to 349 by 180 to 279.
	// Both stick out of the panel, at opposite corners.
	panel->InsertChild(new Filler(ui::XY(-10, -10), ui::XY(50, 50), 0xFF0000));
	panel->InsertChild(new Filler(ui::XY(150, 80), ui::XY(100, 100), 0x00FF00));
	Fill(0x333333);
	window->DispatchDraw();
	struct Case
	{
		int x, y;
		Pixel32 colour;
	};
	// The first row holds points inside the panel, with (140, 140) just past the red child and so
	// black. The second row holds points outside it, which must keep the grey.
	const Case cases[] = {
		{100, 100, 0xFF0000}, {139, 139, 0xFF0000}, {140, 140, 0}, {299, 199, 0x00FF00},
		{99, 100, 0x333333}, {300, 190, 0x333333}, {260, 200, 0x333333}, {120, 90, 0x333333},
	};
	for (const Case &c : cases)
		EXPECT_EQ(At(c.x, c.y), c.colour) << c.x << "," << c.y;
}

// The panel paints into a buffer of its own: what a child left there is gone at the next
// paint once the child no longer covers it.
TEST_F(UiPanelTest, PixelsAChildLeavesAreBlankAtTheNextPaint)
{
	struct Case
	{
		const char *what;
		bool scrollPanel;
		void (*change)(ui::Panel &panel, ui::Component &child);
		ui::XY stillRed; // on the surface, after the change; (-1, -1): none
	};
	// With the content moved up by 25, the child's rows 110 to 129 become 85 to 104. The panel
	// cuts off what is above 100, so row 104 is the last one still red.
	const Case cases[] = {
		{ "hidden", false, [](ui::Panel &, ui::Component &child) { child.Visible = false; }, ui::XY(-1, -1) },
		{ "moved", false, [](ui::Panel &, ui::Component &child) { child.Position = ui::XY(100, 50); },
			ui::XY(200, 150) },
		{ "viewport moved", false, [](ui::Panel &panel, ui::Component &) { panel.ViewportOffset = ui::XY(0, -25); },
			ui::XY(110, 104) },
		{ "scrolled", true, [](ui::Panel &panel, ui::Component &) { static_cast<ui::ScrollPanel &>(panel).ScrollTo(25); },
			ui::XY(110, 104) },
	};
	for (const Case &c : cases)
	{
		ui::Panel *panel = c.scrollPanel ? AddPanel<ui::ScrollPanel>(ui::XY(100, 100), ui::XY(200, 100))
										 : AddPanel<ui::Panel>(ui::XY(100, 100), ui::XY(200, 100));
		// Content 400 high leaves room to scroll, so ScrollTo(25) is not cut short.
		panel->InnerSize = ui::XY(200, 400);
		auto *child = new Filler(ui::XY(10, 10), ui::XY(20, 20), 0xFF0000);
		panel->InsertChild(child);
		// This first draw puts the red into the panel's buffer. Without it the checks for black
		// below would prove nothing.
		window->DispatchDraw();
		ASSERT_EQ(At(115, 115), 0xFF0000u) << c.what;

		c.change(*panel, *child);
		Fill(0x333333);
		window->DispatchDraw();
		EXPECT_EQ(At(115, 115), 0u) << c.what;
		EXPECT_EQ(At(129, 129), 0u) << c.what;
		if (c.stillRed.x >= 0)
		{
			EXPECT_EQ(At(c.stillRed.x, c.stillRed.y), 0xFF0000u) << c.what;
		}
		// Taken out and deleted so that the next case's panel, at the same place, is drawn alone.
		window->RemoveComponent(panel);
		delete panel;
	}
}

TEST_F(UiPanelTest, PanelLargerThanTheSurfaceCopiesOnlyWhatLiesOnIt)
{
	// Its buffer has one surface of pixels: nothing beyond that may be read.
	auto *panel = AddPanel<ui::Panel>(ui::XY(-20, -30), ui::XY(800, 600));
	panel->InsertChild(new Filler(ui::XY(0, 0), ui::XY(800, 600), 0x0000FF));
	Fill(0x333333);
	window->DispatchDraw();
	// The buffer's far corner lands at (608, 393); the panel shows nothing beyond it.
	for (ui::XY p : {ui::XY(0, 0), ui::XY(608, 393), ui::XY(300, 200)})
		EXPECT_EQ(At(p.x, p.y), 0x0000FFu) << p.x << "," << p.y;
	// The panel's rectangle would reach x 779 and y 569. These points lie inside it but one column
	// and one row past the buffer's far corner, so they stay grey.
	EXPECT_EQ(At(609, 100), 0x333333u);
	EXPECT_EQ(At(100, 394), 0x333333u);

	// Now the other end is cut: a 29 x 24 piece of the panel lies on the surface, down to its last
	// pixel at (628, 423).
	panel->Position = ui::XY(600, 400);
	Fill(0x333333);
	window->DispatchDraw();
	EXPECT_EQ(At(600, 400), 0x0000FFu);
	EXPECT_EQ(At(628, 423), 0x0000FFu);
	EXPECT_EQ(At(599, 423), 0x333333u);
	EXPECT_EQ(At(628, 399), 0x333333u);

	// Wholly off the surface, so there is nothing to copy and the last pixel stays grey.
	panel->Position = ui::XY(700, 500);
	Fill(0x333333);
	window->DispatchDraw();
	EXPECT_EQ(At(628, 423), 0x333333u);
}

class UiScrollPanelTest : public UiPanelTest
{
protected:
	ui::ScrollPanel *panel = nullptr; // at (100, 100), 200 x 100, content 400 high: thumb 25 high

	void SetUp() override
	{
		UiPanelTest::SetUp();
		panel = AddPanel<ui::ScrollPanel>(ui::XY(100, 100), ui::XY(200, 100));
		// The content is 300 higher than the panel, which makes 300 the largest offset. The thumb
		// takes the same share of the bar as the panel does of the content: 100 * 100 / 400 = 25.
		panel->InnerSize = ui::XY(200, 400);
		engine.StepFrame();
	}

	void Steps(int n)
	{
		for (int i = 0; i < n; ++i)
			engine.StepFrame();
	}

	// Brings the pointer over the panel and lets the bar grow to full width.
	void ShowBar()
	{
		MoveTo(200, 150);
		Steps(6);
		// A failed ASSERT leaves this helper but not the test that called it.
		ASSERT_EQ(panel->ScrollBarWidth, 6);
	}
};

// A wheel turn of -1 adds a velocity of 2. Undamped by the cut-off, the steps 2, 1.96 and so on
// would add up to 2 / 0.02 = 100; stopping below 0.5, a quarter of the start, leaves about 75.
TEST_F(UiScrollPanelTest, WheelGivesMomentumThatDecaysAndStops)
{
	MoveTo(150, 150);
	engine.WheelTurned(150, 150, -1);
	EXPECT_FLOAT_EQ(panel->Velocity, 2);
	Steps(1);
	EXPECT_FLOAT_EQ(panel->Offset, 2);
	EXPECT_EQ(panel->ViewportOffset.y, -2);
	Steps(1);
	EXPECT_FLOAT_EQ(panel->Offset, 3.96f);
	// The offset keeps its fraction, while the viewport moves by whole pixels with the fraction
	// dropped: 3.96 gives -3.
	EXPECT_EQ(panel->ViewportOffset.y, -3);
	Steps(200);
	EXPECT_EQ(panel->Velocity, 0);
	EXPECT_NEAR(panel->Offset, 75.16, 0.05) << "2 px per step, decaying by 0.98 until below 0.5";
	EXPECT_EQ(panel->ViewportOffset.y, -75);
	EXPECT_EQ(panel->ScrollEndState(), 0);
}

TEST_F(UiScrollPanelTest, ScrollingStopsAtBothEnds)
{
	// The end state is -1 at the top, 1 at the bottom and 0 in between.
	EXPECT_EQ(panel->ScrollEndState(), -1);
	engine.WheelTurned(150, 150, 1);
	Steps(1);
	EXPECT_EQ(panel->Offset, 0);
	EXPECT_EQ(panel->Velocity, 0);
	EXPECT_EQ(panel->ViewportOffset.y, 0);

	panel->ScrollTo(295);
	// Five notches give 10 px a step, so 295 would become 305. Reaching the end also clears the
	// velocity.
	engine.WheelTurned(150, 150, -5);
	Steps(1);
	EXPECT_EQ(panel->Offset, 300);
	EXPECT_EQ(panel->Velocity, 0);
	EXPECT_EQ(panel->ViewportOffset.y, -300);
	EXPECT_EQ(panel->ScrollEndState(), 1);
}

TEST_F(UiScrollPanelTest, AFlickPastTheTopShowsTheTopItems)
{
	panel->InsertChild(new Filler(ui::XY(0, 0), ui::XY(200, 10), 0xFF0000));
	panel->ScrollTo(30);
	engine.WheelTurned(150, 150, 20); // 40 px a step up, from 30 px down
	Steps(1);
	// 30 - 40 would be -10. If the viewport followed that value, the content would sit 10 px too
	// low and row 100 would be black.
	EXPECT_EQ(panel->Offset, 0);
	EXPECT_EQ(panel->ViewportOffset.y, 0);
	Fill(0x333333);
	window->DispatchDraw();
	EXPECT_EQ(At(150, 100), 0xFF0000u);
	EXPECT_EQ(At(150, 109), 0xFF0000u);
}

TEST_F(UiScrollPanelTest, WheelOverAChildStillScrolls)
{
	// As large as the content, so the pointer is over the child wherever the panel is scrolled.
	auto *child = new Recorder("child", log, ui::XY(0, 0), ui::XY(200, 400));
	panel->InsertChild(child);
	engine.WheelTurned(150, 150, -1);
	EXPECT_FLOAT_EQ(panel->Velocity, 2);
	EXPECT_FALSE(Matching(log, "child wheelon").empty());
}

TEST_F(UiScrollPanelTest, ContentNoTallerThanThePanelNeverScrollsAndShowsNoBar)
{
	panel->InnerSize = ui::XY(200, 100);
	// The bar's width still grows to 6 here. What the test rules out is painting it: (298, 105)
	// would be white if a thumb were drawn.
	ShowBar();
	engine.WheelTurned(150, 150, -3);
	Steps(5);
	EXPECT_EQ(panel->ViewportOffset.y, 0);
	Fill(0x333333);
	window->DispatchDraw();
	EXPECT_EQ(At(298, 105), 0u);
}

TEST_F(UiScrollPanelTest, BarGrowsOverThePanelAndShrinksAfterLeavingButNotWhileDragged)
{
	MoveTo(200, 150);
	// The width changes by one pixel a step and stops at 6, so five more steps do not make it 8.
	Steps(3);
	EXPECT_EQ(panel->ScrollBarWidth, 3);
	Steps(5);
	EXPECT_EQ(panel->ScrollBarWidth, 6);
	Fill(0x333333);
	window->DispatchDraw();
	EXPECT_EQ(At(294, 110), 0xFFFFFFu) << "thumb";
	EXPECT_EQ(At(293, 110), 0u) << "content";
	// 12500 >> 8 is 48, and the multiplication copies that into the three channels: 0x303030.
	EXPECT_EQ(At(294, 150), Pixel32((125 * 100) >> 8) * 0x010101u) << "track over black content";

	MoveTo(50, 150);
	Steps(2);
	EXPECT_EQ(panel->ScrollBarWidth, 4);
	// At width 4 the bar covers x 296 to 299, so 297 is still on it. No step runs before the
	// press, so the width stays 4.
	MoveTo(297, 110); // onto the thumb
	Press(297, 110);
	MoveTo(50, 110);
	Steps(3);
	EXPECT_EQ(panel->ScrollBarWidth, 4) << "held while the thumb is dragged";
	Release(50, 110);
	Steps(1);
	EXPECT_EQ(panel->ScrollBarWidth, 3);
}

TEST_F(UiScrollPanelTest, DraggingTheThumbMovesTheContentClampsAndSnapsBackLeftOfThePanel)
{
	ShowBar();
	MoveTo(297, 110);
	Press(297, 110);
	ASSERT_TRUE(panel->Dragging);
	MoveTo(297, 120);
	EXPECT_EQ(panel->Offset, 40) << "content height x pointer travel / panel height";
	EXPECT_EQ(panel->ViewportOffset.y, -40);
	// The pointer is now 190 px below the press, which would ask for an offset of 760; the end at
	// 300 holds it.
	MoveTo(297, 300);
	Steps(1);
	EXPECT_EQ(panel->Offset, 300);
	EXPECT_EQ(panel->ViewportOffset.y, -300);
	// The offset goes back to 0, where this drag began, without waiting for a step.
	MoveTo(100, 130); // left edge: gives the drag up
	EXPECT_EQ(panel->Offset, 0);
	EXPECT_EQ(panel->ViewportOffset.y, 0);
	Release(100, 130);
	EXPECT_FALSE(panel->Dragging);
}

TEST_F(UiScrollPanelTest, HoldingAPressOnTheBarPagesUntilRelease)
{
	panel->ScrollTo(200);
	ShowBar();
	MoveTo(297, 120); // above the thumb, which spans 50 to 75
	Press(297, 120);
	Steps(1);
	// Paging moves 2.5 px a step while the button is held: 197.5 after one step and 175 after ten.
	EXPECT_FLOAT_EQ(panel->Offset, 197.5f);
	EXPECT_EQ(panel->ClickState, -1);
	Steps(9);
	EXPECT_FLOAT_EQ(panel->Offset, 175);
	Release(297, 120);
	Steps(3);
	EXPECT_FLOAT_EQ(panel->Offset, 175);

	// At offset 175 the thumb spans 43.75 to 68.75 in the panel, so a press at 95 is below it and
	// pages the other way.
	MoveTo(297, 195); // below the thumb
	Press(297, 195);
	Steps(2);
	EXPECT_FLOAT_EQ(panel->Offset, 180);
	Release(297, 195);
}

TEST_F(UiScrollPanelTest, PagingPastTheTopComesBackToTheTopAtTheNextStep)
{
	panel->InsertChild(new Filler(ui::XY(0, 0), ui::XY(190, 10), 0xFF0000)); // clear of the bar
	// Offset 2 puts the thumb's top at 2 * 100 / 400 = 0.5, which leaves just enough bar above it
	// to press on.
	panel->ScrollTo(2);
	ShowBar();
	MoveTo(297, 100); // the bar's top, above the thumb
	Press(297, 100);
	Steps(2);
	Release(297, 100);
	// Makes sure the overshoot really happened; otherwise the return to 0 would show nothing.
	ASSERT_LT(panel->Offset, -1) << "the last page went past the top";
	Steps(1);
	EXPECT_EQ(panel->Offset, 0);
	EXPECT_EQ(panel->ViewportOffset.y, 0);
	Fill(0x333333);
	window->DispatchDraw();
	EXPECT_EQ(At(150, 100), 0xFF0000u);
	EXPECT_EQ(At(150, 110), 0u);
}

TEST_F(UiScrollPanelTest, PressOnTheThumbDragsInsteadOfPaging)
{
	panel->ScrollTo(200);
	ShowBar();
	MoveTo(297, 160);
	Press(297, 160);
	// The thumb spans 150 to 175 on the surface, so the press is on it. Had it paged instead, five
	// steps would have moved the offset by 12.5.
	Steps(5);
	EXPECT_TRUE(panel->Dragging);
	EXPECT_FLOAT_EQ(panel->Offset, 200);
}

TEST_F(UiScrollPanelTest, PressAboveTheThumbAfterCrossingItPagesRatherThanGrabs)
{
	panel->ScrollTo(200);
	ShowBar();
	MoveTo(297, 160); // over the thumb
	MoveTo(297, 120); // up the bar, off the thumb
	// What counts is where the pointer is at the press, not that it was over the thumb a moment
	// before.
	Press(297, 120);
	Steps(1);
	EXPECT_FALSE(panel->Dragging);
	EXPECT_FLOAT_EQ(panel->Offset, 197.5f);
}
}
