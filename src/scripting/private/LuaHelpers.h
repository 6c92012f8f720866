#pragma once
// What the host's own files share about the interpreter: the text form of values, the
// protected runs that keep every entry into Lua from ending in the panic handler, the
// guard that turns a C++ exception inside a Lua function into that call's error, and
// the hook tables.
#include <exception>
#include <initializer_list>
#include <string>
#include <lua.hpp>
#include "core/String.h"
#include "records/ParticleRecord.h"

namespace lua
{
// Registry keys.
constexpr const char *HostKey = "Luacon_ci";
constexpr const char *KeyFunctions = "keyfunctions";
constexpr const char *MouseFunctions = "mousefunctions";
constexpr const char *StepFunctions = "stepfunctions";

// nil, true and false, numbers as the interpreter writes them, strings as they are,
// anything else "<type name>: <address>". No metamethod is consulted.
void PushValueText(lua_State *L, int index);
// The text of the value on top (which stays there), decoded from UTF-8 leniently. Safe
// outside protected calls and with the interpreter out of memory, once the conversion is
// kept (KeepValueText, while the host is built).
String ErrorValueText(lua_State *L);
void KeepValueText(lua_State *L);
// Pushes the registry table of that name, made (in place of any non-table) when missing.
void PushRegistryTable(lua_State *L, const char *key);

// Runs body(L) in protected mode. 0 on success; otherwise the interpreter's status with
// the error value on top of the stack. A C++ exception from body comes back as an error
// whose value is its text.
template<class Body>
int ProtectedRun(lua_State *L, Body &body)
{
	return lua_cpcall(
		L,
		[](lua_State *L) -> int {
			Body &run = *static_cast<Body *>(lua_touserdata(L, 1));
			lua_pop(L, 1);
			bool failed = false;
			try
			{
				run(L);
			}
			// Lua's own errors are not standard exceptions and pass on through.
			catch (const std::exception &error)
			{
				lua_pushstring(L, error.what());
				failed = true;
			}
			if (failed)
				return lua_error(L);
			return 0;
		},
		&body);
}

// A Lua function whose C++ exceptions become its Lua error.
template<lua_CFunction function>
int Guarded(lua_State *L)
{
	int results = 0;
	bool failed = false;
	try
	{
		results = function(L);
	}
	catch (const std::exception &error)
	{
		lua_pushstring(L, error.what());
		failed = true;
	}
	if (failed)
		return lua_error(L);
	return results;
}

// The legacy table's functions made by the host (vlm.log and the hook registration).
void RegisterLegacyFunctions(lua_State *L, int table);
// vlm's rows on the simulated world, and those on the interface, drawing and dialogs.
void RegisterSimulationRows(lua_State *L, int table);
void RegisterInterfaceRows(lua_State *L, int table);
// The fs and plat modules' functions, set into their tables at the indices.
void RegisterFileSystem(lua_State *L, int table);
void RegisterPlatform(lua_State *L, int table);
// Sets each function of the list into the table at index under its name.
void SetFunctions(lua_State *L, int table, std::initializer_list<luaL_Reg> rows);
// The particle's field at that offset, read by its CommandInterface format.
void PushParticleField(lua_State *L, const ParticleRecord &part, int offset, int format);
// vlm.parts and its particle proxy: pushes the vlm.parts table.
void PushParticleArray(lua_State *L);
// The metatable of the legacy table, with the host as the one upvalue of its functions.
void SetLegacyMetatable(lua_State *L, int table, void *host);
// The C function of vlm.log, which is also print.
int Log(lua_State *L);
// Lets go of the script windows the engine no longer shows (ui.closeWindow lets go at
// once; any other way off the stack is found here). Takes no memory of the interpreter.
void ReleaseClosedWindows(lua_State *L);
}
