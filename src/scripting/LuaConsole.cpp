// Console lines: "!" lines go to the command language; any other line is Lua, first as
// an expression whose values are shown, then as a statement, and a chunk that ends too
// early waits for the next line to continue it.
#include "scripting/LuaHighlighter.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"

int LuaScriptInterface::RunCommand(String command)
{
	if (!command.empty() && command[0] == U'!')
	{
		lastError.clear();
		const int status = commandLanguage->RunCommand(command.substr(1));
		lastError = commandLanguage->LastError();
		return status;
	}
	lastError.clear();
	consoleCommandRunning = true;
	if (!pendingInput.empty())
		pendingInput += U'\n';
	pendingInput += command;
	ResetTimeout();
	int status = 0;
	// Compiling the line and writing out its values take memory too, which the interpreter
	// may not have: all of it runs protected.
	auto run = [&](lua_State *L) { status = RunPendingChunk(L); };
	if (const int failed = lua::ProtectedRun(state, run); failed != 0)
	{
		lastError = lua::ErrorValueText(state);
		lua_pop(state, 1);
		status = failed;
	}
	consoleCommandRunning = false;
	return status;
}

int LuaScriptInterface::RunPendingChunk(lua_State *L)
{
	const int stackBefore = lua_gettop(L);
	const ByteString chunk = pendingInput.EncodeUtf8();
	const ByteString asExpression = "return " + chunk;
	int status = luaL_loadbuffer(L, asExpression.data(), asExpression.size(), "@console");
	if (status != 0)
	{
		lua_pop(L, 1);
		status = luaL_loadbuffer(L, chunk.data(), chunk.size(), "@console");
	}
	if (status == 0)
	{
		pendingInput.clear();
		status = ProtectedCall(L, 0, LUA_MULTRET);
		if (status != 0)
		{
			lastError = lua::ErrorValueText(L);
			lua_pop(L, 1);
		}
		else
		{
			String values;
			const int top = lua_gettop(L);
			for (int i = stackBefore + 1; i <= top; ++i)
			{
				if (i > stackBefore + 1)
					values += String(", ");
				lua::PushValueText(L, i);
				std::size_t length = 0;
				const char *text = lua_tolstring(L, -1, &length);
				values += ByteString(text, length).DecodeUtf8(true);
				lua_pop(L, 1);
			}
			lua_settop(L, stackBefore);
			if (!values.empty() && !lastError.empty())
				lastError += String("; ");
			lastError += values;
		}
	}
	else
	{
		lastError = lua::ErrorValueText(L);
		lua_pop(L, 1);
		if (lastError.find(String("near '<eof>'")) != String::npos)
			lastError = String("...");
		else
			pendingInput.clear();
		status = -1;
	}
	return status;
}

String LuaScriptInterface::HighlightCommand(String command)
{
	if (!command.empty() && command[0] == U'!')
		return String("!") + commandLanguage->HighlightCommand(command.substr(1));
	return HighlightLua(command);
}
