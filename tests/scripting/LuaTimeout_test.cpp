// The script time-out: a script that runs on past it is stopped through the prompt,
// answered here by the toolkit's scripted front end; the tests put the reference time
// back (age(), see the fixture) instead of waiting out the limit.
#include <chrono>
#include <fstream>
#include "LuaHostTestSupport.h"
#include "graphics/Renderer.h"
#include "records/ElementNumbers.h"
#include "simulation/ElementUpdateHook.h"
#include "ui/KeyCodes.h"
#include "ui/Window.h"

namespace
{
using LuaTimeout = LuaHostTest;

// The comparisons with this text are exact, so a position put in front of it would fail them.
constexpr char Stopped[] = "Error: Script not responding";

// The prompt's first frame drops input, as the real loop does.
void AnswerStop(uitest::ScriptedFrontend &frontend)
{
	// Return chooses Stop. The frames are queued before the script starts and used up by the
	// prompt's own loop, so FramesLeft() being 0 afterwards shows that the prompt came up.
	frontend.Idle().Key(ui::keys::KeyReturn);
}

void AnswerCancel(uitest::ScriptedFrontend &frontend)
{
	// Escape chooses Cancel, which lets the script go on.
	frontend.Idle().Key(ui::keys::KeyEscape);
}

double GlobalNumber(lua_State *L, const char *name)
{
	// Reading through the C API runs no Lua code, so this works even when the host would stop a
	// script at once. The pop leaves the stack as it was.
	lua_getglobal(L, name);
	const double value = lua_tonumber(L, -1);
	lua_pop(L, 1);
	return value;
}

// The length of one of the host's step, key and mouse lists.
std::size_t ListLength(lua_State *L, const char *list)
{
	// The lists sit in the registry under their names. lua_objlen gives 0 for nil, so a list that
	// doesn't exist counts as empty.
	lua_getfield(L, LUA_REGISTRYINDEX, list);
	const std::size_t length = lua_objlen(L, -1);
	lua_pop(L, 1);
	return length;
}

// endProgram() ends the program as a close request with FastQuit does.
void AddEndProgram(lua_State *L)
{
	lua_pushcfunction(L, [](lua_State *) -> int {
		// Set before the request, because CloseRequested() goes by it to decide whether the engine
		// stops.
		ui::Engine::FastQuit = true;
		ui::Engine::Instance().CloseRequested();
		return 0;
	});
	lua_setglobal(L, "endProgram");
}

TEST_F(LuaTimeout, AnEndlessLoopIsStoppedWhereverItRuns)
{
	const struct
	{
		const char *where;
		std::function<void()> run;
		std::string expected; // in the log, or the console's result
	} cases[] = {
		{ "autorun",
			[this] {
				// The temporary stream is closed at the end of this statement, so the script is
				// complete on disk before RunAutorun() reads it.
				std::ofstream("autorun.lua") << "age()\nwhile true do end\n";
				host->RunAutorun();
			},
			Stopped },
		{ "step function",
			[this] {
				ASSERT_EQ(Run("vlm.register_step(function() age() while true do end end)"), "");
				host->HandleFrame();
			},
			Stopped },
		{ "key function",
			[this] {
				ASSERT_EQ(Run("vlm.register_keypress(function() age() while true do end end)"), "");
				// The stopped function doesn't claim the key: the result is true, whereas a
				// function that returns false makes it false.
				EXPECT_TRUE(host->HandleKeyPress('a', 4, false, false, false, false));
			},
			Stopped },
		{ "console line",
			[this] {
				EXPECT_NE(host->RunCommand("age() while true do end"), 0);
				// A failed command leaves its error in LastError(); copying it to the log lets the
				// shared LastLog() check below serve this case too.
				host->WriteLog(CommandInterface::LogNotice, host->LastError());
			},
			Stopped },
		{ "a loop hot enough to be compiled",
			[this] {
				// Machine code made by LuaJIT doesn't call debug hooks by default, so a counting
				// loop like this would run past the time-out if it got compiled.
				ASSERT_EQ(Run("vlm.register_step(function() age() local n = 0 while true do n = n + 1 end end)"), "");
				host->HandleFrame();
			},
			Stopped },
	};
	for (const auto &c : cases)
	{
		// One answer for each case. The cases share a host, so a step function that survived its
		// stop would run again in a later case's frame and ask for an answer that isn't there.
		AnswerStop(*frontend);
		testing::internal::CaptureStdout();
		c.run();
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(LastLog(), c.expected) << c.where;
		EXPECT_EQ(frontend->FramesLeft(), 0u) << c.where << ": the prompt was answered";
		EXPECT_EQ(engine.CurrentWindow, nullptr) << c.where << ": the prompt is gone";
		// A stop has to unwind cleanly: anything left on the host's stack would pile up from call
		// to call.
		EXPECT_EQ(lua_gettop(L()), 0) << c.where;
	}
}

TEST_F(LuaTimeout, CancellingLetsTheScriptRunOn)
{
	AnswerCancel(*frontend);
	// The loop goes on for 0.05 seconds after the answer, so Cancel has to start the measuring
	// anew. Otherwise the next check would bring up a second prompt with no answer queued.
	EXPECT_EQ(host->RunCommand("age() local t = os.clock() while os.clock() - t < 0.05 do end return 'finished'"), 0);
	EXPECT_EQ(host->LastError(), String("finished"));
	EXPECT_EQ(frontend->FramesLeft(), 0u);
}

TEST_F(LuaTimeout, APromptEndedByQuittingStopsTheScript)
{
	// The prompt's loop ends here without a choice, and that has to count as Stop: the script
	// could not end by itself.
	frontend->Idle().Stop();
	EXPECT_NE(host->RunCommand("age() while true do end"), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
}

// Each body catches the stop's error, and the script would go round into the prompt at
// once; the loop is bounded so that a script that swallows the stop ends all the same.
struct Catcher
{
	// Becomes the end of the test's name, so it must be unique and made of characters googletest
	// allows there, such as letters and digits.
	const char *name;
	const char *script;
};

// Each entry catches errors by another route. In LoopInXpcallsHandler the error is raised at once,
// so it is the handler that loops; XpcallWithArguments loops because its arguments 1 and 2 keep a
// < b true; the coroutine entries loop on a Lua thread other than the one that started them.
const Catcher catchers[] = {
	{ "PcallInALoop", "pcall(function() while true do end end)" },
	{ "NestedPcalls",
		"pcall(function() pcall(function() pcall(function() while true do end end) end) end)" },
	{ "PcallsOfPcall", "pcall(pcall, pcall, function() while true do end end)" },
	{ "LoopInXpcallsHandlerAfterTheStop",
		"xpcall(function() while true do end end, function(e) handled = true for n = 1, 3000000 do end return e end)" },
	{ "LoopInXpcallsHandler", "xpcall(error, function(e) while true do end end)" },
	{ "XpcallWithArguments",
		"xpcall(function(a, b) while a < b do end end, debug.traceback, 1, 2)" },
	{ "Coroutine", "coroutine.resume(coroutine.create(function() while true do end end))" },
	{ "WrappedCoroutine", "pcall(coroutine.wrap(function() while true do end end))" },
};

// Googletest finds this by argument-dependent lookup, so it has to stay in Catcher's namespace.
// Without it a failing test would show the struct as raw bytes.
void PrintTo(const Catcher &catcher, std::ostream *out)
{
	*out << catcher.name;
}

class LuaStopCaught : public LuaHostTest, public testing::WithParamInterface<Catcher>
{
};

TEST_P(LuaStopCaught, StopEndsTheScriptAndTheNextOneRuns)
{
	// Every round calls age() again, so a stop swallowed by the body would lead to a second prompt
	// in the next round. A script that got through all 20 rounds would return 'ran on' and fail
	// the checks on the result and the error.
	const std::string script = std::string("for i = 1, 20 do age() ") + GetParam().script + " end return 'ran on'";
	AnswerStop(*frontend);
	EXPECT_NE(host->RunCommand(ByteString(script).DecodeUtf8(true)), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
	EXPECT_EQ(frontend->FramesLeft(), 0u) << "one prompt, answered once";
	// A script that asked more often than it was answered could have stopped the engine, so this
	// also speaks for a single prompt.
	EXPECT_TRUE(engine.Running);
	EXPECT_EQ(engine.CurrentWindow, nullptr);
	EXPECT_EQ(Eval("handled"), "nil") << "no handler runs after the stop";
	// The stop must leave the count hook at its usual interval, or scripts that follow would be
	// checked at another rate.
	EXPECT_EQ(lua_gethookcount(L()), LuaScriptInterface::TimeoutCheckInstructions);

	// The next script runs as any other: to its end, or to its own prompt.
	EXPECT_EQ(host->RunCommand("return xpcall(function() error('inner', 0) end, function(e) return e .. '!' end)"), 0);
	// An ordinary error reaches its handler again: 'inner' becomes 'inner!', and the two results
	// of xpcall are joined with a comma. The handlers shut out during a stop are therefore not
	// shut out for good.
	EXPECT_EQ(host->LastError(), String("false, inner!"));
	AnswerCancel(*frontend);
	EXPECT_EQ(host->RunCommand("age() local t = os.clock() while os.clock() - t < 0.05 do end return 'finished'"), 0);
	EXPECT_EQ(host->LastError(), String("finished"));
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	AnswerStop(*frontend);
	// The same script once more, to show that a second stop works like the first and no state of
	// the earlier one lingers.
	EXPECT_NE(host->RunCommand(ByteString(script).DecodeUtf8(true)), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
	EXPECT_EQ(frontend->FramesLeft(), 0u);
}

// The lambda names each test after its catcher instead of its position in the table, so adding an
// entry in the middle renames no other test.
INSTANTIATE_TEST_SUITE_P(
	Catchers, LuaStopCaught, testing::ValuesIn(catchers), [](const auto &info) { return info.param.name; });

TEST_F(LuaTimeout, QuittingEndsTheScriptAndStartsNoOther)
{
	// Two step functions that catch the stop: the quit comes in the first one's prompt,
	// and the second, next in the same frame, never starts.
	ASSERT_EQ(Run(R"lua(
		runs = 0
		for n = 1, 2 do
			vlm.register_step(function() runs = runs + 1 for i = 1, 20 do age() pcall(function() while true do end end) end end)
		end
	)lua"),
		"");
	frontend->Idle().Stop();
	// Taken before the prompt appears. The prompt becomes the current window without adding to
	// this stack, whereas a second one would push the first onto it.
	const std::size_t stacked = engine.Windows.size();
	testing::internal::CaptureStdout();
	host->HandleFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(LogCount(Stopped), 1);
	// Read without running Lua: the program is ending, and would stop it.
	EXPECT_EQ(GlobalNumber(L(), "runs"), 1);
	// The first function was removed by the stop. The one left is the second, which stays
	// registered although it didn't run.
	EXPECT_EQ(ListLength(L(), "stepfunctions"), 1u);
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	// The one prompt the quit left up, and no other.
	EXPECT_EQ(engine.Windows.size(), stacked);
	EXPECT_NE(engine.CurrentWindow, nullptr);
}

TEST_F(LuaTimeout, AStepFunctionThatCatchesTheStopIsRemoved)
{
	ASSERT_EQ(Run(R"lua(
		runs = 0
		vlm.register_step(function() for i = 1, 20 do age() pcall(function() while true do end end) end end)
		vlm.register_step(function() runs = runs + 1 end)
	)lua"),
		"");
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	host->HandleFrame();
	// The second frame shows that the stopped function is gone: were it still listed, it would ask
	// again with no answer queued.
	host->HandleFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(LogCount(Stopped), 1);
	EXPECT_EQ(Eval("#debug.getregistry().stepfunctions"), "1");
	// Once in each frame: the stop ends the function that looped, not the rest of that frame's
	// dispatch.
	EXPECT_EQ(Eval("runs"), "2");
}

TEST_F(LuaTimeout, AStoppedCallbackNeverRunsAgainAndTheOthersStay)
{
	// The list starts as a, the looping function, c, d. While the second one runs it takes out a,
	// so it moves to place 1 and c to place 2. Removing by the remembered place 2 would drop c, so
	// the function itself has to be looked up.
	ASSERT_EQ(Run(R"lua(
		runs = {}
		local function counter(name) return function() runs[name] = (runs[name] or 0) + 1 end end
		a = counter('a')
		c = counter('c')
		vlm.register_step(a)
		-- Moves the table under the dispatch first: the stopped one must still be the
		-- one removed.
		vlm.register_step(function() vlm.unregister_step(a) age() while true do end end)
		vlm.register_step(c)
		d = counter('d')
		vlm.register_step(d)
	)lua"),
		"");
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	host->HandleFrame();
	EXPECT_EQ(Eval("#debug.getregistry().stepfunctions"), "2");
	// Compares the functions themselves, as a length of 2 would also fit if the wrong one had been
	// removed.
	EXPECT_EQ(Eval("debug.getregistry().stepfunctions[1] == c and debug.getregistry().stepfunctions[2] == d"), "true");
	// Starts the counts afresh, so that the result below is that of the second frame alone.
	ASSERT_EQ(Run("runs = {}"), "");
	host->HandleFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(LogCount(Stopped), 1);
	EXPECT_EQ(Eval("tostring(runs.a) .. ',' .. runs.c .. ',' .. runs.d"), "nil,1,1");
}

TEST_F(LuaTimeout, AStoppedKeyFunctionIsRemovedAndTheOthersStillSeeKeys)
{
	ASSERT_EQ(Run(R"lua(
		keys = 0
		vlm.register_keypress(function() age() while true do end end)
		vlm.register_keypress(function() keys = keys + 1 return false end)
	)lua"),
		"");
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	// False comes from the second function, which means the dispatch went on to it after the first
	// had been stopped.
	EXPECT_FALSE(host->HandleKeyPress('a', 4, false, false, false, false));
	EXPECT_FALSE(host->HandleKeyPress('a', 4, false, false, false, false));
	testing::internal::GetCapturedStdout();
	// One for each key press, including the one in which the other function was stopped.
	EXPECT_EQ(Eval("keys"), "2");
	EXPECT_EQ(Eval("#debug.getregistry().keyfunctions"), "1");
}

TEST_F(LuaTimeout, OneStopEndsWhatTheStoppedFunctionSetRunning)
{
	// f counts its runs and loops; each case puts it where the prompt would come back for
	// it after the first Stop. The bounds end a case that the stop does not.
	const struct
	{
		const char *where;
		const char *registration;
		std::function<void()> call;
	} cases[] = {
		{ "a step function that registers itself again",
			"local g g = function() if runs < 4 then vlm.register_step(g) end f() end vlm.register_step(g)",
			[this] { host->HandleFrame(); } },
		{ "a step function registered twice", "vlm.register_step(f) vlm.register_step(f)",
			[this] { host->HandleFrame(); } },
		{ "a key function registered twice", "vlm.register_keypress(f) vlm.register_keypress(f)",
			[this] { host->HandleKeyPress('a', 4, false, false, false, false); } },
		{ "a step function that is a key function too", "vlm.register_step(f) vlm.register_keypress(f)",
			[this] {
				// f is stopped as a step function here and must be gone from the key functions
				// before the key press follows, or that would bring up a second prompt.
				host->HandleFrame();
				host->HandleKeyPress('a', 4, false, false, false, false);
			} },
		{ "the update function of two elements",
			"vlm.element_func(f, vlm.element('watr')) vlm.element_func(f, vlm.element('dust'))",
			[this] { Sim().UpdateParticleRange(0, NUM_PARTS); } },
		{ "update functions that set each other",
			"local g, h "
			"g = function() vlm.element_func(h, vlm.element('dust')) f() end "
			"h = function() vlm.element_func(g, vlm.element('watr')) f() end "
			"vlm.element_func(g, vlm.element('watr'))",
			[this] { Sim().UpdateParticleRange(0, NUM_PARTS); } },
		{ "the graphics function of two elements",
			"vlm.graphics_func(f, vlm.element('watr')) vlm.graphics_func(f, vlm.element('brck'))",
			[this] { Model().CurrentRenderer()->DrawParticles(); } },
	};
	// What a stopped call had registered counts as much as what was stopped. In the case of
	// functions that set each other, g gives dust the function h and then loops in f; unless that
	// is taken back, the dust particle calls h and f runs a second time.
	for (const auto &c : cases)
	{
		MakeController();
		// A case the stop did not end may have run out of answers and stopped the engine.
		engine.Start(WINDOWW, WINDOWH);
		// The element functions are called for particles of their element, so each element used in
		// the cases needs one.
		ASSERT_GE(Sim().CreateParticle(-1, 100, 300, PT_WATR, -1), 0);
		ASSERT_GE(Sim().CreateParticle(-1, 200, 300, PT_DUST, -1), 0);
		ASSERT_GE(Sim().CreateParticle(-1, 300, 300, PT_BRCK, -1), 0);
		ASSERT_EQ(Run(std::string("runs = 0 function f() runs = runs + 1 age() for i = 1, 3e7 do end end ") +
					  c.registration),
			"")
			<< c.where;
		AnswerStop(*frontend);
		// The prompt runs a loop of its own, so the growth of this counter is the number of
		// prompts shown.
		const int loops = frontend->loopsRun;
		testing::internal::CaptureStdout();
		for (int n = 0; n < 3; ++n)
		{
			// Gives each round the full time again, so that a prompt can be due to nothing but the
			// age() inside f.
			LuaScriptInterface::ResetTimeout();
			c.call();
		}
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(frontend->loopsRun, loops + 1) << c.where << ": one prompt";
		EXPECT_EQ(Eval("runs"), "1") << c.where;
		EXPECT_EQ(ListLength(L(), "stepfunctions") + ListLength(L(), "keyfunctions"), 0u) << c.where;
		// A reference of 0 means that no script function is set for the element.
		for (int t : { PT_WATR, PT_DUST, PT_BRCK })
		{
			EXPECT_EQ(host->elementUpdateRefs[t], 0) << c.where;
			EXPECT_EQ(host->elementGraphicsRefs[t], 0) << c.where;
		}
	}
}

TEST_F(LuaTimeout, TheStopTakesBackWhatTheStoppedCallRegisteredAndKeepsWhatOthersDid)
{
	// Another script's registrations, made by a call that ended well.
	ASSERT_EQ(host->RunCommand("function keep() end vlm.register_step(keep) vlm.register_keypress(keep) "
							   "vlm.element_func(keep, vlm.element('dust')) vlm.graphics_func(keep, vlm.element('dust')) "
							   "w = Window(10, 10, 50, 50) w:onDraw(function() drawn = true end)"),
		0);
	// The function registers new entries of several kinds and one old acquaintance: keep goes into
	// the step list a second time. Then it loops, so its whole call counts as stopped.
	ASSERT_EQ(Run(R"lua(
		vlm.register_mouseclick(function()
			w:onTick(function() ticked = true end)
			vlm.register_step(function() end)
			vlm.register_step(keep)
			vlm.register_keypress(function() end)
			vlm.element_func(function() end, vlm.element('sand'))
			elem.property(elem.DEFAULT_PT_WATR, 'Update', function() end)
			vlm.graphics_func(function() end, vlm.element('sand'))
			age() while true do end
		end)
	)lua"),
		"");
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	host->HandleMouseDown(5, 5, 1);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(LastLog(), Stopped);
	// Of the three entries in the step list, keep, the unnamed one and keep again, the first has
	// to remain, and just once.
	EXPECT_EQ(Eval("#debug.getregistry().stepfunctions == 1 and debug.getregistry().stepfunctions[1] == keep"), "true");
	EXPECT_EQ(Eval("#debug.getregistry().keyfunctions == 1 and debug.getregistry().keyfunctions[1] == keep"), "true");
	EXPECT_EQ(Eval("#debug.getregistry().mousefunctions"), "0");
	EXPECT_NE(host->elementUpdateRefs[PT_DUST], 0);
	EXPECT_NE(host->elementGraphicsRefs[PT_DUST], 0);
	for (int t : { PT_SAND, PT_WATR })
	{
		EXPECT_EQ(host->elementUpdateRefs[t], 0) << t;
		EXPECT_EQ(host->elementGraphicsRefs[t], 0) << t;
	}
	// The simulation holds its own record of which elements have script functions. It has to be
	// reset together with the host's references, or the two would disagree about sand and water.
	EXPECT_EQ(Sim().hooks.scriptUpdates.modes[PT_SAND], SCRIPT_UPDATE_NONE);
	EXPECT_EQ(Sim().hooks.scriptUpdates.modes[PT_WATR], SCRIPT_UPDATE_NONE);
	EXPECT_NE(Sim().hooks.scriptUpdates.modes[PT_DUST], SCRIPT_UPDATE_NONE);
	EXPECT_FALSE(Sim().hooks.scriptGraphics.flags[PT_SAND]);
	ASSERT_EQ(Run("ui.showWindow(w)"), "");
	// The step ticks the window and the paint draws it. The onTick set in the stopped call is
	// gone, while the onDraw set earlier still runs.
	engine.StepFrame();
	engine.PaintFrame();
	EXPECT_EQ(Eval("tostring(ticked) .. ',' .. tostring(drawn)"), "nil,true");
	ASSERT_EQ(Run("ui.closeWindow(w)"), "");
}

TEST_F(LuaTimeout, OnceTheProgramIsEndingTheRunningScriptStopsAtOnceAndNoOtherStarts)
{
	AddEndProgram(L());
	ASSERT_GE(Sim().CreateParticle(-1, 100, 300, PT_WATR, -1), 0);
	// One counter is put in every kind of callback tried below, so a single call through any of
	// them would show in calls.
	ASSERT_EQ(Run(R"lua(
		calls = 0
		local function count() calls = calls + 1 end
		vlm.register_step(count)
		vlm.register_keypress(count)
		vlm.register_mouseclick(count)
		vlm.element_func(count, vlm.element('watr'))
		vlm.graphics_func(count, vlm.element('watr'))
		-- Registers itself again and loops (bounded, as it would never end were it called).
		local f f = function() calls = calls + 1 if calls < 5 then vlm.register_step(f) end for i = 1, 3e7 do end end
		vlm.register_step(f)
	)lua"),
		"");
	const int loops = frontend->loopsRun;
	// There is no age() here and no answer is queued: the ending program alone has to stop the
	// script, and without asking.
	EXPECT_NE(host->RunCommand("endProgram() for i = 1, 3e7 do end ranOn = true"), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
	EXPECT_EQ(GlobalNumber(L(), "ranOn"), 0) << "stopped without waiting for the time-out";
	testing::internal::CaptureStdout();
	host->HandleFrame();
	host->HandleKeyPress('a', 4, false, false, false, false);
	host->HandleMouseDown(5, 5, 1);
	Sim().UpdateParticleRange(0, NUM_PARTS);
	Model().CurrentRenderer()->DrawParticles();
	// A command typed now is refused as well, so its error code is not 0 and calls isn't raised.
	EXPECT_NE(host->RunCommand("calls = calls + 1"), 0);
	testing::internal::GetCapturedStdout();
	// Read through the C API, since an Eval() would itself be a script and be stopped.
	EXPECT_EQ(GlobalNumber(L(), "calls"), 0);
	EXPECT_EQ(frontend->loopsRun, loops) << "no prompt";
}

TEST_F(LuaTimeout, ScriptsWithinTheTimeNeverSeeThePrompt)
{
	// Every dispatch measures from its own start.
	engine.LastTickTime -= 2 * host->timeoutMilliseconds;
	ASSERT_EQ(Run("vlm.register_step(function() for i = 1, 100000 do end end)"), "");
	host->HandleFrame();
	EXPECT_EQ(frontend->framesRun, 0);
	EXPECT_TRUE(Model().LogLines().empty());
}

TEST_F(LuaTimeout, TheStopHoldsUntilTheOutermostCallReturns)
{
	// The program calls a script back from inside a running one (a window's blur when
	// a script shows another, an element's update when a script steps the simulation):
	// the inner call's end must not end the stop of the outer script.
	lua_pushcfunction(L(), [](lua_State *state) -> int {
		// Everything on the stack but the function itself is passed as arguments: callBack(f) has
		// a top of 1 and so passes none. The error of the inner call isn't raised again here,
		// which leaves it to the host to keep the stop going.
		LuaScriptInterface::Of(state).ProtectedCall(state, lua_gettop(state) - 1, 0);
		return 0;
	});
	lua_setglobal(L(), "callBack");
	AnswerStop(*frontend);
	// If the stop ended with the inner call, the script would carry on behind callBack() and set
	// ranOn.
	EXPECT_NE(host->RunCommand("callBack(function() age() while true do end end) ranOn = true return 'ran on'"), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
	EXPECT_EQ(Eval("ranOn"), "nil");
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(lua_gethookcount(L()), LuaScriptInterface::TimeoutCheckInstructions);
}

TEST_F(LuaTimeout, AFunctionStoppedInsideAWrappedCoroutineIsDroppedAllTheSame)
{
	// coroutine.wrap puts a position in front of the stop's text on its way out.
	const std::string looping = "function() coroutine.wrap(function() age() while true do end end)() end";
	const struct
	{
		const char *kind;
		std::string registration;
		std::function<void()> call;
		const char *table;
	} cases[] = {
		{ "step", "vlm.register_step(" + looping + ")", [this] { host->HandleFrame(); }, "stepfunctions" },
		{ "key", "vlm.register_keypress(" + looping + ")",
			[this] { host->HandleKeyPress('a', 4, false, false, false, false); }, "keyfunctions" },
		{ "mouse", "vlm.register_mouseclick(" + looping + ")", [this] { host->HandleMouseDown(5, 5, 1); },
			"mousefunctions" },
	};
	for (const auto &c : cases)
	{
		ASSERT_EQ(Run(c.registration), "") << c.kind;
		AnswerStop(*frontend);
		const int loops = frontend->loopsRun;
		testing::internal::CaptureStdout();
		// Called twice, as a function that wasn't dropped would show itself by a second prompt.
		c.call();
		c.call();
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(frontend->loopsRun, loops + 1) << c.kind << ": one prompt";
		EXPECT_EQ(frontend->FramesLeft(), 0u) << c.kind;
		EXPECT_EQ(Eval(std::string("#debug.getregistry().") + c.table), "0") << c.kind;
	}
}

TEST_F(LuaTimeout, WhatAScriptDidToTheHookOrTheCompilerEndsWithIt)
{
	const char *const changes[] = { "debug.sethook()", "debug.sethook(function() end, '', 100000)",
		"debug.sethook(function() end, 'l')", "jit.on()" };
	for (const char *change : changes)
	{
		// The change is a command of its own that ends well, so what follows tests the state it
		// leaves for the next script.
		ASSERT_EQ(host->RunCommand(ByteString(change).DecodeUtf8(true)), 0) << change;
		// The parentheses cut jit.status() down to its first result, which tells whether the
		// compiler is on. It has to be off again even after jit.on().
		EXPECT_EQ(host->RunCommand("return (jit.status())"), 0);
		EXPECT_EQ(host->LastError(), String("false")) << change;
		// Bounded, so that a script the time-out no longer reaches ends all the same.
		AnswerStop(*frontend);
		EXPECT_NE(host->RunCommand("age() for i = 1, 3e7 do end return 'ran on'"), 0) << change;
		EXPECT_EQ(host->LastError(), String(Stopped)) << change;
		EXPECT_EQ(frontend->FramesLeft(), 0u) << change;
	}
	// jit.on takes what the interpreter's own takes.
	EXPECT_EQ(Run("jit.on(function() end) jit.on(function() end, true) jit.on(true, false) jit.on(nil)"), "");
	// The number and the false below are refused as first arguments, unlike the functions, true
	// and nil accepted above.
	EXPECT_EQ(Run("jit.on(5)"), "test:1: bad argument #1 to 'on' (function expected, got number)");
	EXPECT_EQ(Run("jit.on(false)"), "test:1: bad argument #1 to 'on' (function expected, got boolean)");
}

TEST_F(LuaTimeout, NoScriptReachesTheUnguardedXpcallOrACallbackTheTimeOutMisses)
{
	// select('#') counts the results, and 0 means there is no upvalue to return. The debug library
	// therefore can't get at the original xpcall through the one that scripts are given.
	EXPECT_EQ(Eval("select('#', debug.getupvalue(xpcall, 1))"), "0");
	EXPECT_EQ(Eval("select('#', debug.setupvalue(xpcall, 1, print))"), "0");
	EXPECT_EQ(Run("jit.attach(function() end, 'trace')"),
		"test:1: jit.attach is not available to scripts: the time-out could not stop it");
	// pcall returns false and the message; select(2, ...) leaves the message.
	EXPECT_EQ(Eval("select(2, pcall(require, 'jit.profile'))"),
		"jit.profile is not available to scripts: the time-out could not stop it");
	// xpcall still behaves as the interpreter's own.
	const struct
	{
		const char *call;
		const char *result;
	} calls[] = {
		{ "xpcall(function(a, b) return a + b, 'x' end, print, 1, 2)", "true,3,x" },
		{ "xpcall(error, function(e) return 'handled ' .. tostring(e) end, 'oops', 0)", "false,handled oops" },
		{ "xpcall(function() local t = nil; return t.x end, function(e) return (e:gsub('^.-: ', '')) end)",
			"false,attempt to index local 't' (a nil value)" },
		{ "xpcall(error, function(e) error('again', 0) end, 'x')", "false,error in error handling" },
		{ "xpcall(function() return end, print)", "true" },
	};
	// Joins all the results into one text for Eval(). Counting with select('#') keeps nil results
	// in the list, and the extra parentheses cut each select() down to one value.
	ASSERT_EQ(Run("function pack(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) "
				  "end return table.concat(t, ',') end"),
		"");
	// The first call, for example, returns true followed by 1 + 2 and 'x', which pack() turns into
	// "true,3,x".
	for (const auto &c : calls)
		EXPECT_EQ(Eval(std::string("pack(") + c.call + ")"), c.result) << c.call;
	// The handler is checked before anything is called, so print does not run in either of these
	// two calls.
	EXPECT_EQ(Run("xpcall(print)"), "test:1: bad argument #2 to 'xpcall' (function expected, got nil)");
	EXPECT_EQ(Run("xpcall(print, {})"), "test:1: bad argument #2 to 'xpcall' (function expected, got table)");
}

class LuaStopOnTheGameScreen : public LuaGameScreenTest
{
};

TEST_F(LuaStopOnTheGameScreen, AStoppedWindowOrWidgetCallbackIsNeverCalledAgain)
{
	const struct
	{
		const char *callback; // set on w, or an action of the button b at (30, 30)
		std::function<void()> call;
	} cases[] = {
		{ "w:onTick", [this] { engine.StepFrame(); } },
		{ "w:onDraw", [this] { engine.PaintFrame(); } },
		{ "w:onMouseMove", [this] { engine.MouseMovedTo(40 + engine.MousePosition.x % 2, 40); } },
		{ "w:onKeyPress", [this] { engine.KeyPressed('a', 4, false, false, false, false); } },
		{ "b:action", [this] { Click(30, 30); } },
	};
	for (const auto &c : cases)
		for (const bool setsItself : { false, true })
		{
			// Set again from inside the callback, before it loops.
			const std::string again = setsItself ? std::string(c.callback) + "(f) " : "";
			// The button's place counts from the window's corner at (10, 10), so it covers x 20 to
			// 60 and y 20 to 40 on the screen, and the click at (30, 30) hits it.
			ASSERT_EQ(Run(std::string("w = Window(10, 10, 120, 60) b = Button(10, 10, 40, 20, 'B') w:addComponent(b) ") +
						  "local f f = function() " + again + "age() for i = 1, 3e7 do end end " + c.callback + "(f)"),
				"");
			AnswerStop(*frontend);
			const int loops = frontend->loopsRun;
			testing::internal::CaptureStdout();
			Show("w");
			c.call();
			// The repeated call and the frames after it would each reach a callback that had
			// stayed in place.
			c.call();
			Frames(2);
			testing::internal::GetCapturedStdout();
			EXPECT_EQ(frontend->loopsRun, loops + 1) << c.callback << " " << setsItself << ": one prompt";
			EXPECT_EQ(frontend->FramesLeft(), 0u) << c.callback << " " << setsItself;
			EXPECT_EQ(LastLog(), Stopped) << c.callback << " " << setsItself;
			// Closed before the next round, which puts a new window into the same global and would
			// otherwise share the screen with this one.
			ASSERT_EQ(Run("ui.closeWindow(w)"), "");
			// A case the stop did not end may have run out of answers and stopped the engine.
			engine.Start(WINDOWW, WINDOWH);
		}
}

TEST_F(LuaStopOnTheGameScreen, AStoppedFunctionIsGoneFromEveryPlaceItWasSet)
{
	const int water = Sim().CreateParticle(-1, 100, 300, PT_WATR, -1);
	ASSERT_GE(water, 0);
	// The same f is set on both windows, the button, the elements and the host's lists. A stop in
	// any one of these places has to clear all the others.
	ASSERT_EQ(Run(R"lua(
		runs = 0
		function f() runs = runs + 1 age() for i = 1, 3e7 do end end
		w = Window(10, 10, 120, 60) b = Button(10, 10, 40, 20, 'B') w:addComponent(b)
		w:onTick(f) w:onDraw(f) w:onKeyPress(f) b:action(f)
		w2 = Window(300, 300, 20, 20) w2:onTick(f)
		vlm.register_step(f) vlm.register_keypress(f) vlm.register_mouseclick(f)
		vlm.element_func(f, vlm.element('watr')) vlm.graphics_func(f, vlm.element('watr'))
	)lua"),
		"");
	AnswerStop(*frontend);
	const int loops = frontend->loopsRun;
	testing::internal::CaptureStdout();
	Show("w");
	Frames(3);
	engine.KeyPressed('a', 4, false, false, false, false);
	Click(30, 30);
	// w2 was not on screen when f was stopped, yet its onTick must be gone too: the frames after
	// this would call it.
	ASSERT_EQ(Run("ui.closeWindow(w) ui.showWindow(w2)"), "");
	Frames(3);
	engine.KeyPressed('a', 4, false, false, false, false);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->loopsRun, loops + 1) << "one prompt";
	EXPECT_EQ(Eval("runs"), "1");
	ASSERT_EQ(Run("ui.closeWindow(w2)"), "");
}

TEST_F(LuaStopOnTheGameScreen, NoScriptIsCalledWhileAStopUnwindsAndWhatWasPassedOverStays)
{
	ASSERT_EQ(Run(R"lua(
		seen = {}
		w1 = Window(10, 10, 120, 60)
		w1:onMouseMove(function() seen[#seen + 1] = 'move' end)
		w2 = Window(200, 200, 40, 40)
	)lua"),
		"");
	// w2 is shown last and so lies on top; closing it hands the focus back to w1.
	Show("w1");
	Show("w2");
	// Closing w2 from a script focuses w1, whose onFocus loops, and then tells it where
	// the mouse went.
	ASSERT_EQ(Run("w1:onFocus(function() age() for i = 1, 3e7 do end end)"), "");
	// Empties the list of mouse moves noted while the windows were shown.
	Seen();
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	// The loop is stopped inside onFocus, which the engine calls while closeWindow() is still
	// running. The outer script must not reach ranOn, and w1's onMouseMove, due in the same
	// closing, has to be passed over.
	EXPECT_NE(host->RunCommand("ui.closeWindow(w2) ranOn = true"), 0);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(host->LastError(), String(Stopped)) << "the stop holds until the outermost call returns";
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(LogCount(Stopped), 1) << "the onFocus, and nothing called after it";
	EXPECT_EQ(Seen(), "");
	engine.StepFrame();
	engine.MouseMovedTo(40, 40);
	// The move callback was passed over but not removed, so an ordinary mouse move reaches it
	// again.
	EXPECT_EQ(Seen(), "move");
	ASSERT_EQ(Run("ui.closeWindow(w1)"), "");
}

TEST_F(LuaStopOnTheGameScreen, ThePromptsOwnWindowBlursAndFocusesNoScript)
{
	ASSERT_EQ(Run(R"lua(
		seen = {}
		w = Window(10, 10, 120, 60)
		for _, name in ipairs({ 'onBlur', 'onFocus', 'onMouseMove' }) do
			w[name](w, function() seen[#seen + 1] = name end)
		end
	)lua"),
		"");
	Show("w");
	// Gets the mouse move out of the way early, so that the list can be emptied before the prompt
	// comes.
	engine.MouseMovedTo(300, 300);
	// Set last, as it loops in the first frame that ticks the window.
	ASSERT_EQ(Run("w:onTick(function() age() for i = 1, 3e7 do end end)"), "");
	Seen();
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	engine.StepFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	// Opening the prompt takes the focus from w and closing it gives the focus back; neither
	// reaches the script's callbacks.
	EXPECT_EQ(Seen(), "");
	EXPECT_TRUE(controller->OwnsWindow(engine.CurrentWindow));
	// The window's own events still reach it.
	Run("ui.showWindow(Window(200, 200, 20, 20))");
	// Shows that the callbacks are still set, so the empty list above was due to the prompt and
	// not to lost registrations.
	EXPECT_EQ(Seen(), "onBlur");
}

TEST_F(LuaStopOnTheGameScreen, NoScriptRunsInTheFramesOfThePromptsLoop)
{
	// The frame that answers the prompt ticks and paints the game below it, while the
	// stopped script still waits in the time-out's hook, where no time-out reaches.
	const int water = Sim().CreateParticle(-1, 100, 300, PT_WATR, -1);
	ASSERT_GE(water, 0);
	// The step function notes the number of updates just before it loops. Any update made while
	// the prompt is up would raise updates above updatesAtStep.
	ASSERT_EQ(Run(R"lua(
		steps = 0 updates = 0
		vlm.register_step(function() steps = steps + 1 updatesAtStep = updates age() for i = 1, 3e7 do end end)
		vlm.element_func(function() updates = updates + 1 end, vlm.element('watr'))
	)lua"),
		"");
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	engine.PaintFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(Eval("steps"), "1");
	EXPECT_EQ(Eval("updates"), Eval("updatesAtStep")) << "no element update in the prompt's frames";
	const int updates = std::stoi(Eval("updates"));
	Frames(1);
	// The element's function was held back during the prompt but not dropped, so a frame
	// afterwards calls it again. The step function was the one stopped, and its count stays at 1.
	EXPECT_GT(std::stoi(Eval("updates")), updates) << "the game's own frames call scripts again";
	EXPECT_EQ(Eval("steps"), "1");
}

TEST_F(LuaStopOnTheGameScreen, AClosingRequestAnswersThePromptAndThenClosesAsFastQuitSays)
{
	// The round with FastQuit comes last because it stops the engine, while the first leaves it
	// running.
	for (const bool fastQuit : { false, true })
	{
		engine.FastQuit = fastQuit;
		// The request arrives while the prompt is up. It answers the prompt with Stop in both
		// rounds, and FastQuit decides whether the program ends as well.
		frontend->Idle().Frame([this] { engine.CloseRequested(); });
		EXPECT_NE(host->RunCommand("age() while true do end"), 0);
		EXPECT_EQ(host->LastError(), String(Stopped)) << fastQuit;
		EXPECT_EQ(frontend->FramesLeft(), 0u) << fastQuit;
		EXPECT_EQ(engine.Running, !fastQuit);
		EXPECT_EQ(engine.CurrentWindow, &Game()) << fastQuit << ": the prompt is gone, and only the prompt";
	}
}

TEST_F(LuaStopOnTheGameScreen, WidgetsMadeInACoroutineCallBackOnTheHostsOwnState)
{
	// coroutine.running() gives nil on the main thread, so 'nil' in the results shows that the
	// callbacks run there. The coroutine has finished and the two collections can free it; a
	// callback tied to its Lua state would then be called on a thread that no longer exists.
	ASSERT_EQ(Run(R"lua(
		seen = {}
		coroutine.wrap(function()
			w = Window(10, 10, 120, 60)
			w:onTick(function() seen[#seen + 1] = 'tick ' .. tostring(coroutine.running()) end)
			b = Button(10, 10, 40, 20, 'B')
			b:action(function() seen[#seen + 1] = 'click ' .. tostring(coroutine.running()) end)
			w:addComponent(b)
		end)()
		collectgarbage()
		collectgarbage()
	)lua"),
		"");
	Show("w");
	Click(30, 30);
	EXPECT_EQ(Seen(), "tick nil;click nil");
}
}
