// The sim module's drawing rows: particles, walls, simulation tools and decoration
// with the user's brushes, clearing, the brush iterator, and the simulation settings.
// A brush lent to a call gets its former radius back before the call returns, and
// every check comes before the first change.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include "client/Client.h"
#include "game/Brush.h"
#include "game/ElementTool.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/Tool.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaModules.h"
#include "scripting/private/LuaValueChecks.h"
#include "simulation/AirGrid.h"
#include "simulation/Simulation.h"

namespace
{
// The highest id accepted, not a count: WallArgument lets 18 through and refuses 19.
constexpr int MaxWall = 18;
constexpr int StreamlineWall = 4;
constexpr int DefaultWall = 8;
// These two are counts, so the valid modes run from 0 to one less.
constexpr int GravityModes = 3;
constexpr int AirModes = 5;

using lua::Host;
using lua::Sim;

GameModel &Model(lua_State *L)
{
	return *Host(L).Model();
}

GameController &Controller(lua_State *L)
{
	return lua::ControllerOf(L);
}

int Coordinate(lua_State *L, int index)
{
	// A coordinate left out becomes -1, which is just off the field and not its first pixel.
	return lua::OptPlaceArgument(L, index, -1);
}

// One of the user's brushes with the radius a call asks for, given back with its own
// radius when the call ends. The checks raise before the brush is touched.
class LentBrush
{
public:
	// Built after a row has read its other arguments, so that none of them can raise while the
	// brush has a borrowed radius. The radius test comes before ChangeRadius, so a negative radius
	// does not reach the brush.
	LentBrush(lua_State *L, int index, int rx, int ry)
	{
		std::vector<Brush *> brushes = Model(L).Brushes();
		if (index < 0 || index >= int(brushes.size()))
			luaL_error(L, "Invalid brush id '%d'", index);
		if (rx < 0 || ry < 0)
			luaL_error(L, "Invalid brush radius (%d, %d)", rx, ry);
		brush = brushes[index];
		former = brush->Radius();
		brush->ChangeRadius(ui::XY(rx, ry));
		// ChangeRadius reports nothing, so a refusal shows in the radius being different from the
		// one requested.
		if (brush->Radius() != ui::XY(rx, ry))
		{
			// The brush refused the mask and kept its own radius.
			brush->ChangeRadius(former);
			// The former radius was put back by hand because the destructor does not run for an
			// object whose constructor did not finish.
			brush = nullptr;
			luaL_error(L, "Invalid brush radius (%d, %d)", rx, ry);
		}
	}
	~LentBrush()
	{
		if (brush)
			brush->ChangeRadius(former);
	}
	// A copy would restore the radius a second time, perhaps after someone else had changed it.
	LentBrush(const LentBrush &) = delete;
	LentBrush &operator=(const LentBrush &) = delete;
	Brush *operator->() const { return brush; }
	// Lets the lent brush be passed straight to the simulation calls that take a Brush pointer.
	operator Brush *() const { return brush; }

private:
	Brush *brush = nullptr;
	ui::XY former;
};

// The element of the left-button tool, for rows that are given no type.
int DefaultElement(lua_State *L)
{
	// An empty slot also ends in the error below, since dynamic_cast of a null pointer gives null.
	// The whole typeID is returned, including bits above PMAPMASK; the range test looks at the
	// element part.
	Tool *tool = Model(L).ToolInSlot(0);
	// Only an element tool's number is an element: a wall's or a simulation tool's is not.
	if (!dynamic_cast<ElementTool *>(tool) || (tool->typeID & PMAPMASK) >= PT_NUM)
		return luaL_error(L, "The left-button tool is not an element");
	return tool->typeID;
}

int TypeArgument(lua_State *L, int index)
{
	// Absent and nil both mean the left-button tool, while 0 counts as a given type.
	return lua_isnoneornil(L, index) ? DefaultElement(L) : lua::CheckIntArgument(L, index);
}

int FlagsArgument(lua_State *L, int index)
{
	return lua::OptIntArgument(L, index, Sim(L).replaceFlags);
}

// A line far off the field is cut to the part a stamp of that radius can reach.
bool ClipToField(long long &x1, long long &y1, long long &x2, long long &y2, long long rx, long long ry)
{
	// With rx = 5 the x range is -6 to XRES + 5. A stamp centred at -5 still touches column 0 and
	// one at XRES + 4 the last column, so the bounds leave one pixel to spare on either side.
	return lua::ClipLineEnds(x1, y1, x2, y2, -rx - 1, -ry - 1, XRES + rx, YRES + ry);
}

// The ends are 64-bit because clipping adds the radius to the field size, which may not fit an
// int. Clip moves the ends in place and returns false when nothing is left to draw.
struct Line
{
	long long x1, y1, x2, y2;
	bool Clip(long long rx, long long ry) { return ClipToField(x1, y1, x2, y2, rx, ry); }
};

Line LineArguments(lua_State *L)
{
	// Braces evaluate their items from left to right, so the arguments are read in order and the
	// first bad one is reported.
	return { Coordinate(L, 1), Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4) };
}

int CreatePartsRow(lua_State *L)
{
	const int x = Coordinate(L, 1), y = Coordinate(L, 2);
	const int rx = lua::OptIntArgument(L, 3, 5), ry = lua::OptIntArgument(L, 4, 5);
	const int type = TypeArgument(L, 5);
	const int brushIndex = lua::OptIntArgument(L, 6, 0);
	const int flags = FlagsArgument(L, 7);
	// Last of the arguments: should a check above raise, the user's brush has not been touched.
	LentBrush brush(L, brushIndex, rx, ry);
	lua_pushinteger(L, Sim(L).PaintParticles(x, y, type, brush, flags));
	return 1;
}

int CreateLineRow(lua_State *L)
{
	Line line = LineArguments(L);
	const int rx = lua::OptIntArgument(L, 5, 5), ry = lua::OptIntArgument(L, 6, 5);
	const int type = TypeArgument(L, 7);
	const int brushIndex = lua::OptIntArgument(L, 8, 0);
	const int flags = FlagsArgument(L, 9);
	LentBrush brush(L, brushIndex, rx, ry);
	// LentBrush has already refused negative radii, so the clip margin cannot shrink. A line that
	// misses the field draws nothing and raises nothing.
	if (line.Clip(rx, ry))
		Sim(L).PaintParticleLine(int(line.x1), int(line.y1), int(line.x2), int(line.y2), type, brush, flags);
	return 0;
}

int CreateBoxRow(lua_State *L)
{
	const Line box = LineArguments(L);
	const int type = TypeArgument(L, 5);
	const int flags = FlagsArgument(L, 6);
	Sim(L).FillParticleBox(int(box.x1), int(box.y1), int(box.x2), int(box.y2), type, flags);
	return 0;
}

int FloodPartsRow(lua_State *L)
{
	const int x = Coordinate(L, 1), y = Coordinate(L, 2);
	const int type = TypeArgument(L, 3);
	const int boundary = lua::OptIntArgument(L, 4, -1);
	const int flags = FlagsArgument(L, 5);
	lua_pushinteger(L, Sim(L).FloodFillParticles(x, y, type, boundary, flags));
	return 1;
}

int WallArgument(lua_State *L, int index)
{
	const int wall = lua::OptIntArgument(L, index, DefaultWall);
	// As unsigned, -1 becomes a huge number, so one comparison refuses both ends of the range.
	if (unsigned(wall) > unsigned(MaxWall))
		return luaL_error(L, "Unrecognised wall id '%d'", wall);
	return wall;
}

int CreateWallsRow(lua_State *L)
{
	const int x = Coordinate(L, 1), y = Coordinate(L, 2);
	const int rx = lua::OptIntArgument(L, 3, 0), ry = lua::OptIntArgument(L, 4, 0);
	const int wall = WallArgument(L, 5);
	// Walls take their radii directly and no brush, so there is no radius to restore.
	lua_pushinteger(L, Sim(L).PaintWalls(x, y, rx, ry, wall, nullptr));
	return 1;
}

int CreateWallLineRow(lua_State *L)
{
	Line line = LineArguments(L);
	const int rx = lua::OptIntArgument(L, 5, 0), ry = lua::OptIntArgument(L, 6, 0);
	const int wall = WallArgument(L, 7);
	// The margin is one CELL wider than for particles, because walls fill whole cells. The radii
	// go through Magnitude since no LentBrush has refused negative ones here.
	if (line.Clip(lua::Magnitude(rx) + CELL, lua::Magnitude(ry) + CELL))
		Sim(L).PaintWallLine(int(line.x1), int(line.y1), int(line.x2), int(line.y2), rx, ry, wall, nullptr);
	return 0;
}

int CreateWallBoxRow(lua_State *L)
{
	const Line box = LineArguments(L);
	const int wall = WallArgument(L, 5);
	Sim(L).FillWallBox(int(box.x1), int(box.y1), int(box.x2), int(box.y2), wall);
	return 0;
}

int FloodWallsRow(lua_State *L)
{
	const int x = Coordinate(L, 1), y = Coordinate(L, 2);
	const int wall = WallArgument(L, 3);
	const int boundary = lua::OptIntArgument(L, 4, -1);
	// The streamline wall is answered with 0 and no fill is started, though its arguments are
	// still checked first.
	lua_pushinteger(L, wall == StreamlineWall ? 0 : Sim(L).FloodFillWalls(x, y, wall, boundary));
	return 1;
}

// The tool number, or the wind's (the tool count); anything else is the error.
int ToolArgument(lua_State *L, int index)
{
	const int tool = lua::OptIntArgument(L, index, 0);
	// The count itself passes: with 8 tools, 0 to 7 are tools, 8 is the wind and 9 is an error.
	// Callers must therefore ask IsWind before handing the number to the simulation as a tool.
	if (tool < 0 || tool > int(Sim(L).tools.size()))
		return luaL_error(L, "Invalid tool id '%d'", tool);
	return tool;
}

bool IsWind(lua_State *L, int tool)
{
	return tool == int(Sim(L).tools.size());
}

float StrengthArgument(lua_State *L, int index)
{
	if (lua_isnoneornil(L, index))
		return 1.0f;
	// Raises for a value that is not a number before the conversion to float checks it.
	luaL_checknumber(L, index);
	return lua::CheckFloatValue(L, index, "strength");
}

int ToolBrushRow(lua_State *L)
{
	const int x = Coordinate(L, 1), y = Coordinate(L, 2);
	const int rx = lua::OptIntArgument(L, 3, 5), ry = lua::OptIntArgument(L, 4, 5);
	const int tool = ToolArgument(L, 5);
	// The wind needs a direction, which a single point does not give. The row answers 0 before it
	// reads the brush and strength, so errors in those go unreported.
	if (IsWind(L, tool))
	{
		lua_pushinteger(L, 0);
		return 1;
	}
	const int brushIndex = lua::OptIntArgument(L, 6, 0);
	const float strength = StrengthArgument(L, 7);
	LentBrush brush(L, brushIndex, rx, ry);
	lua_pushinteger(L, Sim(L).ApplyToolWithBrush(x, y, tool, brush, strength));
	return 1;
}

int ToolLineRow(lua_State *L)
{
	Line line = LineArguments(L);
	const int rx = lua::OptIntArgument(L, 5, 5), ry = lua::OptIntArgument(L, 6, 5);
	const int tool = ToolArgument(L, 7);
	const int brushIndex = lua::OptIntArgument(L, 8, 0);
	const float strength = StrengthArgument(L, 9);
	// Looked up before the brush is lent. It stays null for ordinary tools, and also when the
	// model has no such tool, in which case the row does nothing.
	Tool *wind = IsWind(L, tool) ? Model(L).FindTool("DEFAULT_UI_WIND") : nullptr;
	LentBrush brush(L, brushIndex, rx, ry);
	Simulation &sim = Sim(L);
	// The wind is one push at the first point, along the line: nothing is walked.
	if (IsWind(L, tool))
	{
		if (!wind)
			return 0;
		// The strength is a field of the shared tool, so it is set for this one call and put back
		// straight after; otherwise the user's next stroke would use the script's value.
		const float former = wind->strength;
		wind->strength = strength;
		// Takes the ends unclipped: clipping could move the first point and shorten the line that
		// defines the push.
		wind->ApplyAlongLine(&sim, brush, ui::XY(int(line.x1), int(line.y1)), ui::XY(int(line.x2), int(line.y2)),
			false);
		wind->strength = former;
		return 0;
	}
	if (line.Clip(rx, ry))
		sim.ApplyToolLine(int(line.x1), int(line.y1), int(line.x2), int(line.y2), tool, strength, brush);
	return 0;
}

int ToolBoxRow(lua_State *L)
{
	const Line box = LineArguments(L);
	const int tool = ToolArgument(L, 5);
	// The wind returns 0 here, while a box that is drawn returns no value.
	if (IsWind(L, tool))
	{
		lua_pushinteger(L, 0);
		return 1;
	}
	const float strength = StrengthArgument(L, 6);
	Sim(L).ApplyToolBox(int(box.x1), int(box.y1), int(box.x2), int(box.y2), tool, strength);
	return 0;
}

int DecoBrushRow(lua_State *L)
{
	const int x = Coordinate(L, 1), y = Coordinate(L, 2);
	const int rx = lua::OptIntArgument(L, 3, 5), ry = lua::OptIntArgument(L, 4, 5);
	// The colour takes four arguments, 5 to 8, so the mode is the ninth and the brush the tenth.
	const lua::Rgba c = lua::ColourArguments(L, 5);
	const int mode = lua::OptIntArgument(L, 9, 0);
	const int brushIndex = lua::OptIntArgument(L, 10, 0);
	LentBrush brush(L, brushIndex, rx, ry);
	Sim(L).DecorateWithBrush(x, y, c.r, c.g, c.b, c.a, mode, brush);
	return 0;
}

int DecoLineRow(lua_State *L)
{
	Line line = LineArguments(L);
	const int rx = lua::OptIntArgument(L, 5, 5), ry = lua::OptIntArgument(L, 6, 5);
	// With two radii and four coordinates before it, the colour is arguments 7 to 10, which puts
	// mode and brush at 11 and 12.
	const lua::Rgba c = lua::ColourArguments(L, 7);
	const int mode = lua::OptIntArgument(L, 11, 0);
	const int brushIndex = lua::OptIntArgument(L, 12, 0);
	LentBrush brush(L, brushIndex, rx, ry);
	if (line.Clip(rx, ry))
		Sim(L).DecorateLine(int(line.x1), int(line.y1), int(line.x2), int(line.y2), c.r, c.g, c.b, c.a, mode, brush);
	return 0;
}

int DecoBoxRow(lua_State *L)
{
	const Line box = LineArguments(L);
	const lua::Rgba c = lua::ColourArguments(L, 5);
	const int mode = lua::OptIntArgument(L, 9, 0);
	Sim(L).DecorateBox(int(box.x1), int(box.y1), int(box.x2), int(box.y2), c.r, c.g, c.b, c.a, mode);
	return 0;
}

int DecoColourRow(lua_State *L)
{
	GameModel &model = Model(L);
	const int n = lua_gettop(L);
	if (n == 0)
	{
		const ui::Colour c = model.DecorationColour();
		// Packed as alpha, red, green, blue from the top byte down. Opaque red is 0xFFFF0000, or
		// 4294901760, which does not fit a signed 32-bit integer, so it goes out as a number.
		lua_pushnumber(L, lua_Number((unsigned(c.Alpha) << 24) | (unsigned(c.Red) << 16) | (unsigned(c.Green) << 8) |
			unsigned(c.Blue)));
		return 1;
	}
	unsigned packed;
	if (n == 1)
	{
		// An explicit nil sets opaque red. It is not a read, since a read has no arguments at all.
		if (lua_isnoneornil(L, 1))
			packed = 0xFFFF0000u;
		else
			packed = lua::Low32Bits(L, 1);
	}
	else
	{
		const lua::Rgba c = lua::ColourArguments(L, 1);
		packed = (unsigned(c.a) << 24) | (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | unsigned(c.b);
	}
	// Alpha needs no mask because shifting an unsigned value by 24 leaves its top byte alone.
	model.SetDecorationColour(ui::Colour((packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF, packed >> 24));
	return 0;
}

int ClearRectRow(lua_State *L)
{
	const long long x = lua::CheckIntArgument(L, 1), y = lua::CheckIntArgument(L, 2);
	const long long w = lua::CheckIntArgument(L, 3), h = lua::CheckIntArgument(L, 4);
	// The engine takes extents, one less than the sizes; in 64 bits, as w - 1 may not fit.
	auto extent = [](long long size) { return int(std::max<long long>(size - 1, std::numeric_limits<int>::min())); };
	Sim(L).ClearRect(int(x), int(y), extent(w), extent(h));
	return 0;
}

int ClearSimRow(lua_State *L)
{
	Sim(L).Clear();
	// The authorship goes with the particles; left in place, it would carry over to whatever is
	// built next.
	Controller(L).ProgramClient().ClearAuthorship();
	return 0;
}

// Upvalues: x, y, rx, ry, width, height, the position reached, and the mask as a string.
int BrushStep(lua_State *L)
{
	const int x = int(lua_tointeger(L, lua_upvalueindex(1))), y = int(lua_tointeger(L, lua_upvalueindex(2)));
	const int rx = int(lua_tointeger(L, lua_upvalueindex(3))), ry = int(lua_tointeger(L, lua_upvalueindex(4)));
	const int width = int(lua_tointeger(L, lua_upvalueindex(5))), height = int(lua_tointeger(L, lua_upvalueindex(6)));
	long long position = (long long)lua_tonumber(L, lua_upvalueindex(7));
	// The pointer stays valid because the upvalue holds the string during the call. The mask
	// contains zero bytes, so its end comes from width times height and not from a terminator.
	const char *mask = lua_tostring(L, lua_upvalueindex(8));
	const long long end = (long long)width * height;
	for (; position < end; ++position)
	{
		if (!mask[position])
			continue;
		// The position runs row by row through the mask. With rx = ry = 2 and width 5, position 7
		// is column 2 of row 1, which is the pixel x, y - 1.
		const long long px = (long long)x + position % width - rx, py = (long long)y + position / width - ry;
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			continue;
		// Saved as the place after this pixel; storing the position itself would return the same
		// pixel forever.
		lua_pushnumber(L, lua_Number(position + 1));
		lua_replace(L, lua_upvalueindex(7));
		lua_pushinteger(L, int(px));
		lua_pushinteger(L, int(py));
		return 2;
	}
	// Parked at the end, so later calls also return nothing.
	lua_pushnumber(L, lua_Number(end));
	lua_replace(L, lua_upvalueindex(7));
	return 0;
}

int BrushRow(lua_State *L)
{
	GameModel &model = Model(L);
	const int n = lua_gettop(L);
	const int x = lua::CheckIntArgument(L, 1), y = lua::CheckIntArgument(L, 2);
	int rx, ry;
	// With up to three arguments the current brush supplies the radii, and a third argument is not
	// read. From four on, or without a current brush, both radii must be given.
	if (n <= 3 && model.CurrentBrush())
	{
		rx = model.CurrentBrush()->Radius().x;
		ry = model.CurrentBrush()->Radius().y;
	}
	else
	{
		rx = lua::CheckIntArgument(L, 3);
		ry = lua::CheckIntArgument(L, 4);
	}
	const int brushIndex = lua::OptIntArgument(L, 5, model.CurrentBrushIndex());
	ByteString mask;
	int width, height;
	{
		// The brush is lent just while its mask is copied. The iterator then walks the copy, so
		// the user's brush already has its own radius back while the script's loop runs.
		LentBrush brush(L, brushIndex, rx, ry);
		width = brush->Size().x;
		height = brush->Size().y;
		const std::size_t bytes = std::size_t(width) * std::size_t(height);
		// A brush without a mask is treated as a full rectangle, every pixel set.
		if (brush->mask)
			mask.assign(reinterpret_cast<const char *>(brush->mask.get()), bytes);
		else
			mask.assign(bytes, char(255));
	}
	// Pushed in the order BrushStep reads its upvalues. The start position and the mask follow as
	// the seventh and eighth.
	for (const int value : { x, y, rx, ry, width, height })
		lua_pushinteger(L, value);
	lua_pushnumber(L, 0);
	lua_pushlstring(L, mask.data(), mask.size());
	lua_pushcclosure(L, lua::Guarded<BrushStep>, 8);
	return 1;
}

// A row that sets its value when given one and returns it when not.
template<class Read, class Write>
int Setting(lua_State *L, Read read, Write write)
{
	// Decided by the argument count, not by the value: passing nil is a write, and each setter
	// chooses what nil stands for.
	if (lua_gettop(L) == 0)
	{
		lua_pushnumber(L, lua_Number(read()));
		return 1;
	}
	write();
	return 0;
}

// The integer argument 1 (0 when absent), refused outside low .. high; error's %d is the
// refused value.
int RangedArgument(lua_State *L, int low, int high, const char *error)
{
	const int given = lua::OptIntArgument(L, 1, 0);
	// luaL_error does not return, so the caller's assignment never happens for a refused value. A
	// nil becomes 0, which gspeed refuses because its range starts at 1.
	if (given < low || given > high)
		luaL_error(L, error, given);
	return given;
}

// An integer setting that takes only low .. high.
int RangedSetting(lua_State *L, int &value, int low, int high, const char *error)
{
	// The setting is passed by reference, so it has to be a field that outlives the call, and it
	// changes after the range check has passed.
	return Setting(L, [&] { return value; }, [&] { value = RangedArgument(L, low, high, error); });
}

int FrameRenderRow(lua_State *L)
{
	return RangedSetting(L, Sim(L).framesToRender, 0, INT_MAX, "Can't simulate a negative number of frames");
}

int GameOfLifeSpeedRow(lua_State *L)
{
	return RangedSetting(L, Sim(L).golSpeed, 1, INT_MAX, "GSPEED must be at least 1");
}

// Saves, the options screen and the mode switches index their tables with these.
int GravityModeRow(lua_State *L)
{
	return RangedSetting(L, Sim(L).gravityMode, 0, GravityModes - 1, "Invalid gravity mode (%d)");
}

int AirModeRow(lua_State *L)
{
	return RangedSetting(L, Sim(L).airGrid->airMode, 0, AirModes - 1, "Invalid air mode (%d)");
}

int WaterEqualisationRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	return Setting(L, [&] { return sim.waterEqualisation; },
		[&] { sim.waterEqualisation = lua::OptIntArgument(L, 1, 0); });
}

int AmbientAirTempRow(lua_State *L)
{
	AirGrid &air = *Sim(L).airGrid;
	return Setting(L, [&] { return air.ambientAirTemperature; },
		[&] {
			// The comma operator runs the type check for its error alone and then yields the
			// converted value. A nil restores 295.15.
			air.ambientAirTemperature = lua_isnoneornil(L, 1) ? 295.15f :
				(luaL_checknumber(L, 1), lua::CheckFloatValue(L, 1, "ambientAirTemp"));
		});
}

int PrettyPowdersRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	return Setting(L, [&] { return sim.sandEffect; },
		[&] {
			sim.sandEffect = lua::OptIntArgument(L, 1, 0);
			// Called after the change, so that the quick options show the new value.
			Model(L).RefreshQuickOptions();
		});
}

int GravityGridRow(lua_State *L)
{
	GameModel &model = Model(L);
	return Setting(L, [&] { return model.GravityGridShown() ? 1 : 0; },
		[&] {
			model.SetGravityGridShown(lua::OptIntArgument(L, 1, 0) != 0);
			model.RefreshQuickOptions();
		});
}

int EdgeModeRow(lua_State *L)
{
	GameModel &model = Model(L);
	// The mode is checked before ApplyEdgeMode is entered, and goes through the model instead of
	// being written to a field like the other modes.
	return Setting(L, [&] { return model.CurrentEdgeMode(); },
		[&] { model.ApplyEdgeMode(RangedArgument(L, 0, EDGE_MODES - 1, "Invalid edge mode (%d)")); });
}

int TakeSnapshotRow(lua_State *L)
{
	Controller(L).PushUndoSnapshot();
	return 0;
}

int AdjustCoordsRow(lua_State *L)
{
	const int x = lua::OptIntArgument(L, 1, 0), y = lua::OptIntArgument(L, 2, 0);
	const ui::XY point = Controller(L).ScreenToSimulation(ui::XY(x, y));
	lua_pushinteger(L, point.x);
	lua_pushinteger(L, point.y);
	return 2;
}
}

namespace lua
{
void RegisterSimulationDrawing(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "createParts", Guarded<CreatePartsRow> },
		{ "createLine", Guarded<CreateLineRow> },
		{ "createBox", Guarded<CreateBoxRow> },
		{ "floodParts", Guarded<FloodPartsRow> },
		{ "createWalls", Guarded<CreateWallsRow> },
		{ "createWallLine", Guarded<CreateWallLineRow> },
		{ "createWallBox", Guarded<CreateWallBoxRow> },
		{ "floodWalls", Guarded<FloodWallsRow> },
		{ "toolBrush", Guarded<ToolBrushRow> },
		{ "toolLine", Guarded<ToolLineRow> },
		{ "toolBox", Guarded<ToolBoxRow> },
		{ "decoBrush", Guarded<DecoBrushRow> },
		{ "decoLine", Guarded<DecoLineRow> },
		{ "decoBox", Guarded<DecoBoxRow> },
		{ "decoColor", Guarded<DecoColourRow> },
		{ "clearRect", Guarded<ClearRectRow> },
		{ "clearSim", Guarded<ClearSimRow> },
		{ "adjustCoords", Guarded<AdjustCoordsRow> },
		{ "prettyPowders", Guarded<PrettyPowdersRow> },
		{ "gravityGrid", Guarded<GravityGridRow> },
		{ "edgeMode", Guarded<EdgeModeRow> },
		{ "gravityMode", Guarded<GravityModeRow> },
		{ "airMode", Guarded<AirModeRow> },
		{ "waterEqualisation", Guarded<WaterEqualisationRow> },
		{ "ambientAirTemp", Guarded<AmbientAirTempRow> },
		{ "brush", Guarded<BrushRow> },
		{ "framerender", Guarded<FrameRenderRow> },
		{ "gspeed", Guarded<GameOfLifeSpeedRow> },
		{ "takeSnapshot", Guarded<TakeSnapshotRow> },
	});
	for (const auto &[alias, name] : { std::pair{ "decoColour", "decoColor" },
			 { "waterEqualization", "waterEqualisation" } })
	{
		// Read back from the table, so the rows must be registered first. Both spellings then hold
		// the same function.
		lua_getfield(L, table, name);
		lua_setfield(L, table, alias);
	}
}
}
