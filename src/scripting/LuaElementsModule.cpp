// The elem module: scripts allocate, read, change, free and restore element records
// and hook Lua functions into their update and graphics. Records change through
// Simulation::SetElement only, so what the engine derives from them follows, and a
// table of changes is checked whole before any of it is written.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>
#include "game/GameModel.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaElementFields.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaModules.h"
#include "scripting/private/LuaValueChecks.h"
#include "simulation/ElementList.h"
#include "simulation/Simulation.h"

namespace
{
// Elements 150 and 151 bear the display names that are elements 39 and 40's identifiers.
constexpr int NoDisplayNameConstant[] = { 0, 150, 151 };

using lua::Host;
using lua::Sim;

// Every function has the module table as its first upvalue.
int ModuleTable()
{
	return lua_upvalueindex(1);
}

// The list is built on the first call and kept for the life of the program, so the pointers
// FindProperty returns into it stay valid.
const std::vector<FieldDescriptor> &Properties()
{
	static const std::vector<FieldDescriptor> fields = Element::PropertyList();
	return fields;
}

// Names match exactly, case included. Null is no error yet: PropertyRow then tries the names it
// handles itself, such as "Identifier" and "Update".
const FieldDescriptor *FindProperty(const char *name)
{
	for (const FieldDescriptor &field : Properties())
		if (field.name == name)
			return &field;
	return nullptr;
}

void SetConstant(lua_State *L, const ByteString &name, int value)
{
	// A negative value removes the constant, because setting a table field to nil deletes it;
	// FreeRow and LoadDefaultRow pass -1 for this.
	if (value < 0)
		lua_pushnil(L);
	else
		lua_pushinteger(L, value);
	lua_setfield(L, ModuleTable(), name.c_str());
}

// Takes the table's stack index instead of using ModuleTable(): when LoadDefaultRow rebuilds the
// module, the running function's upvalue is still the old table.
void SetElementConstants(lua_State *L, int table, const Simulation &sim)
{
	for (int t = 0; t < PT_NUM; ++t)
	{
		const Element &element = sim.elements[t];
		if (!element.Enabled)
			continue;
		lua_pushinteger(L, t);
		lua_setfield(L, table, element.Identifier.c_str());
		if (std::find(std::begin(NoDisplayNameConstant), std::end(NoDisplayNameConstant), t) !=
			std::end(NoDisplayNameConstant))
			continue;
		// An element whose display name differs from its identifier gets two constants with the
		// same number, so scripts can use either.
		const ByteString byName = "DEFAULT_PT_" + element.Name;
		if (byName != element.Identifier)
		{
			lua_pushinteger(L, t);
			lua_setfield(L, table, byName.c_str());
		}
	}
}

int CheckEnabledElement(lua_State *L, int index)
{
	const lua_Number number = luaL_checknumber(L, index);
	// The range is tested on the Lua number, before any conversion to int, and in negated form so
	// that NaN, which fails every comparison, is rejected too.
	if (!(number >= 0 && number < PT_NUM))
		return luaL_error(L, "Invalid element");
	const int t = lua::CheckIntValue(L, index);
	if (!Sim(L).elements[t].Enabled)
		return luaL_error(L, "Invalid element");
	return t;
}

// After a record changed: the menus, and the element's cached look.
void RefreshAfterWrite(LuaScriptInterface &host, int t)
{
	host.Model()->RebuildMenus();
	host.ForgetElementLooks(t);
}

// Changes only the host's arrays; AllocateRow calls WriteElementHooks after it.
void ClearHooks(LuaScriptInterface &host, int t)
{
	host.elementUpdateRefs[t] = 0;
	host.elementUpdateModes[t] = SCRIPT_UPDATE_NONE;
	host.elementGraphicsRefs[t] = 0;
}

ByteString UpperCase(const char *text)
{
	ByteString result;
	// The cast matters for bytes above 127: where char is signed they would reach toupper as
	// negative values, which it does not accept.
	for (; *text; ++text)
		result.push_back(char(std::toupper(static_cast<unsigned char>(*text))));
	return result;
}

int AllocateRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	Simulation &sim = *host.CurrentSimulation();
	const ByteString group = UpperCase(luaL_checkstring(L, 1));
	const ByteString name = UpperCase(luaL_checkstring(L, 2));
	// Tested after upper-casing, so "default" in any mix of cases is refused.
	if (group == "DEFAULT")
		return luaL_error(L, "You cannot create elements in the 'default' group.");
	// Group "mymod" and name "foo" give "MYMOD_PT_FOO", which is both the record's identifier and
	// the name of the constant set below.
	const ByteString identifier = group + "_PT_" + name;
	// Only enabled elements count, so the identifier of a freed element can be allocated again.
	for (const Element &element : sim.elements)
		if (element.Enabled && element.Identifier == identifier)
			return luaL_error(L, "Element identifier already in use");
	int slot = -1;
	// The highest free slot up to 255 is taken first: with 255 and 254 in use and 253 free, the
	// result is 253. Slots from 256 up are searched, also downwards, only when this loop found
	// nothing.
	for (int t = 255; t >= 0 && slot < 0; --t)
		if (!sim.elements[t].Enabled)
			slot = t;
	for (int t = PT_NUM - 1; t >= 256 && slot < 0; --t)
		if (!sim.elements[t].Enabled)
			slot = t;
	// Slot 0 is never handed out. Finding no slot is a result for the script to test, -1, while
	// bad arguments raise errors.
	if (slot <= 0)
	{
		lua_pushinteger(L, -1);
		return 1;
	}
	Element record;
	record.Enabled = 1;
	record.Identifier = identifier;
	sim.SetElement(slot, record);
	// A slot freed earlier keeps its Lua functions; a new element starts without any.
	ClearHooks(host, slot);
	host.WriteElementHooks();
	host.ForgetElementLooks(slot);
	SetConstant(L, identifier, slot);
	lua_pushinteger(L, slot);
	return 1;
}

void PushAllProperties(lua_State *L, const Element &element)
{
	lua_newtable(L);
	for (const FieldDescriptor &field : Properties())
	{
		lua::PushElementField(L, element, field);
		lua_setfield(L, -2, field.name.c_str());
	}
	// The identifier is added by hand, as PropertyRow also reads it separately from the property
	// list.
	lua_pushlstring(L, element.Identifier.data(), element.Identifier.size());
	lua_setfield(L, -2, "Identifier");
}

// "Update" from a table or a write: a function runs in the given mode, false clears
// the Lua function and the element's own, anything else changes nothing.
void WriteUpdateHook(lua_State *L, LuaScriptInterface &host, int t, int index, int mode, Element &record)
{
	// With a function, the record's own Update pointer is left alone; the mode says how the two
	// combine. Only false clears both.
	if (lua_isfunction(L, index))
	{
		host.elementUpdateRefs[t] = host.ReferenceElementFunction(L, index);
		host.elementUpdateModes[t] = mode;
	}
	else if (lua_isboolean(L, index) && !lua_toboolean(L, index))
	{
		host.elementUpdateRefs[t] = 0;
		host.elementUpdateModes[t] = SCRIPT_UPDATE_NONE;
		record.Update = nullptr;
	}
}

void WriteGraphicsHook(lua_State *L, LuaScriptInterface &host, int t, int index, Element &record)
{
	if (lua_isfunction(L, index))
	{
		host.elementGraphicsRefs[t] = host.ReferenceElementFunction(L, index);
	}
	else if (lua_isboolean(L, index) && !lua_toboolean(L, index))
	{
		host.elementGraphicsRefs[t] = 0;
		record.Graphics = nullptr;
	}
}

int ElementRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	Simulation &sim = *host.CurrentSimulation();
	const int t = CheckEnabledElement(L, 1);
	if (lua_gettop(L) < 2)
	{
		PushAllProperties(L, sim.elements[t]);
		return 1;
	}
	luaL_checktype(L, 2, LUA_TTABLE);
	// Every value is stored into a copy first: a bad one leaves the record as it was.
	Element record = sim.elements[t];
	// Extra arguments are dropped so that the copy pushed next lands at index 3. The table must
	// stay reachable there, since the loop overwrites index 2 with one value after another.
	lua_settop(L, 2);
	lua_pushvalue(L, 2);
	const int table = 3;
	for (const FieldDescriptor &field : Properties())
	{
		lua_getfield(L, table, field.name.c_str());
		// In the table's place, so that a wrong type is reported as argument 2's.
		lua_replace(L, 2);
		// A key missing from the table reads as nil and keeps the value copied from the current
		// record.
		if (!lua_isnil(L, 2))
			lua::StoreElementField(L, 2, record, field);
	}
	// The hook writers change the host's arrays at once, not just the copy, so they run after the
	// loop, when every property value has passed its check.
	lua_getfield(L, table, "Update");
	WriteUpdateHook(L, host, t, lua_gettop(L), SCRIPT_UPDATE_AFTER, record);
	lua_getfield(L, table, "Graphics");
	WriteGraphicsHook(L, host, t, lua_gettop(L), record);
	sim.SetElement(t, record);
	host.WriteElementHooks();
	RefreshAfterWrite(host, t);
	return 0;
}

// 1 replaces the element's own update and 2 runs before it; no argument, nil or any other integer,
// such as 0 or 3, means after.
int UpdateModeArgument(lua_State *L, int index)
{
	if (lua_isnoneornil(L, index))
		return SCRIPT_UPDATE_AFTER;
	const int mode = lua::CheckIntArgument(L, index);
	return mode == 1 ? SCRIPT_UPDATE_REPLACE : mode == 2 ? SCRIPT_UPDATE_BEFORE : SCRIPT_UPDATE_AFTER;
}

int PropertyRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	Simulation &sim = *host.CurrentSimulation();
	const int t = CheckEnabledElement(L, 1);
	const char *name = luaL_checkstring(L, 2);
	const FieldDescriptor *field = FindProperty(name);
	// The argument count separates reading from writing: an explicit nil as third argument is a
	// write, one that leaves the value as it was.
	if (lua_gettop(L) < 3)
	{
		if (field)
			lua::PushElementField(L, sim.elements[t], *field);
		else if (!std::strcmp(name, "Identifier"))
			lua_pushlstring(L, sim.elements[t].Identifier.data(), sim.elements[t].Identifier.size());
		else
			return luaL_error(L, "Invalid element property");
		return 1;
	}
	Element record = sim.elements[t];
	if (field)
	{
		if (!lua_isnil(L, 3))
			lua::StoreElementField(L, 3, record, *field);
		sim.SetElement(t, record);
		RefreshAfterWrite(host, t);
		return 0;
	}
	if (!std::strcmp(name, "Update"))
	{
		// The mode is read before the hook is touched, so a bad fourth argument raises its error
		// with nothing changed.
		const int mode = UpdateModeArgument(L, 4);
		WriteUpdateHook(L, host, t, 3, mode, record);
	}
	else if (!std::strcmp(name, "Graphics"))
		WriteGraphicsHook(L, host, t, 3, record);
	else
		return luaL_error(L, "Invalid element property");
	sim.SetElement(t, record);
	host.WriteElementHooks();
	// The menus are not rebuilt here, unlike after a property write: only the hooks and the cached
	// look are affected.
	host.ForgetElementLooks(t);
	return 0;
}

int FreeRow(lua_State *L)
{
	Simulation &sim = Sim(L);
	const int t = CheckEnabledElement(L, 1);
	Element record = sim.elements[t];
	if (record.Identifier.compare(0, 7, "DEFAULT") == 0)
		return luaL_error(L, "Cannot free default elements");
	// Only the flag changes, on a copy that keeps its identifier for removing the constant below.
	// The slot is then free for AllocateRow to find.
	record.Enabled = 0;
	sim.SetElement(t, record);
	SetConstant(L, record.Identifier, -1);
	return 0;
}

// Slots past the end of the built-in list get a default-constructed record, which wipes whatever a
// script allocated there.
void RestoreSlot(Simulation &sim, const std::vector<Element> &builtIn, int t)
{
	// Slot 0, the empty pixel's record, is out of every script's reach and never changed.
	if (t > 0)
		sim.SetElement(t, t < int(builtIn.size()) ? builtIn[t] : Element());
}

int LoadDefaultRow(lua_State *L)
{
	LuaScriptInterface &host = Host(L);
	Simulation &sim = *host.CurrentSimulation();
	const std::vector<Element> builtIn = CreateElementList();
	if (!lua_isnoneornil(L, 1))
	{
		const lua_Number number = luaL_checknumber(L, 1);
		// The Enabled flag is not tested, unlike in CheckEnabledElement, so a disabled slot can be
		// restored as well. Fractions are cut off: 5.7 restores element 5.
		if (!(number >= 0 && number < PT_NUM))
			return luaL_error(L, "Invalid element");
		const int t = int(number);
		// The old constant goes first and the identifier is read again after the restore, as it
		// may have changed. When both are the same, the opposite order would delete the constant
		// just set.
		SetConstant(L, sim.elements[t].Identifier, -1);
		RestoreSlot(sim, builtIn, t);
		SetConstant(L, sim.elements[t].Identifier, t);
	}
	else
	{
		for (int t = 0; t < PT_NUM; ++t)
			RestoreSlot(sim, builtIn, t);
		// The globals and the entry in package.loaded are dropped before the rebuild, so that
		// require cannot hand out the old table. Scripts may have replaced package or loaded with
		// something else, hence the table checks.
		lua_pushnil(L);
		lua_setglobal(L, "elements");
		lua_pushnil(L);
		lua_setglobal(L, "elem");
		lua_getglobal(L, "package");
		if (lua_istable(L, -1))
		{
			lua_getfield(L, -1, "loaded");
			if (lua_istable(L, -1))
			{
				lua_pushnil(L);
				lua_setfield(L, -2, "elements");
			}
			lua_pop(L, 1);
		}
		lua_pop(L, 1);
		lua::BuildElementsModule(L);
	}
	// Both branches end here, so restoring all elements rebuilds the menus once, not once per
	// slot.
	host.Model()->RebuildMenus();
	host.ForgetElementLooks(-1);
	return 0;
}

void SetPropertyConstants(lua_State *L, int table)
{
	// Some names share a value: FLAG_MOVABLE and FLAG_PHOTDECO are both 8, and the four ST_ names
	// are all 0, so scripts cannot tell these apart by number.
	const std::pair<const char *, int> constants[] = { { "TYPE_PART", TYPE_PART }, { "TYPE_LIQUID", TYPE_LIQUID },
		{ "TYPE_SOLID", TYPE_SOLID }, { "TYPE_GAS", TYPE_GAS }, { "TYPE_ENERGY", TYPE_ENERGY },
		{ "PROP_CONDUCTS", PROP_CONDUCTS }, { "PROP_BLACK", PROP_BLACK }, { "PROP_NEUTPENETRATE", PROP_NEUTPENETRATE },
		{ "PROP_NEUTABSORB", PROP_NEUTABSORB }, { "PROP_NEUTPASS", PROP_NEUTPASS }, { "PROP_DEADLY", PROP_DEADLY },
		{ "PROP_HOT_GLOW", PROP_HOT_GLOW }, { "PROP_LIFE", PROP_LIFE }, { "PROP_RADIOACTIVE", PROP_RADIOACTIVE },
		{ "PROP_LIFE_DEC", PROP_LIFE_DEC }, { "PROP_LIFE_KILL", PROP_LIFE_KILL },
		{ "PROP_LIFE_KILL_DEC", PROP_LIFE_KILL_DEC }, { "PROP_SPARKSETTLE", PROP_SPARKSETTLE },
		{ "PROP_NOAMBHEAT", PROP_NOAMBHEAT }, { "PROP_DRAWONCTYPE", PROP_DRAWONCTYPE },
		{ "PROP_NOCTYPEDRAW", PROP_NOCTYPEDRAW }, { "FLAG_STAGNANT", 1 }, { "FLAG_SKIPMOVE", 2 },
		{ "FLAG_MOVABLE", 8 }, { "FLAG_PHOTDECO", 8 }, { "ST_NONE", 0 }, { "ST_SOLID", 0 }, { "ST_LIQUID", 0 },
		{ "ST_GAS", 0 }, { "SC_WALL", SC_WALL }, { "SC_ELEC", SC_ELEC }, { "SC_POWERED", SC_POWERED },
		{ "SC_SENSOR", SC_SENSOR }, { "SC_FORCE", SC_FORCE }, { "SC_EXPLOSIVE", SC_EXPLOSIVE }, { "SC_GAS", SC_GAS },
		{ "SC_LIQUID", SC_LIQUID }, { "SC_POWDERS", SC_POWDERS }, { "SC_SOLIDS", SC_SOLIDS },
		{ "SC_NUCLEAR", SC_NUCLEAR }, { "SC_SPECIAL", SC_SPECIAL }, { "SC_LIFE", SC_LIFE }, { "SC_TOOL", SC_TOOL },
		{ "SC_DECO", SC_DECO } };
	for (const auto &[name, value] : constants)
	{
		lua_pushinteger(L, value);
		lua_setfield(L, table, name);
	}
}
}

namespace lua
{
void BuildElementsModule(lua_State *L)
{
	lua_newtable(L);
	// An absolute index, since the pushes below would shift a relative one.
	const int table = lua_gettop(L);
	const luaL_Reg rows[] = { { "allocate", Guarded<AllocateRow> }, { "element", Guarded<ElementRow> },
		{ "property", Guarded<PropertyRow> }, { "free", Guarded<FreeRow> },
		{ "loadDefault", Guarded<LoadDefaultRow> } };
	for (const luaL_Reg &row : rows)
	{
		// Each function carries the module table as its one upvalue, which is where ModuleTable()
		// looks for it; without it SetConstant would have no table to write to.
		lua_pushvalue(L, table);
		lua_pushcclosure(L, row.func, 1);
		lua_setfield(L, table, row.name);
	}
	SetPropertyConstants(L, table);
	// Reads the records as they are now, so LoadDefaultRow must restore the slots before it calls
	// this function.
	SetElementConstants(L, table, Sim(L));
	// Each lua_setglobal pops one value, so the second reference lets both names share one table
	// and leaves the stack as it was on entry.
	lua_pushvalue(L, table);
	lua_setglobal(L, "elem");
	lua_setglobal(L, "elements");
}
}
