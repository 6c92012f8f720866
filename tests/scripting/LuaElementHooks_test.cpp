// Elements with Lua update and graphics functions, and element records through vlm.el
// and vlm.eltransition: real scripts in the real host against the game's simulation
// and renderer.
#include <cstring>
#include "LuaHostTestSupport.h"
#include "game/Menu.h"
#include "game/Tool.h"
#include "graphics/Renderer.h"
#include "simulation/FrameTestSupport.h"
#include "records/ElementNumbers.h"
#include "ui/KeyCodes.h"

namespace
{
// Registers Lua functions on elements, runs the simulation or the renderer directly, and checks
// what the particles, the pixels, the log and the hook tables show afterwards. Update functions
// are reached through Pass and graphics functions through Draw, so a test decides when either may
// run. Other tests read and write element records from Lua and compare them with the C++ records
// they stand for. The last test plays one seeded scene with and without hooks and compares the
// particles byte for byte. A prompt that a stopped script raises is answered by keys queued on the
// frontend before the pass begins.
class LuaElementHooks : public LuaHostTest
{
protected:
	Renderer &Ren() { return *Model().CurrentRenderer(); }

	// One update over the whole particle array without the rest of a frame. The script clock is
	// reset first, because time spent since an earlier reset would otherwise count against the
	// hooks called here.
	void Pass()
	{
		LuaScriptInterface::ResetTimeout();
		Sim().UpdateParticleRange(0, NUM_PARTS);
	}

	void Draw()
	{
		Ren().DrawParticles();
	}

	// Drops the top byte, so expected values can be written as plain 0xRRGGBB.
	unsigned PixelAt(int x, int y) { return Ren().GetPixel(x, y) & 0xFFFFFF; }

	// A water of salinity 0: its own update turns it into distilled water.
	int FreshWater(int x, int y)
	{
		const int i = Sim().CreateParticle(-1, x, y, PT_WATR, -1);
		Sim().parts[i].tmp = 0;
		return i;
	}
};

// One water particle goes through a single pass in each mode. The hook sits on both water and
// distilled water, since in mode 0 the particle has already changed type when the hook is called.
TEST_F(LuaElementHooks, TheModeDecidesWhenTheLuaUpdateRunsBesideTheElementsOwn)
{
	const struct
	{
		const char *replace; // vlm.element_func's third argument
		const char *result;
		int seen; // the type the hook saw
		int after; // the particle's type after the pass
	} cases[] = {
		{ "0", "false", PT_DSTW, PT_DSTW }, // after: it sees what the element's own update left
		{ "1", "false", PT_WATR, PT_WATR }, // instead: the element's own update never runs
		{ "2", "false", PT_WATR, PT_DSTW }, // before
		{ "2", "true", PT_WATR, PT_WATR }, // before, and true ends the turn there
	};
	for (const auto &c : cases)
	{
		// A particle left from the case before would call the hook as well and lengthen seen.
		Sim().Clear();
		const int i = FreshWater(100, 300);
		const std::string hook = std::string("seen = '' local f = function(i) seen = seen .. vlm.get_property('type', i) return ") +
			c.result + " end vlm.element_func(f, vlm.element('watr'), " + c.replace +
			") vlm.element_func(f, vlm.element('dstw'), " + c.replace + ")";
		ASSERT_EQ(Run(hook), "");
		Pass();
		// The hook appends a type number at each call, so equality with one number also proves
		// that it ran exactly once.
		EXPECT_EQ(Eval("seen"), std::to_string(c.seen)) << c.replace << " " << c.result;
		EXPECT_EQ(Sim().parts[i].type, c.after) << c.replace << " " << c.result;
	}
}

// The hooks are registered without a mode and so run after dust's own update but before the
// movement. With vy at 3 the dust leaves y = 100 in the same pass unless its turn is cut short. A
// changed type cuts it short even though the function returns false.
TEST_F(LuaElementHooks, TrueOrAChangedTypeEndsTheParticlesTurnBeforeItMoves)
{
	const struct
	{
		const char *body;
		bool moves;
		int type;
	} cases[] = {
		{ "return false", true, PT_DUST },
		{ "", true, PT_DUST },
		{ "return 1", true, PT_DUST }, // only a boolean true counts
		{ "return true", false, PT_DUST },
		{ "vlm.set_property('type', vlm.element('sand'), i) return false", false, PT_SAND },
	};
	for (const auto &c : cases)
	{
		Sim().Clear();
		const int i = Sim().CreateParticle(-1, 200, 100, PT_DUST, -1);
		Sim().parts[i].vy = 3.0f;
		ASSERT_EQ(Run(std::string("vlm.element_func(function(i) ") + c.body + " end, vlm.element('dust'))"), "");
		Pass();
		// An exact float comparison is enough: a particle that does not move keeps the 100 it was
		// created with.
		EXPECT_EQ(Sim().parts[i].y != 100.0f, c.moves) << c.body;
		EXPECT_EQ(Sim().parts[i].type, c.type) << c.body;
	}
}

// In mode 2 an error counts as not returning true, so the element's own update still follows and
// both waters become distilled. Two particles give two log entries, because a failing function
// stays registered, unlike one that is stopped for running too long.
TEST_F(LuaElementHooks, AnErrorIsLoggedForEveryCallAndTheElementGoesOn)
{
	const int a = FreshWater(100, 300), b = FreshWater(200, 300);
	ASSERT_EQ(Run("vlm.element_func(function() error('boom') end, vlm.element('watr'), 2)"), "");
	testing::internal::CaptureStdout();
	Pass();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(LogCount("test:1: boom"), 2);
	EXPECT_EQ(Sim().parts[a].type, PT_DSTW);
	EXPECT_EQ(Sim().parts[b].type, PT_DSTW);
}

TEST_F(LuaElementHooks, AnEndlessUpdateIsStoppedOnceAndRemovedAndTheFrameFinishes)
{
	// Two waters, so that the pass still has a particle to update after the stop. If the hook
	// survived its first call, calls would reach 2 and a second prompt would open.
	const int first = FreshWater(100, 300), last = FreshWater(300, 300);
	ASSERT_EQ(Run("calls = 0 vlm.element_func(function() calls = calls + 1 age() while true do end end, "
				  "vlm.element('watr'), 2)"),
		"");
	// Queued before the pass, because the prompt runs its own loop inside UpdateParticleRange and
	// reads its input there.
	frontend->Idle().Key(ui::keys::KeyReturn);
	testing::internal::CaptureStdout();
	Pass();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->loopsRun, 1) << "one prompt";
	EXPECT_EQ(Eval("calls"), "1");
	EXPECT_EQ(LogCount("Error: Script not responding"), 1);
	// The mode in the simulation and the reference in the host have to be cleared together: the
	// mode decides whether the hook is called for water, the reference is what it would call.
	EXPECT_EQ(Sim().hooks.scriptUpdates.modes[PT_WATR], SCRIPT_UPDATE_NONE);
	EXPECT_EQ(host->elementUpdateRefs[PT_WATR], 0);
	// The first water's hook was stopped in the middle of its call, yet the water's own update ran
	// after it; the last one was updated with no hook left.
	EXPECT_EQ(Sim().parts[first].type, PT_DSTW);
	EXPECT_EQ(Sim().parts[last].type, PT_DSTW);
	// Measured afresh: the next script is not stopped at once.
	EXPECT_EQ(Run("for i = 1, 10000 do end"), "");
}

TEST_F(LuaElementHooks, AnEndlessGraphicsFunctionIsStoppedOnceAndRemoved)
{
	// Three bricks in one draw: the first call is stopped, and the two bricks after it must be
	// drawn without another call.
	for (int x = 10; x < 13; ++x)
		Sim().CreateParticle(-1, x, 60, PT_BRCK, -1);
	ASSERT_EQ(Run("calls = 0 vlm.graphics_func(function() calls = calls + 1 age() while true do end end, "
				  "vlm.element('brck'))"),
		"");
	frontend->Idle().Key(ui::keys::KeyReturn);
	testing::internal::CaptureStdout();
	// Draw does not reset the script clock as Pass does, so it is done here to start the
	// measurement at the drawing.
	LuaScriptInterface::ResetTimeout();
	Draw();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->loopsRun, 1) << "one prompt";
	EXPECT_EQ(Eval("calls"), "1");
	EXPECT_EQ(LogCount("Error: Script not responding"), 1);
	EXPECT_EQ(Sim().hooks.scriptGraphics.flags[PT_BRCK], 0);
	EXPECT_EQ(host->elementGraphicsRefs[PT_BRCK], 0);
	// The other bricks were drawn by their element's own look.
	EXPECT_NE(PixelAt(12, 60), 0u);
}

// The endless loop runs in a coroutine inside the hook, so the stop has to pass through
// coroutine.wrap, which raises it again in the caller. The host must still recognise it as a stop;
// taken for an ordinary error it would be logged and the function would stay registered.
TEST_F(LuaElementHooks, FunctionsStoppedInsideAWrappedCoroutineAreRemovedToo)
{
	// coroutine.wrap puts a position in front of the stop's text on its way out.
	FreshWater(100, 300);
	FreshWater(300, 300);
	for (int x = 10; x < 13; ++x)
		Sim().CreateParticle(-1, x, 60, PT_BRCK, -1);
	// Two functions: a stop drops the stopped function from every place it is set.
	ASSERT_EQ(Run("calls = 0 local function looping() return function() calls = calls + 1 "
				  "coroutine.wrap(function() age() while true do end end)() end end "
				  "vlm.element_func(looping(), vlm.element('watr'), 2) vlm.graphics_func(looping(), vlm.element('brck'))"),
		"");
	// One idle frame and one Return for each of the two expected prompts. FramesLeft at 0 later
	// shows that both pairs were used up.
	frontend->Idle().Key(ui::keys::KeyReturn).Idle().Key(ui::keys::KeyReturn);
	testing::internal::CaptureStdout();
	// The second Pass and the second Draw would call a function that had survived the first. The
	// final count of 2 is one update call and one graphics call.
	Pass();
	Pass();
	LuaScriptInterface::ResetTimeout();
	Draw();
	Draw();
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(frontend->loopsRun, 2) << "one prompt for each function";
	EXPECT_EQ(frontend->FramesLeft(), 0u);
	EXPECT_EQ(Eval("calls"), "2");
	EXPECT_EQ(host->elementUpdateRefs[PT_WATR], 0);
	EXPECT_EQ(Sim().hooks.scriptUpdates.modes[PT_WATR], SCRIPT_UPDATE_NONE);
	EXPECT_EQ(host->elementGraphicsRefs[PT_BRCK], 0);
	EXPECT_EQ(Sim().hooks.scriptGraphics.flags[PT_BRCK], 0);
}

TEST_F(LuaElementHooks, GraphicsResultsColourThePixelsAndMissingOnesKeepTheColour)
{
	// Brick has a graphics function of its own, which a script's takes the place of.
	const unsigned brick = unsigned(Sim().elements[PT_BRCK].Colour) & 0xFFFFFF;
	// The last three results are red, green and blue. 10, 20, 30 gives 0A, 14, 1E; 999 is cut to
	// FF and -5 to 00. A result that is missing or not a number leaves its own channel alone, so
	// 'x', nil, 30 keeps the brick's red and green and replaces just the blue.
	const struct
	{
		const char *results;
		unsigned pixel;
	} cases[] = {
		{ "0, 1, 255, 10, 20, 30", 0x0A141Eu },
		{ "0, 1", brick },
		{ "0, 1, 255, 999, -5, 30", 0xFF001Eu }, // colours are cut to 0 to 255
		{ "0, 1, 255, 'x', nil, 30", (brick & 0xFFFF00) | 30u },
	};
	Sim().CreateParticle(-1, 50, 60, PT_BRCK, -1);
	for (const auto &c : cases)
	{
		ASSERT_EQ(Run(std::string("vlm.graphics_func(function() return ") + c.results + " end, vlm.element('brck'))"), "");
		Draw();
		EXPECT_EQ(PixelAt(50, 60), c.pixel) << c.results;
	}
}

// The first result says whether the answer may be kept for the element. A kept answer serves the
// element as a whole, not a single particle, so three bricks share one call.
TEST_F(LuaElementHooks, ACachedGraphicsResultIsAskedForOnce)
{
	for (int x = 10; x < 13; ++x)
		Sim().CreateParticle(-1, x, 60, PT_BRCK, -1);
	for (const auto &[cache, calls] : { std::pair{ "1", "1" }, std::pair{ "0", "3" } })
	{
		// Registering a function must drop the answer kept for the one before it. Otherwise the
		// second round would be served from the first round's cache and its count would stay at 0.
		ASSERT_EQ(Run(std::string("calls = 0 vlm.graphics_func(function() calls = calls + 1 return ") + cache +
					  ", 1, 255, 1, 2, 3 end, vlm.element('brck'))"),
			"");
		Draw();
		Draw();
		// Two draws of three bricks make six calls without the cache, and a single call with it.
		EXPECT_EQ(Eval("calls"), std::string(cache) == "1" ? "1" : "6") << cache;
		(void)calls;
		EXPECT_EQ(PixelAt(12, 60), 0x010203u);
	}
	testing::internal::CaptureStdout();
	ASSERT_EQ(Run("vlm.graphics_func(function() error('paint') end, vlm.element('brck'))"), "");
	Draw();
	testing::internal::GetCapturedStdout();
	// One draw, three bricks, three errors: a failed call is not kept as a cached answer, and the
	// function is not removed.
	EXPECT_EQ(LogCount("test:1: paint"), 3);
	ASSERT_EQ(Run("vlm.graphics_func(nil, vlm.element('brck'))"), "");
	EXPECT_EQ(Sim().hooks.scriptGraphics.flags[PT_BRCK], 0);
}

// The rows share element 5, so their order matters. The refused lines come first, while its mode
// is still 0, and the nil line comes last, where it has to clear the mode the row before it set.
// Without a third argument the function runs after the element's own update, and 7, which names no
// mode, counts as replace.
TEST_F(LuaElementHooks, RegistrationRowsCheckTheirArguments)
{
	const struct
	{
		const char *line;
		const char *error; // "" when it runs
		int mode; // element 5's update mode afterwards
	} cases[] = {
		{ "vlm.element_func(function() end, 0)", "test:1: Invalid element", 0 },
		{ "vlm.element_func(function() end, 512)", "test:1: Invalid element", 0 },
		{ "vlm.element_func(function() end, 0/0)", "test:1: bad argument #2 to 'element_func' (not a finite number)", 0 },
		{ "vlm.element_func(5)", "test:1: Not a function", 0 },
		{ "vlm.element_func()", "test:1: Not a function", 0 },
		{ "vlm.graphics_func(function() end, -1)", "test:1: Invalid element", 0 },
		{ "vlm.element_func(function() end, 5)", "", SCRIPT_UPDATE_AFTER },
		{ "vlm.element_func(function() end, 5, 1)", "", SCRIPT_UPDATE_REPLACE },
		{ "vlm.element_func(function() end, 5, 2)", "", SCRIPT_UPDATE_BEFORE },
		{ "vlm.element_func(function() end, 5, 7)", "", SCRIPT_UPDATE_REPLACE },
		{ "vlm.element_func(nil, 5)", "", SCRIPT_UPDATE_NONE },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Run(c.line), c.error) << c.line;
		EXPECT_EQ(Sim().hooks.scriptUpdates.modes[5], c.mode) << c.line;
	}
	// The lookup works both ways: a name in any case of letters gives the number, a number gives
	// the name in capitals.
	EXPECT_EQ(Eval("vlm.element('Dust')"), std::to_string(PT_DUST));
	EXPECT_EQ(Eval("vlm.element(" + std::to_string(PT_DUST) + ")"), "DUST");
	EXPECT_EQ(Eval("vlm.element(512)"), "error: test:1: Unrecognised element number '512'");
	EXPECT_EQ(Eval("vlm.element(-1)"), "error: test:1: Unrecognised element number '-1'");
	EXPECT_EQ(Eval("vlm.element('nothing')"), "error: test:1: Unrecognised element 'nothing'");
}

// The simulation outlives the script host and holds a pointer to it together with the hook
// functions. Unless these are cleared when the host goes, the next update would call into a
// destroyed object.
TEST_F(LuaElementHooks, TheHooksLeaveTheSimulationWithTheHost)
{
	ASSERT_EQ(Run("vlm.element_func(function() end, 5) vlm.graphics_func(function() end, 5)"), "");
	EXPECT_NE(Sim().hooks.scriptUpdates.hook, nullptr);
	EXPECT_EQ(Sim().hooks.scriptUpdates.host, host);
	controller->UseScriptInterface(std::make_unique<CommandInterface>(controller.get(), &Model()));
	// The fixture's pointer refers to the host that was just replaced and must not be used from
	// here on.
	host = nullptr;
	EXPECT_EQ(Sim().hooks.scriptUpdates.hook, nullptr);
	EXPECT_EQ(Sim().hooks.scriptUpdates.host, nullptr);
	EXPECT_EQ(Sim().hooks.scriptUpdates.modes[5], 0);
	EXPECT_EQ(Sim().hooks.scriptGraphics.hook, nullptr);
	EXPECT_EQ(Sim().hooks.scriptGraphics.flags[5], 0);
}

TEST_F(LuaElementHooks, ElementTablesReadAndWriteTheRecords)
{
	// References, not copies: they follow the writes made further down.
	const Element &dust = Sim().elements[PT_DUST];
	const Element &water = Sim().elements[PT_WATR];
	// vlm.el and vlm.eltransition split one record between them. Transition names are refused by
	// the first and the other names by the second, while state reads as nil without an error.
	EXPECT_EQ(Eval("vlm.el.dust.weight"), std::to_string(dust.Weight));
	EXPECT_EQ(Eval("vlm.el.dust.id"), std::to_string(PT_DUST));
	EXPECT_EQ(Eval("vlm.el.dust.name"), "DUST");
	EXPECT_EQ(Eval("vlm.el.dust.state"), "nil");
	EXPECT_EQ(Eval("vlm.el.dust.menu"), std::to_string(dust.MenuVisible));
	EXPECT_EQ(Eval("vlm.el.dust.nonsense"), "error: test:1: Invalid property");
	EXPECT_EQ(Eval("vlm.el.dust.tempHighType"), "error: test:1: Invalid property");
	EXPECT_EQ(Eval("vlm.eltransition.watr.tempHighType"), std::to_string(water.HighTemperatureTransition));
	EXPECT_EQ(Eval("vlm.eltransition.watr.weight"), "error: test:1: Invalid property");

	// Taken as text before anything is written, because the refused rows must still read the
	// original values.
	const std::string high = std::to_string(water.HighTemperatureTransition);
	const std::string weight = std::to_string(dust.Weight);
	// Rows run in order on the same records, so the refused transition writes stand before the
	// accepted ones. hconduct is kept in a byte: 300 - 256 = 44. A colour of -1 reads back
	// unsigned as 4294967295. The description has five plain characters and byte 255, which is
	// stored as two bytes of UTF-8, hence 7. In the last row the table's raw id decides which
	// record is written, so an id of 600 is refused; error(e, 0) passes the message on without
	// adding a position.
	const struct
	{
		std::string line;
		const char *error;
		const char *read; // the expression, then its value
		std::string value;
	} writes[] = {
		{ "vlm.el.dust.hconduct = 300", "", "vlm.el.dust.hconduct", "44" },
		{ "vlm.el.dust.colour = -1", "", "vlm.el.dust.color", "4294967295" },
		{ "vlm.el.dust.description = 'fine \\255'", "", "#vlm.el.dust.description", "7" },
		{ "vlm.el.dust.weight = 'heavy'", "test:1: bad argument #3 to '__newindex' (number expected, got string)",
			"vlm.el.dust.weight", weight },
		{ "vlm.el.dust.heat = 0/0", "test:1: Invalid value for Temperature: not a finite float", "vlm.el.dust.heat",
			"295.14999389648" },
		{ "vlm.el.dust.state = 3", "", "vlm.el.dust.state", "nil" },
		{ "vlm.eltransition.watr.tempHighType = 600", "test:1: Invalid value for HighTemperatureTransition: not a transition",
			"vlm.eltransition.watr.tempHighType", high },
		{ "vlm.eltransition.watr.tempHighType = -2", "test:1: Invalid value for HighTemperatureTransition: not a transition",
			"vlm.eltransition.watr.tempHighType", high },
		{ "vlm.eltransition.watr.tempHighType = 512", "", "vlm.eltransition.watr.tempHighType", "512" },
		{ "vlm.eltransition.watr.tempHighType = -1", "", "vlm.eltransition.watr.tempHighType", "-1" },
		{ "local p = vlm.el.dust rawset(p, 'id', 600) local ok, e = pcall(function() p.weight = 1 end) "
		  "rawset(p, 'id', " + std::to_string(PT_DUST) + ") error(e, 0)",
			"test:1: Invalid index", "vlm.el.dust.weight", weight },
	};
	for (const auto &w : writes)
	{
		EXPECT_EQ(Run(w.line), w.error) << w.line;
		EXPECT_EQ(Eval(w.read), w.value) << w.line;
		// The id is an ordinary field of the Lua table and stays as a script left it. Setting it
		// again keeps the following rows on dust.
		ASSERT_EQ(Run("rawset(vlm.el.dust, 'id', " + std::to_string(PT_DUST) + ")"), "");
	}
}

// Looks for the element by identifier in the tools the menus hold now, not by its MenuVisible
// flag. It can therefore tell menus that were rebuilt from menus that are out of date.
bool InMenus(GameModel &model, int type)
{
	for (Menu *menu : model.Menus())
		for (Tool *tool : menu->Tools())
			if (tool->Identifier() == model.CurrentSimulation()->elements[type].Identifier)
				return true;
	return false;
}

TEST_F(LuaElementHooks, ElementWritesChangeWhatSinksAndTheMenusTransitionWritesNot)
{
	// The first index is the particle that moves, the second the one it meets; 0 means blocked.
	// The table is worked out from the weights, so a weight written from Lua has no effect on
	// movement until the table is built again.
	ASSERT_EQ(Sim().MoveKindTable[PT_WATR][PT_DUST], 0) << "water rests on dust";
	ASSERT_EQ(Run("vlm.el.watr.weight = 100"), "");
	EXPECT_EQ(Sim().elements[PT_WATR].Weight, 100);
	// Now the heavier, it sinks through the dust.
	EXPECT_EQ(Sim().MoveKindTable[PT_WATR][PT_DUST], 1);

	// The record changed behind the menus' back: only a write through vlm.el rebuilds them.
	ASSERT_TRUE(InMenus(Model(), PT_DUST));
	// Written straight into the record, so the menus still list dust. The transition write has to
	// be tried before the vlm.el write, since the latter rebuilds the menus and ends the mismatch.
	Sim().elements[PT_DUST].MenuVisible = 0;
	ASSERT_EQ(Run("vlm.eltransition.dust.tempHighValue = 5000"), "");
	EXPECT_FLOAT_EQ(Sim().elements[PT_DUST].HighTemperature, 5000.0f);
	EXPECT_TRUE(InMenus(Model(), PT_DUST));
	ASSERT_EQ(Run("vlm.el.dust.flammable = 1"), "");
	EXPECT_FALSE(InMenus(Model(), PT_DUST));
}

// A scene of water falling onto dust, from fixed generators, run for some frames.
std::vector<ParticleRecord> RunScene(LuaElementHooks &test, Simulation &sim, Renderer *drawing)
{
	// Clearing removes the particles but leaves the registered hooks in place, which is what lets
	// the caller compare the same scene with different hooks.
	sim.Clear();
	// Movement draws on random numbers; without the same seed two runs would differ even with no
	// hook set.
	SeedGenerators();
	for (int x = 100; x < 140; ++x)
	{
		sim.CreateParticle(-1, x, 200, PT_DUST, -1);
		sim.CreateParticle(-1, x, 150, PT_WATR, -1);
	}
	for (int frame = 0; frame < 30; ++frame)
	{
		// Each frame gets its own time allowance, as thirty frames of hooked particles would
		// otherwise share one.
		LuaScriptInterface::ResetTimeout();
		StepFrame(sim);
		if (drawing)
			drawing->DrawParticles();
	}
	(void)test;
	// The copy runs up to highestIndex and includes dead slots in between, so a difference in
	// which slots were used shows as well.
	return std::vector<ParticleRecord>(sim.parts, sim.parts + sim.highestIndex + 1);
}

bool Same(const std::vector<ParticleRecord> &a, const std::vector<ParticleRecord> &b)
{
	// The sizes are compared first, so memcmp cannot read past the shorter vector. Comparing bytes
	// is stricter than comparing values: 0.0 and -0.0 would count as different.
	return a.size() == b.size() && !std::memcmp(a.data(), b.data(), a.size() * sizeof(ParticleRecord));
}

TEST_F(LuaElementHooks, HookedFramesAreDeterministicAndAHookThatDoesNothingChangesNothing)
{
	// The baseline has to be recorded before the first hook is registered.
	const auto plain = RunScene(*this, Sim(), nullptr);
	ASSERT_EQ(Run("vlm.element_func(function(i) end, vlm.element('dust')) "
				  "vlm.element_func(function(i) return false end, vlm.element('watr'), 2) "
				  "vlm.graphics_func(function() return 0, 1, 255, 9, 9, 9 end, vlm.element('watr'))"),
		"");
	EXPECT_TRUE(Same(RunScene(*this, Sim(), nullptr), plain));
	EXPECT_TRUE(Same(RunScene(*this, Sim(), &Ren()), plain)) << "drawing changes nothing";

	// Replaces dust's idle function with one that pushes it sideways. This run must differ from
	// the baseline, which shows that the comparison can notice a hook at all; repeating it with
	// drawing must then give the same particles again.
	ASSERT_EQ(Run("vlm.element_func(function(i) vlm.set_property('vx', 1, i) end, vlm.element('dust'))"), "");
	const auto hooked = RunScene(*this, Sim(), nullptr);
	EXPECT_FALSE(Same(hooked, plain));
	EXPECT_TRUE(Same(RunScene(*this, Sim(), &Ren()), hooked));
}
}
