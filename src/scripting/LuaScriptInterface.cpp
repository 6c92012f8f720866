#include "scripting/LuaScriptInterface.h"
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <lua.hpp>
extern "C"
{
#include <luajit.h>
}
#include "core/Platform.h"
#include "client/Client.h"
#include "game/GameModel.h"
#include "game/Tool.h"
#include "scripting/SocketModuleText.h"
#include "scripting/VLMScriptInterface.h"
#include "scripting/private/LuaElementFields.h"
#include "scripting/private/LuaInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaModules.h"
#include "simulation/ElementUpdateHook.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"

extern "C" int luaopen_socket_core(lua_State *L);

namespace
{
constexpr const char *AutorunFile = "autorun.lua";
// A script is text that a person wrote or pasted: megabytes at the very most.
constexpr Platform::FileLimit AutorunLimit{ std::size_t(16) << 20, "a script" };

// Lua calls C with the state alone; an error outside every protected call ends here.
int Panic(lua_State *L)
{
	lua::PushValueText(L, -1);
	std::string text = lua_tostring(L, -1);
	throw std::runtime_error("Unprotected lua panic: " + text);
}

// xpcall's handler runs inside the hook when the hook raised the error, where LuaJIT runs
// no hook: a handler that looped there could never be stopped. So once a script is
// stopped, its handlers are passed over and the error goes on as it is. Both halves are
// C, so that the debug library finds no upvalue to take the unguarded original from or
// to replace the check with.
int GuardedXpcallHandler(lua_State *L)
{
	if (LuaScriptInterface::Of(L).Stopping())
		return 1;
	lua_pushvalue(L, lua_upvalueindex(1));
	lua_insert(L, 1);
	lua_call(L, lua_gettop(L) - 1, 1);
	return 1;
}

int GuardedXpcall(lua_State *L)
{
	// As the interpreter's own: a missing handler is a nil one.
	if (lua_gettop(L) < 2)
		lua_settop(L, 2);
	luaL_checktype(L, 2, LUA_TFUNCTION);
	luaL_checkstack(L, 2, "too many arguments");
	const int arguments = lua_gettop(L) - 2;
	lua_pushvalue(L, 2);
	lua_pushcclosure(L, GuardedXpcallHandler, 1);
	lua_replace(L, 2);
	lua_pushvalue(L, 1);
	lua_insert(L, 3);
	const int status = lua_pcall(L, arguments, LUA_MULTRET, 2);
	lua_pushboolean(L, status == 0);
	lua_replace(L, 2);
	return lua_gettop(L) - 1;
}

// The compiler's event handlers and the profiler's callbacks run where the time-out's
// hook does not: a script that looped in one could never be stopped.
int Unavailable(lua_State *L)
{
	return luaL_error(L, "%s is not available to scripts: the time-out could not stop it",
		lua_tostring(L, lua_upvalueindex(1)));
}

// jit.on as the interpreter's own, but the host hears of it, and turns the compiler off
// again (dropping what it compiled) before the next script runs.
int CompilerOn(lua_State *L)
{
	int mode = LUAJIT_MODE_ON;
	int index = 0;
	if (lua_isnoneornil(L, 1))
		mode |= LUAJIT_MODE_ENGINE;
	else
	{
		if (lua_isfunction(L, 1))
			index = 1;
		else if (!lua_isboolean(L, 1) || !lua_toboolean(L, 1))
			luaL_typerror(L, 1, "function");
		mode |= lua_isboolean(L, 2) ? (lua_toboolean(L, 2) ? LUAJIT_MODE_ALLFUNC : LUAJIT_MODE_ALLSUBFUNC) :
									  LUAJIT_MODE_FUNC;
	}
	if (luaJIT_setmode(L, index, mode) != 1)
	{
		if ((mode & LUAJIT_MODE_MASK) == LUAJIT_MODE_ENGINE)
			return luaL_error(L, "JIT compiler disabled");
		luaL_typerror(L, 1, "function");
	}
	if ((mode & LUAJIT_MODE_MASK) == LUAJIT_MODE_ENGINE)
		LuaScriptInterface::Of(L).compilerTurnedOn = true;
	return 0;
}

void CloseUnstoppable(lua_State *L)
{
	lua_getglobal(L, "jit");
	lua_pushcfunction(L, CompilerOn);
	lua_setfield(L, -2, "on");
	lua_pushstring(L, "jit.attach");
	lua_pushcclosure(L, Unavailable, 1);
	lua_setfield(L, -2, "attach");
	lua_pop(L, 1);
	lua_getglobal(L, "package");
	lua_getfield(L, -1, "preload");
	lua_pushstring(L, "jit.profile");
	lua_pushcclosure(L, Unavailable, 1);
	lua_setfield(L, -2, "jit.profile");
	lua_pop(L, 2);
}

// The index of the last entry of the registry's list equal to the value at the absolute
// index, 0 for none.
int LastEntry(lua_State *L, const char *list, int value)
{
	lua_pushstring(L, list);
	lua_rawget(L, LUA_REGISTRYINDEX);
	int last = 0;
	if (lua_istable(L, -1))
		for (int i = int(lua_objlen(L, -1)); i >= 1 && !last; --i)
		{
			lua_rawgeti(L, -1, i);
			if (lua_rawequal(L, -1, value))
				last = i;
			lua_pop(L, 1);
		}
	lua_pop(L, 1);
	return last;
}

void NewGlobalTable(lua_State *L, const char *name, const char *shortName)
{
	lua_newtable(L);
	if (shortName)
	{
		lua_pushvalue(L, -1);
		lua_setglobal(L, shortName);
	}
	lua_setglobal(L, name);
}
}

LuaScriptInterface::LuaScriptInterface(GameController *controller, GameModel *model) :
	CommandInterface(controller, model),
	scriptHost(VELMORA_SCRIPT_HOST),
	commandLanguage(std::make_unique<VLMScriptInterface>(controller, model))
{
	// As deep as dispatches nest in practice, so that none allocates.
	dispatches.reserve(8);
	state = luaL_newstate();
	if (!state)
		throw std::runtime_error("Cannot make the Lua interpreter state");
	lua_atpanic(state, Panic);
	auto build = [this](lua_State *) { Build(); };
	if (lua::ProtectedRun(state, build) != 0)
	{
		std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "unknown error";
		lua_close(state);
		throw std::runtime_error("Cannot build the Lua host: " + text);
	}
	WriteElementHooks();
}

void LuaScriptInterface::Build()
{
	lua_State *L = state;
	luaL_openlibs(L);
	lua::KeepValueText(L);
	luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
	lua_pushcfunction(L, GuardedXpcall);
	lua_setglobal(L, "xpcall");
	CloseUnstoppable(L);

	lua_pushcfunction(L, luaopen_bit);
	lua_pushstring(L, LUA_BITLIBNAME);
	lua_call(L, 1, 0);

	// The socket core is both "socket" and "socket.core"; the module text then completes
	// "socket" around it.
	lua_getglobal(L, "package");
	lua_getfield(L, -1, "loaded");
	lua_pushcfunction(L, luaopen_socket_core);
	lua_pushstring(L, "socket.core");
	lua_call(L, 1, 1);
	lua_pushvalue(L, -1);
	lua_setfield(L, -3, "socket");
	lua_pushvalue(L, -1);
	lua_setfield(L, -3, "socket.core");
	lua_setglobal(L, "socket");
	lua_pop(L, 2);
	if (luaL_loadbuffer(L, reinterpret_cast<const char *>(SocketModuleText), SocketModuleTextLength,
			"@builtin socket.lua") != 0)
		lua_error(L);
	lua_call(L, 0, 0);

	lua_pushlightuserdata(L, this);
	lua_setfield(L, LUA_REGISTRYINDEX, lua::HostKey);

	NewGlobalTable(L, "simulation", "sim");
	NewGlobalTable(L, "interface", "ui");
	lua_getglobal(L, "ui");
	lua::RegisterInterface(L, lua_gettop(L));
	lua_pop(L, 1);
	NewGlobalTable(L, "renderer", "ren");
	lua::BuildElementsModule(L);
	NewGlobalTable(L, "graphics", "gfx");
	NewGlobalTable(L, "fileSystem", "fs");
	NewGlobalTable(L, "platform", "plat");
	lua_getglobal(L, "fs");
	lua::RegisterFileSystem(L, lua_gettop(L));
	lua_pop(L, 1);
	lua_getglobal(L, "plat");
	lua::RegisterPlatform(L, lua_gettop(L));
	lua_pop(L, 1);
	for (const auto &[name, build] : { std::pair{ "sim", &lua::BuildSimulationModule },
			 { "ren", &lua::BuildRendererModule }, { "gfx", &lua::BuildGraphicsModule } })
	{
		lua_getglobal(L, name);
		build(L, lua_gettop(L));
		lua_pop(L, 1);
	}

	mouseHeld = false;
	mouseButton = 0;
	pendingInput.clear();

	lua_newtable(L);
	const int vlm = lua_gettop(L);
	lua::RegisterLegacyFunctions(L, vlm);
	lua::RegisterElementFunctions(L, vlm);
	lua::RegisterSimulationRows(L, vlm);
	lua::RegisterInterfaceRows(L, vlm);
	// The same function values as plat's: "copy" reads the clipboard, "paste" writes it.
	lua_getglobal(L, "plat");
	lua_getfield(L, -1, "clipboardCopy");
	lua_setfield(L, vlm, "get_clipboard");
	lua_getfield(L, -1, "clipboardPaste");
	lua_setfield(L, vlm, "set_clipboard");
	lua_pop(L, 1);
	lua_getfield(L, vlm, "log");
	lua_setglobal(L, "print");
	lua_pushvalue(L, vlm);
	legacyTableRef = luaL_ref(L, LUA_REGISTRYINDEX);
	lua_pushvalue(L, vlm);
	lua_setglobal(L, "vlm");

	lua_pushinteger(L, 0);
	lua_setfield(L, vlm, "mousex");
	lua_pushinteger(L, 0);
	lua_setfield(L, vlm, "mousey");
	lua_newtable(L);
	const std::pair<const char *, int> version[] = { { "major", 93 }, { "minor", 3 }, { "build", 340 },
		{ "snapshot", 2 }, { "modid", 5 } };
	for (const auto &[key, value] : version)
	{
		lua_pushinteger(L, value);
		lua_setfield(L, -2, key);
	}
	lua_setfield(L, vlm, "version");

	lua_sethook(L, TimeoutHook, LUA_MASKCOUNT, TimeoutCheckInstructions);

	lua::PushParticleArray(L);
	lua_setfield(L, vlm, "parts");
	lua::SetElementTables(L, vlm, *CurrentSimulation());

	elementUpdateRefs.fill(0);
	elementUpdateModes.fill(0);
	elementGraphicsRefs.fill(0);
	partIndexCursor = 0;

	lua::SetLegacyMetatable(L, vlm, this);
	lua_pop(L, 1);
}

LuaScriptInterface::~LuaScriptInterface()
{
	WriteElementHooks(false);
	// Closing collects every script window and widget; none may call the state back.
	closing = true;
	lua_close(state);
	DeleteRetired();
}

LuaScriptInterface &LuaScriptInterface::Of(lua_State *L)
{
	lua_pushstring(L, lua::HostKey);
	lua_rawget(L, LUA_REGISTRYINDEX);
	auto *host = static_cast<LuaScriptInterface *>(lua_touserdata(L, -1));
	lua_pop(L, 1);
	return *host;
}

Simulation *LuaScriptInterface::CurrentSimulation() const
{
	return model->CurrentSimulation();
}

Renderer *LuaScriptInterface::CurrentRenderer() const
{
	return model->CurrentRenderer();
}

Canvas *LuaScriptInterface::Surface() const
{
	return ui::Engine::Instance().Surface;
}

void LuaScriptInterface::ResetTimeout()
{
	ui::Engine::Instance().LastTickTime = Platform::MonotonicMilliseconds();
}

// The time-out. LuaJIT runs count hooks only in its interpreter, so the host keeps the
// compiler off, and none in a finaliser.
void LuaScriptInterface::TimeoutHook(lua_State *L, lua_Debug *event)
{
	if (event->event != LUA_HOOKCOUNT)
		return;
	LuaScriptInterface &host = Of(L);
	if (!host.stopping)
	{
		// Once the program is ending the script stops at once: waiting out the time-out
		// for every script still called would hold the end up for seconds each.
		if (!ProgramEnding())
		{
			if (Platform::MonotonicMilliseconds() - ui::Engine::Instance().LastTickTime <= host.timeoutMilliseconds)
				return;
			if (!host.AskToStop())
			{
				ResetTimeout();
				return;
			}
		}
		// An error every 200 instructions would land in the same pcall each time round.
		host.stopping = true;
		lua_sethook(L, TimeoutHook, LUA_MASKCOUNT, 1);
	}
	lua_pushstring(L, TimeoutError);
	lua_error(L);
}

bool LuaScriptInterface::ProgramEnding()
{
	return !ui::Engine::Instance().Running;
}

bool LuaScriptInterface::AskToStop()
{
	ui::Engine &engine = ui::Engine::Instance();
	asking = true;
	struct AskingEnds
	{
		bool &asking;
		~AskingEnds() { asking = false; }
	} askingEnds{ asking };
	try
	{
		// Closing the program's window answers "Stop": the nested loop must not go on
		// running the game while the script waits in the hook.
		const bool stop = ConfirmPrompt::Blocking("Script not responding",
			"The Lua script may have stopped responding. There might be an infinite loop. Press \"Stop\" to stop it",
			"Stop", true);
		return stop || !engine.Running;
	}
	catch (const std::logic_error &)
	{
		// No main loop to ask the user through: the script cannot be let run for ever.
		return true;
	}
}

LuaScriptInterface::ScriptEntry::ScriptEntry(LuaScriptInterface &host) : host(host)
{
	if (host.scriptDepth++ == 0)
		host.EnterLua();
}

LuaScriptInterface::ScriptEntry::~ScriptEntry()
{
	if (--host.scriptDepth != 0)
		return;
	if (host.stopping)
		host.EndStop();
	host.ForgetRegistrations();
}

void LuaScriptInterface::EnterLua()
{
	// A stop can only be left over by a script that reached Lua some other way; it must
	// not stop this one.
	if (stopping)
		EndStop();
	// Whatever an earlier script did to the hook or the compiler stays with that script:
	// the time-out's hook is back, the compiler is off, and its compiled code is gone.
	// Setting either costs, so only what changed is set.
	if (lua_gethook(state) != TimeoutHook || lua_gethookmask(state) != LUA_MASKCOUNT ||
		lua_gethookcount(state) != TimeoutCheckInstructions)
		lua_sethook(state, TimeoutHook, LUA_MASKCOUNT, TimeoutCheckInstructions);
	if (compilerTurnedOn)
	{
		compilerTurnedOn = false;
		luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
		luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_FLUSH);
	}
}

void LuaScriptInterface::EndStop()
{
	stopping = false;
	lua_sethook(state, TimeoutHook, LUA_MASKCOUNT, TimeoutCheckInstructions);
	// The script that comes next measures from now.
	ResetTimeout();
}

int LuaScriptInterface::ProtectedCall(lua_State *L, int arguments, int results)
{
	const int function = lua_gettop(L) - arguments;
	// A stop left over at the outermost level is ended by the entry below.
	if (!CallsScripts() || !lua_checkstack(L, 2))
	{
		lua_settop(L, function - 1);
		lua_pushstring(L, TimeoutError);
		return LUA_ERRRUN;
	}
	// A copy of the function below it, to know it by if the call meets the stop.
	lua_pushvalue(L, function);
	lua_insert(L, function);
	const ScriptEntry entry(*this);
	const int status = lua_pcall(L, arguments, results, 0);
	// The stop lasts until the outermost call returns, so it is still seen here.
	const bool metStop = status != 0 && stopping;
	if (metStop)
		DropStopped(L, function, scriptDepth == 1);
	lua_remove(L, function);
	return status;
}

bool LuaScriptInterface::RegisteredInThisCall(int reference, const LuaScriptObject *owner) const
{
	return std::any_of(registrations.begin(), registrations.end(), [reference, owner](const Registration &registration) {
		return !registration.list && registration.reference == reference && registration.owner == owner;
	});
}

template<class Match>
void LuaScriptInterface::RemoveFromList(lua_State *L, const char *list, Match match)
{
	// Only looked up: nothing here may allocate, outside any protected call.
	lua_pushstring(L, list);
	lua_rawget(L, LUA_REGISTRYINDEX);
	if (!lua_istable(L, -1))
	{
		lua_pop(L, 1);
		return;
	}
	const int table = lua_gettop(L);
	const int count = int(lua_objlen(L, table));
	int kept = 0;
	for (int i = 1; i <= count; ++i)
	{
		lua_rawgeti(L, table, i);
		if (!match(L, i))
		{
			lua_rawseti(L, table, ++kept);
			continue;
		}
		lua_pop(L, 1);
		for (const Dispatch &dispatch : dispatches)
			if (!std::strcmp(dispatch.list, list) && i <= *dispatch.index)
				--*dispatch.index;
	}
	for (int i = kept + 1; i <= count; ++i)
	{
		lua_pushnil(L);
		lua_rawseti(L, table, i);
	}
	lua_pop(L, 1);
}

void LuaScriptInterface::DropStopped(lua_State *L, int index, bool registered)
{
	// A reference's function is pushed and compared with the stopped one.
	auto holdsStopped = [L, index](int reference) {
		lua_rawgeti(L, LUA_REGISTRYINDEX, reference);
		const bool same = lua_rawequal(L, -1, index);
		lua_pop(L, 1);
		return same;
	};
	auto doomed = [&](int reference) {
		return reference && ((registered && RegisteredInThisCall(reference)) || holdsStopped(reference));
	};
	for (const char *list : { lua::StepFunctions, lua::KeyFunctions, lua::MouseFunctions })
	{
		RemoveFromList(L, list, [index](lua_State *L, int) { return lua_rawequal(L, -1, index) != 0; });
		if (!registered)
			continue;
		// One entry for each registration of the call, the last ones, for other scripts may
		// have registered the same function before.
		for (auto it = registrations.rbegin(); it != registrations.rend(); ++it)
		{
			if (!it->list || std::strcmp(it->list, list))
				continue;
			lua_rawgeti(L, LUA_REGISTRYINDEX, it->reference);
			const int last = LastEntry(L, list, lua_gettop(L));
			lua_pop(L, 1);
			RemoveFromList(L, list, [last](lua_State *, int i) { return i == last; });
		}
	}
	bool hooksChanged = false;
	for (int t = 0; t < PT_NUM; ++t)
	{
		if (doomed(elementUpdateRefs[t]))
		{
			elementUpdateRefs[t] = 0;
			elementUpdateModes[t] = SCRIPT_UPDATE_NONE;
			hooksChanged = true;
		}
		if (doomed(elementGraphicsRefs[t]))
		{
			elementGraphicsRefs[t] = 0;
			ForgetElementLooks(t);
			hooksChanged = true;
		}
	}
	if (hooksChanged)
		WriteElementHooks();
	for (LuaScriptObject *object : scriptObjects)
		if (!object->collected)
			for (int &reference : object->CallbackReferences())
				if (reference
					&& ((registered && RegisteredInThisCall(reference, object)) || object->HoldsFunction(L, reference, index)))
					object->DropCallback(L, reference);
}

void LuaScriptInterface::NoteListRegistration(lua_State *L, const char *list, int index)
{
	if (scriptDepth == 0)
		return;
	// Room first: once the reference is made, nothing may fail before it is noted.
	if (registrations.size() == registrations.capacity())
		registrations.reserve(2 * registrations.size() + 8);
	lua_pushvalue(L, index);
	registrations.push_back({ list, luaL_ref(L, LUA_REGISTRYINDEX), nullptr });
}

void LuaScriptInterface::NoteCallbackReference(int reference, const LuaScriptObject *owner)
{
	if (scriptDepth > 0 && reference)
		registrations.push_back({ nullptr, reference, owner });
}

void LuaScriptInterface::ForgetRegistrations()
{
	for (const Registration &registration : registrations)
		if (registration.list)
			luaL_unref(state, LUA_REGISTRYINDEX, registration.reference);
	registrations.clear();
}

void LuaScriptInterface::TrackScriptObject(LuaScriptObject *object, bool live)
{
	if (live)
		scriptObjects.push_back(object);
	else
		std::erase(scriptObjects, object);
}

bool LuaScriptInterface::HandleToolSelection(int slot, Tool *tool)
{
	if (slot >= 0 && slot < 4)
		selectedIdentifiers[slot] = tool ? tool->Identifier() : ByteString();
	return true;
}

void LuaScriptInterface::AttachWindow(ui::Window *window)
{
	gameWindow = window;
}

bool LuaScriptInterface::OwnsWindow(const ui::Window *window) const
{
	return window && std::find(scriptWindows.begin(), scriptWindows.end(), window) != scriptWindows.end();
}

void LuaScriptInterface::TrackScriptWindow(const ui::Window *window, bool live)
{
	if (live)
		scriptWindows.push_back(window);
	else
		std::erase(scriptWindows, window);
}

void LuaScriptInterface::Retire(std::unique_ptr<LuaUiObject> object)
{
	retired.push_back(std::move(object));
}

void LuaScriptInterface::DeleteRetired()
{
	// A deletion may retire nothing more, but take the list first all the same.
	std::vector<std::unique_ptr<LuaUiObject>> doomed = std::move(retired);
	retired.clear();
	doomed.clear();
}

void LuaScriptInterface::RunAutorun()
{
	// Read through the one reader that never waits on a FIFO; the chunk keeps the name
	// a load of the file would give it.
	std::vector<char> source;
	ByteString error;
	const Platform::FileRead read = Platform::ReadFile(AutorunFile, source, error, AutorunLimit);
	if (read == Platform::FileRead::NotRegular || read == Platform::FileRead::TooLarge)
		WriteLog(LogError, error.DecodeUtf8(true));
	if (read != Platform::FileRead::Read)
		return;
	lua_State *L = state;
	if (luaL_loadbuffer(L, source.data(), source.size(), "@autorun.lua") == 0 && ProtectedCall(L, 0, 0) == 0)
	{
		WriteLog(LogNotice, "Loaded autorun.lua");
		return;
	}
	WriteLog(LogError, lua::ErrorValueText(L));
	lua_pop(L, 1);
}

void LuaScriptInterface::WriteScriptOutput(const String &text)
{
	if (!consoleCommandRunning)
	{
		WriteLog(LogScriptOutput, text);
		return;
	}
	if (!lastError.empty())
		lastError += String("; ");
	lastError += text;
}
