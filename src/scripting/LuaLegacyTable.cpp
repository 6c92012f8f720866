// The rows of the legacy table vlm that the host itself provides: logging (also the
// global print), the registration of the event hooks, and the metatable that reads and
// writes the selected tools and the brush through vlm's fields.
#include <cstring>
#include <utility>
#include "game/Brush.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaValueChecks.h"

namespace
{
// The parameter is the address of a key constant, since a string literal cannot be a template
// argument. Each key thus gets its own plain C function that appends to its own list, and anything
// but a function is ignored.
template<const char *const *key>
int Register(lua_State *L)
{
	if (!lua_isfunction(L, 1))
		return 0;
	lua::PushRegistryTable(L, *key);
	lua_pushvalue(L, 1);
	// The function lies on top with the list below it. A list of two gets the new hook in slot 3,
	// so hooks keep their order of registration.
	lua_rawseti(L, -2, int(lua_objlen(L, -2)) + 1);
	LuaScriptInterface::Of(L).NoteListRegistration(L, *key, 1);
	return 0;
}

// Every entry equal to the function goes; the later ones move down.
template<const char *const *key>
int Unregister(lua_State *L)
{
	if (!lua_isfunction(L, 1))
		return 0;
	lua::PushRegistryTable(L, *key);
	// An absolute index, because the loops push values and a relative one would shift.
	const int table = lua_gettop(L);
	const int count = int(lua_objlen(L, table));
	int kept = 0;
	// Compacts in place: removing f from {f, g, f, h} moves g to 1 and h to 2. kept stays below i
	// until the write, so no unread entry is overwritten.
	for (int i = 1; i <= count; ++i)
	{
		lua_rawgeti(L, table, i);
		if (lua_equal(L, -1, 1))
			lua_pop(L, 1);
		else
			lua_rawseti(L, table, ++kept);
	}
	// Clears the leftover tail, slots 3 and 4 in that example, so that the length is right for the
	// next append.
	for (int i = kept + 1; i <= count; ++i)
	{
		lua_pushnil(L);
		lua_rawseti(L, table, i);
	}
	return 0;
}

constexpr const char *StepKey = lua::StepFunctions;
constexpr const char *KeyKey = lua::KeyFunctions;
constexpr const char *MouseKey = lua::MouseFunctions;

// The position is the slot number that SelectedIdentifier and AssignTool receive, so the order
// matters.
constexpr const char *SlotKeys[] = { "selectedl", "selectedr", "selecteda", "selectedreplace" };

int SlotOf(const char *key)
{
	for (int slot = 0; slot < 4; ++slot)
		if (!std::strcmp(key, SlotKeys[slot]))
			return slot;
	return -1;
}

// Works just inside the two closures made by SetLegacyMetatable, which carry the host as their
// first upvalue.
LuaScriptInterface &UpvalueHost(lua_State *L)
{
	return *static_cast<LuaScriptInterface *>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Lua calls this for keys that vlm itself does not hold, so the registered functions are found
// without it. Tools and brush are read from the host on each access and not stored in the table.
int LegacyIndex(lua_State *L)
{
	const char *key = luaL_checkstring(L, 2);
	LuaScriptInterface &host = UpvalueHost(L);
	GameModel &model = *host.Model();
	if (const int slot = SlotOf(key); slot >= 0)
	{
		const ByteString &identifier = host.SelectedIdentifier(slot);
		lua_pushlstring(L, identifier.data(), identifier.size());
		return 1;
	}
	if (!std::strcmp(key, "brushx") || !std::strcmp(key, "brushy"))
	{
		Brush *brush = model.CurrentBrush();
		// Without a brush both radii read as 0.
		const ui::XY radius = brush ? brush->Radius() : ui::XY(0, 0);
		// The sixth character is all that separates brushx from brushy.
		lua_pushinteger(L, key[5] == 'x' ? radius.x : radius.y);
		return 1;
	}
	if (!std::strcmp(key, "brushID"))
	{
		lua_pushinteger(L, model.CurrentBrushIndex());
		return 1;
	}
	// A raw read, since a normal one would call this handler again without end.
	lua_rawget(L, 1);
	return 1;
}

int LegacyNewIndex(lua_State *L)
{
	const char *key = luaL_checkstring(L, 2);
	LuaScriptInterface &host = UpvalueHost(L);
	GameModel &model = *host.Model();
	if (const int slot = SlotOf(key); slot >= 0)
	{
		const char *identifier = luaL_checkstring(L, 3);
		// Looked up before anything is assigned, so an unknown identifier leaves the slot as it
		// was.
		Tool *tool = model.FindTool(identifier);
		if (!tool)
			return luaL_error(L, "Invalid tool identifier: %s", identifier);
		host.Controller()->AssignTool(slot, tool);
		return 0;
	}
	if (!std::strcmp(key, "brushx") || !std::strcmp(key, "brushy"))
	{
		// Refuses nil, which CheckIntValue would take as 0.
		luaL_checknumber(L, 3);
		const int value = lua::CheckIntValue(L, 3, key);
		Brush *brush = model.CurrentBrush();
		const ui::XY radius = brush ? brush->Radius() : ui::XY(0, 0);
		// Changes one radius and passes the other back as it is: with a brush of (4,7), setting
		// brushx to 10 asks for (10,7).
		host.Controller()->ResizeBrush(key[5] == 'x' ? ui::XY(value, radius.y) : ui::XY(radius.x, value));
		return 0;
	}
	if (!std::strcmp(key, "brushID"))
	{
		luaL_checknumber(L, 3);
		model.SelectBrush(lua::CheckIntValue(L, 3, key));
		return 0;
	}
	// Stores other keys raw, because a normal assignment would come straight back here.
	lua_rawset(L, 1);
	return 0;
}
}

namespace lua
{
int Log(lua_State *L)
{
	// Counted before the buffer starts, as the buffer may keep pieces of text on the stack above
	// the arguments.
	const int count = lua_gettop(L);
	luaL_Buffer text;
	luaL_buffinit(L, &text);
	for (int i = 1; i <= count; ++i)
	{
		if (i > 1)
			luaL_addstring(&text, ", ");
		PushValueText(L, i);
		luaL_addvalue(&text);
	}
	luaL_pushresult(&text);
	LuaScriptInterface::Of(L).WriteScriptOutput(ErrorValueText(L));
	return 0;
}

void RegisterLegacyFunctions(lua_State *L, int table)
{
	SetFunctions(L, table, {
		{ "log", Guarded<Log> },
		{ "register_step", Guarded<Register<&StepKey>> },
		{ "unregister_step", Unregister<&StepKey> },
		{ "register_mouseclick", Guarded<Register<&MouseKey>> },
		{ "unregister_mouseclick", Unregister<&MouseKey> },
		{ "register_keypress", Guarded<Register<&KeyKey>> },
		{ "unregister_keypress", Unregister<&KeyKey> },
	});
	// The aliases are the same function values, not copies.
	const std::pair<const char *, const char *> aliases[] = {
		{ "register_mouseevent", "register_mouseclick" },
		{ "unregister_mouseevent", "unregister_mouseclick" },
		{ "register_keyevent", "register_keypress" },
		{ "unregister_keyevent", "unregister_keypress" },
	};
	// Has to run after SetFunctions, which stores the rows that are looked up here.
	for (const auto &[alias, row] : aliases)
	{
		lua_getfield(L, table, row);
		lua_setfield(L, table, alias);
	}
}

// Lua does not own a light userdata, so the host must stay alive as long as scripts can reach the
// table.
void SetLegacyMetatable(lua_State *L, int table, void *host)
{
	lua_newtable(L);
	lua_pushlightuserdata(L, host);
	lua_pushcclosure(L, Guarded<LegacyIndex>, 1);
	lua_setfield(L, -2, "__index");
	lua_pushlightuserdata(L, host);
	lua_pushcclosure(L, Guarded<LegacyNewIndex>, 1);
	lua_setfield(L, -2, "__newindex");
	lua_setmetatable(L, table);
}
}
