/*
 * Drives the game view with keys, pointer, wheel and focus changes, and checks what follows in the
 * view, the model, the simulation, the log and the painted canvas. An event goes through the
 * engine to the window on top of its stack, which is the view unless a dialog stands above it, and
 * from the view on to the controller or the model. Operations whose dialog is not installed show
 * up as a log line. A test that opens a dialog has to close it and step a frame before the view
 * takes keys again.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include <filesystem>

#include "save/GameSave.h"
#include "game/Brush.h"
#include "game/FavouriteTools.h"
#include "game/GameScreenTestSupport.h"
#include "game/PropertyWindow.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "game/Menu.h"
#include "game/ToolButton.h"
#include "simulation/Element.h"
#include "graphics/Renderer.h"
#include "ui/InformationMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"

namespace
{
using namespace ui::keys;

// The base fixture leaves the view on top and the simulation paused, so particles stay where a
// stroke put them and can be counted. The helpers send bare events: no modifier is remembered for
// the caller, who passes the flags that hold at that moment.
class GameViewInputTest : public GameScreenTest
{
protected:
	// Counts through pmap over a half-open box: x1 and y1 are left out, so 300 to 321 covers 21
	// columns. Two particles on one pixel count once.
	int CountOf(int type, int x0 = 0, int y0 = 0, int x1 = XRES, int y1 = YRES)
	{
		int count = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
				count += TYP(Sim().pmap[y][x]) == type;
		return count;
	}
	void Move(int x, int y)
	{
		engine.MouseMovedTo(x, y);
	}
	void Press(int x, int y, unsigned button = 1) { uitest::PressAt(engine, x, y, button); }
	void Release(int x, int y, unsigned button = 1) { uitest::ReleaseAt(engine, x, y, button); }
	// With a frame after it, as the front end runs them.
	void Click(int x, int y, unsigned button = 1)
	{
		Press(x, y, button);
		Release(x, y, button);
		engine.StepFrame();
	}
	// Sends a first press; the third engine argument marks a repeat, so tests of held keys call
	// the engine directly. Inside the class this name and KeyUp hide the arrow constants of
	// ui::keys, which the arrow table further down therefore qualifies.
	void KeyDown(int key, bool shift = false, bool ctrl = false, bool alt = false)
	{
		engine.KeyPressed(key, 0, false, shift, ctrl, alt);
	}
	void KeyUp(int key, bool shift = false, bool ctrl = false, bool alt = false)
	{
		engine.KeyReleased(key, 0, false, shift, ctrl, alt);
	}
};

TEST_F(GameViewInputTest, AFreehandStrokeDrawsAlongThePointer)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	Press(100, 100);
	for (int x = 110; x <= 200; x += 10)
		Move(x, 100);
	Release(200, 100);
	EXPECT_GT(CountOf(PT_SAND, 95, 95, 106, 106), 0);
	EXPECT_GT(CountOf(PT_SAND, 145, 95, 156, 106), 0);
	EXPECT_GT(CountOf(PT_SAND, 195, 95, 206, 106), 0);
	EXPECT_EQ(CountOf(PT_SAND, 0, 0, XRES, 90), 0);
}

TEST_F(GameViewInputTest, TheModifiersChooseTheDrawModeAndStrength)
{
	struct Case
	{
		bool shift, ctrl;
		int mode;
		float strength;
	} cases[] = {{false, false, 0, 1.0f}, {true, false, 1, 10.0f}, {false, true, 2, 0.1f}, {true, true, 3, 10.0f}};
	// Shift wins over Ctrl for the strength: both together give 10 and not 0.1. The Ctrl press
	// carries the Shift state of the case, and releasing a key that was never pressed must leave
	// mode 0 and strength 1 as well.
	for (const Case &c : cases)
	{
		if (c.shift)
			KeyDown(KeyLeftShift, true);
		if (c.ctrl)
			KeyDown(KeyLeftCtrl, c.shift, true);
		EXPECT_EQ(View().CurrentDrawMode(), c.mode) << c.shift << c.ctrl;
		EXPECT_FLOAT_EQ(Model().ToolStrength(), c.strength) << c.shift << c.ctrl;
		KeyUp(KeyLeftCtrl);
		KeyUp(KeyLeftShift);
		EXPECT_EQ(View().CurrentDrawMode(), 0);
		EXPECT_FLOAT_EQ(Model().ToolStrength(), 1.0f);
	}
}

// For the default tool the two modifiers together gave mode 3 in the test above; the heat tool
// gets mode 0 instead.
TEST_F(GameViewInputTest, CtrlShiftWithASimulationToolDrawsPoints)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_TOOL_HEAT"));
	Press(50, 50);
	Release(50, 50);
	KeyDown(KeyLeftShift, true);
	KeyDown(KeyLeftCtrl, true, true);
	EXPECT_EQ(View().CurrentDrawMode(), 0);
}

TEST_F(GameViewInputTest, ShiftInTheMiddleOfAFreehandStrokeChangesOnlyTheStrength)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	Press(100, 100);
	KeyDown(KeyLeftShift, true);
	// The mode is settled at the press and holds until the release, while the strength follows the
	// keys at once. After the release Shift is still down, which is why mode 1 appears then.
	EXPECT_EQ(View().CurrentDrawMode(), 0);
	EXPECT_FLOAT_EQ(Model().ToolStrength(), 10.0f);
	Move(150, 100);
	Release(150, 100);
	EXPECT_GT(CountOf(PT_SAND, 120, 95, 130, 106), 0); // drawn freehand along the way
	EXPECT_EQ(View().CurrentDrawMode(), 1);           // the next stroke is a line
}

TEST_F(GameViewInputTest, LinesAndRectanglesAreDrawnAtTheRelease)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	KeyDown(KeyLeftShift, true);
	Press(100, 100);
	Move(150, 200);
	EXPECT_EQ(CountOf(PT_SAND), 0);
	Release(200, 100);
	KeyUp(KeyLeftShift);
	EXPECT_GT(CountOf(PT_SAND, 150, 95, 156, 106), 0);
	EXPECT_EQ(CountOf(PT_SAND, 0, 110, XRES, YRES), 0);

	Sim().Clear();
	KeyDown(KeyLeftCtrl, false, true);
	Press(300, 200);
	Release(320, 220);
	KeyUp(KeyLeftCtrl);
	EXPECT_EQ(CountOf(PT_SAND, 300, 200, 321, 221), 21 * 21);
}

TEST_F(GameViewInputTest, AltSnapsLinesToTheAxesAndDiagonals)
{
	// A line goes to an axis when one side is more than twice the other: (10, 3) becomes (10, 0).
	// Otherwise both sides take their mean, cut to a whole number: (10, 9) gives 19 / 2 = 9 and
	// (10, 5) gives 15 / 2 = 7, with each sign kept.
	const std::pair<ui::XY, ui::XY> cases[] = {{ui::XY(10, 3), ui::XY(10, 0)}, {ui::XY(3, 10), ui::XY(0, 10)},
		{ui::XY(10, 9), ui::XY(9, 9)}, {ui::XY(10, -9), ui::XY(9, -9)},
		// Exactly 2 : 1 either way is not yet along the axis.
		{ui::XY(10, 5), ui::XY(7, 7)}, {ui::XY(5, 10), ui::XY(7, 7)}};
	for (const auto &[to, snapped] : cases)
		EXPECT_EQ(GameView::SnapLine(ui::XY(0, 0), to), snapped) << to.x << "," << to.y;
	// A rectangle has no axis case here, or it would collapse to a line: (10, 3) becomes a square
	// of 13 / 2 = 6.
	EXPECT_EQ(GameView::SnapRect(ui::XY(0, 0), ui::XY(10, 3)), ui::XY(6, 6));
}

TEST_F(GameViewInputTest, PressesOutsideTheFieldStartNothingAndStrokesClampAtItsEdge)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	// 612 and 384 are the first column and row past the field. A press there starts no stroke,
	// even when the pointer then moves inside before the release.
	for (const ui::XY &outside : {ui::XY(612, 100), ui::XY(100, 384)})
	{
		Press(outside.x, outside.y);
		Move(100, 100);
		Release(100, 100);
	}
	EXPECT_EQ(CountOf(PT_SAND), 0);
	Press(600, 100);
	Move(625, 100);
	Move(626, 100);
	Release(626, 100);
	EXPECT_GT(CountOf(PT_SAND, 606, 95, XRES, 106), 0);
}

TEST_F(GameViewInputTest, TheFirstClickAfterZOnlyFixesTheZoomWindow)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	Move(100, 100);
	KeyDown('z');
	EXPECT_TRUE(Model().ZoomEnabled());
	EXPECT_TRUE(View().ZoomFollowsCursor());
	Press(100, 100);
	Release(100, 100);
	EXPECT_FALSE(View().ZoomFollowsCursor());
	EXPECT_TRUE(View().ZoomFixed());
	EXPECT_EQ(CountOf(PT_SAND), 0);
	KeyUp('z');
	EXPECT_TRUE(Model().ZoomEnabled()); // fixed: the release keeps it
}

TEST_F(GameViewInputTest, TheWheelResizesTheBrushByAxisWithTheModifiers)
{
	Brush *brush = Model().CurrentBrush();
	brush->ChangeRadius(ui::XY(4, 4));
	const auto wheel = [&](int delta) { engine.WheelTurned(100, 100, delta); };
	Move(100, 100);
	wheel(1);
	EXPECT_EQ(brush->Radius(), ui::XY(5, 5));
	KeyDown(KeyLeftShift, true);
	wheel(1);
	EXPECT_EQ(brush->Radius(), ui::XY(6, 5));
	KeyDown(KeyLeftCtrl, true, true);
	wheel(1);
	EXPECT_EQ(brush->Radius(), ui::XY(6, 5));
	// This event carries no Ctrl flag, yet the next turn still changes y alone, from 5 to 4: the
	// view goes by the key presses and releases it has seen, so Ctrl counts as held until its own
	// release.
	KeyUp(KeyLeftShift);
	wheel(-1);
	EXPECT_EQ(brush->Radius(), ui::XY(6, 4));
}

TEST_F(GameViewInputTest, ASelectionWaitsForItsCornersAndEndsAtARightClickOrAnAltClick)
{
	KeyDown('c', false, true);
	EXPECT_EQ(View().CurrentSelectMode(), 2);
	EXPECT_TRUE(View().IsSelecting());
	EXPECT_NE(View().ToolTipShown().text.find(String("area to copy (right click = cancel)")), String::npos);
	Click(100, 100, 3);
	EXPECT_EQ(View().CurrentSelectMode(), 0);

	// The dust lies inside the box from (100, 100) to (150, 150) that is dragged twice below,
	// first with Alt and then without, so Alt alone makes the difference between cancelling and
	// cutting.
	Sim().CreateParticle(-1, 120, 120, PT_DUST, -1);
	KeyDown('x', false, true);
	KeyDown(KeyLeftAlt, false, false, true);
	Press(100, 100);
	Move(150, 150);
	Release(150, 150);
	EXPECT_EQ(View().CurrentSelectMode(), 0);
	EXPECT_EQ(TypeAt(120, 120), PT_DUST) << "an Alt click cuts nothing";
	EXPECT_EQ(Model().Clipboard(), nullptr);
	KeyUp(KeyLeftAlt);

	KeyDown('x', false, true);
	Press(100, 100);
	Move(150, 150);
	EXPECT_EQ(View().SelectionStart(), ui::XY(100, 100));
	EXPECT_EQ(View().SelectionEnd(), ui::XY(150, 150));
	Release(150, 150);
	EXPECT_EQ(TypeAt(120, 120), 0);
	EXPECT_NE(Model().Clipboard(), nullptr);
}

TEST_F(GameViewInputTest, CtrlZUndoesAndCtrlYOrCtrlShiftZRedoes)
{
	Sim().Clear();
	// The snapshot is taken before the dust exists, so undo brings back the empty field. Redo can
	// only bring the dust back because undo keeps the state it leaves.
	controller->PushUndoSnapshot();
	Sim().CreateParticle(-1, 70, 70, PT_DUST, -1);
	struct Step
	{
		int key;
		bool shift;
		int type;
	} steps[] = {
		{'z', false, 0},
		{'y', false, PT_DUST},
		{'z', false, 0},
		{'z', true, PT_DUST},
	};
	for (const Step &step : steps)
	{
		engine.KeyPressed(step.key, 0, false, step.shift, true, false);
		EXPECT_EQ(TypeAt(70, 70), step.type) << char(step.key) << step.shift;
	}
}

TEST_F(GameViewInputTest, EachShortcutReachesItsOperationOrStandIn)
{
	struct Case
	{
		int key;
		bool shift, ctrl;
		const char *logged;
	} cases[] = {
		{'e', false, false, "No element search is installed"},
		{'k', false, false, "No stamps browser is installed"},
		{'l', false, false, "No stamps browser is installed"},
	};
	for (const Case &c : cases)
	{
		// The dash becomes the newest line, so front() can match only if the key itself logged
		// something; k and l expect the same text, and l would otherwise pass on the earlier one.
		Model().AddLogLine(String("-"), false);
		engine.KeyPressed(c.key, 0, false, c.shift, c.ctrl, false);
		EXPECT_EQ(Model().LogLines().front().EncodeUtf8(), ByteString(c.logged)) << char(c.key);
	}
	engine.KeyPressed('p', 0, false, false, true, false);
	EXPECT_NE(dynamic_cast<PropertyWindow *>(engine.CurrentWindow), nullptr) << "Ctrl+P opens the property window";
	DismissTop();
	engine.KeyPressed('`', 53, false, false, true, true);
	EXPECT_TRUE(Logged("No console is installed"));

	// Ctrl+I offers the desktop installation; Escape declines it.
	engine.KeyPressed('i', 0, false, false, true, false);
	EXPECT_NE(dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow), nullptr);
	DismissTop();
	EXPECT_EQ(engine.CurrentWindow, &View());

	const bool paused = Model().IsPaused();
	KeyDown(' ');
	EXPECT_NE(Model().IsPaused(), paused);
	engine.KeyPressed(' ', 0, true, false, false, false);
	EXPECT_NE(Model().IsPaused(), paused); // a repeat does nothing

	const bool hud = View().HudShown();
	KeyDown('h');
	EXPECT_NE(View().HudShown(), hud);
	KeyDown(KeyF3);
	EXPECT_TRUE(View().DebugHUDShown());
	EXPECT_TRUE(Model().CurrentRenderer()->debugHud);

	KeyDown('p');
	engine.PaintFrame();
	EXPECT_TRUE(std::filesystem::exists("screenshot_000000.png"));
}

TEST_F(GameViewInputTest, AnyKeyCutsTheIntroductionAndF1TogglesIt)
{
	ASSERT_GT(View().IntroCounter(), 50);
	engine.KeyPressed('a', 0, true, false, false, false);
	EXPECT_EQ(View().IntroCounter(), 50);
	KeyDown(KeyF1);
	EXPECT_EQ(View().IntroCounter(), 0);
	KeyDown(KeyF1);
	EXPECT_EQ(View().IntroCounter(), 8047);
	KeyDown('h', false, true);
	EXPECT_EQ(View().IntroCounter(), 0);
}

TEST_F(GameViewInputTest, FocusLossForgetsTheModifiersAndTheStroke)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	KeyDown(KeyLeftCtrl, false, true);
	Press(100, 100);
	// The blur comes between press and release: the rectangle begun with Ctrl is dropped, and Ctrl
	// counts as up although its release was never sent.
	View().DispatchBlur();
	EXPECT_EQ(View().CurrentDrawMode(), 0);
	EXPECT_FLOAT_EQ(Model().ToolStrength(), 1.0f);
	Release(120, 120);
	EXPECT_EQ(CountOf(PT_SAND), 0); // no rectangle at the release

	// Ctrl pressed while another window is on top is not seen by the view afterwards.
	auto *other = new ui::Window(ui::XY(0, 0), ui::XY(10, 10));
	// Key events go to the top window, so the view misses the Ctrl press that follows. PopWindow
	// does not free the window; the test owns it and deletes it.
	engine.PushWindow(other);
	KeyDown(KeyLeftCtrl, false, true);
	engine.PopWindow();
	delete other;
	Press(100, 100);
	EXPECT_EQ(View().CurrentDrawMode(), 0);
	Release(100, 100);
}

TEST_F(GameViewInputTest, ToolButtonsFillTheSlotOfTheReleasingButtonAndCtrlShiftTogglesFavourites)
{
	const std::vector<ToolButton *> buttons = View().ToolButtons();
	ASSERT_FALSE(buttons.empty());
	ToolButton *button = buttons[0];
	Tool *tool = Model().ToolBar()[0];
	// Favourites rebuild the menus, and the tools with them: the test keeps the name.
	const ByteString identifier = tool->Identifier();
	// The position is copied because the favourites click rebuilds the menu; the same point has to
	// hit the first button afterwards, which is checked before the last click.
	const ui::XY at = button->Position + ui::XY(5, 5);
	Click(at.x, at.y, 3);
	EXPECT_EQ(Model().ToolInSlot(1), tool);

	FavouriteTools &favourites = FavouriteTools::Instance();
	favourites.Remove(identifier);
	KeyDown(KeyLeftShift, true);
	KeyDown(KeyLeftCtrl, true, true);
	Click(at.x, at.y, 1);
	EXPECT_TRUE(favourites.Contains(identifier));
	Tool *slot2 = Model().ToolInSlot(2);
	Click(at.x, at.y, 2);
	EXPECT_EQ(Model().ToolInSlot(2), slot2); // nothing at all
	EXPECT_TRUE(favourites.Contains(identifier));
	ASSERT_EQ(View().ToolButtons()[0]->boundIdentifier, identifier);
	EXPECT_EQ(View().ToolButtons()[0]->Position + ui::XY(5, 5), at);
	Click(at.x, at.y, 3);
	EXPECT_FALSE(favourites.Contains(identifier));
	KeyUp(KeyLeftCtrl);
	KeyUp(KeyLeftShift);
}
}

namespace
{
// The long bar is 30 buttons of 31 pixels, 930 in all. The numbers fit a slide in proportion to
// the pointer over 612 columns, cut to whole pixels: the buttons move by 337, so at 300 the first
// is at 908 - 165 = 743, and the scroll bar moves by 232, so it is at 113. From 612 on nothing
// moves further.
TEST_F(GameViewInputTest, ALongToolBarScrollsWithThePointerAndAShortOneStaysPut)
{
	// Thirty favourites make a tool bar of thirty buttons.
	FavouriteTools &favourites = FavouriteTools::Instance();
	const std::vector<ByteString> kept = favourites.List();
	std::vector<ByteString> thirty;
	for (Tool *tool : Model().Menus()[SC_POWDERS]->Tools())
		if (thirty.size() < 30)
			thirty.push_back(tool->Identifier());
	for (Tool *tool : Model().Menus()[SC_LIQUID]->Tools())
		if (thirty.size() < 30)
			thirty.push_back(tool->Identifier());
	ASSERT_EQ(thirty.size(), 30u);
	for (const ByteString &identifier : thirty)
		favourites.Add(identifier);
	controller->RefreshFavouritesMenu();
	controller->SelectMenu(GameModel::FavouritesMenu);
	ASSERT_EQ(View().ToolButtons().size(), 30u);
	const std::tuple<int, int, int> cases[] = {{0, 908, 0}, {300, 743, 113}, {610, 573, 231}, {612, 571, 232},
		{620, 571, 232}};
	for (const auto &[mouseX, first, barX] : cases)
	{
		Move(mouseX, 200);
		EXPECT_EQ(View().ToolButtons()[0]->Position.x, first) << mouseX;
		EXPECT_EQ(View().Bar().scrollBar->Position.x, barX) << mouseX;
		EXPECT_EQ(View().Bar().scrollBar->Size.x, 380);
	}
	// The thirty go first and the kept ones come after: a name in both lists would otherwise be
	// lost for the tests that follow.
	for (const ByteString &identifier : thirty)
		favourites.Remove(identifier);
	for (const ByteString &identifier : kept)
		favourites.Add(identifier);

	controller->SelectMenu(GameModel::WallsMenu);
	const int total = 31 * int(View().ToolButtons().size());
	ASSERT_LE(total, 597);
	for (int mouseX : {0, 300, 611})
	{
		Move(mouseX, 200);
		EXPECT_EQ(View().ToolButtons()[0]->Position.x, 573);
		EXPECT_EQ(View().Bar().scrollBar->Position.x, 1);
		EXPECT_EQ(View().Bar().scrollBar->Size.x, std::min(354025 / total, 611));
	}
}

TEST_F(GameViewInputTest, CtrlGivesTheBarItsLightLookAndEnablesSaving)
{
	const GameView::BarButtons &bar = View().Bar();
	KeyDown(KeyLeftCtrl, false, true);
	EXPECT_EQ(bar.search->ToolTip, String("Open a simulation from your hard drive."));
	EXPECT_EQ(bar.save->Style.BackgroundNormal, ui::Colour(255, 255, 255, 255));
	EXPECT_EQ(bar.search->Style.TextNormal, ui::Colour(0, 0, 0, 255));
	EXPECT_TRUE(bar.save->Enabled);
	KeyUp(KeyLeftCtrl);
	EXPECT_EQ(bar.search->ToolTip, String("Find & open a simulation. Hold Ctrl to load offline saves."));
	EXPECT_EQ(bar.save->Style.BackgroundNormal, ui::Colour(0, 0, 0, 255));
	EXPECT_EQ(bar.save->Style.BackgroundHover, ui::Colour(20, 20, 20, 255));
}
}

namespace
{
TEST_F(GameViewInputTest, HoveringALinkSignTellsWhereTheLinkLeadsAndAPlainSignTellsNothing)
{
	struct Case
	{
		const char *text;
		const char *tip; // null: no tip
	} cases[] = {
		// The signs without a tip come first: a tip once shown takes a while to fade.
		{"Just words", nullptr},
		{"{b|Spark}", nullptr},
		{"{x:1|Unknown kind}", nullptr},
		{"{c:123|A save}", "Go to save ID:123"},
		{"{t:55|Thread}", "Open forum thread 55 in browser"},
		{"{s:sand castle|Find}", "Search for sand castle"},
	};
	for (const Case &c : cases)
	{
		// One sign at a time, under a pointer that stays put, so a new tip can only come from the
		// text of this case.
		Sim().signs.clear();
		// Its box spans y 82 to 97.
		Sim().signs.emplace_back(Text(c.text), 100, 100, Sign::Middle);
		Move(100, 90);
		engine.StepFrame();
		const GameView::Tip &tip = View().ToolTipShown();
		if (c.tip)
		{
			EXPECT_EQ(tip.text.EncodeUtf8(), ByteString(c.tip)) << c.text;
			EXPECT_GT(tip.fade, 0) << c.text;
		}
		else
			EXPECT_EQ(tip.fade, 0) << c.text;
	}
	// Off the sign the tip is no longer asked for and fades.
	const int shown = View().ToolTipShown().fade;
	Move(300, 300);
	engine.StepFrame();
	EXPECT_LT(View().ToolTipShown().fade, shown);
}

TEST_F(GameViewInputTest, CtrlAShowsTheAuthorshipRecordOnlyToModeratorsAndAdministrators)
{
	Json::Value record;
	record["username"] = "maker";
	record["id"] = 1234;
	record["links"][0]["id"] = 99;
	client->SetAuthorship(record);
	const String styled = ByteString(Json::StyledWriter().write(record)).DecodeUtf8(true);
	struct Case
	{
		ElevationLevel elevation;
		bool ctrl, shown;
	} cases[] = {
		{ElevationAdmin, true, true},
		{ElevationModerator, true, true},
		{ElevationNone, true, false},
		{ElevationAdmin, false, false},
	};
	for (const Case &c : cases)
	{
		UserSession user;
		user.userId = 5;
		user.username = "someone";
		user.elevation = c.elevation;
		client->SetCurrentUser(user);
		KeyDown('a', false, c.ctrl);
		ui::Window *top = engine.CurrentWindow;
		if (!c.shown)
		{
			EXPECT_EQ(top, &View()) << c.elevation << c.ctrl;
			continue;
		}
		auto *info = dynamic_cast<InformationMessage *>(top);
		ASSERT_NE(info, nullptr) << c.elevation;
		// The parts are found by their order in the dialog, panel 0 and title 1; a dynamic_cast
		// gives null when that order changes, and the ASSERTs stop the test before a null is used.
		auto *title = dynamic_cast<ui::Label *>(info->ComponentAt(1));
		auto *panel = dynamic_cast<ui::ScrollPanel *>(info->ComponentAt(0));
		ASSERT_TRUE(title && panel);
		auto *text = dynamic_cast<ui::Label *>(panel->ChildAt(0));
		ASSERT_NE(text, nullptr);
		EXPECT_EQ(title->Text, String("Save authorship info"));
		EXPECT_EQ(text->Text, styled);
		EXPECT_EQ(info->Size, ui::XY(400, 250)); // the large form
		engine.PopWindow();
		delete info;
		engine.StepFrame(); // the view takes keys again from its next frame on
	}
}

TEST_F(GameViewInputTest, ASessionOnTheScreensClientMakesTheSaveButtonUpload)
{
	const GameView::BarButtons &bar = View().Bar();
	const ui::XY leftPart = bar.save->Position + ui::XY(5, 5);
	EXPECT_EQ(bar.save->ToolTip, String("Overwrite the open simulation on your hard drive."));
	UserSession user;
	user.userId = 5;
	user.username = "someone";
	// The client passes the new session on at once: the tool tip changes without a frame in
	// between.
	client->SetCurrentUser(user);
	EXPECT_EQ(bar.save->ToolTip, String("Re-upload the current simulation"));
	Click(leftPart.x, leftPart.y);
	EXPECT_TRUE(Logged("No upload dialog is installed"));
	KeyDown(KeyLeftCtrl, false, true);
	Click(leftPart.x, leftPart.y);
	KeyUp(KeyLeftCtrl);
	EXPECT_TRUE(Logged("No save-to-computer dialog is installed"));
}

// A save of 5 x 4 cells, every pixel DMND.
std::unique_ptr<GameSave> DiamondBlock()
{
	// A cell is 4 pixels wide and high, so 5 by 4 cells hold 20 by 16 = 320 particles, one on each
	// pixel. particleCount serves as the next free index and grows with each record.
	auto save = std::make_unique<GameSave>(5, 4);
	for (int y = 0; y < 16; ++y)
		for (int x = 0; x < 20; ++x)
		{
			ParticleRecord &part = save->particles[std::size_t(save->particleCount++)];
			part = ParticleRecord{};
			part.type = PT_DMND;
			part.x = float(x);
			part.y = float(y);
			part.temp = 295.15f;
		}
	return save;
}

TEST_F(GameViewInputTest, ASaveBeingPlacedShowsHalfStrongAroundTheCursorInsideTheField)
{
	KeyDown(KeyF1);  // no introduction over the field
	KeyDown('h'); // nor heads-up text
	const std::unique_ptr<GameSave> save = DiamondBlock();
	const Pixel32 colour = Pixel32(Sim().elements[PT_DMND].Colour);
	// The picture is blended at half strength over black, so each channel is halved by itself;
	// halving the whole number would carry a bit from one channel into the next.
	const Pixel32 half = (((colour >> 16) & 0xFF) / 2) << 16 | (((colour >> 8) & 0xFF) / 2) << 8 | (colour & 0xFF) / 2;
	struct Case
	{
		// The corners fit the cursor less half the size, plus 2, rounded down to a multiple of 4
		// and kept inside the field. For (202, 151): 202 - 10 + 2 = 194 gives 192, and 151 - 8 + 2
		// = 145 gives 144. For (605, 380) the limits are 612 - 20 = 592 and 384 - 16 = 368.
		ui::XY cursor, corner;
	} cases[] = {
		{{200, 150}, {192, 144}}, // centred, two pixels on, on whole cells
		{{202, 151}, {192, 144}},
		{{605, 380}, {592, 368}}, // kept inside the field
		{{3, 2}, {0, 0}},
	};
	for (const Case &c : cases)
	{
		Move(c.cursor.x, c.cursor.y);
		// The test keeps owning the save: the same pointer is handed over in each case and freed
		// at the end of the test.
		Model().SetPlaceSave(save.get());
		ASSERT_EQ(View().CurrentSelectMode(), 4);
		engine.PaintFrame();
		// What was drawn near the cursor: exactly the save's box, its outline around the
		// blended picture.
		int left = XRES, top = YRES, right = -1, bottom = -1;
		for (int y = std::max(0, c.corner.y - 8); y < std::min(YRES, c.corner.y + 24); ++y)
			for (int x = std::max(0, c.corner.x - 8); x < std::min(XRES, c.corner.x + 28); ++x)
				if (canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF)
				{
					left = std::min(left, x);
					top = std::min(top, y);
					right = std::max(right, x);
					bottom = std::max(bottom, y);
				}
		EXPECT_EQ(ui::XY(left, top), c.corner) << c.cursor.x << "," << c.cursor.y;
		EXPECT_EQ(ui::XY(right, bottom), c.corner + ui::XY(19, 15)) << c.cursor.x << "," << c.cursor.y;
		EXPECT_EQ(canvas.Buffer[(c.corner.y + 8) * WINDOWW + c.corner.x + 10] & 0xFFFFFF, half);
		Model().SetPlaceSave(nullptr);
		EXPECT_EQ(View().CurrentSelectMode(), 0);
	}
}

TEST_F(GameViewInputTest, ACellToolsCursorIsAWholeCellBoxAroundTheCursorsCell)
{
	KeyDown(KeyF1);  // no introduction over the field
	KeyDown('h'); // nor heads-up text
	Tool *wall = FindTool("DEFAULT_WL_CNDTW");
	Model().PutToolInSlot(0, wall);
	Model().SetLastTool(wall);
	Model().CurrentBrush()->ChangeRadius(ui::XY(5, 9));
	Move(201, 150);
	engine.PaintFrame();
	// The cursor's cell starts at (200, 148); the radius in whole cells is (4, 8): the box
	// covers the cells from one cell left of it to one cell right, two above to two below.
	const int left = 196, top = 140, right = 207, bottom = 159;
	// With cells of 4 pixels, left is 200 - 4 = 196 and right 200 + 4 + 3 = 207; top is 148 - 8 =
	// 140 and bottom 148 + 8 + 3 = 159. Six pixels around the box are checked too.
	for (int y = top - 6; y <= bottom + 6; ++y)
		for (int x = left - 6; x <= right + 6; ++x)
		{
			const bool edge = ((x == left || x == right) && y >= top && y <= bottom) ||
				((y == top || y == bottom) && x >= left && x <= right);
			EXPECT_EQ(canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF, edge ? 0xC0C0C0u : 0u) << x << "," << y;
		}
}

TEST_F(GameViewInputTest, ThePlacingKeysActWhileASaveIsPlacedAndAClickEndsThePlacing)
{
	const std::unique_ptr<GameSave> save = DiamondBlock();
	// Where the piece's leftmost and topmost particles land, the view's offset counted.
	const auto reach = [&] {
		// The piece is read anew at each call, and the particles' place and the view's offset are
		// added: an arrow step may show in either, and only the sum has to move by one pixel.
		const GameSave &placed = *Model().PlaceSave();
		float left = 1e9f, top = 1e9f;
		for (int k = 0; k < placed.particleCount; ++k)
		{
			left = std::min(left, placed.particles[k].x);
			top = std::min(top, placed.particles[k].y);
		}
		return ui::XY(int(left), int(top)) + View().PlaceSaveOffset();
	};
	// Not placing: R and the arrows are not the placing keys.
	KeyDown('r');
	KeyDown(KeyLeft);
	EXPECT_EQ(Model().PlaceSave(), nullptr);

	Move(200, 150);
	Model().SetPlaceSave(save.get());
	ASSERT_TRUE(View().IsSelecting());
	KeyDown('r'); // 5 by 4 cells turn to 4 by 5
	EXPECT_EQ(Model().PlaceSave()->widthCells, 4);
	// Neither R with Shift nor R with Shift and Ctrl changes the width, and a repeat is ignored;
	// one more quarter turn would show as a width of 5.
	KeyDown('r', true);
	KeyDown('r', true, true);
	engine.KeyPressed('r', 0, true, false, false, false); // a held R turns it once only
	EXPECT_EQ(Model().PlaceSave()->widthCells, 4);
	const struct
	{
		int arrow;
		ui::XY step;
	} arrows[] = {
		{ui::keys::KeyLeft, {-1, 0}},
		{ui::keys::KeyRight, {1, 0}},
		{ui::keys::KeyUp, {0, -1}},
		{ui::keys::KeyDown, {0, 1}},
	};
	// The four steps cancel out, so the piece is back where it was for the click below.
	for (const auto &a : arrows)
	{
		const ui::XY before = reach();
		engine.KeyPressed(a.arrow, 0, true, false, false, false); // held arrows keep moving it
		EXPECT_EQ(reach(), before + a.step) << a.arrow;
	}
	const bool paused = Model().IsPaused();
	KeyDown(' '); // the other keys go on as ever
	EXPECT_NE(Model().IsPaused(), paused);
	KeyDown(' ');
	EXPECT_EQ(View().CurrentSelectMode(), 4);

	Click(200, 150);
	EXPECT_EQ(CountOf(PT_DMND), 320);
	EXPECT_EQ(TypeAt(200, 150), PT_DMND);
	EXPECT_FALSE(View().IsSelecting());

	// A right click, and a left release over the bottom bar, end it without a paste.
	Model().SetPlaceSave(save.get());
	Click(200, 150, 3);
	EXPECT_FALSE(View().IsSelecting());
	Model().SetPlaceSave(save.get());
	Press(200, 150);
	Move(200, 415);
	Release(200, 415);
	engine.StepFrame();
	EXPECT_FALSE(View().IsSelecting());
	EXPECT_EQ(CountOf(PT_DMND), 320);
}

TEST_F(GameViewInputTest, LinesRectanglesAndTheWindLineStartedInTheZoomWindowStartAtTheZoomedPoint)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	Model().CurrentBrush()->ChangeRadius(ui::XY(0, 0));
	Move(100, 100);
	KeyDown('z');
	Click(100, 100); // fixes the zoom window
	KeyUp('z');
	ASSERT_TRUE(View().ZoomFixed());
	// A window over part of what it magnifies, as a script may place it, so that a
	// point mapped twice lands somewhere else.
	Model().SetZoomSize(64);
	Model().SetZoomFactor(4);
	Model().SetZoomPosition(ui::XY(300, 100));
	Model().SetZoomWindowPosition(ui::XY(200, 80));
	// (400, 160) is 200 and 80 into the window; divided by the factor 4 and added to (300, 100)
	// this gives (350, 120). Mapping that again gives (337, 110), since 150 / 4 is cut to 37, so a
	// start point mapped twice would be told apart.
	ASSERT_EQ(controller->ScreenToSimulation(ui::XY(400, 160)), ui::XY(350, 120));
	ASSERT_EQ(controller->ScreenToSimulation(ui::XY(350, 120)), ui::XY(337, 110));
	struct Case
	{
		const char *what;
		int modifier;
		int releaseY; // at x 420 in the window; maps to (355, end row)
		int endRow, count;
	} cases[] = {
		{"line", KeyLeftShift, 160, 120, 6},
		{"rectangle", KeyLeftCtrl, 180, 125, 36},
	};
	for (const Case &c : cases)
	{
		Sim().Clear();
		KeyDown(c.modifier, c.modifier == KeyLeftShift, c.modifier == KeyLeftCtrl);
		Press(400, 160);
		Move(410, 170);
		Release(420, c.releaseY);
		KeyUp(c.modifier);
		// With a radius of 0 the line is 6 pixels, 350 to 355, and the rectangle 6 by 6. The count
		// in the box equals the count in the whole field, so nothing was drawn elsewhere.
		EXPECT_EQ(CountOf(PT_SAND, 350, 120, 356, c.endRow + 1), c.count) << c.what;
		EXPECT_EQ(CountOf(PT_SAND), c.count) << c.what;
	}

	// A held wind line pushes the air at its start every frame.
	controller->SelectMenu(GameModel::ToolsMenu);
	Model().PutToolInSlot(0, FindTool("DEFAULT_UI_WIND"));
	KeyDown(KeyLeftShift, true);
	Press(400, 160);
	Move(420, 160);
	// The frame has to run while the button is held. The air is then checked in the cell of the
	// start point, row 30 and column 87, and in that of the point mapped twice, row 27 and column
	// 84, which must stay still.
	engine.StepFrame();
	EXPECT_GT(Sim().velocityX[120 / CELL][350 / CELL], 0.0f);
	EXPECT_EQ(Sim().velocityX[110 / CELL][337 / CELL], 0.0f);
	Release(420, 160);
	KeyUp(KeyLeftShift);
}
}

// Runs the installation against small scripts in the scratch folder that take the utilities'
// names, so the machine's own desktop tools are not called and each call leaves a line to count.
TEST_F(GameViewInputTest, TheInstallationRunsOnlyWhenConfirmedAndSaysHowItWent)
{
	const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
	const std::string bin = directory + "/bin";
	ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
	for (const char *utility : { "xdg-mime", "xdg-desktop-menu", "xdg-icon-resource" })
	{
		std::string path = bin + "/" + utility;
		// The stream is a temporary, closed at the end of the statement, so the script is complete
		// before it is made executable and run.
		std::ofstream(path) << "#!/bin/sh\necho \"$0\" >> \"" + directory + "/ran.log\"\n";
		chmod(path.c_str(), 0755);
	}
	auto answer = [this](int key) {
		engine.KeyPressed('i', 0, false, false, true, false);
		EXPECT_NE(dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow), nullptr);
		engine.StepFrame();
		engine.KeyPressed(key, 0, false, false, false, false);
		engine.StepFrame();
	};
	auto lines = [this] {
		// No file yet means that no script has run: the read fails at once and the count is 0.
		std::ifstream log(directory + "/ran.log");
		int count = 0;
		for (std::string line; std::getline(log, line);)
			count++;
		return count;
	};

	// The scripts' folder comes first and so hides real utilities of the same name; the system
	// folders stay for the shell.
	setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
	answer(27);
	EXPECT_EQ(engine.CurrentWindow, &View());
	EXPECT_EQ(lines(), 0);

	answer(13);
	EXPECT_EQ(lines(), 10);
	auto *info = dynamic_cast<InformationMessage *>(engine.CurrentWindow);
	ASSERT_NE(info, nullptr);
	auto *title = dynamic_cast<ui::Label *>(info->ComponentAt(1));
	auto *panel = dynamic_cast<ui::ScrollPanel *>(info->ComponentAt(0));
	ASSERT_TRUE(title && panel);
	auto *text = dynamic_cast<ui::Label *>(panel->ChildAt(0));
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(title->Text, String("Success"));
	EXPECT_EQ(text->Text, String("Installation completed"));
	DismissTop();

	// None of the utilities there: the installation fails and says so.
	setenv("PATH", (directory + "/nothing").c_str(), 1);
	answer(13);
	// Put back before the ASSERTs below: one that fails returns from the test and would leave the
	// later tests without a usable PATH.
	setenv("PATH", oldPath.c_str(), 1);
	auto *error = dynamic_cast<ErrorMessage *>(engine.CurrentWindow);
	ASSERT_NE(error, nullptr);
	auto *errorTitle = dynamic_cast<ui::Label *>(error->ComponentAt(0));
	auto *errorText = dynamic_cast<ui::Label *>(error->ComponentAt(1));
	ASSERT_TRUE(errorTitle && errorText);
	EXPECT_EQ(errorTitle->Text, String("Could not install"));
	EXPECT_EQ(errorText->Text, String("The installation did not complete due to an error"));
	DismissTop();
	EXPECT_EQ(lines(), 10);
}
