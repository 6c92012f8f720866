#include "scripting/private/LuaHelpers.h"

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

String ErrorValueText(lua_State *L)
{
	PushValueText(L, -1);
	std::size_t length = 0;
	const char *text = lua_tolstring(L, -1, &length);
	String result = ByteString(text, length).DecodeUtf8(true);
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
