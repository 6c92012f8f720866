// The scripts' key, mouse and step hooks: what each event hands the Lua functions, how
// their results let the event through or consume it, their order, and their errors.
#include "LuaHostTestSupport.h"

namespace
{
using LuaEvents = LuaHostTest;

// Key and mouse functions that write down their arguments into `seen`, joined by ","
// and one event per entry; `answer` is what they return.
const char Recorders[] = R"lua(
seen = {}
answer = nil
local function note(...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    if type(v) == 'string' then v = 'c' .. string.byte(v) end
    parts[#parts + 1] = tostring(v)
  end
  seen[#seen + 1] = table.concat(parts, ',')
  return answer
end
vlm.register_keypress(note)
vlm.register_mouseclick(note)
)lua";

// The rows run in order on one host, which remembers the held button and the last position between
// them. Key functions get a character, the key, the modifiers and 1 for a press or 2 for a
// release; mouse functions get x, y, button, event and wheel. A press hands over the scan code as
// the character, a release the key itself.
TEST_F(LuaEvents, WhatEachEventHandsTheFunctionsAndWhatComesBack)
{
	ASSERT_EQ(Run(Recorders), "");
	const int rightArrow = 1073741903;
	// Buttons arrive as bits, so the right button, 3, becomes 4. Shift, ctrl and alt add up to 1 +
	// 64 + 256 = 321. The arrow's code does not fit a character, which becomes byte 0. The last
	// argument of HandleMouseUp picks the event: 0 gives 2, 1 gives 4 and 2 gives 5. After 2 the
	// button still counts as held, so ticks go on with button 0 until the real release.
	const struct
	{
		const char *name;
		std::function<bool(LuaScriptInterface &)> event;
		const char *seen; // "" when no function ran
		bool result;
	} cases[] = {
		{ "key press a", [](auto &h) { return h.HandleKeyPress('a', 4, false, false, false, false); }, "c4,97,0,1", true },
		{ "key release a", [](auto &h) { return h.HandleKeyRelease('a', 4, false, false, false, false); }, "c97,97,0,2", true },
		{ "release with shift, ctrl, alt", [](auto &h) { return h.HandleKeyRelease('a', 4, false, true, true, true); },
			"c97,97,321,2", true },
		{ "release of an arrow", [=](auto &h) { return h.HandleKeyRelease(rightArrow, 79, false, false, false, false); },
			"c0,1073741903,0,2", true },
		{ "right press", [](auto &h) { return h.HandleMouseDown(10, 20, 3); }, "10,20,4,1,0", true },
		{ "held tick", [](auto &h) { return h.HandleMouseTick(); }, "10,20,4,3,0", true },
		{ "moved, then held tick", [](auto &h) { h.HandleMouseMove(30, 40, 20, 20); return h.HandleMouseTick(); },
			"30,40,4,3,0", true },
		{ "wheel while held", [](auto &h) { return h.HandleMouseWheel(5, 6, -1); }, "5,6,4,0,-1", true },
		{ "stroke ended by the view", [](auto &h) { return h.HandleMouseUp(31, 41, 3, 2); }, "31,41,4,5,0", true },
		{ "held on, now with button 0", [](auto &h) { return h.HandleMouseTick(); }, "31,41,0,3,0", true },
		{ "release", [](auto &h) { return h.HandleMouseUp(32, 42, 3, 0); }, "32,42,4,2,0", true },
		{ "no tick once released", [](auto &h) { return h.HandleMouseTick(); }, "", true },
		{ "release when none is held", [](auto &h) { return h.HandleMouseUp(1, 1, 1, 0); }, "", true },
		{ "wheel, nothing held", [](auto &h) { return h.HandleMouseWheel(5, 6, 2); }, "5,6,0,0,2", true },
		{ "left press", [](auto &h) { return h.HandleMouseDown(7, 8, 1); }, "7,8,1,1,0", true },
		{ "focus lost", [](auto &h) { return h.HandleMouseUp(0, 0, 0, 1); }, "0,0,0,4,0", true },
		{ "moves call nothing", [](auto &h) { return h.HandleMouseMove(1, 2, 3, 4); }, "", true },
	};
	for (const auto &c : cases)
	{
		ASSERT_EQ(Run("seen = {}"), "");
		EXPECT_EQ(c.event(*host), c.result) << c.name;
		// Entries are joined with a semicolon, so a second call for one event would show as an
		// extra entry.
		EXPECT_EQ(Eval("table.concat(seen, ';')"), c.seen) << c.name;
	}
}

// A press takes its modifiers from the frontend's service: the flags passed to HandleKeyPress stay
// false throughout, yet the functions see 64 or 128.
TEST_F(LuaEvents, CtrlGivesTheKeyInPlaceOfAnUnprintableScanCode)
{
	ASSERT_EQ(Run(Recorders), "");
	int modifiers = 0;
	Frontend::Services services;
	// A lambda without captures can still reach a static, and through this pointer it reads the
	// local variable that the loop changes.
	static int *live;
	live = &modifiers;
	services.keyModifiers = [] { return *live; };
	Frontend::Install(services);
	// Either ctrl bit, 0x40 or 0x80, turns scan code 4 into the key, 97. Shift alone does not, and
	// 0x0240 shows that another bit set beside ctrl makes no difference.
	const struct
	{
		int modifiers;
		int key, scan;
		const char *seen;
	} cases[] = {
		{ 0x0000, 'a', 4, "c4,97,0,1" },
		{ 0x0040, 'a', 4, "c97,97,64,1" },
		{ 0x0080, 'a', 4, "c97,97,128,1" },
		{ 0x0001, 'a', 4, "c4,97,1,1" },
		{ 0x0040, 'a', 'x', "c120,97,64,1" },     // a printable scan code stays
		{ 0x0040, 1073741903, 79, "c79,1073741903,64,1" }, // a key above 255 stays
		{ 0x0240, 'b', 5, "c98,98,576,1" },
	};
	for (const auto &c : cases)
	{
		modifiers = c.modifiers;
		ASSERT_EQ(Run("seen = {}"), "");
		EXPECT_TRUE(host->HandleKeyPress(c.key, c.scan, false, false, false, false));
		EXPECT_EQ(Eval("table.concat(seen, ';')"), c.seen) << c.modifiers << " " << c.key;
	}
}

// Three functions on each event return whatever results holds for their index. Only false consumes
// the event, and it also keeps the later functions from running; nil, 0, true and strings let it
// pass on.
TEST_F(LuaEvents, ResultsOrderAndStopping)
{
	ASSERT_EQ(Run(R"lua(
		order = {}
		results = {}
		for i = 1, 3 do
			vlm.register_keypress(function() order[#order + 1] = i; return results[i] end)
			vlm.register_mouseclick(function() order[#order + 1] = i; return results[i] end)
		end
	)lua"),
		"");
	const struct
	{
		const char *results; // Lua table constructor for results[1..3]
		const char *order;
		bool passes;
	} cases[] = {
		{ "{}", "1,2,3", true },
		{ "{nil, nil, nil}", "1,2,3", true },
		{ "{true, 0, 'x'}", "1,2,3", true },
		{ "{false}", "1", false },
		{ "{nil, false, true}", "1,2", false },
		{ "{0, true, false}", "1,2,3", false },
	};
	for (const auto &c : cases)
	{
		// The functions look up both globals when called, so replacing the tables changes their
		// answers without registering them again.
		ASSERT_EQ(Run(std::string("results = ") + c.results + " order = {}"), "");
		EXPECT_EQ(host->HandleKeyPress('q', 20, false, false, false, false), c.passes) << c.results;
		EXPECT_EQ(Eval("table.concat(order, ',')"), c.order) << c.results;
		ASSERT_EQ(Run("order = {}"), "");
		EXPECT_EQ(host->HandleMouseDown(1, 1, 1), c.passes) << c.results;
		EXPECT_EQ(Eval("table.concat(order, ',')"), c.order) << c.results;
		// Lets the button go, so that the next case starts with none held. It calls the functions
		// too, which is why order is emptied at the start of each round.
		host->HandleMouseUp(1, 1, 1, 0);
	}
}

// With shortcuts disabled a key event is reported as not passing even if no function wanted it. A
// function that returns true cannot override the flag.
TEST_F(LuaEvents, TheShortcutsFlagDecidesWhatNoFunctionConsumed)
{
	host->shortcutsEnabled = false;
	EXPECT_FALSE(host->HandleKeyPress('a', 4, false, false, false, false));
	EXPECT_FALSE(host->HandleKeyRelease('a', 4, false, false, false, false));
	EXPECT_TRUE(host->HandleMouseDown(1, 1, 1)) << "mouse events pay no heed to it";
	ASSERT_EQ(Run("vlm.register_keypress(function() return true end)"), "");
	EXPECT_FALSE(host->HandleKeyPress('a', 4, false, false, false, false));
	host->shortcutsEnabled = true;
	EXPECT_TRUE(host->HandleKeyPress('a', 4, false, false, false, false));
}

TEST_F(LuaEvents, RegistrationAndUnregistration)
{
	ASSERT_EQ(Run(R"lua(
		count = 0
		function f() count = count + 1 end
		vlm.register_step(5)
		vlm.register_step(f)
		vlm.register_step(f)
	)lua"),
		"");
	// The 5 was ignored without an error when registered, and f stands in the list twice.
	host->HandleFrame();
	EXPECT_EQ(Eval("count"), "2") << "a function registered twice runs twice";
	// print was never registered; asking to remove it must neither raise an error nor disturb the
	// list.
	ASSERT_EQ(Run("vlm.unregister_step(f) vlm.unregister_step(print)"), "");
	host->HandleFrame();
	EXPECT_EQ(Eval("count"), "2") << "one unregistration removes both";
	EXPECT_EQ(Eval("#debug.getregistry().stepfunctions"), "0");
	// The two pairs of names share their lists: what register_keyevent added is removed by
	// unregister_keypress. "01" is the two lengths side by side, no key function and one mouse
	// function.
	ASSERT_EQ(Run("vlm.register_keyevent(f) vlm.register_mouseevent(f) vlm.unregister_keypress(f)"), "");
	EXPECT_EQ(Eval("#debug.getregistry().keyfunctions .. #debug.getregistry().mousefunctions"), "01");
}

// A failing function must not keep the next one in the list from running. Two frames add 1 each
// and the key press adds 10, which gives 12.
TEST_F(LuaEvents, ErrorsAreLoggedEveryTimeAndTheFunctionsStay)
{
	ASSERT_EQ(Run(R"lua(
		after = 0
		vlm.register_step(function() error('step broke') end)
		vlm.register_step(function() after = after + 1 end)
		vlm.register_keypress(function() error({}) end)
		vlm.register_keypress(function() after = after + 10 end)
	)lua"),
		"");
	testing::internal::CaptureStdout();
	host->HandleFrame();
	host->HandleFrame();
	const std::string printed = testing::internal::GetCapturedStdout();
	EXPECT_EQ(LogCount("test:3: step broke"), 2);
	EXPECT_NE(printed.find("test:3: step broke"), std::string::npos);
	EXPECT_TRUE(host->HandleKeyPress('a', 4, false, false, false, false)) << "an error consumes nothing";
	// An error value that is not a string is logged as tostring would show it, here a table with
	// its address.
	EXPECT_EQ(LastLog().rfind("table: 0x", 0), 0u) << LastLog();
	EXPECT_EQ(Eval("after"), "12");
}

TEST_F(LuaEvents, FramesPublishTheParticleCountAndTheMouse)
{
	ASSERT_EQ(Run("vlm.register_step(function() seen = sim.NUM_PARTS .. ',' .. vlm.mousex .. ',' .. vlm.mousey end)"), "");
	// The engine's own count, as it last recounted it.
	Sim().liveCount = 2;
	// The move itself calls no function; the position is kept and must be in vlm by the time the
	// step functions run.
	host->HandleMouseMove(33, 44, 0, 0);
	host->HandleFrame();
	EXPECT_EQ(Eval("seen"), "2,33,44");

	// A script that replaced both globals: the host still reaches its own vlm, and the
	// step functions run on.
	ASSERT_EQ(Run("simulation = nil vlm = nil count = 0 debug.getregistry().stepfunctions[1] = function() count = count + 1 end"), "");
	// The original step function reads vlm and would now fail, so the script above put one in its
	// place that needs neither global.
	host->HandleMouseMove(1, 2, 0, 0);
	host->HandleFrame();
	EXPECT_EQ(Eval("count"), "1");
	Sim().liveCount = 3;
	host->HandleFrame();
	// The script cleared simulation but not sim, which still refers to the same table and shows
	// the count from before.
	EXPECT_EQ(Eval("sim.NUM_PARTS"), "2") << "without the global, nothing sets the count";
	EXPECT_TRUE(Model().LogLines().empty());
}

// Lua calls __newindex only for a key that is absent, so the script first sets the three fields to
// nil. A plain write by the host would then call refuse.
TEST_F(LuaEvents, TheHostPublishesPastTheScriptsMetatables)
{
	// Raising, or looping for ever: no metamethod of a script runs for what the host writes.
	ASSERT_EQ(Run(R"lua(
		count = 0 written = 0 sim.NUM_PARTS = nil
		vlm.register_step(function() count = count + 1 end)
		local function refuse() written = written + 1 error('no writes') end
		setmetatable(sim, { __newindex = refuse })
		vlm.mousex = nil
		vlm.mousey = nil
		setmetatable(vlm, { __newindex = refuse })
	)lua"),
		"");
	Sim().liveCount = 4;
	host->HandleMouseMove(33, 44, 0, 0);
	testing::internal::CaptureStdout();
	host->HandleFrame();
	host->HandleFrame();
	testing::internal::GetCapturedStdout();
	// A refused write would have raised an error. The empty log, written at 0 and both step calls
	// together show that the host set the fields raw.
	EXPECT_TRUE(Model().LogLines().empty());
	EXPECT_EQ(Eval("written"), "0");
	EXPECT_EQ(Eval("count"), "2");
	EXPECT_EQ(Eval("rawget(sim, 'NUM_PARTS') .. ',' .. rawget(vlm, 'mousex') .. ',' .. rawget(vlm, 'mousey')"), "4,33,44");
}
}
