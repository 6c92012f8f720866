// The rows of vlm that read and change the simulated world: particles, their fields,
// the wall maps, air and gravity, the particle iteration and the simulation switches.
// Every check comes before the first change, so a failing call changes nothing.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "game/GameController.h"
#include "game/GameModel.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaValueChecks.h"
#include "simulation/AirGrid.h"
#include "simulation/GravityGrid.h"
#include "simulation/Simulation.h"
#include "simulation/WallKind.h"

namespace
{
Simulation &Sim(lua_State *L)
{
	return *LuaScriptInterface::Of(L).CurrentSimulation();
}

// The values may be 2^31, beyond what the error formatting's %d takes.
int CoordinatesError(lua_State *L, long long x, long long y)
{
	// Formatted here and handed on through %s. Two ten-digit values need 49 bytes with the
	// terminator, and snprintf cuts off whatever would not fit.
	char text[64];
	std::snprintf(text, sizeof(text), "Coordinates out of range (%lld,%lld)", x, y);
	return luaL_error(L, "%s", text);
}

// Takes long long so that a magnitude of 2^31 is compared before it is narrowed to int. XRES and
// YRES themselves are already outside.
bool InField(long long x, long long y)
{
	return x >= 0 && x < XRES && y >= 0 && y < YRES;
}

// An element named by the argument at index (a string): its number, else the error.
int NamedElement(lua_State *L, int index)
{
	const char *name = luaL_checkstring(L, index);
	// ElementByName answers an unknown name with a negative number, which must not get out of here
	// because callers index or compare with the result.
	const int t = Sim(L).ElementByName(name);
	if (t < 0)
		return luaL_error(L, "Unrecognised element '%s'", name);
	return t;
}

int CreateRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	// The sign is dropped, so create(-5, 7) addresses pixel (5,7), and a missing coordinate counts
	// as 0.
	const long long x = lua::Magnitude(lua::OptPlaceArgument(L, 1, 0));
	const long long y = lua::Magnitude(lua::OptPlaceArgument(L, 2, 0));
	if (!InField(x, y))
		return CoordinatesError(L, x, y);
	int t;
	// lua_isnumber also accepts numeric strings, so "5" is element number 5 and not a name.
	// Nothing or nil in this place means dust.
	if (lua_isnumber(L, 3))
	{
		t = lua::OptPlaceArgument(L, 3, 0);
		// The range test has to come first, because t indexes the elements array in the last part
		// of the condition.
		if (t < 0 || t >= PT_NUM || !sim.elements[t].Enabled)
			return luaL_error(L, "Unrecognised element number '%d'", t);
	}
	else if (lua_isnoneornil(L, 3))
		t = sim.ElementByName("dust");
	else
		t = NamedElement(L, 3);
	// Both coordinates have passed InField, so the casts lose nothing. The script gets the result
	// of CreateParticle unchanged.
	lua_pushinteger(L, sim.CreateParticle(-1, int(x), int(y), t, -1));
	return 1;
}

int DeleteRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const long long a = lua::Magnitude(lua::OptPlaceArgument(L, 1, 0));
	// The default -1 marks a missing second argument, and an explicit -1 reads the same:
	// delete(10, -1) removes particle 10, while delete(10, -2) goes to pixel (10,2).
	const int b = lua::OptPlaceArgument(L, 2, -1);
	if (b == -1 && a < NUM_PARTS)
	{
		sim.RemoveParticle(int(a));
		return 0;
	}
	// An index of NUM_PARTS or more without a second argument also arrives here and is judged as a
	// coordinate, hence the error text that names both.
	const long long y = lua::Magnitude(b);
	if (!InField(a, y))
		return luaL_error(L, "Invalid coordinates or particle ID");
	sim.RemoveParticleAt(int(a), int(y));
	return 0;
}

// The particle named by a map entry, when it passes the filter.
int EntryParticle(unsigned entry, int filter)
{
	// A map entry holds the type in its low 9 bits and the particle index above them; 0 is an
	// empty pixel. Entry 1541 is 3 * 512 + 5, so particle 3 of type 5. A filter of 0 lets every
	// type pass.
	if (!entry || (filter && int(entry & 0x1FF) != filter))
		return -1;
	return int(entry >> 9);
}

// A value that is checked once and then written to one or many particles. The format decides which
// of integer and real is read; the other keeps its zero.
struct PropertyValue
{
	// Distance in bytes from the start of a ParticleRecord; negative means that the name is no
	// field.
	int offset;
	int format;
	// Holds the element number for FormatElement and the plain value for the other formats that
	// are not float.
	int integer = 0;
	float real = 0.0f;
};

// Expects a valid index and an offset that was found. A type goes through ChangeType, because the
// maps hold the type as well and a bare write to the record would leave them behind; x and y serve
// that case alone.
void ApplyProperty(Simulation &sim, int i, int x, int y, const PropertyValue &value)
{
	ParticleRecord &part = sim.parts[i];
	// The field is known just by its byte offset, so the value is copied in with memcpy instead of
	// through a typed pointer.
	auto *field = reinterpret_cast<unsigned char *>(&part) + value.offset;
	if (value.format == CommandInterface::FormatElement)
		sim.ChangeType(i, x, y, value.integer);
	else if (value.format == CommandInterface::FormatFloat)
		std::memcpy(field, &value.real, sizeof(value.real));
	else
		std::memcpy(field, &value.integer, sizeof(value.integer));
}

// Takes (name, value) followed by nothing for all particles, by an index, by x and y, or by x, y,
// w and h; an element name as the last argument filters by type. The name, filter and value are
// checked first, then the place, and the particles are changed last through the change lambda.
int SetPropertyRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int n = lua_gettop(L);
	const char *name = luaL_optstring(L, 1, "");
	PropertyValue value{ -1, 0 };
	value.offset = CommandInterface::ParticleFieldOffset(name, &value.format);
	if (value.offset < 0)
		return luaL_error(L, "Invalid property '%s'", name);
	int filter = 0;
	// Needs at least three arguments, since with two the last one is the value itself. A numeric
	// string is not a filter: "5" in third place is an index or coordinate.
	if (n >= 3 && lua_type(L, n) == LUA_TSTRING && !lua_isnumber(L, n))
		filter = NamedElement(L, n);
	if (value.format == CommandInterface::FormatFloat)
		value.real = lua::CheckParticleFloat(L, 2, name);
	else if (value.format == CommandInterface::FormatElement)
	{
		// Refuses a missing or nil value, which OptPlaceArgument would turn into 0.
		luaL_checknumber(L, 2);
		value.integer = lua::OptPlaceArgument(L, 2, 0);
		// Type 0 passes without the Enabled test. The bounds are tested before the number is used
		// as an index.
		if (value.integer < 0 || value.integer >= PT_NUM || (value.integer && !sim.elements[value.integer].Enabled))
			return luaL_error(L, "Unrecognised element number '%d'", value.integer);
	}
	else if (lua_isnumber(L, 2))
		value.integer = lua::CheckIntValue(L, 2, name);
	else
		value.integer = NamedElement(L, 2);

	auto change = [&](int i, bool rounded) {
		ParticleRecord &part = sim.parts[i];
		// The filter is tested again here because the index and rectangle forms do not come
		// through EntryParticle. Type 0 marks an unused slot, which is left alone.
		if (!part.type || (filter && part.type != filter))
			return;
		int x, y;
		if (rounded)
			PixelOf(part, x, y);
		else
			x = int(part.x), y = int(part.y);
		ApplyProperty(sim, i, x, y, value);
	};
	// Six or more arguments are the rectangle form, so a numeric third argument is a single index
	// or an x just up to five.
	if (lua_isnumber(L, 3) && n <= 5)
	{
		const long long third = lua::Magnitude(lua::OptPlaceArgument(L, 3, 0));
		int i;
		if (lua_isnumber(L, 4))
		{
			const long long y = lua::Magnitude(lua::OptPlaceArgument(L, 4, 0));
			if (!InField(third, y))
				return CoordinatesError(L, third, y);
			// The filter is applied to each map in turn, so a matching particle in photons is
			// found even when pmap holds one of another type at that pixel. No match in either
			// ends the call without an error.
			i = EntryParticle(sim.pmap[y][third], filter);
			if (i < 0)
				i = EntryParticle(sim.photons[y][third], filter);
			if (i < 0)
				return 0;
		}
		else
		{
			// The magnitude can be 2^31, so it is limited to the largest int before it goes to %d.
			if (third >= NUM_PARTS)
				return luaL_error(L, "Invalid particle ID '%d'", int(std::min<long long>(third, 0x7FFFFFFF)));
			i = int(third);
		}
		change(i, false);
		return 0;
	}
	// Without a place the rectangle is the whole field; right and bottom are exclusive.
	long long left = 0, top = 0, right = XRES, bottom = YRES;
	if (n > 5)
	{
		left = lua::Magnitude(lua::OptPlaceArgument(L, 3, 0));
		top = lua::Magnitude(lua::OptPlaceArgument(L, 4, 0));
		// Width and height must be given: OptPlaceArgument would read nil as 0, and the empty
		// rectangle would change nothing without a word.
		luaL_checknumber(L, 5);
		luaL_checknumber(L, 6);
		const long long w = lua::Magnitude(lua::OptPlaceArgument(L, 5, 0));
		const long long h = lua::Magnitude(lua::OptPlaceArgument(L, 6, 0));
		if (!InField(left, top))
			return CoordinatesError(L, left, top);
		// The sum is made in long long and cannot overflow. With left = XRES - 10 and w = 50,
		// right becomes XRES and ten columns remain.
		right = std::min<long long>(left + w, XRES);
		bottom = std::min<long long>(top + h, YRES);
	}
	// highestIndex is itself a valid slot, hence <=. It is read again on each round, so the second
	// test keeps the index inside the array whatever it holds.
	for (int i = 0; i <= sim.highestIndex && i < NUM_PARTS; ++i)
	{
		int x, y;
		if (!sim.parts[i].type || !PixelOf(sim.parts[i], x, y))
			continue;
		if (x >= left && x < right && y >= top && y < bottom)
			change(i, true);
	}
	return 0;
}

// Reads by index, or by pixel when a third argument is given. Asking for "type" where there is no
// particle gives 0, so a script can probe a place; other names raise an error there.
int GetPropertyRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const char *name = luaL_optstring(L, 1, "");
	int i = -1;
	// An explicit -1 is the same as no y and makes the second argument a particle index.
	const int y = lua::OptPlaceArgument(L, 3, -1);
	if (y != -1)
	{
		const int x = lua::OptPlaceArgument(L, 2, 0);
		// As unsigned, a negative value becomes huge, -2 turning into 4294967294, so one
		// comparison covers both ends. Signs are not dropped here as they are in set_property.
		if (unsigned(y) >= YRES || unsigned(x) >= XRES)
			return CoordinatesError(L, x, y);
		// The particle in pmap wins, and photons is looked at when pmap is empty.
		const unsigned entry = sim.pmap[y][x] ? sim.pmap[y][x] : sim.photons[y][x];
		if (entry)
			i = int(entry >> 9);
	}
	else
	{
		i = lua::OptPlaceArgument(L, 2, 0);
		if (i < 0 || i >= NUM_PARTS)
			return luaL_error(L, "Invalid particle ID '%d'", i);
	}
	// i is still -1 when the pixel was empty, and that must be tested before it is used as an
	// index.
	if (i < 0 || !sim.parts[i].type)
	{
		if (!std::strcmp(name, "type"))
		{
			lua_pushinteger(L, 0);
			return 1;
		}
		return luaL_error(L, "Particle does not exist");
	}
	int format = 0;
	const int offset = CommandInterface::ParticleFieldOffset(name, &format);
	if (offset < 0)
	{
		// The index is not stored in the record, so "id" is answered from i once the field lookup
		// has failed.
		if (!std::strcmp(name, "id"))
		{
			lua_pushinteger(L, i);
			return 1;
		}
		return luaL_error(L, "Invalid property");
	}
	lua::PushParticleField(L, sim.parts[i], offset, format);
	return 1;
}

// The cells of vlm.set_wallmap and vlm.set_elecmap get the value from the last position.
template<class Write>
void WriteCellMap(lua_State *L, int value, Write write)
{
	const long long x = lua::Magnitude(lua::OptPlaceArgument(L, 1, 0));
	const long long y = lua::Magnitude(lua::OptPlaceArgument(L, 2, 0));
	// Exactly five arguments mean (x, y, w, h, value). Any other count writes the one cell at x
	// and y, and a cell outside the map is ignored.
	if (lua_gettop(L) != 5)
	{
		if (x < XCELLS && y < YCELLS)
			write(int(x), int(y), value);
		return;
	}
	const long long w = lua::Magnitude(lua::OptPlaceArgument(L, 3, XCELLS));
	const long long h = lua::Magnitude(lua::OptPlaceArgument(L, 4, YCELLS));
	// A start beyond the map is pulled to XCELLS, which makes left equal to right, so nothing is
	// written.
	const long long left = std::min<long long>(x, XCELLS), right = std::min<long long>(left + w, XCELLS);
	const long long top = std::min<long long>(y, YCELLS), bottom = std::min<long long>(top + h, YCELLS);
	for (long long cy = top; cy < bottom; ++cy)
		for (long long cx = left; cx < right; ++cx)
			write(int(cx), int(cy), value);
}

// Finds the value in last place for both the short and the rectangle form; a call without
// arguments, or with nil there, gives 0.
int LastValue(lua_State *L)
{
	const int n = lua_gettop(L);
	return n ? lua::OptIntArgument(L, n, 0) : 0;
}

int SetWallMapRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int value = LastValue(L);
	// Tested once before the first cell is written, so a bad number leaves the map as it was.
	if (value < 0 || value >= WL_COUNT)
		return luaL_error(L, "Unrecognised wall number %d", value);
	WriteCellMap(L, value, [&](int cx, int cy, int wall) {
		// The gravity mask is built from the gravity walls.
		if (wall == WL_GRVTY || sim.walls[cy][cx] == WL_GRVTY)
			sim.gravityMaskDirty = true;
		// Must follow the test above, which needs the old wall to notice that a gravity wall is
		// being replaced.
		sim.walls[cy][cx] = static_cast<unsigned char>(wall);
	});
	return 0;
}

int SetElecMapRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	// No range check here: the low byte is kept, so 256 is stored as 0 and 257 as 1.
	WriteCellMap(L, LastValue(L),
		[&](int cx, int cy, int value) { sim.electricWalls[cy][cx] = static_cast<unsigned char>(value & 0xFF); });
	return 0;
}

// One body serves both getters; the flag picks the map at compile time.
template<bool electric>
int GetCellMapRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const long long x = lua::Magnitude(lua::OptPlaceArgument(L, 1, 0));
	const long long y = lua::Magnitude(lua::OptPlaceArgument(L, 2, 0));
	if (x >= XCELLS || y >= YCELLS)
		return luaL_error(L, "Out of range");
	lua_pushinteger(L, electric ? sim.electricWalls[y][x] : sim.walls[y][x]);
	return 1;
}

// The cell rectangle of the air and gravity rows, as (x, y, w, h) arguments.
template<class Write>
void ForCellRectangle(lua_State *L, Write write)
{
	const long long x = lua::Magnitude(lua::OptPlaceArgument(L, 1, 0));
	const long long y = lua::Magnitude(lua::OptPlaceArgument(L, 2, 0));
	// The defaults reach the far edge from any start, so a call without arguments covers the whole
	// grid.
	const long long w = lua::Magnitude(lua::OptPlaceArgument(L, 3, XCELLS));
	const long long h = lua::Magnitude(lua::OptPlaceArgument(L, 4, YCELLS));
	// Unlike WriteCellMap, a start beyond the grid is moved to the last column: x = XCELLS + 5
	// with w = 3 still writes column XCELLS - 1.
	const long long left = std::min<long long>(x, XCELLS - 1), right = std::min<long long>(left + w, XCELLS);
	const long long top = std::min<long long>(y, YCELLS - 1), bottom = std::min<long long>(top + h, YCELLS);
	for (long long cy = top; cy < bottom; ++cy)
		for (long long cx = left; cx < right; ++cx)
			write(int(cx), int(cy));
}

// The fifth argument, after the rectangle: 1000 becomes 256, and a missing one 0.
float CellValue(lua_State *L)
{
	return float(std::clamp(lua::OptIntArgument(L, 5, 0), -256, 256));
}

int SetPressureRow(lua_State *L)
{
	AirGrid &air = *Sim(L).airGrid;
	const float value = CellValue(L);
	ForCellRectangle(L, [&](int x, int y) { air.pressure[y][x] = value; });
	return 0;
}

// Writes the mass map, not the forces; reset_gravity_field clears the forces and leaves the mass.
int SetGravityRow(lua_State *L)
{
	GravityGrid &gravity = *Sim(L).gravityGrid;
	const float value = CellValue(L);
	ForCellRectangle(L, [&](int x, int y) { gravity.mass[y][x] = value; });
	return 0;
}

int ResetGravityFieldRow(lua_State *L)
{
	GravityGrid &gravity = *Sim(L).gravityGrid;
	ForCellRectangle(L, [&](int x, int y) { gravity.forceX[y][x] = gravity.forceY[y][x] = gravity.magnitude[y][x] = 0; });
	return 0;
}

int ResetVelocityRow(lua_State *L)
{
	AirGrid &air = *Sim(L).airGrid;
	ForCellRectangle(L, [&](int x, int y) { air.velocityX[y][x] = air.velocityY[y][x] = 0; });
	return 0;
}

int ResetSparkRow(lua_State *L)
{
	if (GameController *controller = LuaScriptInterface::Of(L).Controller())
		controller->ClearSparks();
	return 0;
}

int NumberOfPartsRow(lua_State *L)
{
	lua_pushinteger(L, Sim(L).liveCount);
	return 1;
}

int StartPartIndexRow(lua_State *L)
{
	LuaScriptInterface::Of(L).partIndexCursor = -1;
	return 0;
}

// Moves the cursor to the next used slot and returns true, or puts it back to -1 and returns false
// at the end, so that the next call starts over. The cursor lives in the host, so nested loops in
// scripts would move the same one.
int NextPartIndexRow(lua_State *L)
{
	LuaScriptInterface &host = LuaScriptInterface::Of(L);
	const Simulation &sim = *host.CurrentSimulation();
	for (int i = host.partIndexCursor + 1; i < NUM_PARTS; ++i)
		if (sim.parts[i].type)
		{
			host.partIndexCursor = i;
			lua_pushboolean(L, 1);
			return 1;
		}
	host.partIndexCursor = -1;
	lua_pushboolean(L, 0);
	return 1;
}

int PartIndexRow(lua_State *L)
{
	lua_pushinteger(L, std::max(LuaScriptInterface::Of(L).partIndexCursor, -1));
	return 1;
}

int SetPauseRow(lua_State *L)
{
	GameModel &model = *LuaScriptInterface::Of(L).Model();
	if (lua_gettop(L) > 0)
	{
		// Any number but 0 pauses; without an argument the row reports the state instead.
		model.SetPauseState(lua::CheckIntArgument(L, 1) != 0);
		return 0;
	}
	lua_pushinteger(L, model.IsPaused() ? 1 : 0);
	return 1;
}

int TogglePauseRow(lua_State *L)
{
	GameModel &model = *LuaScriptInterface::Of(L).Model();
	model.SetPauseState(!model.IsPaused());
	// Asks the model again, so the script hears the state it really has after the call.
	lua_pushinteger(L, model.IsPaused() ? 1 : 0);
	return 1;
}

int WaterTestRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	sim.waterEqualisation = sim.waterEqualisation ? 0 : 1;
	lua_pushinteger(L, sim.waterEqualisation);
	return 1;
}

int NewtonianGravityRow(lua_State *L)
{
	LuaScriptInterface &host = LuaScriptInterface::Of(L);
	GravityGrid &gravity = *host.CurrentSimulation()->gravityGrid;
	if (lua_gettop(L) > 0)
	{
		if (lua::CheckIntArgument(L, 1))
			gravity.StartWorker();
		else
			gravity.StopWorker();
		// Comes after the worker was switched, so that the refreshed options can show the new
		// state.
		host.Model()->RefreshQuickOptions();
		return 0;
	}
	lua_pushinteger(L, gravity.enabled ? 1 : 0);
	return 1;
}

int AmbientHeatRow(lua_State *L)
{
	LuaScriptInterface &host = LuaScriptInterface::Of(L);
	Simulation &sim = *host.CurrentSimulation();
	if (lua_gettop(L) > 0)
	{
		sim.ambientHeat = lua::CheckIntArgument(L, 1) != 0;
		host.Model()->RefreshQuickOptions();
		return 0;
	}
	lua_pushinteger(L, sim.ambientHeat ? 1 : 0);
	return 1;
}

int HeatRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	if (lua_gettop(L) > 0)
	{
		// legacyMode is the opposite of heat, and 1 alone turns heat on: heat(1) clears it, while
		// heat(0) and heat(2) both set it.
		sim.legacyMode = lua::CheckIntArgument(L, 1) != 1;
		return 0;
	}
	lua_pushinteger(L, sim.legacyMode ? 0 : 1);
	return 1;
}
}

namespace lua
{
// table must be an absolute stack index, because SetFunctions pushes each function before it
// stores it.
void RegisterSimulationRows(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "create", Guarded<CreateRow> },
		{ "delete", Guarded<DeleteRow> },
		{ "set_property", Guarded<SetPropertyRow> },
		{ "get_property", Guarded<GetPropertyRow> },
		{ "set_wallmap", Guarded<SetWallMapRow> },
		{ "get_wallmap", Guarded<GetCellMapRow<false>> },
		{ "set_elecmap", Guarded<SetElecMapRow> },
		{ "get_elecmap", Guarded<GetCellMapRow<true>> },
		{ "set_pressure", Guarded<SetPressureRow> },
		{ "set_gravity", Guarded<SetGravityRow> },
		{ "reset_gravity_field", Guarded<ResetGravityFieldRow> },
		{ "reset_velocity", Guarded<ResetVelocityRow> },
		{ "reset_spark", Guarded<ResetSparkRow> },
		{ "get_numOfParts", Guarded<NumberOfPartsRow> },
		{ "start_getPartIndex", Guarded<StartPartIndexRow> },
		{ "next_getPartIndex", Guarded<NextPartIndexRow> },
		{ "getPartIndex", Guarded<PartIndexRow> },
		{ "set_pause", Guarded<SetPauseRow> },
		{ "toggle_pause", Guarded<TogglePauseRow> },
		{ "watertest", Guarded<WaterTestRow> },
		{ "newtonian_gravity", Guarded<NewtonianGravityRow> },
		{ "ambient_heat", Guarded<AmbientHeatRow> },
		{ "heat", Guarded<HeatRow> },
	});
}
}
