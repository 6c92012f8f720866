// What the view's buttons and keys and the script modules ask of the world: tool
// selection, drawing, the brush, zoom and grid sizes, and the simulation and display
// switches.
#include <algorithm>
#include "game/Brush.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/PropertyTool.h"
#include "game/PropertyWindow.h"
#include "game/Tool.h"
#include "graphics/Renderer.h"
#include "game/CommandInterface.h"
#include "simulation/AirGrid.h"
#include "simulation/Simulation.h"
#include "simulation/WallKind.h"

namespace
{
// The walls menu lists the walls in the order of their numbers.
constexpr std::size_t GravityWallIndex = WL_GRVTY;
// AdjustBrushSize holds each axis of the brush between 0 and this value, one axis independently of
// the other.
constexpr int MaxBrushRadius = 200;
// Being above zero, this lower bound also keeps the division in AdjustZoomSize from meeting a zero
// divisor.
constexpr int MinZoomSize = 5;
constexpr int MaxZoomSize = 64;

// Moves an outside point to the nearest edge pixel, so a cursor beyond the field still maps to a
// place in it. The last usable column is XRES - 1, not XRES.
ui::XY ClampToField(ui::XY point)
{
	return ui::XY(std::clamp(point.x, 0, XRES - 1), std::clamp(point.y, 0, YRES - 1));
}
}

Tool *GameController::ToolInSlot(int slot)
{
	return model->ToolInSlot(slot);
}

// Besides filling the slot, this brings along the state that depends on the choice: the element to
// replace, the gravity zone display, the last tool and, for the property tool, its window.
void GameController::AssignTool(int slot, Tool *tool)
{
	Simulation *sim = model->CurrentSimulation();
	// With the decoration menu open, a tool meant for slot 2 lands in slot 0, and slot 2 keeps
	// what it held.
	if (model->CurrentMenuIndex() == GameModel::DecorationMenu && slot == 2)
		model->PutToolInSlot(0, tool);
	else
	{
		model->PutToolInSlot(slot, tool);
		// Slot 3 also decides the simulation's replaceElement. Clearing the slot with a null tool
		// leaves the previous element in force.
		if (slot == 3 && tool)
			sim->replaceElement = tool->typeID;
	}
	Renderer *renderer = model->CurrentRenderer();
	// The flag is worked out afresh: lowered here, then raised below if slot 0, 1 or 2 holds the
	// gravity wall. Without the reset it would stay up after that wall was swapped out. Slot 3
	// does not count.
	renderer->gravityZonesShown = false;
	model->SetLastTool(tool);
	const std::vector<Tool *> walls = model->Menus()[GameModel::WallsMenu]->Tools();
	// A walls menu too short to hold the gravity wall gives null. The loop tests for that first,
	// since an empty slot would otherwise match the null wall.
	Tool *gravityWall = walls.size() > GravityWallIndex ? walls[GravityWallIndex] : nullptr;
	for (int button = 0; button < 3; ++button)
		if (gravityWall && model->ToolInSlot(button) == gravityWall)
			renderer->gravityZonesShown = true;
	if (tool && tool->Identifier() == "DEFAULT_UI_PROPERTY")
		if (auto *property = dynamic_cast<PropertyTool *>(tool))
			new PropertyWindow(property, sim, client);
}

// An identifier the model does not find changes nothing. A found one takes the whole AssignTool
// path, including the redirection in the decoration menu.
void GameController::AssignToolByIdentifier(int slot, const ByteString &identifier)
{
	if (Tool *tool = model->FindTool(identifier))
		AssignTool(slot, tool);
}

void GameController::SetLastTool(Tool *tool)
{
	model->SetLastTool(tool);
}

void GameController::AnnounceToolSelection(int slot, Tool *tool)
{
	commandInterface->HandleToolSelection(slot, tool);
}

int GameController::ReplaceModeFlags()
{
	return model->CurrentSimulation()->replaceFlags;
}

void GameController::SetReplaceModeFlags(int flags)
{
	model->CurrentSimulation()->replaceFlags = flags;
}

void GameController::SelectMenu(int menu)
{
	model->SelectMenu(menu);
	model->ShowColourSelector(menu == GameModel::DecorationMenu);
}

int GameController::CountMenus(bool visibleOnly)
{
	const std::vector<Menu *> menus = model->Menus();
	if (!visibleOnly)
		return int(menus.size());
	return int(std::count_if(menus.begin(), menus.end(), [](const Menu *menu) { return menu->Visible(); }));
}

// The index is not wrapped here: with brush 2 current the model is asked for brush 3, whether or
// not there is one.
void GameController::NextBrush()
{
	model->SelectBrush(model->CurrentBrushIndex() + 1);
}

void GameController::RefreshFavouritesMenu()
{
	model->RebuildFavouritesMenu();
}

// Clamping comes before the zoom mapping, so the model is handed only points inside the field.
ui::XY GameController::ScreenToSimulation(ui::XY point)
{
	return model->MapThroughZoom(ClampToField(point));
}

bool GameController::IsInZoomWindow(ui::XY point)
{
	return model->MouseInZoom(ClampToField(point));
}

ui::XY GameController::SnapToCell(ui::XY point)
{
	// Integer division drops the remainder, so the result is the corner of the cell. If CELL is 4,
	// x = 11 gives 2 * 4 = 8. Division rounds towards zero, so -3 would give 0 rather than -4.
	return ui::XY(point.x / CELL * CELL, point.y / CELL * CELL);
}

// Folds two conditions into one result: null means that the slot or the brush is missing, so
// callers test a single pointer. The brush reference is written in either case.
Tool *GameController::DrawingTool(int slot, Brush *&brush)
{
	Tool *tool = model->ToolInSlot(slot);
	brush = model->CurrentBrush();
	return brush ? tool : nullptr;
}

// Shared start of the strokes and shapes. The strength is stored on the tool itself and stays
// there after the stroke, which is why each drawing method passes its own value.
Tool *GameController::BeginDrawing(int slot, float strength, Brush *&brush)
{
	Tool *tool = DrawingTool(slot, brush);
	if (tool)
	{
		model->SetLastTool(tool);
		tool->strength = strength;
	}
	return tool;
}

void GameController::DrawPoints(int slot, ui::XY oldPoint, ui::XY newPoint, bool held)
{
	// Only free-hand strokes take the strength the modifier keys chose.
	Brush *brush;
	Tool *tool = BeginDrawing(slot, model->ToolStrength(), brush);
	if (!tool)
		return;
	// A held stroke joins the previous point to the new one, so fast mouse movement leaves no
	// gaps. Otherwise oldPoint is ignored and only newPoint is drawn.
	if (held)
		tool->ApplyAlongLine(model->CurrentSimulation(), brush, oldPoint, newPoint, true);
	else
		tool->ApplyAt(model->CurrentSimulation(), brush, newPoint);
}

void GameController::DrawLine(int slot, ui::XY point1, ui::XY point2)
{
	Brush *brush;
	if (Tool *tool = BeginDrawing(slot, 1.0f, brush))
		tool->ApplyAlongLine(model->CurrentSimulation(), brush, point1, point2, false);
}

void GameController::DrawRect(int slot, ui::XY point1, ui::XY point2)
{
	Brush *brush;
	if (Tool *tool = BeginDrawing(slot, 1.0f, brush))
		tool->ApplyInBox(model->CurrentSimulation(), brush, point1, point2);
}

void GameController::DrawFill(int slot, ui::XY point)
{
	Brush *brush;
	if (Tool *tool = BeginDrawing(slot, 1.0f, brush))
		tool->ApplyFlood(model->CurrentSimulation(), brush, point);
}

void GameController::ToolClick(int slot, ui::XY point)
{
	// A click leaves the last tool and the strength as they were.
	Brush *brush;
	if (Tool *tool = DrawingTool(slot, brush))
		tool->ApplyClick(model->CurrentSimulation(), brush, point);
}

void GameController::ResizeBrush(ui::XY radius)
{
	if (Brush *brush = model->CurrentBrush())
		brush->ChangeRadius(radius);
}

void GameController::AdjustBrushSize(int delta, bool logarithmic, bool xOnly, bool yOnly)
{
	Brush *brush = model->CurrentBrush();
	// Asking for both single-axis modes at once is contradictory and changes nothing.
	if (!brush || (xOnly && yOnly))
		return;
	const ui::XY radius = brush->Radius();
	auto grown = [&](int r) {
		// The logarithmic step grows with the radius: at 50 a delta of 1 adds 10 and gives 60.
		// Below 10 the quotient is at most 1, and the floor of 1 keeps small brushes from getting
		// stuck at a step of zero.
		const int step = logarithmic ? delta * std::max(1, r / 5) : delta;
		return std::clamp(r + step, 0, MaxBrushRadius);
	};
	// Each axis takes its step from its own radius, so a logarithmic step turns 50 by 10 into 60
	// by 12 and roughly keeps the proportions.
	const int nx = grown(radius.x);
	const int ny = grown(radius.y);
	if (xOnly)
		brush->ChangeRadius(ui::XY(nx, radius.y));
	else if (yOnly)
		brush->ChangeRadius(ui::XY(radius.x, ny));
	else
		brush->ChangeRadius(ui::XY(nx, ny));
}

void GameController::AdjustZoomSize(int delta, bool logarithmic)
{
	const int size = model->ZoomSize();
	// The logarithmic step is a tenth of the size and at least 1: 30 becomes 33, while 8 becomes
	// 9.
	int newSize = size + (logarithmic ? delta * std::max(1, size / 10) : delta);
	newSize = std::max(std::min(newSize, MaxZoomSize), MinZoomSize);
	model->SetZoomSize(newSize);
	// The whole-number factor keeps the magnified picture at 256 pixels or less: size 33 gives
	// factor 7 and 231 pixels, size 64 gives 4 and exactly 256. It must use the clamped size.
	model->SetZoomFactor(256 / newSize);
}

void GameController::SetZoomEnabled(bool enabled)
{
	model->SetZoomEnabled(enabled);
}

void GameController::SetZoomPosition(ui::XY cursor)
{
	// The product of size and factor is the width of the picture on screen, needed to place it
	// flush with the right edge.
	const int size = model->ZoomSize();
	const int factor = model->ZoomFactor();
	// Centred on the cursor; the model keeps the scope inside the field.
	// The picture goes to the half of the field away from the cursor.
	const int windowX = cursor.x <= XRES / 2 - 1 ? XRES - size * factor : 0;
	model->SetZoomPosition(ui::XY(cursor.x - size / 2, cursor.y - size / 2));
	model->SetZoomWindowPosition(ui::XY(windowX, 0));
}

void GameController::AdjustGridSize(int direction)
{
	Renderer *renderer = model->CurrentRenderer();
	// Cycles through 0 to 9. Adding 9 steps back by one without a negative remainder: 0 becomes 9
	// and 3 becomes 2. A direction of zero also steps back.
	renderer->gridSpacing = direction > 0 ? (renderer->gridSpacing + 1) % 10 : (renderer->gridSpacing + 9) % 10;
}

void GameController::SetToolStrength(float strength)
{
	model->SetToolStrength(strength);
}

void GameController::SetPaused(bool paused)
{
	model->SetPauseState(paused);
}

void GameController::TogglePaused()
{
	model->SetPauseState(!model->IsPaused());
}

// Leaves the world paused even if it was running. AdvanceFrame still updates a paused world while
// framesToRender is not zero.
void GameController::FrameStep()
{
	model->FrameStep(1);
	model->SetPauseState(true);
}

void GameController::SwitchGravity()
{
	Simulation *sim = model->CurrentSimulation();
	// The modulus has to match the length of the tips table, because the new mode is its index.
	// Mode 2 wraps to 0.
	sim->gravityMode = (sim->gravityMode + 1) % 3;
	static const String tips[] = { "Gravity: Vertical", "Gravity: Off", "Gravity: Radial" };
	model->ShowInfoTip(tips[sim->gravityMode]);
}

void GameController::SwitchAir()
{
	// A reference, so the new mode is written to the simulation's own grid. The five modes index
	// the five tips below.
	AirGrid &air = *model->CurrentSimulation()->airGrid;
	air.airMode = (air.airMode + 1) % 5;
	static const String tips[] = { "Air: On", "Air: Pressure Off", "Air: Velocity Off", "Air: Off",
		"Air: No Update" };
	model->ShowInfoTip(tips[air.airMode]);
}

void GameController::ToggleNewtonianGravity()
{
	model->SetNewtonianGravity(!model->NewtonianGravityEnabled());
}

void GameController::ToggleAmbientHeat()
{
	model->SetAmbientHeat(!model->AmbientHeatEnabled());
}

bool GameController::AmbientHeatOn()
{
	return model->AmbientHeatEnabled();
}

void GameController::ToggleBrokenState()
{
	model->SetBrokenState(!model->BrokenStateEnabled());
}

void GameController::ShowDecorations(bool shown)
{
	model->ShowDecorations(shown);
}

void GameController::ToggleDecorations()
{
	model->ShowDecorations(!model->DecorationsShown());
}

void GameController::ToggleGravityGrid()
{
	// The flag changes before the refresh, so the quick options are refreshed with the new value
	// in place.
	model->SetGravityGridShown(!model->GravityGridShown());
	model->RefreshQuickOptions();
}

void GameController::InvertAir()
{
	model->CurrentSimulation()->airGrid->Invert();
}

void GameController::ResetAir()
{
	Simulation *sim = model->CurrentSimulation();
	sim->airGrid->ClearFlow();
	// highestIndex is itself a slot to visit, hence the inclusive test; the second test keeps the
	// loop inside the array.
	for (int i = 0; i <= sim->highestIndex && i < NUM_PARTS; ++i)
	{
		ParticleRecord &part = sim->parts[i];
		// Only these three types have their pavg values cleared together with the flow; other
		// particles keep theirs.
		if (part.type == PT_QRTZ || part.type == PT_GLAS || part.type == PT_TUNG)
			part.pavg0 = part.pavg1 = 0.0f;
	}
}

void GameController::ClearSparks()
{
	Simulation *sim = model->CurrentSimulation();
	for (int i = 0; i < NUM_PARTS; ++i)
	{
		ParticleRecord &part = sim->parts[i];
		if (part.type != PT_SPRK)
			continue;
		// Copied first, because ChangeType works on this same particle. The ctype is the element
		// the spark turns back into; if that element is disabled, the particle is removed instead.
		const int ctype = part.ctype;
		// The empty element counts as enabled: a spark over nothing leaves an empty slot.
		if (ctype == 0 || sim->IsEnabledElement(ctype))
		{
			int x = 0, y = 0;
			// Through the engine, so the maps, the counts and the free list follow.
			if (!PixelOf(part, x, y) || sim->ChangeType(i, x, y, ctype) || !part.type)
				continue;
			// Reached only when the change succeeded and a particle remains. The values left from
			// the spark must not carry over to the restored element.
			part.life = 0;
			part.ctype = 0;
		}
		else
			sim->RemoveParticle(i);
	}
	for (auto &channel : sim->wireless)
		channel[0] = channel[1] = 0;
}

void GameController::ApplyRenderPreset(int preset)
{
	// An unknown preset number is ignored before it can index the table, and no tip appears.
	if (preset < 0 || preset >= RENDERER_PRESETS)
		return;
	Renderer *renderer = model->CurrentRenderer();
	const RenderPreset &row = renderer->presets[preset];
	model->ShowInfoTip(row.name);
	renderer->ReplaceRenderModes(row.renderModeList);
	renderer->ReplaceDisplayModes(row.displayModeList);
	renderer->ChooseColourMode(row.colourMode);
}

void GameController::ShowHud(bool shown)
{
	view->SetHudShown(shown);
}

bool GameController::IsHudShown()
{
	return view->HudShown();
}

void GameController::ShowDebugHud(bool shown)
{
	view->SetDebugHUD(shown);
}

bool GameController::IsDebugHudShown()
{
	return view->DebugHUDShown();
}

int GameController::SetFrameRecording(bool record)
{
	return view->SetRecording(record);
}

void GameController::SetColour(ui::Colour colour)
{
	model->SetDecorationColour(colour);
	model->SetPresetColour(colour);
}

void GameController::SetActiveColourPreset(int preset)
{
	// The cast turns a negative number into a very large index: -1 becomes the greatest size_t.
	model->SetActiveColourPreset(std::size_t(preset));
}

const ByteString &GameController::ElementResolve(int type, int ctype)
{
	// The result is a reference, so the empty name has to outlive the call.
	static const ByteString none;
	Simulation *sim = model->CurrentSimulation();
	// A PT_LIFE particle is named after its entry in golTypes. A ctype outside that list falls
	// through to the plain element name.
	if (type == PT_LIFE && ctype >= 0 && ctype < int(sim->golTypes.size()))
		return sim->golTypes[std::size_t(ctype)].name;
	if (type < 0 || type >= PT_NUM)
		return none;
	return sim->elements[type].Name;
}

bool GameController::IsValidElement(int type)
{
	return model->CurrentSimulation()->IsEnabledElement(type);
}

int GameController::ElementHasProperty(int type, int mask)
{
	Simulation *sim = model->CurrentSimulation();
	if (type < 0 || type >= PT_NUM)
		return 0;
	// The result is the matching bits, not 0 or 1: properties 3 with mask 6 give 2. Compare it
	// with zero, not with 1.
	return sim->elements[type].Properties & mask;
}

const String &GameController::WallName(int wall)
{
	static const String none;
	Simulation *sim = model->CurrentSimulation();
	if (wall < 0 || wall >= int(sim->wallKinds.size()))
		return none;
	return sim->wallKinds[std::size_t(wall)].name;
}

// The index must be that of an existing sign, so the -1 that GetSignAt returns for no sign has to
// be filtered out beforehand. The text is returned by value and outlasts later changes to the
// signs.
String GameController::SignText(int index)
{
	return model->CurrentSimulation()->signs[std::size_t(index)].text;
}
