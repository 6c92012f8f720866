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
