// The controller's commands: selecting tools into the slots, drawing with the slots'
// tools, the brush, zoom and grid sizes, the world switches and the heads-up queries.
#include <functional>
#include "game/Brush.h"
#include "game/FavouriteTools.h"
#include "game/GameControllerTestSupport.h"
#include "game/Menu.h"
#include "graphics/Renderer.h"
#include "simulation/AirGrid.h"
#include "ui/KeyCodes.h"
#include "ui/ScriptedFrontend.h"

namespace
{
// Writes down each apply with the strength it was given.
class RecordingTool : public Tool
{
public:
	RecordingTool() : Tool(0, "REC", "records", 0, 0, 0, "TEST_RECORDING") {}

	// The two lists grow together: entry i of strengths belongs to entry i of applied.
	std::vector<std::string> applied;
	std::vector<float> strengths;

	void ApplyClick(Simulation *, Brush *, ui::XY) override { Note("Click"); }
	void ApplyAt(Simulation *, Brush *, ui::XY) override { Note("At"); }
	void ApplyAlongLine(Simulation *, Brush *, ui::XY, ui::XY, bool dragging) override
	{
		Note(dragging ? "AlongLine dragging" : "AlongLine");
	}
	void ApplyInBox(Simulation *, Brush *, ui::XY, ui::XY) override { Note("InBox"); }
	void ApplyFlood(Simulation *, Brush *, ui::XY) override { Note("Flood"); }

private:
	// The strength is copied at the moment of the call, so a later change to the tool can't alter
	// what was recorded.
	void Note(const char *what)
	{
		applied.push_back(what);
		strengths.push_back(strength);
	}
};

using GameControllerTools = GameControllerTest;

// Slots 0 to 2 exist once for the regular menus and once for the decoration menu. Changing menus
// swaps the set in view and leaves the other as it was.
TEST_F(GameControllerTools, SlotsFollowTheirRules)
{
	Tool *water = FindTool("DEFAULT_PT_WATR");
	// Slot 3 is the replace target: filling it also tells the simulation which element to replace,
	// and it counts as the last tool used.
	controller->AssignTool(3, water);
	EXPECT_EQ(Model().ToolInSlot(3), water);
	EXPECT_EQ(Sim().replaceElement, PT_WATR);
	EXPECT_EQ(Model().LastTool(), water);

	// On the decoration menu the alternate slot fills the first one of the decoration set.
	Tool *regularMiddle = Model().ToolInSlot(2);
	controller->SelectMenu(GameModel::DecorationMenu);
	EXPECT_TRUE(Model().ColourSelectorShown());
	Tool *smudge = FindTool("DEFAULT_DECOR_SMDG");
	controller->AssignTool(2, smudge);
	EXPECT_EQ(Model().ToolInSlot(0), smudge);
	EXPECT_NE(Model().ToolInSlot(2), smudge);
	controller->SelectMenu(GameModel::StartMenu);
	EXPECT_FALSE(Model().ColourSelectorShown());
	// The regular set comes back untouched, although an assignment was made while the other set
	// was showing.
	EXPECT_EQ(Model().ToolInSlot(2), regularMiddle);
	EXPECT_NE(Model().ToolInSlot(0), smudge);

	// Unknown identifiers select nothing.
	Tool *left = Model().ToolInSlot(0);
	controller->AssignToolByIdentifier(0, "DEFAULT_PT_NOTHING");
	EXPECT_EQ(Model().ToolInSlot(0), left);
	EXPECT_EQ(controller->ToolInSlot(0), left);
}

TEST_F(GameControllerTools, GravityZonesShowExactlyWhileTheGravityWallIsOnAButton)
{
	Tool *gravityWall = FindTool("DEFAULT_WL_GRVTY");
	// The wall's place in the menu is pinned to 14 first, so that the checks below are sure to use
	// that very tool.
	ASSERT_EQ(Model().Menus()[GameModel::WallsMenu]->Tools()[14], gravityWall);
	// This is a reference to the renderer's own flag, so each later check reads its current value.
	bool &shown = Model().CurrentRenderer()->gravityZonesShown;
	controller->AssignTool(1, gravityWall);
	EXPECT_TRUE(shown);
	controller->AssignTool(0, gravityWall);
	// Taking the wall off one button must not hide the zones while another still holds it, so the
	// flag has to be worked out from the buttons together.
	controller->AssignTool(1, FindTool("DEFAULT_PT_DUST"));
	EXPECT_TRUE(shown) << "the left button still holds it";
	controller->AssignTool(0, FindTool("DEFAULT_PT_DUST"));
	EXPECT_FALSE(shown);
	controller->AssignTool(3, gravityWall);
	EXPECT_FALSE(shown) << "the replace target is no button";
}

TEST_F(GameControllerTools, MenusBrushesAndFavourites)
{
	EXPECT_EQ(controller->CountMenus(false), GameModel::MenuCount);
	int visible = 0;
	for (Menu *menu : Model().Menus())
		visible += menu->Visible();
	EXPECT_EQ(controller->CountMenus(true), visible);

	const int brushes = int(Model().Brushes().size());
	ASSERT_GE(brushes, 3);
	// Starting from brush 0, the last round checks the wrap: with 3 brushes the indices run 1, 2,
	// 0.
	for (int i = 1; i <= brushes; ++i)
	{
		controller->NextBrush();
		EXPECT_EQ(Model().CurrentBrushIndex(), i % brushes);
	}

	// The favourites list is shared by the whole process. The name is taken out again before the
	// asserts, so that a failure can't leave it behind for other tests.
	FavouriteTools::Instance().Add("DEFAULT_PT_WATR");
	controller->RefreshFavouritesMenu();
	// The tools are copied out of the menu, so the checks below don't depend on what happens to
	// the list next.
	const std::vector<Tool *> favourites = Model().Menus()[GameModel::FavouritesMenu]->Tools();
	FavouriteTools::Instance().Remove("DEFAULT_PT_WATR");
	ASSERT_EQ(favourites.size(), 1u);
	EXPECT_EQ(favourites[0]->Identifier(), "DEFAULT_PT_WATR");

	controller->SetReplaceModeFlags(3);
	// The flags have to reach both the controller's answer and the simulation, which acts on its
	// own copy.
	EXPECT_EQ(controller->ReplaceModeFlags(), 3);
	EXPECT_EQ(Sim().replaceFlags, 3);
}

TEST_F(GameControllerTools, DrawingTakesTheFreeHandStrengthOnlyForStrokes)
{
	RecordingTool tool;
	// The slot holds a bare pointer to a local object. It is emptied further down, before the tool
	// goes out of scope.
	Model().PutToolInSlot(0, &tool);
	controller->SetToolStrength(0.5f);
	const ui::XY a(10, 10), b(40, 30);
	struct Case
	{
		const char *what;
		std::function<void()> draw;
		const char *applied;
		float strength;
	};
	// Free-hand points take the 0.5 set above, while lines, boxes and floods run at full strength.
	// Holding the button turns points into a dragged line from a to b, so a fast stroke leaves no
	// gaps.
	const Case cases[] = {
		{ "points", [&] { controller->DrawPoints(0, a, b, false); }, "At", 0.5f },
		{ "held points", [&] { controller->DrawPoints(0, a, b, true); }, "AlongLine dragging", 0.5f },
		{ "line", [&] { controller->DrawLine(0, a, b); }, "AlongLine", 1.0f },
		{ "rectangle", [&] { controller->DrawRect(0, a, b); }, "InBox", 1.0f },
		{ "fill", [&] { controller->DrawFill(0, a); }, "Flood", 1.0f },
	};
	for (const Case &c : cases)
	{
		// The starting value 0.25 is neither 0.5 nor 1, and the last tool is cleared, so a draw
		// that failed to set either would be noticed.
		tool.strength = 0.25f;
		Model().SetLastTool(nullptr);
		c.draw();
		ASSERT_FALSE(tool.applied.empty()) << c.what;
		EXPECT_EQ(tool.applied.back(), c.applied) << c.what;
		EXPECT_EQ(tool.strengths.back(), c.strength) << c.what;
		EXPECT_EQ(Model().LastTool(), &tool) << c.what;
	}

	// A click keeps the strength and the last tool as they were.
	tool.strength = 0.25f;
	// Dust is a tool that this slot doesn't hold, so a click that recorded its own tool would show
	// up.
	Tool *dust = FindTool("DEFAULT_PT_DUST");
	Model().SetLastTool(dust);
	controller->ToolClick(0, a);
	EXPECT_EQ(tool.applied.back(), "Click");
	EXPECT_EQ(tool.strengths.back(), 0.25f);
	EXPECT_EQ(Model().LastTool(), dust);

	// An empty slot draws nothing.
	Model().PutToolInSlot(0, nullptr);
	// The recorder is no longer in the slot, so the unchanged count shows it isn't reached through
	// some kept pointer. The last tool must survive too.
	const std::size_t count = tool.applied.size();
	controller->DrawPoints(0, a, b, false);
	controller->DrawLine(0, a, b);
	controller->DrawRect(0, a, b);
	controller->DrawFill(0, a);
	controller->ToolClick(0, a);
	EXPECT_EQ(tool.applied.size(), count);
	EXPECT_EQ(Model().LastTool(), dust);
}

TEST_F(GameControllerTools, RealElementStrokesReachTheField)
{
	controller->AssignToolByIdentifier(0, "DEFAULT_PT_DMND");
	// A radius of zero makes the brush a single pixel, so the line covers exactly x 10 to 20 on
	// row 10.
	controller->ResizeBrush(ui::XY(0, 0));
	controller->DrawLine(0, ui::XY(10, 10), ui::XY(20, 10));
	for (int x = 10; x <= 20; ++x)
		EXPECT_EQ(Sim().pmap[10][x] & 0x1FF, unsigned(PT_DMND)) << x;
	controller->DrawRect(0, ui::XY(30, 30), ui::XY(33, 32));
	// The far corner is tested because both ends of the rectangle belong to it. The low nine bits
	// of a map cell are the element type.
	EXPECT_EQ(Sim().pmap[32][33] & 0x1FF, unsigned(PT_DMND));
}

using GameControllerSizes = GameControllerTest;

TEST_F(GameControllerSizes, BrushGrowsByItsRulesWithinLimits)
{
	struct Case
	{
		ui::XY from;
		int delta;
		bool logarithmic, xOnly, yOnly;
		ui::XY to;
	};
	// Logarithmic steps are a fifth of the radius but at least 1, taken for each axis: from (20,
	// 3) by -2, x loses 2 * 4 and y loses 2 * 1, giving (12, 1). Results stay between 0 and 200.
	// Limiting the change to x and to y at once leaves nothing to change.
	const Case cases[] = {
		{ { 4, 4 }, 1, true, false, false, { 5, 5 } },
		{ { 20, 20 }, 1, true, false, false, { 24, 24 } },
		{ { 200, 200 }, 1, true, false, false, { 200, 200 } },
		{ { 20, 3 }, -2, true, false, false, { 12, 1 } },
		{ { 2, 2 }, -5, false, false, false, { 0, 0 } },
		{ { 5, 5 }, 3, false, true, false, { 8, 5 } },
		{ { 5, 5 }, 3, false, false, true, { 5, 8 } },
		{ { 5, 5 }, 3, false, true, true, { 5, 5 } },
	};
	for (const Case &c : cases)
	{
		// The radius is set anew for each case, so no case builds on the result of the one before.
		controller->ResizeBrush(c.from);
		controller->AdjustBrushSize(c.delta, c.logarithmic, c.xOnly, c.yOnly);
		EXPECT_EQ(Model().CurrentBrush()->Radius(), c.to) << c.from.x << "," << c.from.y << " by " << c.delta;
	}
}

TEST_F(GameControllerSizes, ZoomSizeFactorAndPlacement)
{
	struct SizeCase
	{
		int from, delta;
		bool logarithmic;
		int to, factor;
	};
	// Logarithmic zoom steps are a tenth of the size, so 64 drops by 6 and 32 grows by 3. The size
	// is held between 5 and 64, and the factor follows as 256 / size in whole numbers: 256 / 35
	// gives 7.
	const SizeCase sizes[] = {
		{ 64, -1, true, 58, 4 },
		{ 32, 1, true, 35, 7 },
		{ 6, -3, false, 5, 51 },
		{ 60, 10, false, 64, 4 },
		{ 10, 0, false, 10, 25 },
	};
	for (const SizeCase &c : sizes)
	{
		Model().SetZoomSize(c.from);
		controller->AdjustZoomSize(c.delta, c.logarithmic);
		EXPECT_EQ(Model().ZoomSize(), c.to) << c.from << " by " << c.delta;
		EXPECT_EQ(Model().ZoomFactor(), c.factor) << c.from << " by " << c.delta;
	}

	Model().SetZoomSize(32);
	Model().SetZoomFactor(8);
	const Renderer &r = *Model().CurrentRenderer();
	struct PlaceCase
	{
		ui::XY cursor;
		ui::XY source;
		int windowX;
	};
	// The source is the cursor less half the size, kept inside the field: 305 - 16 = 289, while 3
	// - 16 becomes 0. The picture goes to the side away from the cursor, and the change comes at x
	// 306, the middle of 612.
	const PlaceCase places[] = {
		{ { 305, 100 }, { 289, 84 }, 612 - 32 * 8 },
		{ { 306, 100 }, { 290, 84 }, 0 },
		{ { 3, 2 }, { 0, 0 }, 612 - 32 * 8 },
		{ { 611, 383 }, { 612 - 32, 384 - 32 }, 0 },
	};
	for (const PlaceCase &c : places)
	{
		controller->SetZoomPosition(c.cursor);
		EXPECT_EQ(ui::XY(r.zoomSourceX, r.zoomSourceY), c.source) << c.cursor.x;
		EXPECT_EQ(ui::XY(r.zoomTargetX, r.zoomTargetY), ui::XY(c.windowX, 0)) << c.cursor.x;
	}
	// The checks from here on rely on the last placement, which left the picture at the top left
	// and its source at (580, 352).
	controller->SetZoomEnabled(true);
	EXPECT_TRUE(Model().ZoomEnabled());
	EXPECT_TRUE(controller->IsInZoomWindow(ui::XY(0, 0)));
	EXPECT_FALSE(controller->IsInZoomWindow(ui::XY(300, 300)));
	// Each source pixel is 8 screen pixels wide, so (24, 16) is 3 across and 2 down from the
	// source corner.
	EXPECT_EQ(controller->ScreenToSimulation(ui::XY(8 * 3, 8 * 2)), ui::XY(612 - 32 + 3, 384 - 32 + 2));
	// A point outside the picture is taken as a field position and pulled back to the last valid
	// pixel.
	EXPECT_EQ(controller->ScreenToSimulation(ui::XY(900, 500)), ui::XY(611, 383));
	// Cells are 4 pixels wide and snapping rounds down: 7 becomes 4 and 13 becomes 12.
	EXPECT_EQ(GameController::SnapToCell(ui::XY(7, 13)), ui::XY(4, 12));
}

TEST_F(GameControllerSizes, ResizingAFixedZoomLeavesItsPictureWhereItIs)
{
	// The wheel sets the size before the factor for it: the picture, placed on the right
	// for the smallest scope, must not be pushed aside by the size taken alone.
	const Renderer &r = *Model().CurrentRenderer();
	Model().SetZoomSize(5);
	// The factor is 51, so the picture is 255 wide and starts at x 357 when placed on the right.
	Model().SetZoomFactor(256 / 5);
	controller->SetZoomPosition(ui::XY(100, 100));
	ASSERT_EQ(r.zoomTargetX, 612 - 5 * 51);
	for (int size = 6; size <= 64; ++size)
	{
		// Going from 5 to 6, the new size with the old factor would be 6 * 51 = 306 wide and
		// overrun the right edge from x 357. With its own factor of 42 it is 252 wide and fits.
		controller->AdjustZoomSize(1, false);
		ASSERT_EQ(std::pair(Model().ZoomSize(), Model().ZoomFactor()), std::pair(size, 256 / size));
		EXPECT_EQ(ui::XY(r.zoomTargetX, r.zoomTargetY), ui::XY(612 - 5 * 51, 0)) << "size " << size;
	}
}

// Spacing has the ten values 0 to 9. Above 9 comes 0 and below 0 comes 9, and a delta of zero
// steps down like a negative one.
TEST_F(GameControllerSizes, GridSpacingWrapsBothWays)
{
	Renderer &r = *Model().CurrentRenderer();
	r.gridSpacing = 9;
	controller->AdjustGridSize(1);
	EXPECT_EQ(r.gridSpacing, 0);
	controller->AdjustGridSize(-1);
	EXPECT_EQ(r.gridSpacing, 9);
	controller->AdjustGridSize(0);
	EXPECT_EQ(r.gridSpacing, 8);
}

using GameControllerWorld = GameControllerTest;

// Each press moves one mode on and the tip names the mode just entered, so the last entry of each
// table belongs to mode 0, where the cycle began.
TEST_F(GameControllerWorld, GravityAndAirCycleWithTheirTips)
{
	const char *gravity[] = { "Gravity: Off", "Gravity: Radial", "Gravity: Vertical" };
	for (int i = 0; i < 3; ++i)
	{
		controller->SwitchGravity();
		EXPECT_EQ(Sim().gravityMode, (i + 1) % 3);
		EXPECT_EQ(Model().InfoTip().EncodeUtf8(), gravity[i]);
	}
	const char *air[] = { "Air: Pressure Off", "Air: Velocity Off", "Air: Off", "Air: No Update", "Air: On" };
	for (int i = 0; i < 5; ++i)
	{
		controller->SwitchAir();
		EXPECT_EQ(Sim().airGrid->airMode, (i + 1) % 5);
		EXPECT_EQ(Model().InfoTip().EncodeUtf8(), air[i]);
	}
}

TEST_F(GameControllerWorld, TogglesFlipTheModelsSwitches)
{
	struct Case
	{
		// A null tipOn means that the switch's tip isn't checked.
		const char *what;
		std::function<void()> toggle;
		std::function<bool()> state;
		const char *tipOn;
	};
	const Case cases[] = {
		{ "newtonian", [&] { controller->ToggleNewtonianGravity(); }, [&] { return Model().NewtonianGravityEnabled(); },
			"Newtonian Gravity: On" },
		{ "ambient", [&] { controller->ToggleAmbientHeat(); }, [&] { return controller->AmbientHeatOn(); },
			"Ambient Heat: On" },
		{ "broken", [&] { controller->ToggleBrokenState(); }, [&] { return Model().BrokenStateEnabled(); },
			"Broken state: On" },
		{ "decorations", [&] { controller->ToggleDecorations(); }, [&] { return Model().DecorationsShown(); },
			nullptr },
		{ "gravity grid", [&] { controller->ToggleGravityGrid(); }, [&] { return Model().GravityGridShown(); },
			nullptr },
		{ "paused", [&] { controller->TogglePaused(); }, [&] { return Model().IsPaused(); }, nullptr },
	};
	for (const Case &c : cases)
	{
		// The starting state is read and not assumed, since some switches may begin on. The tip is
		// compared just when the first press turned the switch on.
		const bool before = c.state();
		c.toggle();
		EXPECT_NE(c.state(), before) << c.what;
		if (c.tipOn && !before)
		{
			EXPECT_EQ(Model().InfoTip().EncodeUtf8(), c.tipOn) << c.what;
		}
		// The second press puts the switch back, so the cases don't affect one another.
		c.toggle();
		EXPECT_EQ(c.state(), before) << c.what;
	}
	// Unlike the toggle, this sets the state outright, so both values are tried.
	controller->ShowDecorations(false);
	EXPECT_FALSE(Model().DecorationsShown());
	controller->ShowDecorations(true);
	EXPECT_TRUE(Model().DecorationsShown());
}

TEST_F(GameControllerWorld, AirIsInvertedAndResetAndSolidsForgetTheirPressure)
{
	AirGrid &air = *Sim().airGrid;
	// The three air values have different sizes and signs, so a mix-up between the grids would be
	// caught as well as a missing negation.
	air.pressure[10][10] = 1.5f;
	air.velocityX[10][10] = -2.0f;
	air.velocityY[10][10] = 0.25f;
	air.ambientHeatMap[10][10] = 400.0f;
	controller->InvertAir();
	EXPECT_EQ(air.pressure[10][10], -1.5f);
	EXPECT_EQ(air.velocityX[10][10], 2.0f);
	EXPECT_EQ(air.velocityY[10][10], -0.25f);

	const int glass = Sim().CreateParticle(-1, 50, 50, PT_GLAS, -1);
	const int quartz = Sim().CreateParticle(-1, 51, 50, PT_QRTZ, -1);
	const int tungsten = Sim().CreateParticle(-1, 52, 50, PT_TUNG, -1);
	const int metal = Sim().CreateParticle(-1, 53, 50, PT_METL, -1);
	// Four particles get the same stored pressures, and metal is the control: resetting clears the
	// values of glass, quartz and tungsten but must leave those of metal alone.
	for (int i : { glass, quartz, tungsten, metal })
	{
		ASSERT_GE(i, 0);
		Sim().parts[i].pavg0 = 3.0f;
		Sim().parts[i].pavg1 = 4.0f;
	}
	controller->ResetAir();
	EXPECT_EQ(air.pressure[10][10], 0.0f);
	EXPECT_EQ(air.velocityX[10][10], 0.0f);
	EXPECT_EQ(air.velocityY[10][10], 0.0f);
	EXPECT_EQ(air.ambientHeatMap[10][10], 400.0f) << "ambient heat stays";
	for (int i : { glass, quartz, tungsten })
	{
		EXPECT_EQ(Sim().parts[i].pavg0, 0.0f) << i;
		EXPECT_EQ(Sim().parts[i].pavg1, 0.0f) << i;
	}
	EXPECT_EQ(Sim().parts[metal].pavg0, 3.0f);
}

TEST_F(GameControllerWorld, ClearingSparksKeepsTheEnginesBooksRight)
{
	struct Case
	{
		int ctype;
		int type; // what the slot holds afterwards
	};
	const Case cases[] = {
		{ PT_METL, PT_METL }, // back to its conductor
		{ 0, 0 },             // a spark over nothing leaves an empty slot
		{ 600, 0 },           // no element: removed
		{ 300, 0 },           // a disabled element: removed
	};
	std::vector<int> slots;
	for (std::size_t k = 0; k < std::size(cases); ++k)
	{
		const int x = 100 + int(k) * 3;
		const int i = Sim().CreateParticle(-1, x, 100, PT_METL, -1);
		// A spark placed on metal takes over the metal's slot and makes no new particle, so the
		// index must come back unchanged.
		ASSERT_EQ(Sim().CreateParticle(-1, x, 100, PT_SPRK, -1), i);
		// The spark's ctype says what it turns back into. Overwriting it here sets up values that
		// can't be restored.
		Sim().parts[i].ctype = cases[k].ctype;
		slots.push_back(i);
	}
	// Both columns of the wireless table are marked, in rows far apart, to show that clearing
	// covers more than its beginning.
	Sim().wireless[5][0] = 1;
	Sim().wireless[1000][1] = 1;
	controller->ClearSparks();
	for (std::size_t k = 0; k < std::size(cases); ++k)
	{
		// The record and the map cell are checked together, because a type changed in one alone
		// would leave the two disagreeing until the next rebuild.
		const ParticleRecord &part = Sim().parts[slots[k]];
		const int x = 100 + int(k) * 3;
		EXPECT_EQ(part.type, cases[k].type) << cases[k].ctype;
		EXPECT_EQ(int(Sim().pmap[100][x] & 0x1FF), cases[k].type) << cases[k].ctype;
		if (cases[k].type)
		{
			// The restored conductor must not keep the spark's countdown or its ctype.
			EXPECT_EQ(part.life, 0);
			EXPECT_EQ(part.ctype, 0);
		}
	}
	EXPECT_EQ(Sim().wireless[5][0], 0);
	EXPECT_EQ(Sim().wireless[1000][1], 0);
	// The emptied slots are free again: the next frame's rebuild agrees with them.
	Sim().RebuildMaps(false);
	EXPECT_TRUE(Sim().MapsAndFreeListAgree());
	// Of the four sparks, just the first became metal again, so one particle is left alive.
	EXPECT_EQ(Sim().liveCount, 1);
}

TEST_F(GameControllerWorld, PresetsInsideTheTableApplyAndOthersDoNothing)
{
	Renderer &r = *Model().CurrentRenderer();
	controller->ApplyRenderPreset(2);
	EXPECT_EQ(Model().InfoTip(), String("Pressure Display"));
	EXPECT_EQ(r.CurrentDisplayModes(), std::vector<unsigned>{ DISPLAY_AIRP });
	controller->ApplyRenderPreset(6);
	EXPECT_EQ(r.CurrentColourMode(), unsigned(COLOUR_HEAT));
	// The state after a valid preset is kept as a reference. Since preset 6 is in effect, a bad
	// index that changed anything would differ from it.
	const std::vector<unsigned> renderModes = r.CurrentRenderModes();
	// Valid indices end at RENDERER_PRESETS - 1, so the constant itself is the first one past the
	// table.
	for (int outside : { -1, RENDERER_PRESETS, 1000 })
	{
		controller->ApplyRenderPreset(outside);
		EXPECT_EQ(Model().InfoTip(), String("Heat Display")) << outside;
		EXPECT_EQ(r.CurrentRenderModes(), renderModes) << outside;
		EXPECT_EQ(r.CurrentColourMode(), unsigned(COLOUR_HEAT)) << outside;
	}
}

TEST_F(GameControllerWorld, HeadsUpQueriesAndDisplaySwitches)
{
	// For PT_LIFE the second argument picks a rule name. Values outside the rules, here 24 and -1,
	// fall back to the element's own name, and for other elements the argument has no effect.
	EXPECT_EQ(controller->ElementResolve(PT_LIFE, 0), "GOL");
	EXPECT_EQ(controller->ElementResolve(PT_LIFE, 24), "LIFE");
	EXPECT_EQ(controller->ElementResolve(PT_LIFE, -1), "LIFE");
	EXPECT_EQ(controller->ElementResolve(PT_WATR, 3), "WATR");
	EXPECT_EQ(controller->ElementResolve(512, 0), "");
	EXPECT_EQ(controller->ElementResolve(-4, 0), "");
	// An index within range isn't enough: 0 and the disabled element 300 are refused as well as
	// 512 and -1.
	for (const auto &[type, valid] : std::vector<std::pair<int, bool>>{
			 { 0, false }, { PT_WATR, true }, { 300, false }, { 512, false }, { -1, false } })
		EXPECT_EQ(controller->IsValidElement(type), valid) << type;
	// The answer is the matching bits and not a plain yes or no: asked for liquid or gas, water
	// gives back liquid alone.
	EXPECT_EQ(controller->ElementHasProperty(PT_WATR, TYPE_LIQUID | TYPE_GAS), TYPE_LIQUID);
	EXPECT_EQ(controller->ElementHasProperty(700, TYPE_LIQUID), 0);
	EXPECT_EQ(controller->WallName(14), String("GRAVITY WALL"));
	// An index outside the wall table gives an empty name and doesn't read past the end.
	EXPECT_EQ(controller->WallName(19), String());
	EXPECT_EQ(controller->WallName(-1), String());

	controller->ShowHud(false);
	EXPECT_FALSE(controller->IsHudShown());
	controller->ShowDebugHud(true);
	EXPECT_TRUE(controller->IsDebugHudShown());
	EXPECT_TRUE(Model().CurrentRenderer()->debugHud);

	const ui::Colour teal(0, 128, 128, 255);
	// The preset is chosen before the colour, because setting a colour also writes it into
	// whichever preset is active.
	controller->SetActiveColourPreset(1);
	controller->SetColour(teal);
	EXPECT_EQ(Model().DecorationColour(), teal);
	EXPECT_EQ(Model().ColourPresets()[1], teal);
}

TEST_F(GameControllerWorld, FrameRecordingAnswersTheStampWhileOnAndZeroWhenStopped)
{
	uitest::ScriptedFrontend frontend;
	// The prompt takes its keys from the queued script, so they have to be lined up before the
	// call that opens it.
	frontend.Idle().Key(ui::keys::KeyEscape);
	EXPECT_EQ(controller->SetFrameRecording(true), 0) << "declined";
	EXPECT_FALSE(View().IsRecording());

	frontend.Idle().Key(ui::keys::KeyReturn);
	// Accepting gives a nonzero stamp, which is kept so that the next request can be seen to
	// return the same recording and not start another.
	const int stamp = controller->SetFrameRecording(true);
	ASSERT_NE(stamp, 0);
	EXPECT_TRUE(View().IsRecording());
	EXPECT_EQ(controller->SetFrameRecording(true), stamp) << "already on: no second prompt";
	EXPECT_EQ(controller->SetFrameRecording(false), 0);
	EXPECT_FALSE(View().IsRecording());
}
}
