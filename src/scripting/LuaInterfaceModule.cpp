// The ui module: its four functions, and the registration, construction, method calls,
// __tostring and __gc that the seven classes share.
#include <memory>
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaInterface.h"
#include "ui/Component.h"
#include "ui/Engine.h"
#include "ui/Window.h"

namespace
{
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
	lua_pushvalue(L, -1);
	(*slot)->objectReference = luaL_ref(L, LUA_REGISTRYINDEX);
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
	if (engine.CurrentWindow != window)
		engine.PushWindow(window);
	return 0;
}

int CloseWindow(lua_State *L)
{
	CheckWindow(L, 1).ToolkitWindow()->DismissIfTop();
	return 0;
}

int AddComponent(lua_State *L)
{
	LuaComponent &component = lua::CheckComponent(L, 1);
	if (ui::Window *game = LuaScriptInterface::Of(L).GameWindow())
		component.AddTo(game);
	return 0;
}

int RemoveComponent(lua_State *L)
{
	LuaComponent &component = lua::CheckComponent(L, 1);
	if (ui::Window *game = LuaScriptInterface::Of(L).GameWindow())
		component.RemoveFrom(game);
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
	lua_rawgeti(state, LUA_REGISTRYINDEX, objectReference);
}

int LuaScriptObject::CallbackArgument(lua_State *L)
{
	// nil switches the callback off; anything else, nothing included, must be a function.
	if (lua_isnil(L, 1))
		return 0;
	luaL_checktype(L, 1, LUA_TFUNCTION);
	lua_pushvalue(L, 1);
	const int reference = luaL_ref(L, LUA_REGISTRYINDEX);
	LuaScriptInterface::Of(L).NoteCallbackReference(reference);
	return reference;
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
