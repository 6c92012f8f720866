// vlm.parts: every element is one proxy table that addresses the particle indexed last.
// Values from scripts pass one check before they reach the particle array.
#include <cmath>
#include <cstring>
#include <limits>
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaValueChecks.h"
#include "simulation/Simulation.h"

namespace
{
// Registry key of the one proxy table: PushParticleArray stores it and PartsIndex fetches it.
constexpr const char *ProxyKey = "particleproxy";

bool InParticleRange(lua_Integer index)
{
	return index >= 0 && index < NUM_PARTS;
}

// Remembers the index in the host and returns the shared proxy. After a = parts[1] and b =
// parts[2], a and b are the same table, and a.x reads particle 2.
int PartsIndex(lua_State *L)
{
	// Checked as a number: NaN or a huge one has no integer to convert to.
	const lua_Number index = std::trunc(luaL_optnumber(L, 2, 0));
	// Written as a negated range so that NaN, which fails every comparison, is refused too.
	// Fractions are cut first: 2.9 addresses particle 2.
	if (!(index >= 0 && index < NUM_PARTS))
		return luaL_error(L, "array index out of bounds");
	LuaScriptInterface::Of(L).currentParticle = int(index);
	lua_pushstring(L, ProxyKey);
	lua_rawget(L, LUA_REGISTRYINDEX);
	return 1;
}

int ReadOnly(lua_State *L)
{
	return luaL_error(L, "table readonly");
}

int FieldRead(lua_State *L)
{
	LuaScriptInterface &host = LuaScriptInterface::Of(L);
	const char *name = luaL_optstring(L, 2, "");
	const int index = host.currentParticle;
	// The index was stored by an earlier call, so it is tested again before it reaches the array.
	if (!InParticleRange(index))
		return luaL_error(L, "Out of range");
	int format = 0;
	const int offset = CommandInterface::ParticleFieldOffset(name, &format);
	if (offset < 0)
	{
		if (!std::strcmp(name, "id"))
		{
			lua_pushinteger(L, index);
			return 1;
		}
		return luaL_error(L, "Invalid property");
	}
	// Dead particles can be read; it is FieldWrite that insists on a type.
	lua::PushParticleField(L, host.CurrentSimulation()->parts[index], offset, format);
	return 1;
}

// Writes to the particle indexed last. Each branch checks its value before it touches the record,
// so a refused value leaves the particle unchanged.
int FieldWrite(lua_State *L)
{
	LuaScriptInterface &host = LuaScriptInterface::Of(L);
	Simulation &sim = *host.CurrentSimulation();
	const char *name = luaL_optstring(L, 2, "");
	const int index = host.currentParticle;
	if (!InParticleRange(index))
		return luaL_error(L, "Out of range");
	ParticleRecord &part = sim.parts[index];
	if (!part.type)
		return luaL_error(L, "Dead particle");
	int format = 0;
	const int offset = CommandInterface::ParticleFieldOffset(name, &format);
	if (offset < 0)
		return luaL_error(L, "Invalid property");
	auto *field = reinterpret_cast<unsigned char *>(&part) + offset;
	if (format == CommandInterface::FormatFloat)
	{
		const float value = lua::CheckParticleFloat(L, 3, name);
		std::memcpy(field, &value, sizeof(value));
	}
	else if (format == CommandInterface::FormatElement)
	{
		const int type = lua::CheckElementValue(L, 3, name);
		// The map entry is at the particle's rounded pixel, where ChangeType looks.
		int x, y;
		// When PixelOf gives no pixel, the type stays as it is and no error is raised.
		if (PixelOf(part, x, y))
			sim.ChangeType(index, x, y, type);
	}
	else
	{
		const int value = lua::CheckIntValue(L, 3, name);
		std::memcpy(field, &value, sizeof(value));
	}
	return 0;
}

// Leaves one empty table on the stack. It has to stay empty, because Lua calls the two handlers
// just for keys that the table does not hold.
void PushMetaTable(lua_State *L, lua_CFunction index, lua_CFunction newIndex)
{
	lua_newtable(L);
	lua_newtable(L);
	lua_pushcfunction(L, index);
	lua_setfield(L, -2, "__index");
	lua_pushcfunction(L, newIndex);
	lua_setfield(L, -2, "__newindex");
	lua_setmetatable(L, -2);
}
}

namespace lua
{
// Everything that is not a float, element numbers included, is read as an int.
void PushParticleField(lua_State *L, const ParticleRecord &part, int offset, int format)
{
	const auto *field = reinterpret_cast<const unsigned char *>(&part) + offset;
	if (format == CommandInterface::FormatFloat)
	{
		float value;
		std::memcpy(&value, field, sizeof(value));
		lua_pushnumber(L, value);
	}
	else
	{
		int value;
		std::memcpy(&value, field, sizeof(value));
		lua_pushinteger(L, value);
	}
}

// table must not be relative to the top of the stack: the push before lua_setfield would shift it
// by one.
void SetFunctions(lua_State *L, int table, std::initializer_list<luaL_Reg> rows)
{
	for (const luaL_Reg &row : rows)
	{
		lua_pushcfunction(L, row.func);
		lua_setfield(L, table, row.name);
	}
}

// Builds two tables: the proxy, whose handlers reach the fields, goes to the registry, and the
// array, whose handler picks the particle, stays on the stack for the caller.
void PushParticleArray(lua_State *L)
{
	PushMetaTable(L, Guarded<FieldRead>, Guarded<FieldWrite>);
	lua_pushstring(L, ProxyKey);
	// Puts the key under the table, the order in which lua_rawset expects them.
	lua_insert(L, -2);
	lua_rawset(L, LUA_REGISTRYINDEX);
	PushMetaTable(L, Guarded<PartsIndex>, ReadOnly);
}

float CheckFloatValue(lua_State *L, int index, const char *field)
{
	const lua_Number value = luaL_optnumber(L, index, 0);
	// Compared as lua_Number before narrowing, so 1e39 is refused here instead of overflowing the
	// float.
	if (!std::isfinite(value) || std::fabs(value) > lua_Number(std::numeric_limits<float>::max()))
		return float(luaL_error(L, "Invalid value for %s: not a finite float", field));
	return float(value);
}

// Converting a number outside int's range is undefined in C++, so the ends are handled first: 3e9
// gives 2147483647, -2.7 gives -2 and NaN gives 0.
int SaturatedInt(lua_Number value)
{
	value = std::trunc(value);
	if (std::isnan(value))
		return 0;
	if (value <= lua_Number(std::numeric_limits<int>::min()))
		return std::numeric_limits<int>::min();
	if (value >= lua_Number(std::numeric_limits<int>::max()))
		return std::numeric_limits<int>::max();
	return int(value);
}

// A missing or nil value counts as 0. NaN and infinities are errors, while large finite numbers
// saturate. Without a field name the error speaks of the argument instead.
int CheckIntValue(lua_State *L, int index, const char *field)
{
	const lua_Number value = luaL_optnumber(L, index, 0);
	if (!std::isfinite(value))
		return field ? luaL_error(L, "Invalid value for %s: not a finite number", field) :
					   luaL_argerror(L, index, "not a finite number");
	return SaturatedInt(value);
}

int CheckElementValue(lua_State *L, int index, const char *field)
{
	const lua_Number value = std::trunc(luaL_optnumber(L, index, 0));
	// Negated so that NaN fails as well.
	if (!(value >= 0 && value < PT_NUM))
		return luaL_error(L, "Invalid value for %s: not an element number", field);
	return int(value);
}

float CheckParticleFloat(lua_State *L, int index, const char *field)
{
	const float value = CheckFloatValue(L, index, field);
	// A position outside the field would address the maps outside them.
	const bool isX = !std::strcmp(field, "x"), isY = !std::strcmp(field, "y");
	// The upper edge is excluded, since x = XRES would already be one pixel too far. Other fields
	// pass with the finite check alone; field is compared as a string and must not be null.
	if ((isX || isY) && !(value >= 0.0f && value < float(isX ? XRES : YRES)))
		return float(luaL_error(L, "Invalid value for %s: outside the field", field));
	return value;
}

// The fallback applies to nil as well as to a missing argument and is returned unchecked. Anything
// else must be a number.
int OptIntArgument(lua_State *L, int index, int fallback)
{
	if (lua_isnoneornil(L, index))
		return fallback;
	luaL_checknumber(L, index);
	return CheckIntValue(L, index);
}

// Here a missing argument is an error, where CheckIntValue would give 0.
int CheckIntArgument(lua_State *L, int index, const char *field)
{
	luaL_checknumber(L, index);
	return CheckIntValue(L, index, field);
}

int OptPlaceArgument(lua_State *L, int index, int fallback)
{
	return OptIntArgument(L, index, fallback);
}
}
