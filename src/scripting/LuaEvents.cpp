// The scripts' event hooks: key, mouse and step functions registered through vlm live in
// three registry tables and are called in order for each event of the game screen.
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "simulation/Simulation.h"
#include "ui/Frontend.h"

namespace
{
constexpr int ShiftMask = 0x0001;
constexpr int CtrlMask = 0x0040 | 0x0080;
constexpr int AltMask = 0x0100;

int LuaButton(unsigned button)
{
	return button == 3 ? 4 : int(button);
}
}

template<class PushArguments>
bool LuaScriptInterface::CallEach(
	lua_State *L, const char *key, int argumentCount, bool stopOnFalse, PushArguments push)
{
	lua::PushRegistryTable(L, key);
	const int table = lua_gettop(L);
	bool result = true;
	int i = 1;
	// A stop drops entries of this list, before the running one too: the index follows.
	dispatches.push_back({ key, &i });
	struct DispatchEnds
	{
		std::vector<Dispatch> &dispatches;
		~DispatchEnds() { dispatches.pop_back(); }
	} dispatchEnds{ dispatches };
	for (; i <= int(lua_objlen(L, table)) && (result || !stopOnFalse) && CallsScripts(); ++i)
	{
		lua_rawgeti(L, table, i);
		push(L);
		if (ProtectedCall(L, argumentCount, 1) != 0)
			WriteLog(LogError, lua::ErrorValueText(L));
		else if (!lua_isnil(L, -1))
			result = lua_toboolean(L, -1);
		lua_pop(L, 1);
	}
	lua_pop(L, 1);
	return result;
}

template<class PushArguments>
bool LuaScriptInterface::RunCallbacks(const char *key, int argumentCount, bool stopOnFalse, PushArguments push)
{
	if (!CallsScripts())
		return true;
	bool result = true;
	// The host's own steps are protected too: the table, the arguments and the text of an
	// error may find the interpreter out of memory, which outside a protected call would
	// end the program.
	auto run = [&](lua_State *L) { result = CallEach(L, key, argumentCount, stopOnFalse, push); };
	if (lua::ProtectedRun(state, run) != 0)
	{
		WriteLog(LogError, lua::ErrorValueText(state));
		lua_pop(state, 1);
	}
	return result;
}

bool LuaScriptInterface::KeyDispatch(int key, int character, int modifiers, int event)
{
	ResetTimeout();
	char text = char(character & 0xFF);
	if ((modifiers & CtrlMask) && (character < 32 || character > 126) && key <= 255)
		text = char(key & 0xFF);
	const bool result = RunCallbacks(lua::KeyFunctions, 4, true, [&](lua_State *L) {
		lua_pushlstring(L, &text, 1);
		lua_pushinteger(L, key);
		lua_pushinteger(L, modifiers);
		lua_pushinteger(L, event);
	});
	return result && shortcutsEnabled;
}

bool LuaScriptInterface::MouseDispatch(int x, int y, int button, int event, int wheel)
{
	ResetTimeout();
	return RunCallbacks(lua::MouseFunctions, 5, true, [&](lua_State *L) {
		lua_pushinteger(L, x);
		lua_pushinteger(L, y);
		lua_pushinteger(L, button);
		lua_pushinteger(L, event);
		lua_pushinteger(L, wheel);
	});
}

bool LuaScriptInterface::HandleMouseMove(int x, int y, int, int)
{
	mouseX = x;
	mouseY = y;
	return true;
}

bool LuaScriptInterface::HandleMouseDown(int x, int y, unsigned button)
{
	mouseHeld = true;
	mouseX = x;
	mouseY = y;
	mouseButton = LuaButton(button);
	return MouseDispatch(x, y, mouseButton, 1, 0);
}

bool LuaScriptInterface::HandleMouseUp(int x, int y, unsigned button, unsigned char kind)
{
	mouseButton = 0;
	if (kind != 1)
	{
		mouseX = x;
		mouseY = y;
	}
	if (!mouseHeld)
		return true;
	if (kind == 2)
		return MouseDispatch(x, y, LuaButton(button), 5, 0);
	mouseHeld = false;
	return MouseDispatch(x, y, LuaButton(button), kind == 1 ? 4 : 2, 0);
}

bool LuaScriptInterface::HandleMouseWheel(int x, int y, int delta)
{
	return MouseDispatch(x, y, mouseHeld ? mouseButton : 0, 0, delta);
}

bool LuaScriptInterface::HandleMouseTick()
{
	lua::ReleaseClosedWindows(state);
	DeleteRetired();
	if (!mouseHeld)
		return true;
	return MouseDispatch(mouseX, mouseY, mouseButton, 3, 0);
}

bool LuaScriptInterface::HandleKeyPress(int key, int scan, bool, bool, bool, bool)
{
	return KeyDispatch(key, scan, Frontend::KeyModifierState(), 1);
}

bool LuaScriptInterface::HandleKeyRelease(int key, int, bool, bool shift, bool ctrl, bool alt)
{
	const int modifiers = (shift ? ShiftMask : 0) | (ctrl ? 0x0040 : 0) | (alt ? AltMask : 0);
	return KeyDispatch(key, key < 256 ? key : 0, modifiers, 2);
}

void LuaScriptInterface::HandleFrame()
{
	lua_State *L = state;
	// What the host publishes it writes raw: a script's metamethod on these tables never
	// runs for it. The writes are protected all the same, for want of memory.
	auto logFailure = [this, L](auto &write) {
		if (lua::ProtectedRun(L, write) != 0)
		{
			WriteLog(LogError, lua::ErrorValueText(L));
			lua_pop(L, 1);
		}
	};
	auto publish = [this](lua_State *L) {
		lua_pushstring(L, "simulation");
		lua_rawget(L, LUA_GLOBALSINDEX);
		if (lua_istable(L, -1))
		{
			lua_pushstring(L, "NUM_PARTS");
			lua_pushinteger(L, CurrentSimulation()->liveCount);
			lua_rawset(L, -3);
		}
		lua_pop(L, 1);
		lua_rawgeti(L, LUA_REGISTRYINDEX, legacyTableRef);
		if (lua_istable(L, -1))
		{
			lua_pushstring(L, "mousex");
			lua_pushinteger(L, mouseX);
			lua_rawset(L, -3);
			lua_pushstring(L, "mousey");
			lua_pushinteger(L, mouseY);
			lua_rawset(L, -3);
		}
		lua_pop(L, 1);
	};
	logFailure(publish);
	ResetTimeout();
	RunCallbacks(lua::StepFunctions, 0, false, [](lua_State *) {});
}
