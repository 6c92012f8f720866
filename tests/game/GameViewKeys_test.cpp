// The game view's keyboard: every shortcut by what the user sees afterwards, the order in
// which a press is looked at, and what releases do.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "game/Brush.h"
#include "game/Menu.h"
#include "game/PropertyWindow.h"
#include "game/GameScreenTestSupport.h"
#include "graphics/Renderer.h"
#include "simulation/AirGrid.h"
#include "simulation/Element.h"
#include "ui/ConfirmPrompt.h"
#include "ui/InformationMessage.h"
#include "ui/KeyCodes.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace
{
using namespace ui::keys;

// The members stand in the order of the last three arguments of the engine's key calls, and the
// constants below fill them by position, so a change of order here would silently turn Shift into
// Ctrl.
struct Mods
{
	bool shift = false, ctrl = false, alt = false;
};
constexpr Mods None{};
constexpr Mods Shift{true, false, false};
constexpr Mods Ctrl{false, true, false};
constexpr Mods CtrlShift{true, true, false};
constexpr Mods Alt{false, false, true};

// Every press and release goes through the engine, as real input does, rather than to the view's
// handlers. What it did is then read back from the model, the view, the simulation, the renderer
// or the window on top.
class GameViewKeysTest : public GameScreenTest
{
protected:
	// The modifiers travel only as flags of this one event. They do not press the modifier key
	// itself, so a test that needs the view to know of a held Shift must also press KeyRightShift.
	// The scan code stays 0 unless the console key is meant.
	void Press(int key, Mods m = None, bool repeat = false, int scan = 0)
	{
		engine.KeyPressed(key, scan, repeat, m.shift, m.ctrl, m.alt);
	}
	void Release(int key, Mods m = None, bool repeat = false)
	{
		engine.KeyReleased(key, 0, repeat, m.shift, m.ctrl, m.alt);
	}

	// The log is read from its front, where the latest line stands. An empty log gives an empty
	// string, which differs from the "-" that MarkLog leaves.
	std::string NewestLog()
	{
		const std::deque<String> lines = Model().LogLines();
		return lines.empty() ? std::string() : std::string(lines.front().EncodeUtf8());
	}
	// A line that says what was not logged since, so the next one shows.
	void MarkLog() { Model().AddLogLine(String("-"), false); }

	// The texts of the labels of the window on top, its panels' too, one after another.
	std::string TopWindowText()
	{
		// Only labels directly in the window or one panel deep are gathered; a label in a panel
		// within a panel would be missed. Each text ends in a newline, so a search cannot match
		// across two labels by accident.
		std::string text;
		const auto add = [&](ui::Component *component) {
			if (auto *label = dynamic_cast<ui::Label *>(component))
				text += label->Text.EncodeUtf8() + "\n";
		};
		for (ui::Component *component : engine.CurrentWindow->Components)
		{
			add(component);
			if (auto *panel = dynamic_cast<ui::Panel *>(component))
				for (ui::Component *child : panel->Children)
					add(child);
		}
		return text;
	}

	// Takes pixels and divides by CELL, row first, so all pixels of one cell share a value. It
	// returns a reference: cases set a pressure through it before the key and read the same cell
	// afterwards.
	float &PressureAt(int x, int y) { return Sim().airGrid->pressure[y / CELL][x / CELL]; }
	String PresetName(int preset) { return Model().CurrentRenderer()->presets[preset].name; }
	void Move(int x, int y) { engine.MouseMovedTo(x, y); }
	void Click(int x, int y)
	{
		uitest::PressAt(engine, x, y);
		uitest::ReleaseAt(engine, x, y);
	}
};

// The cases share one fixture and run from top to bottom, and several build on what an earlier one
// left: "; again" needs the flag set just before, "B again" the menu B came from, and G the
// spacing Shift+G left. Moving, removing or inserting a case can therefore break its neighbours.
TEST_F(GameViewKeysTest, EveryEntryOfTheKeyTableDoesWhatItSays)
{
	// Covered by the input tests and not repeated here: E, K, L, Ctrl+I, Ctrl+Y, Ctrl+Z,
	// Ctrl+Shift+Z, Ctrl+P, Space, H, F3 on, P, F1, Ctrl+H, Ctrl+C and Ctrl+X, and the left
	// modifier keys. S, W, D and the arrows are the controller's: here they show that the
	// view adds nothing of its own.
	Renderer &renderer = *Model().CurrentRenderer();
	Tool *sand = FindTool("DEFAULT_PT_SAND");
	Tool *wall = Model().Menus()[GameModel::WallsMenu]->Tools()[1];
	std::unique_ptr<SaveFile> saveFile;
	// The save holds dust at (40, 30) and the live simulation is cleared last, so dust found there
	// after the key can only come from a reload. The SaveFile is owned out here because the model
	// gets just a raw pointer, which must stay valid until the check has run.
	const auto withSave = [&] {
		auto scratch = std::make_unique<Simulation>();
		scratch->CreateParticle(-1, 40, 30, PT_DUST, -1);
		saveFile = std::make_unique<SaveFile>("Saves/mine.vls");
		saveFile->SetContent(scratch->SaveWhole(true).release());
		Model().UseSaveFile(saveFile.get());
		Sim().Clear();
	};
	// A piece of 4 by 2 cells with one particle at (3, 4).
	const auto place = [&] {
		// Pixels 0 to 15 by 0 to 7 are 16 by 8, hence the 4 by 2 cells. The stamp is freed when
		// this lambda returns while the checks read PlaceSave() later, so the cases depend on the
		// model not holding on to this pointer.
		auto scratch = std::make_unique<Simulation>();
		scratch->CreateParticle(-1, 3, 4, PT_DUST, -1);
		std::unique_ptr<GameSave> stamp = scratch->SaveArea(0, 0, 15, 7, true);
		Model().SetPlaceSave(stamp.get());
		ASSERT_EQ(View().CurrentSelectMode(), 4);
	};
	// Where the piece's particle lies in it, and the piece's size in cells.
	const auto placed = [&] {
		// Needs a piece being placed, since the pointer is followed unchecked. The first particle
		// with a type other than 0 counts; its position is rounded because it is stored as a
		// fraction. With no such particle the position is (-1, -1), which matches none of the
		// expected places.
		const GameSave &save = *Model().PlaceSave();
		for (int k = 0; k < save.particleCount; ++k)
			if (save.particles[k].type)
				return std::array<int, 4>{ int(std::lround(save.particles[k].x)), int(std::lround(save.particles[k].y)),
					save.widthCells, save.heightCells };
		return std::array<int, 4>{ -1, -1, save.widthCells, save.heightCells };
	};
	using Placed = std::array<int, 4>;
	const auto unplace = [&] { Model().SetPlaceSave(nullptr); };
	UserSession admin;
	admin.userId = 7;
	admin.username = "keeper";
	admin.elevation = ElevationAdmin;
	// Both carry a value from a case's setUp to its check, through capture by reference. The
	// meaning of the number changes with the case: a brush index, a zoom size or a particle's
	// index.
	int before = 0;
	bool was = false;

	// A setUp may be null and is then skipped, but check is called without a test and must be
	// given. The lambdas capture the locals above by reference, so the table cannot outlive this
	// test body.
	struct Case
	{
		const char *what;
		int key;
		Mods mods;
		std::function<void()> setUp;
		std::function<void()> check;
	} cases[] = {
		{"Escape asks before quitting", KeyEscape, Ctrl, nullptr,
			[&] {
				ASSERT_NE(dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow), nullptr);
				EXPECT_NE(TopWindowText().find("You are about to quit"), std::string::npos);
				DismissTop();
				// Dismissing the prompt must count as a refusal: the engine goes on running, which
				// the cases after this one need.
				EXPECT_TRUE(engine.Running);
			}},
		{"Q asks before quitting", 'q', None, nullptr,
			[&] {
				EXPECT_NE(dynamic_cast<ConfirmPrompt *>(engine.CurrentWindow), nullptr);
				DismissTop();
			}},
		{"Tab takes the next brush", KeyTab, None, [&] { before = Model().CurrentBrushIndex(); },
			[&] { EXPECT_NE(Model().CurrentBrushIndex(), before); }},
		{"[ shrinks the brush by a fifth", '[', None, [&] { Model().CurrentBrush()->ChangeRadius(ui::XY(20, 20)); },
			[&] { EXPECT_EQ(Model().CurrentBrush()->Radius(), ui::XY(16, 16)); }},
		{"] with Alt grows it by one", ']', Alt, [&] { Model().CurrentBrush()->ChangeRadius(ui::XY(20, 20)); },
			[&] { EXPECT_EQ(Model().CurrentBrush()->Radius(), ui::XY(21, 21)); }},
		// The event's Shift does not make it x only: the view's own flag does.
		{"[ with the event's Shift alone", '[', Shift, [&] { Model().CurrentBrush()->ChangeRadius(ui::XY(10, 10)); },
			[&] { EXPECT_EQ(Model().CurrentBrush()->Radius(), ui::XY(8, 8)); }},
		{"] with the view's Shift grows x only", ']', Shift,
			[&] {
				Model().CurrentBrush()->ChangeRadius(ui::XY(10, 10));
				// This press sets the view's own Shift flag, which the event flag alone in the
				// case before did not. It has to stay down through the tested key, so the release
				// waits until the check.
				Press(KeyRightShift, Shift);
			},
			[&] {
				EXPECT_EQ(Model().CurrentBrush()->Radius(), ui::XY(12, 10));
				Release(KeyRightShift);
			}},
		{"] while the zoom follows sizes the zoom", ']', None,
			[&] {
				Model().CurrentBrush()->ChangeRadius(ui::XY(10, 10));
				Press('z');
				before = Model().ZoomSize();
			},
			[&] {
				// The step is a tenth in whole numbers, but at least 1: a size of 32 would grow by
				// 3, a size of 8 by 1. The brush radius must stay at 10, as the key serves one or
				// the other.
				EXPECT_EQ(Model().ZoomSize(), before + std::max(1, before / 10));
				EXPECT_EQ(Model().CurrentBrush()->Radius(), ui::XY(10, 10));
				Release('z');
			}},
		{"; turns replace mode on", ';', None, [&] { controller->SetReplaceModeFlags(0); },
			[&] { EXPECT_EQ(controller->ReplaceModeFlags(), 1); }},
		{"; again turns it off", ';', Shift, nullptr, [&] { EXPECT_EQ(controller->ReplaceModeFlags(), 0); }},
		{"Ctrl+; turns specific delete on", ';', Ctrl, nullptr,
			[&] { EXPECT_EQ(controller->ReplaceModeFlags(), 2); }},
		{"Insert flips replace mode", KeyInsert, Ctrl, nullptr, [&] { EXPECT_EQ(controller->ReplaceModeFlags(), 3); }},
		{"Delete flips specific delete", KeyDelete, None, nullptr,
			[&] {
				// The flags are two bits, 1 for replace and 2 for specific delete, each flipped
				// without touching the other. Over these cases the value runs 0, 1, 0, 2, 3, 1,
				// and the reset then keeps replace mode out of the later drawing.
				EXPECT_EQ(controller->ReplaceModeFlags(), 1);
				controller->SetReplaceModeFlags(0);
			}},
		{"= resets the air", '=', None, [&] { PressureAt(100, 100) = 5.0f; },
			[&] { EXPECT_EQ(PressureAt(100, 100), 0.0f); }},
		{"Ctrl+= clears the sparks", '=', Ctrl,
			[&] {
				// A spark remembers in ctype what it sits on. Setting it to metal gives the
				// clearing something to restore, so the check can expect metal rather than an
				// empty spot.
				const int i = Sim().CreateParticle(-1, 50, 50, PT_METL, -1);
				Sim().ChangeType(i, 50, 50, PT_SPRK);
				Sim().parts[i].ctype = PT_METL;
				PressureAt(100, 100) = 5.0f;
			},
			[&] {
				EXPECT_EQ(TypeAt(50, 50), PT_METL);
				EXPECT_EQ(PressureAt(100, 100), 5.0f); // the air is left alone
			}},
		{"A alone shows nothing", 'a', None, [&] { client->SetCurrentUser(admin); },
			[&] { EXPECT_EQ(engine.CurrentWindow, &View()); }},
		{"Ctrl+A shows an administrator the authorship record", 'a', Ctrl,
			[&] {
				Json::Value authors;
				authors["username"] = "keeper";
				client->SetAuthorship(authors);
			},
			[&] {
				ASSERT_NE(dynamic_cast<InformationMessage *>(engine.CurrentWindow), nullptr);
				const std::string shown = TopWindowText();
				EXPECT_NE(shown.find("Save authorship info"), std::string::npos);
				EXPECT_NE(shown.find("\"username\" : \"keeper\""), std::string::npos) << shown;
				DismissTop();
				client->ClearAuthorship();
			}},
		{"Ctrl+A shows a plain user nothing", 'a', Ctrl,
			[&] {
				// A copy of the administrator with only the elevation lowered, so that nothing
				// else about the user differs between the two cases.
				UserSession plain = admin;
				plain.elevation = ElevationNone;
				client->SetCurrentUser(plain);
			},
			[&] {
				EXPECT_EQ(engine.CurrentWindow, &View());
				client->SetCurrentUser(UserSession());
			}},
		{"Ctrl+B toggles the decorations", 'b', Ctrl, [&] { was = Model().DecorationsShown(); },
			[&] { EXPECT_NE(Model().DecorationsShown(), was); }},
		{"B opens the decoration menu, shown and paused", 'b', None,
			[&] {
				// The menu chosen here is the one the next case expects to return to. Decorations
				// off and the game running make sure that B itself brings about both changes.
				controller->SelectMenu(SC_LIQUID);
				Model().ShowDecorations(false);
				Model().SetPauseState(false);
			},
			[&] {
				EXPECT_EQ(Model().CurrentMenuIndex(), GameModel::DecorationMenu);
				EXPECT_TRUE(Model().DecorationsShown());
				EXPECT_TRUE(Model().IsPaused());
			}},
		{"B again returns to the menu before", 'b', None, nullptr,
			[&] { EXPECT_EQ(Model().CurrentMenuIndex(), SC_LIQUID); }},
		{"F steps one frame and pauses", 'f', None,
			[&] {
				Sim().Clear();
				before = Sim().CreateParticle(-1, 200, 100, PT_DUST, -1);
				Model().SetPauseState(false);
			},
			[&] {
				EXPECT_TRUE(Model().IsPaused());
				// The height is read after the key, so the press alone is not taken for movement.
				// The first frame must move the dust and the second must leave it exactly where it
				// was, which shows that one step was granted and not a plain pause or a resume.
				const float startY = Sim().parts[before].y;
				engine.StepFrame();
				const float stepped = Sim().parts[before].y;
				EXPECT_GT(stepped, startY);
				engine.StepFrame();
				EXPECT_EQ(Sim().parts[before].y, stepped);
			}},
		{"Ctrl+F finds the element of slot 0", 'f', Ctrl,
			[&] {
				Sim().Clear();
				Model().PutToolInSlot(0, sand);
			},
			[&] { EXPECT_EQ(renderer.highlightType, PT_SAND); }},
		{"Ctrl+F again stops finding", 'f', Ctrl, nullptr, [&] { EXPECT_EQ(renderer.highlightType, 0); }},
		{"Ctrl+F with a wall in slot 0 stops finding", 'f', Ctrl,
			[&] {
				// A highlight is set first, because 0 would otherwise also be the result of a key
				// that did nothing.
				renderer.highlightType = PT_SAND;
				Model().PutToolInSlot(0, wall);
			},
			[&] { EXPECT_EQ(renderer.highlightType, 0); }},
		{"Ctrl+G toggles the gravity grid", 'g', Ctrl, [&] { was = Model().GravityGridShown(); },
			[&] { EXPECT_NE(Model().GravityGridShown(), was); }},
		{"Shift+G makes the grid finer", 'g', Shift, [&] { renderer.gridSpacing = 0; },
			[&] { EXPECT_EQ(renderer.gridSpacing, 9); }},
		{"G makes it coarser", 'g', None, nullptr, [&] { EXPECT_EQ(renderer.gridSpacing, 0); }},
		{"I inverts the air", 'i', None, [&] { PressureAt(100, 100) = 5.0f; },
			[&] { EXPECT_EQ(PressureAt(100, 100), -5.0f); }},
		{"M toggles the broken state", 'm', None, [&] { was = Model().BrokenStateEnabled(); },
			[&] { EXPECT_NE(Model().BrokenStateEnabled(), was); }},
		{"N toggles Newtonian gravity", 'n', None, [&] { was = Model().NewtonianGravityEnabled(); },
			[&] { EXPECT_NE(Model().NewtonianGravityEnabled(), was); }},
		{"U toggles ambient heat", 'u', None, [&] { was = Model().AmbientHeatEnabled(); },
			[&] { EXPECT_NE(Model().AmbientHeatEnabled(), was); }},
		{"F2 takes a screenshot at the next paint", KeyF2, Shift, nullptr,
			[&] {
				// The key only asks for the picture; the file appears with the paint. This check
				// also needs a working directory without a screenshot of that name from elsewhere.
				EXPECT_FALSE(std::filesystem::exists("screenshot_000000.png"));
				engine.PaintFrame();
				EXPECT_TRUE(std::filesystem::exists("screenshot_000000.png"));
			}},
		{"Ctrl+F2 puts the property tool in slot 0", KeyF2, Ctrl, nullptr,
			[&] {
				EXPECT_EQ(Model().ToolInSlot(0)->Identifier(), ByteString("DEFAULT_UI_PROPERTY"));
				EXPECT_NE(dynamic_cast<PropertyWindow *>(engine.CurrentWindow), nullptr);
				DismissTop();
			}},
		{"Ctrl+Shift+P puts it in slot 1", 'p', CtrlShift, [&] { Model().PutToolInSlot(0, sand); },
			[&] {
				EXPECT_EQ(Model().ToolInSlot(1)->Identifier(), ByteString("DEFAULT_UI_PROPERTY"));
				EXPECT_EQ(Model().ToolInSlot(0), sand);
				EXPECT_NE(dynamic_cast<PropertyWindow *>(engine.CurrentWindow), nullptr);
				DismissTop();
			}},
		{"R alone does not reload", 'r', None, withSave, [&] { EXPECT_EQ(TypeAt(40, 30), 0); }},
		{"Ctrl+R reloads the save", 'r', Ctrl, withSave, [&] { EXPECT_EQ(TypeAt(40, 30), PT_DUST); }},
		{"F5 reloads the save", KeyF5, None, withSave,
			[&] {
				EXPECT_EQ(TypeAt(40, 30), PT_DUST);
				Model().UseSaveFile(nullptr);
			}},
		{"Ctrl+V without a clipboard places nothing", 'v', Ctrl, nullptr,
			[&] { EXPECT_EQ(View().CurrentSelectMode(), 0); }},
		{"Ctrl+V places the clipboard", 'v', Ctrl,
			[&] {
				// The dust lies inside the copied square from (40, 40) to (60, 60), so the
				// clipboard has content. The case before needs an empty clipboard and so has to
				// stay ahead of this one.
				Sim().CreateParticle(-1, 50, 50, PT_DUST, -1);
				controller->CopyRegionToClipboard(ui::XY(40, 40), ui::XY(60, 60), true);
			},
			[&] {
				EXPECT_EQ(View().CurrentSelectMode(), 4);
				ASSERT_NE(Model().PlaceSave(), nullptr);
				EXPECT_NE(Model().PlaceSave(), Model().Clipboard()) << "a copy is placed";
				unplace();
			}},
		{"Y switches the air mode", 'y', None, [&] { Sim().airGrid->airMode = 0; },
			[&] {
				EXPECT_EQ(Sim().airGrid->airMode, 1);
				EXPECT_EQ(Model().InfoTip(), String("Air: Pressure Off"));
			}},
		{"Z shows the zoom following the cursor", 'z', None, nullptr,
			[&] {
				EXPECT_TRUE(Model().ZoomEnabled());
				EXPECT_TRUE(View().ZoomFollowsCursor());
				Release('z');
				EXPECT_FALSE(Model().ZoomEnabled());
			}},
		{"Ctrl+Z while drawing zooms instead of undoing", 'z', Ctrl,
			[&] {
				Model().PutToolInSlot(0, sand);
				// The button is kept down while Ctrl+Z arrives and is let go only in the check.
				// That makes the press fall into the middle of a stroke.
				uitest::PressAt(engine, 100, 100);
			},
			[&] {
				EXPECT_TRUE(Model().ZoomEnabled());
				EXPECT_EQ(NewestLog(), "-");
				Release('z');
				uitest::ReleaseAt(engine, 100, 100);
			}},
		{"Ctrl+Z while a selection's corner is held does nothing", 'z', Ctrl,
			[&] {
				Press('c', Ctrl);
				// Ctrl+C starts the selection and this press holds its first corner, unlike the
				// next cases, where a selection is open but no button is down.
				uitest::PressAt(engine, 100, 100);
			},
			[&] {
				EXPECT_FALSE(Model().ZoomEnabled());
				EXPECT_EQ(NewestLog(), "-");
				uitest::ReleaseAt(engine, 100, 100);
			}},
		{"Ctrl+Shift+Z while a selection waits redoes", 'z', CtrlShift,
			[&] {
				Sim().Clear();
				// The snapshot is of the empty simulation, so the undo removes the dust made after
				// it and leaves a step to redo. The assertion on the empty spot proves that the
				// dust seen in the check comes from the redo.
				controller->PushUndoSnapshot();
				Sim().CreateParticle(-1, 70, 70, PT_DUST, -1);
				controller->UndoStep();
				ASSERT_EQ(TypeAt(70, 70), 0);
				Press('x', Ctrl);
			},
			[&] {
				EXPECT_EQ(TypeAt(70, 70), PT_DUST);
				// Redoing must not end the selection that Ctrl+X began. It is still open when this
				// case ends; the next one presses Ctrl+X again and then cancels with button 3.
				EXPECT_EQ(View().CurrentSelectMode(), 3);
			}},
		{"Z while a selection waits zooms", 'z', None, [&] { Press('x', Ctrl); },
			[&] {
				EXPECT_TRUE(Model().ZoomEnabled());
				Release('z');
				uitest::PressAt(engine, 10, 10, 3); // cancels the selection
				uitest::ReleaseAt(engine, 10, 10, 3);
				ASSERT_EQ(View().CurrentSelectMode(), 0);
			}},
		{"F3 toggles the debug HUD off again", KeyF3, None, [&] { View().SetDebugHUD(true); },
			[&] {
				EXPECT_FALSE(View().DebugHUDShown());
				EXPECT_FALSE(renderer.debugHud);
			}},
		{"S begins a stamp selection", 's', None, nullptr,
			[&] {
				EXPECT_EQ(View().CurrentSelectMode(), 1);
				uitest::PressAt(engine, 10, 10, 3); // cancels it
				uitest::ReleaseAt(engine, 10, 10, 3);
				ASSERT_EQ(View().CurrentSelectMode(), 0);
			}},
		{"W switches the gravity mode once", 'w', None, [&] { Sim().gravityMode = 0; },
			[&] { EXPECT_EQ(Sim().gravityMode, 1); }},
		{"D toggles the debug HUD once", 'd', None, [&] { View().SetDebugHUD(false); },
			[&] {
				// Counting the toggles is the point: if the view acted as well as the controller,
				// the HUD would be off again, just as W would have moved the gravity mode on
				// twice.
				EXPECT_TRUE(View().DebugHUDShown());
				View().SetDebugHUD(false);
			}},
		{"Left steers the first figure and nothing else", KeyLeft, None, [&] { Sim().stickman1.commands = 0; },
			[&] {
				EXPECT_EQ(Sim().stickman1.commands, 1);
				EXPECT_EQ(NewestLog(), "-");
				Release(KeyLeft);
			}},
		{"Right Ctrl draws rectangles", KeyRightCtrl, Ctrl, nullptr,
			[&] {
				EXPECT_EQ(View().CurrentDrawMode(), 2);
				Release(KeyRightCtrl);
				EXPECT_EQ(View().CurrentDrawMode(), 0);
			}},
		{"Right Shift draws lines", KeyRightShift, Shift, nullptr,
			[&] {
				EXPECT_EQ(View().CurrentDrawMode(), 1);
				Release(KeyRightShift);
				EXPECT_EQ(View().CurrentDrawMode(), 0);
			}},
		{"Right Alt draws with the middle button's tool", KeyRightAlt, Alt,
			[&] {
				Sim().Clear();
				// Slot 0 and slot 2 hold different elements, so the same click tells which slot
				// was used: sand while right Alt is down, water once it is released.
				Model().PutToolInSlot(0, FindTool("DEFAULT_PT_WATR"));
				Model().PutToolInSlot(2, sand);
			},
			[&] {
				Click(300, 200);
				EXPECT_EQ(TypeAt(300, 200), PT_SAND);
				Release(KeyRightAlt);
				Click(300, 250);
				EXPECT_EQ(TypeAt(300, 250), PT_WATR);
			}},
		{"R turns a piece being placed", 'r', None, place,
			[&] { EXPECT_EQ(placed()[2], 2) << "4 by 2 cells become 2 by 4"; }},
		{"Shift+R flips it left to right", 'r', Shift, place,
			[&] {
				EXPECT_NE(placed()[0], 3);
				EXPECT_EQ(placed()[1], 4);
			}},
		{"Ctrl+Shift+R flips it top to bottom and does not reload", 'r', CtrlShift,
			[&] {
				// Both are needed: a save that could be reloaded and a piece that could be
				// flipped. The empty spot at (40, 30) then shows that the placing took the key and
				// Ctrl+R did not also run.
				withSave();
				place();
			},
			[&] {
				EXPECT_EQ(placed()[0], 3);
				EXPECT_NE(placed()[1], 4);
				EXPECT_EQ(TypeAt(40, 30), 0);
				Model().UseSaveFile(nullptr);
			}},
		{"Left moves the piece", KeyLeft, None, place, [&] { EXPECT_EQ(placed(), (Placed{ 2, 4, 4, 2 })); }},
		{"Right moves the piece", KeyRight, None, place, [&] { EXPECT_EQ(placed(), (Placed{ 4, 4, 4, 2 })); }},
		{"Up moves the piece", KeyUp, None, place, [&] { EXPECT_EQ(placed(), (Placed{ 3, 3, 4, 2 })); }},
		{"Down moves the piece", KeyDown, None, place,
			[&] {
				// Each arrow case places a fresh piece, so the steps do not add up: from (3, 4)
				// Down gives (3, 5), one pixel on, with the size still 4 by 2 cells.
				EXPECT_EQ(placed(), (Placed{ 3, 5, 4, 2 }));
				unplace();
			}},
		{"3 applies render preset 3", '3', None, nullptr,
			[&] { EXPECT_EQ(Model().InfoTip(), PresetName(3)); }},
		{"Ctrl+1 applies preset 1", '1', Ctrl, [&] { View().SetDebugHUD(true); },
			[&] { EXPECT_EQ(Model().InfoTip(), PresetName(1)); }},
		{"Shift+1 under the debug HUD applies preset 10", '1', Shift, nullptr,
			[&] { EXPECT_EQ(Model().InfoTip(), PresetName(10)); }},
		{"Shift+1 without it applies preset 1", '1', Shift,
			[&] {
				// The HUD was left on for the two cases before and must go off here, since it
				// decides whether Shift+1 means preset 10 or 1. The tip is overwritten so that the
				// name has to come from this press.
				View().SetDebugHUD(false);
				Model().ShowInfoTip(String("-"));
			},
			[&] { EXPECT_EQ(Model().InfoTip(), PresetName(1)); }},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.what);
		// The mark comes before setUp, so a check that still finds "-" proves that neither the
		// preparation nor the key logged anything.
		MarkLog();
		if (c.setUp)
			c.setUp();
		Press(c.key, c.mods);
		c.check();
		// The engine sends keys to the window on top, so a prompt left open would swallow the
		// presses of all later cases. The test stops here instead, under the trace of the case at
		// fault; an assertion inside a lambda only leaves that lambda.
		ASSERT_EQ(engine.CurrentWindow, &View());
	}
}

TEST_F(GameViewKeysTest, APressIsLookedAtInItsOrder)
{
	// Only a key the script host lets through reaches the view and cuts the introduction.
	script->letThrough = false;
	Press('a');
	// The counter drops to 50 once a key reaches the view, so a value still above it shows that
	// the held back press never arrived.
	EXPECT_GT(View().IntroCounter(), 50);
	script->letThrough = true;

	// While placing, the placing keys come first, the arrows also when repeated, R only
	// once; other keys go on to the table.
	{
		auto scratch = std::make_unique<Simulation>();
		scratch->CreateParticle(-1, 3, 4, PT_DUST, -1);
		std::unique_ptr<GameSave> stamp = scratch->SaveWhole(true);
		Model().SetPlaceSave(stamp.get());
	}
	ASSERT_EQ(View().CurrentSelectMode(), 4);
	// A full copy and not a pointer, because the piece in the model changes with the keys below
	// and the old position and width are needed for comparison.
	const GameSave before(*Model().PlaceSave());
	Press(KeyLeft, None, true);
	EXPECT_EQ(View().IntroCounter(), 50) << "a repeat cuts it too";
	EXPECT_NE(Model().PlaceSave()->particles[0].x, before.particles[0].x) << "the piece moved";
	MarkLog();
	Press('r', None, true);
	EXPECT_EQ(Model().PlaceSave()->widthCells, before.widthCells) << "a repeated R does not turn";
	// Space is no placing key, so it has to get through to the table and flip the pause even
	// though a piece is still being placed.
	const bool paused = Model().IsPaused();
	Press(' ');
	EXPECT_NE(Model().IsPaused(), paused);
	Model().SetPlaceSave(nullptr);

	// A repeat does nothing past that.
	const int brushIndex = Model().CurrentBrushIndex();
	// Together with the brush index and the log mark, this gives each of the three repeated
	// presses below a trace to leave: Tab would change the brush, 4 the tip and the console key
	// the log.
	Model().ShowInfoTip(String("-"));
	Press(KeyTab, None, true);
	Press('4', None, true);
	Press('`', Ctrl, true, ConsoleScanCode);
	EXPECT_EQ(Model().CurrentBrushIndex(), brushIndex);
	EXPECT_EQ(Model().InfoTip(), String("-"));
	EXPECT_EQ(NewestLog(), "-");

	// The console key goes before the table and the digits, whatever it types.
	Press('q', None, false, ConsoleScanCode);
	// The console key is known by its scan code, not by the character. With no console installed
	// its press logs this line, which proves that it was taken as the console key although it
	// typed q.
	EXPECT_EQ(NewestLog(), "No console is installed");
	EXPECT_EQ(engine.CurrentWindow, &View()) << "no quit prompt";
	Press('1', Alt, false, ConsoleScanCode);
	EXPECT_EQ(Model().InfoTip(), String("-")) << "no render preset";
}

TEST_F(GameViewKeysTest, ReleasesEndWhatTheirKeysBegan)
{
	Move(100, 100);
	Press('z');
	Release('z', None, true);
	EXPECT_TRUE(Model().ZoomEnabled()) << "a repeated release does nothing";
	// Alt in the release event decides here: the zoom stays on with the key already up, and a
	// later release without Alt is what ends it.
	Release('z', Alt);
	EXPECT_TRUE(Model().ZoomEnabled()) << "Alt keeps the zoom";
	Release('z');
	EXPECT_FALSE(Model().ZoomEnabled());

	Press(KeyRightShift, Shift);
	Press(KeyRightCtrl, CtrlShift);
	// Shift counts 1 and Ctrl 2, so both held give 3.
	EXPECT_EQ(View().CurrentDrawMode(), 3);
	Release(KeyRightShift, Ctrl, true);
	EXPECT_EQ(View().CurrentDrawMode(), 3) << "a repeated release does nothing";
	// The event's flags describe what is still held, here Ctrl alone. The mode falls from 3 to 2,
	// and the tool strength is the weak one that goes with Ctrl until that key is released too.
	Release(KeyRightShift, Ctrl);
	EXPECT_EQ(View().CurrentDrawMode(), 2);
	EXPECT_FLOAT_EQ(Model().ToolStrength(), 0.1f);
	Release(KeyRightCtrl);
	EXPECT_EQ(View().CurrentDrawMode(), 0);
	EXPECT_FLOAT_EQ(Model().ToolStrength(), 1.0f);

	// Other keys' releases do nothing in the view.
	const bool paused = Model().IsPaused();
	// Space and Tab act on the press, so a release alone must leave both the pause and the brush
	// as they were.
	const int brushIndex = Model().CurrentBrushIndex();
	Release(' ');
	Release(KeyTab);
	EXPECT_EQ(Model().IsPaused(), paused);
	EXPECT_EQ(Model().CurrentBrushIndex(), brushIndex);
}
}
