// The script time-out: a script that runs on past it is stopped through the prompt,
// answered here by the toolkit's scripted front end; the tests put the reference time
// back (age(), see the fixture) instead of waiting out the limit.
#include <chrono>
#include <fstream>
#include "LuaHostTestSupport.h"
#include "ui/KeyCodes.h"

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
}
