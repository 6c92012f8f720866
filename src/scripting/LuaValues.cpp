#include "scripting/private/LuaHelpers.h"

namespace
{
// The registry key of the conversion to text, a function value made while the interpreter
// had room: calling it takes no memory before the call is protected.
const char ValueTextKey = 0;

int ValueText(lua_State *L)
{
	lua::PushValueText(L, 1);
	return 1;
}
}

namespace lua
{
void PushValueText(lua_State *L, int index)
{
	switch (lua_type(L, index))
	{
	case LUA_TNIL:
		lua_pushliteral(L, "nil");
		break;
	case LUA_TBOOLEAN:
		lua_pushstring(L, lua_toboolean(L, index) ? "true" : "false");
		break;
	case LUA_TNUMBER:
		lua_pushvalue(L, index);
		// Converts the copy, not the value itself.
		lua_tostring(L, -1);
		break;
	case LUA_TSTRING:
		lua_pushvalue(L, index);
		break;
	default:
		lua_pushfstring(L, "%s: %p", luaL_typename(L, index), lua_topointer(L, index));
		break;
	}
}

void KeepValueText(lua_State *L)
{
	lua_pushlightuserdata(L, const_cast<char *>(&ValueTextKey));
	lua_pushcfunction(L, ValueText);
	lua_rawset(L, LUA_REGISTRYINDEX);
}

String ErrorValueText(lua_State *L)
{
	// Nearly every error is a string, read as it is: that asks the interpreter for no
	// memory, of which it may have none left. Anything else is converted in a protected
	// call, and when even that finds no room, its own error ("not enough memory") is the
	// text.
	const bool converted = lua_type(L, -1) != LUA_TSTRING;
	if (converted)
	{
		lua_pushlightuserdata(L, const_cast<char *>(&ValueTextKey));
		lua_rawget(L, LUA_REGISTRYINDEX);
		lua_pushvalue(L, -2);
		lua_pcall(L, 1, 1, 0);
	}
	std::size_t length = 0;
	const char *text = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &length) : "";
	String result = ByteString(text, length).DecodeUtf8(true);
	if (converted)
		lua_pop(L, 1);
	return result;
}

void PushRegistryTable(lua_State *L, const char *key)
{
	lua_pushstring(L, key);
	lua_rawget(L, LUA_REGISTRYINDEX);
	if (lua_istable(L, -1))
		return;
	lua_pop(L, 1);
	lua_newtable(L);
	lua_pushstring(L, key);
	lua_pushvalue(L, -2);
	lua_rawset(L, LUA_REGISTRYINDEX);
}
}
