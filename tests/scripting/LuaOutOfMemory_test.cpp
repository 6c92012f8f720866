// A script that runs the interpreter out of memory gets "not enough memory" and the
// program goes on: every call of the host into Lua (the step, key and mouse dispatch, the
// element hooks, window callbacks, console lines) meets a full interpreter and survives.
// Each case runs in a child process of its own in which the interpreter may map only a
// little more memory than it holds, so that it fills up in moments while the rest of the
// program (and the sanitizers' runtime) keeps the memory it needs.
#include "support/MapBudget.h"

#include <cstdio>
#include <functional>
#include "LuaHostTestSupport.h"
#include "graphics/Renderer.h"
#include "records/ElementNumbers.h"

namespace
{
// What the interpreter may map beyond what it has when the case starts.
constexpr long long Headroom = 64ll << 20;

// fill() takes what the interpreter can get, in ever smaller pieces down to short strings
// in a table made beforehand, and keeps all of it, so that the next allocation fails;
// release() gives it back.
const char Hog[] = R"lua(
hog = nil
crumb = 0
bucket = {}
for i = 1, 2^17 do bucket[i] = false end
function phase(size)
  local base = string.rep('x', size)
  hog = { base, hog }
  local n = 0
  while true do n = n + 1 hog = { base .. n, hog } end
end
function crumbs()
  for i = 1, #bucket do
    if not bucket[i] then crumb = crumb + 1 bucket[i] = 'y' .. crumb end
  end
end
sizes = { 2^20, 2^12, 2^6, 1 }
function fillOnce()
  for _, size in ipairs(sizes) do pcall(phase, size) end
  collectgarbage()
end
-- The crumbs come last: they leave no garbage that a collection could give back.
function fill() pcall(fillOnce) pcall(fillOnce) pcall(crumbs) end
function release()
  hog = nil
  for i = 1, #bucket do bucket[i] = false end
  tame = true
  collectgarbage()
  collectgarbage()
end
-- What the script's functions do, through `hook`: allocate in a full interpreter, or
-- fill it and then fail with an error value that is no string, or return values whose
-- text takes memory. Once released they only count their calls.
calls = 0
errorValue = {}
function grow() calls = calls + 1 if not tame then hog = { {}, hog } end end
function fillAndFail() calls = calls + 1 if not tame then fill() error(errorValue) end end
results = { errorValue }
for k = 1, 30 do results[#results + 1] = k + 0.5 end
function fillAndReturn() calls = calls + 1 if not tame then fill() end return unpack(results) end
function hooked(...) return hook(...) end
)lua";

class LuaOutOfMemory : public LuaGameScreenTest
{
protected:
	int fillReference = 0;
	int releaseReference = 0;
	// Console lines that ended in the error (the console shows it, not the log).
	int consoleErrors = 0;
	bool released = false;

	void SetUp() override
	{
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		LuaGameScreenTest::SetUp();
	}

	// A chunk cannot even be compiled in a full interpreter: fill() and release() are
	// called as they are.
	int CallKept(int reference)
	{
		lua_rawgeti(L(), LUA_REGISTRYINDEX, reference);
		const int status = lua_pcall(L(), 0, 0, 0);
		if (status != 0)
			lua_pop(L(), 1);
		return status;
	}

	// In the child: runs the host call with the interpreter full, a few times over, then
	// checks that the host still runs the script's function, and ends with status 0 when
	// all went as it should.
	void Survive(const std::string &setup, const std::function<void()> &call)
	{
		ArmMapBudget(Headroom);
		if (Run(Hog) != "" || Run(setup) != "")
			std::_Exit(5);
		lua_getglobal(L(), "fill");
		fillReference = luaL_ref(L(), LUA_REGISTRYINDEX);
		lua_getglobal(L(), "release");
		releaseReference = luaL_ref(L(), LUA_REGISTRYINDEX);
		for (int round = 0; round < 5; ++round)
		{
			// Fails itself, in whatever part finds no memory first.
			CallKept(fillReference);
			LuaScriptInterface::ResetTimeout();
			call();
		}
		if (CallKept(releaseReference) != 0)
			std::_Exit(7);
		released = true;
		const int before = std::stoi(Eval("calls"));
		call();
		if (std::stoi(Eval("calls")) <= before)
			std::_Exit(8); // the script's function no longer runs
		if (LogCount("not enough memory") + consoleErrors == 0)
			std::_Exit(9);
		std::fprintf(stderr, "[survived]\n");
		std::_Exit(0);
	}
};

TEST_F(LuaOutOfMemory, EveryCallIntoAFullInterpreterGetsTheErrorAndTheProgramGoesOn)
{
	LuaScriptInterface &h = *host;
	auto consoleLine = [&](const char *line) {
		return [&h, this, line] {
			// The line is compiled with room to spare, and fills the interpreter as it runs.
			if (!released)
			{
				CallKept(releaseReference);
				Run("tame = false");
			}
			if (h.RunCommand(Text(line)) != 0 && h.LastError() == String("not enough memory"))
				++consoleErrors;
		};
	};
	const struct
	{
		const char *name;
		const char *setup; // puts hooked() where the call reaches it
		std::function<void()> call;
	} entries[] = {
		{ "step function", "vlm.register_step(hooked)", [&] { h.HandleFrame(); } },
		{ "key press", "vlm.register_keypress(hooked)", [&] { h.HandleKeyPress('a', 4, false, false, false, false); } },
		{ "key release", "vlm.register_keypress(hooked)",
			[&] { h.HandleKeyRelease('a', 4, false, false, false, false); } },
		{ "mouse press and release", "vlm.register_mouseclick(hooked)",
			[&] {
				h.HandleMouseDown(10, 20, 1);
				h.HandleMouseUp(10, 20, 1, 0);
			} },
		{ "mouse wheel", "vlm.register_mouseclick(hooked)", [&] { h.HandleMouseWheel(5, 6, 1); } },
		// Events without any function of their kind, while another kind has one.
		{ "keys that no function takes", "vlm.register_step(hooked)",
			[&] {
				h.HandleKeyPress('a', 4, false, false, false, false);
				h.HandleFrame();
			} },
		{ "clicks that no function takes", "vlm.register_step(hooked)",
			[&] {
				h.HandleMouseDown(10, 20, 1);
				h.HandleMouseTick();
				h.HandleMouseUp(10, 20, 1, 0);
				h.HandleFrame();
			} },
		{ "console line", "", consoleLine("if not tame then fill() end hooked()") },
		{ "element update", "vlm.element_func(hooked, vlm.element('brck'))",
			[&] { Sim().UpdateParticleRange(0, NUM_PARTS); } },
		{ "element graphics", "vlm.graphics_func(hooked, vlm.element('brck'))",
			[&] { Model().CurrentRenderer()->DrawParticles(); } },
		{ "window callback", "w = Window(50, 50, 100, 100) w:onTick(hooked) ui.showWindow(w)",
			[&] { engine.StepFrame(); } },
	};
	Sim().CreateParticle(-1, 100, 100, PT_BRCK, -1);
	for (const auto &entry : entries)
		for (const char *hook : { "grow", "fillAndFail" })
		{
			SCOPED_TRACE(std::string(entry.name) + ", " + hook);
			EXPECT_EXIT(Survive(std::string("hook = ") + hook + " " + entry.setup, entry.call),
				::testing::ExitedWithCode(0), "\\[survived\\]");
		}
	// The values a console line gives are shown as text, which takes memory too.
	EXPECT_EXIT(Survive("hook = fillAndReturn", consoleLine("if not tame then fill() end return hooked()")),
		::testing::ExitedWithCode(0), "\\[survived\\]");
}
}
