// The ui module: its four functions, and the registration, construction, method calls,
// __tostring and __gc that the seven classes share.
#include <limits>
#include <memory>
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaInterface.h"
#include "ui/Component.h"
#include "ui/Engine.h"
#include "ui/Window.h"

namespace
{
// The registry keys (their addresses) of the module's own tables: every object by its
// wrapper's address, weakly, so that the wrapper finds its userdata without keeping it
// alive; and the windows the engine shows and the widgets on the game screen, the
// program's hold on them, keyed by their userdata.
const char ObjectsKey = 0;
const char ShownWindowsKey = 0;
const char PlacedWidgetsKey = 0;

void PushOwnTable(lua_State *L, const char &key)
{
	lua_pushlightuserdata(L, const_cast<char *>(&key));
	lua_rawget(L, LUA_REGISTRYINDEX);
}

void MakeOwnTable(lua_State *L, const char &key, const char *mode)
{
	lua_pushlightuserdata(L, const_cast<char *>(&key));
	lua_newtable(L);
	if (mode)
	{
		lua_newtable(L);
		lua_pushstring(L, mode);
		lua_setfield(L, -2, "__mode");
		lua_setmetatable(L, -2);
	}
	lua_rawset(L, LUA_REGISTRYINDEX);
}

void *AddressKey(const LuaScriptObject *object)
{
	return const_cast<LuaScriptObject *>(object);
}

// table[key] = true, or cleared. Clearing touches only a key that is there, so that it
// takes no memory: a new key, even for nil, may grow the table.
void Mark(lua_State *L, int table, int key, bool on)
{
	lua_pushvalue(L, key);
	if (on)
		lua_pushboolean(L, 1);
	else
	{
		lua_pushvalue(L, -1);
		lua_rawget(L, table);
		const bool there = !lua_isnil(L, -1);
		lua_pop(L, 1);
		if (!there)
		{
			lua_pop(L, 1);
			return;
		}
		lua_pushnil(L);
	}
	lua_rawset(L, table);
}

// The program's hold on the object at index.
void Hold(lua_State *L, const char &key, int index, bool held)
{
	PushOwnTable(L, key);
	if (lua_istable(L, -1))
		Mark(L, lua_gettop(L), index, held);
	lua_pop(L, 1);
}

// The userdata of an object holds the wrapper's address, null once collected.
template<class T>
T *&Slot(lua_State *L, int index)
{
	return *static_cast<T **>(luaL_checkudata(L, index, T::ClassName));
}

template<class T>
T &CheckObject(lua_State *L, int index)
{
	T *object = Slot<T>(L, index);
	if (!object)
		luaL_error(L, "This %s has been collected", T::ClassName);
	return *object;
}

template<class T>
int CallMethod(lua_State *L)
{
	T &object = CheckObject<T>(L, 1);
	lua_remove(L, 1);
	const auto *method = static_cast<const lua::Method<T> *>(lua_touserdata(L, lua_upvalueindex(1)));
	return (object.*(method->function))(L);
}

template<class T>
int Construct(lua_State *L)
{
	if (lua_gettop(L) == 0)
		return 0;
	lua_remove(L, 1);
	// The arguments are read before the userdata is pushed above them.
	auto object = std::make_unique<T>(L);
	auto **slot = static_cast<T **>(lua_newuserdata(L, sizeof(T *)));
	*slot = object.release();
	luaL_getmetatable(L, T::ClassName);
	lua_setmetatable(L, -2);
	// The object's own table: its callbacks and the widgets it keeps.
	lua_newtable(L);
	lua_setfenv(L, -2);
	PushOwnTable(L, ObjectsKey);
	lua_pushlightuserdata(L, AddressKey(*slot));
	lua_pushvalue(L, -3);
	lua_rawset(L, -3);
	lua_pop(L, 1);
	return 1;
}

template<class T>
int ToString(lua_State *L)
{
	lua_pushfstring(L, "%s (%p)", T::ClassName, static_cast<void *>(Slot<T>(L, 1)));
	return 1;
}

template<class T>
int Collect(lua_State *L)
{
	T *&slot = Slot<T>(L, 1);
	if (!slot)
		return 0;
	std::unique_ptr<T> object(slot);
	slot = nullptr;
	object->collected = true;
	object->Detach();
	// A script may call __gc itself, on an object the program still holds; and the address
	// may serve a new object once the wrapper is deleted.
	Hold(L, ShownWindowsKey, 1, false);
	Hold(L, PlacedWidgetsKey, 1, false);
	PushOwnTable(L, ObjectsKey);
	if (lua_istable(L, -1))
	{
		lua_pushlightuserdata(L, AddressKey(object.get()));
		Mark(L, lua_gettop(L) - 1, lua_gettop(L), false);
		lua_pop(L, 1);
	}
	lua_pop(L, 1);
	object->host->Retire(std::move(object));
	return 0;
}

template<class T>
void RegisterClass(lua_State *L)
{
	lua_newtable(L);
	const int methods = lua_gettop(L);
	for (const lua::Method<T> &method : T::Methods())
	{
		lua_pushlightuserdata(L, const_cast<lua::Method<T> *>(&method));
		lua_pushcclosure(L, lua::Guarded<CallMethod<T>>, 1);
		lua_setfield(L, methods, method.name);
	}
	lua_pushcfunction(L, lua::Guarded<Construct<T>>);
	lua_setfield(L, methods, "new");

	luaL_newmetatable(L, T::ClassName);
	lua_pushvalue(L, methods);
	lua_setfield(L, -2, "__metatable");
	lua_pushvalue(L, methods);
	lua_setfield(L, -2, "__index");
	lua_pushcfunction(L, ToString<T>);
	lua_setfield(L, -2, "__tostring");
	lua_pushcfunction(L, Collect<T>);
	lua_setfield(L, -2, "__gc");
	lua_pop(L, 1);

	lua_newtable(L);
	lua_pushcfunction(L, lua::Guarded<Construct<T>>);
	lua_setfield(L, -2, "__call");
	lua_setmetatable(L, methods);
	lua_setglobal(L, T::ClassName);
}

template<class T>
LuaComponent *ComponentOf(lua_State *L, int index)
{
	if (!lua_getmetatable(L, index))
		return nullptr;
	luaL_getmetatable(L, T::ClassName);
	const bool same = lua_rawequal(L, -1, -2);
	lua_pop(L, 2);
	if (!same)
		return nullptr;
	T *object = *static_cast<T **>(lua_touserdata(L, index));
	if (!object)
		luaL_error(L, "This %s has been collected", T::ClassName);
	return object;
}

LuaWindow &CheckWindow(lua_State *L, int index)
{
	return CheckObject<LuaWindow>(L, index);
}

int ShowWindow(lua_State *L)
{
	ui::Window *window = CheckWindow(L, 1).ToolkitWindow();
	ui::Engine &engine = ui::Engine::Instance();
	// Held first: a shown window must not be collected, whatever the script keeps of it.
	Hold(L, ShownWindowsKey, 1, true);
	if (engine.CurrentWindow != window)
		engine.PushWindow(window);
	return 0;
}

int CloseWindow(lua_State *L)
{
	ui::Window *window = CheckWindow(L, 1).ToolkitWindow();
	window->DismissIfTop();
	if (!ui::Engine::Instance().HoldsWindow(window))
		Hold(L, ShownWindowsKey, 1, false);
	return 0;
}

int AddComponent(lua_State *L)
{
	LuaComponent &component = lua::CheckComponent(L, 1);
	ui::Window *game = LuaScriptInterface::Of(L).GameWindow();
	// Only a widget in no window is placed.
	if (!game || !component.Widget() || component.Widget()->ParentWindow)
		return 0;
	Hold(L, PlacedWidgetsKey, 1, true);
	component.AddTo(game);
	return 0;
}

int RemoveComponent(lua_State *L)
{
	LuaComponent &component = lua::CheckComponent(L, 1);
	ui::Window *game = LuaScriptInterface::Of(L).GameWindow();
	if (!game)
		return 0;
	component.RemoveFrom(game);
	if (!component.Widget() || component.Widget()->ParentWindow != game)
		Hold(L, PlacedWidgetsKey, 1, false);
	return 0;
}
}

namespace lua
{
void RegisterInterface(lua_State *L, int table)
{
	SetFunctions(L, table,
		{ { "showWindow", Guarded<ShowWindow> }, { "closeWindow", Guarded<CloseWindow> },
			{ "addComponent", Guarded<AddComponent> }, { "removeComponent", Guarded<RemoveComponent> } });
	RegisterClass<LuaWindow>(L);
	RegisterClass<LuaButton>(L);
	RegisterClass<LuaLabel>(L);
	RegisterClass<LuaTextbox>(L);
	RegisterClass<LuaCheckbox>(L);
	RegisterClass<LuaSlider>(L);
	RegisterClass<LuaProgressBar>(L);
	MakeOwnTable(L, ObjectsKey, "v");
	MakeOwnTable(L, ShownWindowsKey, nullptr);
	MakeOwnTable(L, PlacedWidgetsKey, nullptr);
}

void ReleaseClosedWindows(lua_State *L)
{
	PushOwnTable(L, ShownWindowsKey);
	if (!lua_istable(L, -1))
	{
		lua_pop(L, 1);
		return;
	}
	const ui::Engine &engine = ui::Engine::Instance();
	// Clearing the key just visited is allowed while the table is walked, and takes no
	// memory.
	lua_pushnil(L);
	while (lua_next(L, -2))
	{
		lua_pop(L, 1);
		auto *const *slot = static_cast<LuaWindow *const *>(lua_touserdata(L, -1));
		if (!slot || !*slot || !engine.HoldsWindow((*slot)->ToolkitWindow()))
		{
			lua_pushvalue(L, -1);
			lua_pushnil(L);
			lua_rawset(L, -4);
		}
	}
	lua_pop(L, 1);
}

LuaComponent &CheckComponent(lua_State *L, int index)
{
	if (lua_type(L, index) == LUA_TUSERDATA)
		for (auto test : { ComponentOf<LuaButton>, ComponentOf<LuaLabel>, ComponentOf<LuaTextbox>,
				 ComponentOf<LuaCheckbox>, ComponentOf<LuaSlider>, ComponentOf<LuaProgressBar> })
			if (LuaComponent *component = test(L, index))
				return *component;
	luaL_typerror(L, index, "Component");
	throw std::logic_error("unreachable");
}

String CheckText(lua_State *L, int index)
{
	std::size_t length = 0;
	const char *text = luaL_checklstring(L, index, &length);
	return ByteString(text, length).DecodeUtf8(true);
}

void PushText(lua_State *L, const String &text)
{
	const ByteString bytes = text.EncodeUtf8();
	lua_pushlstring(L, bytes.data(), bytes.size());
}
}

// A widget made inside a coroutine outlives it: its callbacks run on the host's own state.
LuaScriptObject::LuaScriptObject(lua_State *L) : host(&LuaScriptInterface::Of(L))
{
	state = host->State();
	host->TrackScriptObject(this, true);
}

LuaScriptObject::~LuaScriptObject()
{
	host->TrackScriptObject(this, false);
}

void LuaScriptObject::PushObject() const
{
	PushObjectOn(state);
}

void LuaScriptObject::PushObjectOn(lua_State *L) const
{
	PushOwnTable(L, ObjectsKey);
	if (lua_istable(L, -1))
	{
		lua_pushlightuserdata(L, AddressKey(this));
		lua_rawget(L, -2);
		lua_replace(L, -2);
	}
	else
	{
		lua_pop(L, 1);
		lua_pushnil(L);
	}
}

bool LuaScriptObject::PushCallback(int reference) const
{
	return PushCallbackOn(state, reference);
}

bool LuaScriptObject::PushCallbackOn(lua_State *L, int reference) const
{
	PushObjectOn(L);
	lua_getfenv(L, -1);
	if (!lua_istable(L, -1))
	{
		lua_pop(L, 2);
		return false;
	}
	lua_rawgeti(L, -1, reference);
	lua_replace(L, -3);
	lua_pop(L, 1);
	return true;
}

bool LuaScriptObject::HoldsFunction(lua_State *L, int reference, int index) const
{
	if (!reference || !PushCallbackOn(L, reference))
		return false;
	const bool same = lua_rawequal(L, -1, index);
	lua_pop(L, 1);
	return same;
}

void LuaScriptObject::DropCallback(lua_State *L, int &reference)
{
	// The key is there, so clearing it takes no memory: a stop may drop it anywhere.
	PushObjectOn(L);
	lua_getfenv(L, -1);
	if (lua_istable(L, -1))
	{
		lua_pushnil(L);
		lua_rawseti(L, -2, reference);
	}
	lua_pop(L, 2);
	reference = 0;
}

void LuaScriptObject::ReplaceCallback(lua_State *L, int &reference)
{
	const bool set = !lua_isnil(L, 1);
	if (set)
		luaL_checktype(L, 1, LUA_TFUNCTION);
	PushObjectOn(L);
	lua_getfenv(L, -1);
	if (!lua_istable(L, -1))
		luaL_error(L, "This object cannot keep callbacks");
	const int table = lua_gettop(L);
	int key = 0;
	if (set)
	{
		key = lastCallbackKey == std::numeric_limits<int>::max() ? 1 : lastCallbackKey + 1;
		lua_pushvalue(L, 1);
		lua_rawseti(L, table, key);
		lastCallbackKey = key;
		host->NoteCallbackReference(key, this);
	}
	// The function it replaces goes with its key; that key is there, so clearing it takes
	// no memory.
	if (reference)
	{
		lua_pushnil(L);
		lua_rawseti(L, table, reference);
	}
	reference = key;
	lua_pop(L, 2);
}

void LuaScriptObject::Keep(lua_State *L, int index, bool kept)
{
	PushObjectOn(L);
	lua_getfenv(L, -1);
	if (lua_istable(L, -1))
		Mark(L, lua_gettop(L), index, kept);
	lua_pop(L, 2);
}

bool LuaScriptObject::CallsAllowed(int reference) const
{
	return reference && !collected && host->CallsScripts();
}

void LuaScriptObject::FinishCall(int argumentCount)
{
	// A stopped callback is dropped by the call itself, here and wherever else it is set,
	// or the prompt would come back for it.
	if (host->ProtectedCall(state, argumentCount, 0) != 0)
	{
		host->WriteLog(CommandInterface::LogError, lua::ErrorValueText(state));
		lua_pop(state, 1);
	}
}
