// The script time-out: a script that runs on past it is stopped through the prompt,
// answered here by the toolkit's scripted front end; the tests put the reference time
// back (age(), see the fixture) instead of waiting out the limit.
#include <chrono>
#include <fstream>
#include "LuaHostTestSupport.h"
#include "ui/KeyCodes.h"
#include "ui/Window.h"

namespace
{
using LuaTimeout = LuaHostTest;

constexpr char Stopped[] = "Error: Script not responding";

// The prompt's first frame drops input, as the real loop does.
void AnswerStop(uitest::ScriptedFrontend &frontend)
{
	frontend.Idle().Key(ui::keys::KeyReturn);
}

void AnswerCancel(uitest::ScriptedFrontend &frontend)
{
	frontend.Idle().Key(ui::keys::KeyEscape);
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
				EXPECT_TRUE(host->HandleKeyPress('a', 4, false, false, false, false));
			},
			Stopped },
		{ "console line",
			[this] {
				EXPECT_NE(host->RunCommand("age() while true do end"), 0);
				host->WriteLog(CommandInterface::LogNotice, host->LastError());
			},
			Stopped },
		{ "a loop hot enough to be compiled",
			[this] {
				ASSERT_EQ(Run("vlm.register_step(function() age() local n = 0 while true do n = n + 1 end end)"), "");
				host->HandleFrame();
			},
			Stopped },
	};
	for (const auto &c : cases)
	{
		AnswerStop(*frontend);
		testing::internal::CaptureStdout();
		c.run();
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(LastLog(), c.expected) << c.where;
		EXPECT_EQ(frontend->FramesLeft(), 0u) << c.where << ": the prompt was answered";
		EXPECT_EQ(engine.CurrentWindow, nullptr) << c.where << ": the prompt is gone";
		EXPECT_EQ(lua_gettop(L()), 0) << c.where;
	}
}

TEST_F(LuaTimeout, CancellingLetsTheScriptRunOn)
{
	AnswerCancel(*frontend);
	EXPECT_EQ(host->RunCommand("age() local t = os.clock() while os.clock() - t < 0.05 do end return 'finished'"), 0);
	EXPECT_EQ(host->LastError(), String("finished"));
	EXPECT_EQ(frontend->FramesLeft(), 0u);
}

TEST_F(LuaTimeout, APromptEndedByQuittingStopsTheScript)
{
	frontend->Idle().Stop();
	EXPECT_NE(host->RunCommand("age() while true do end"), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
}

// Each body catches the stop's error, and the script would go round into the prompt at
// once; the loop is bounded so that a script that swallows the stop ends all the same.
struct Catcher
{
	const char *name;
	const char *script;
};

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

void PrintTo(const Catcher &catcher, std::ostream *out)
{
	*out << catcher.name;
}

class LuaStopCaught : public LuaHostTest, public testing::WithParamInterface<Catcher>
{
};

TEST_P(LuaStopCaught, StopEndsTheScriptAndTheNextOneRuns)
{
	const std::string script = std::string("for i = 1, 20 do age() ") + GetParam().script + " end return 'ran on'";
	AnswerStop(*frontend);
	EXPECT_NE(host->RunCommand(ByteString(script).DecodeUtf8(true)), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
	EXPECT_EQ(frontend->FramesLeft(), 0u) << "one prompt, answered once";
	EXPECT_TRUE(engine.Running);
	EXPECT_EQ(engine.CurrentWindow, nullptr);
	EXPECT_EQ(Eval("handled"), "nil") << "no handler runs after the stop";
	EXPECT_EQ(lua_gethookcount(L()), LuaScriptInterface::TimeoutCheckInstructions);

	// The next script runs as any other: to its end, or to its own prompt.
	EXPECT_EQ(host->RunCommand("return xpcall(function() error('inner', 0) end, function(e) return e .. '!' end)"), 0);
	EXPECT_EQ(host->LastError(), String("false, inner!"));
	AnswerCancel(*frontend);
	EXPECT_EQ(host->RunCommand("age() local t = os.clock() while os.clock() - t < 0.05 do end return 'finished'"), 0);
	EXPECT_EQ(host->LastError(), String("finished"));
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	AnswerStop(*frontend);
	EXPECT_NE(host->RunCommand(ByteString(script).DecodeUtf8(true)), 0);
	EXPECT_EQ(host->LastError(), String(Stopped));
	EXPECT_EQ(frontend->FramesLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
	Catchers, LuaStopCaught, testing::ValuesIn(catchers), [](const auto &info) { return info.param.name; });

TEST_F(LuaTimeout, QuittingEndsEveryScriptLeftWithoutAskingAgain)
{
	// Two step functions that catch the stop: the quit comes in the first one's prompt,
	// and the second runs after it in the same frame.
	ASSERT_EQ(Run(R"lua(
		for n = 1, 2 do
			vlm.register_step(function() for i = 1, 20 do age() pcall(function() while true do end end) end end)
		end
	)lua"),
		"");
	frontend->Idle().Stop();
	const std::size_t stacked = engine.Windows.size();
	testing::internal::CaptureStdout();
	host->HandleFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(LogCount(Stopped), 2);
	EXPECT_EQ(Eval("#debug.getregistry().stepfunctions"), "0");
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
	host->HandleFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(LogCount(Stopped), 1);
	EXPECT_EQ(Eval("#debug.getregistry().stepfunctions"), "1");
	EXPECT_EQ(Eval("runs"), "2");
}

TEST_F(LuaTimeout, AStoppedCallbackNeverRunsAgainAndTheOthersStay)
{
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
	EXPECT_EQ(Eval("debug.getregistry().stepfunctions[1] == c and debug.getregistry().stepfunctions[2] == d"), "true");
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
	EXPECT_FALSE(host->HandleKeyPress('a', 4, false, false, false, false));
	EXPECT_FALSE(host->HandleKeyPress('a', 4, false, false, false, false));
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(Eval("keys"), "2");
	EXPECT_EQ(Eval("#debug.getregistry().keyfunctions"), "1");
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
		LuaScriptInterface::Of(state).ProtectedCall(state, lua_gettop(state) - 1, 0);
		return 0;
	});
	lua_setglobal(L(), "callBack");
	AnswerStop(*frontend);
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
		ASSERT_EQ(host->RunCommand(ByteString(change).DecodeUtf8(true)), 0) << change;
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
	EXPECT_EQ(Run("jit.on(5)"), "test:1: bad argument #1 to 'on' (function expected, got number)");
	EXPECT_EQ(Run("jit.on(false)"), "test:1: bad argument #1 to 'on' (function expected, got boolean)");
}

TEST_F(LuaTimeout, NoScriptReachesTheUnguardedXpcallOrACallbackTheTimeOutMisses)
{
	EXPECT_EQ(Eval("select('#', debug.getupvalue(xpcall, 1))"), "0");
	EXPECT_EQ(Eval("select('#', debug.setupvalue(xpcall, 1, print))"), "0");
	EXPECT_EQ(Run("jit.attach(function() end, 'trace')"),
		"test:1: jit.attach is not available to scripts: the time-out could not stop it");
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
	ASSERT_EQ(Run("function pack(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) "
				  "end return table.concat(t, ',') end"),
		"");
	for (const auto &c : calls)
		EXPECT_EQ(Eval(std::string("pack(") + c.call + ")"), c.result) << c.call;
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
	{
		ASSERT_EQ(Run(std::string("w = Window(10, 10, 120, 60) b = Button(10, 10, 40, 20, 'B') w:addComponent(b) ") +
					  c.callback + "(function() age() for i = 1, 3e7 do end end)"),
			"");
		AnswerStop(*frontend);
		const int loops = frontend->loopsRun;
		testing::internal::CaptureStdout();
		Show("w");
		c.call();
		c.call();
		Frames(2);
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(frontend->loopsRun, loops + 1) << c.callback << ": one prompt";
		EXPECT_EQ(frontend->FramesLeft(), 0u) << c.callback;
		EXPECT_EQ(LastLog(), Stopped) << c.callback;
		ASSERT_EQ(Run("ui.closeWindow(w)"), "");
	}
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
	engine.MouseMovedTo(300, 300);
	ASSERT_EQ(Run("w:onTick(function() age() for i = 1, 3e7 do end end)"), "");
	Seen();
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	engine.StepFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(Seen(), "");
	EXPECT_TRUE(controller->OwnsWindow(engine.CurrentWindow));
	// The window's own events still reach it.
	Run("ui.showWindow(Window(200, 200, 20, 20))");
	EXPECT_EQ(Seen(), "onBlur");
}

TEST_F(LuaStopOnTheGameScreen, NoScriptRunsInTheFramesOfThePromptsLoop)
{
	// The frame that answers the prompt ticks and paints the game below it, while the
	// stopped script still waits in the time-out's hook, where no time-out reaches.
	const int water = Sim().CreateParticle(-1, 100, 300, PT_WATR, -1);
	ASSERT_GE(water, 0);
	ASSERT_EQ(Run(R"lua(
		steps = 0 updates = 0
		vlm.register_step(function() steps = steps + 1 age() for i = 1, 3e7 do end end)
		vlm.element_func(function() updates = updates + 1 end, vlm.element('watr'))
	)lua"),
		"");
	AnswerStop(*frontend);
	testing::internal::CaptureStdout();
	engine.PaintFrame();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(Eval("steps"), "1");
	const int updates = std::stoi(Eval("updates"));
	Frames(1);
	EXPECT_GT(std::stoi(Eval("updates")), updates) << "the game's own frames call scripts again";
	EXPECT_EQ(Eval("steps"), "1");
}

TEST_F(LuaStopOnTheGameScreen, AClosingRequestAnswersThePromptAndThenClosesAsFastQuitSays)
{
	for (const bool fastQuit : { false, true })
	{
		engine.FastQuit = fastQuit;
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
