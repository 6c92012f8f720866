// Script windows through the real host and toolkit: construction, the position and size
// limits, showing and closing, the fourteen callbacks fed through ui::Engine, the frame
// under the script's drawing and widgets, errors in callbacks, and the paused game.
#include "LuaHostTestSupport.h"
#include "records/ElementNumbers.h"
#include "ui/KeyCodes.h"

namespace
{
// Exercises Lua windows end to end: a test runs Lua text that leaves windows in globals such as w,
// drives the engine with input or frames, then reads back Lua values, the window stack, the log or
// canvas pixels. Globals outlive the call that made them, so later steps depend on earlier ones.
// Run gives an empty string on success and the bare message on failure, while Eval gives the value
// as text and puts "error: " before a message. Seen hands over the callbacks noted so far and
// empties the list, so its calls must follow the events in order.
class LuaWindows : public LuaGameScreenTest
{
protected:
	// Pixels lie row by row, WINDOWW to a row, and the mask drops the top byte so that colours
	// compare as plain 0xRRGGBB. There is no bounds check: x and y must lie inside the window.
	Pixel32 At(int x, int y) const { return canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF; }
};

TEST_F(LuaWindows, ConstructionTakesDefaultsAndLimits)
{
	struct Case
	{
		const char *make;
		const char *placed; // x,y,w,h
	};
	// A coordinate of -1 is kept as the mark for centring, while others below 1 become 1; sizes
	// below 10 become 10. So (-7, -1, 10, 11) gives 1,-1,10,11. Fractions are cut off and numeric
	// strings are converted, as 20.9 and '30' show.
	const Case cases[] = {
		{ "Window()", "1,1,10,10" },
		{ "Window:new()", "1,1,10,10" },
		{ "Window(-1, -1, 200, 100)", "-1,-1,200,100" },
		{ "Window(0, 5, 3, 3)", "1,5,10,10" },
		{ "Window(-7, -1, 10, 11)", "1,-1,10,11" },
		{ "Window(20.9, '30', 40, 50)", "20,30,40,50" },
		{ "Window.new(Window, 3, 4)", "3,4,10,10" },
		// Far places and sizes stop at 2^29, where nothing shows any more.
		{ "Window(1e300, 1, 1e300, -1e300)", "536870912,1,536870912,10" },
	};
	for (const Case &c : cases)
	{
		// Without the assertion a failed construction would leave the previous case's window in w,
		// and the next check would read that one.
		ASSERT_EQ(Run(std::string("w = ") + c.make), "") << c.make;
		EXPECT_EQ(Eval("table.concat({w:position()}, ',') .. ',' .. table.concat({w:size()}, ',')"), c.placed) << c.make;
	}
	// select('#') counts returned values, so 0 means no value at all; a returned nil would count
	// as 1.
	EXPECT_EQ(Eval("select('#', Window.new())"), "0") << "the dot form without arguments makes nothing";
	// The count starts at the first coordinate, so the class table that is being called does not
	// shift the number.
	EXPECT_EQ(Eval("Window(1, 2, 3, 'x')"), "error: test:1: bad argument #4 to 'Window' (number expected, got string)");
	EXPECT_EQ(Eval("tostring(Window()):match('^Window %(0x%x+%)$') ~= nil"), "true");
	EXPECT_EQ(Eval("getmetatable(Window()) == Window"), "true");

	// A centred window is placed when it is shown.
	Run("w = Window(-1, -1, 200, 100)");
	// Until this point position still answers -1,-1; showing replaces the mark with real
	// coordinates.
	Show("w");
	EXPECT_EQ(Eval("table.concat({w:position()}, ',')"), std::to_string((WINDOWW - 200) / 2) + "," +
		std::to_string((WINDOWH - 100) / 2));
}

TEST_F(LuaWindows, PositionAndSizeRefuseValuesBelowTheirLimits)
{
	Run("w = Window(5, 6, 70, 80)");
	struct Case
	{
		const char *call;
		const char *error;
	};
	// A method gets its arguments from 1 once the object is taken off, so the interpreter's
	// messages count them that way and call the first one "self".
	const Case cases[] = {
		{ "w:position(0, 10)", "test:1: Invalid position: '0,10'" },
		{ "w:position(-1, -1)", "test:1: Invalid position: '-1,-1'" },
		{ "w:size(9, 50)", "test:1: Invalid size: '9,50'" },
		{ "w:size(50, -2147483649)", "test:1: Invalid size: '50,-2147483648'" },
		{ "w:position(5)", "test:1: bad argument #1 to 'position' (number expected, got no value)" },
		{ "w:size('20', '20')", "test:1: calling 'size' on bad self (number expected, got string)" },
		{ "w.size(Button())", "test:1: bad argument #1 to 'size' (Window expected, got userdata)" },
		{ "w:onTick()", "test:1: calling 'onTick' on bad self (function expected, got no value)" },
		{ "w:onTick(5)", "test:1: calling 'onTick' on bad self (function expected, got number)" },
		{ "w:addComponent(Window())", "test:1: calling 'addComponent' on bad self (Component expected, got userdata)" },
		{ "ui.addComponent(w)", "test:1: bad argument #1 to 'addComponent' (Component expected, got userdata)" },
		{ "ui.showWindow(Button())", "test:1: bad argument #1 to 'showWindow' (Window expected, got userdata)" },
		{ "ui.closeWindow()", "test:1: bad argument #1 to 'closeWindow' (Window expected, got no value)" },
	};
	// The bound 32-bit limit shows in one message: -2147483649 is reported as -2147483648. The
	// setters are also stricter than the constructor, which took '30' for a number.
	for (const Case &c : cases)
		EXPECT_EQ(Run(c.call), c.error) << c.call;
	// The size call with a valid width of 50 and a bad height must not have stored the width
	// either, so it still reads 70.
	EXPECT_EQ(Eval("table.concat({w:position()}, ',') .. ',' .. table.concat({w:size()}, ',')"), "5,6,70,80")
		<< "nothing changed";
	// The smallest accepted values, one step above the refused 0 and 9.
	ASSERT_EQ(Run("w:position(1, 1) w:size(10, 10)"), "");
	EXPECT_EQ(Eval("table.concat({w:position()}, ',') .. ',' .. table.concat({w:size()}, ',')"), "1,1,10,10");
}

TEST_F(LuaWindows, ShowingTwicePushesOnceAndClosingActsOnlyOnTop)
{
	Run("a = Window(10, 10, 50, 50) b = Window(20, 20, 50, 50)");
	Show("a");
	Show("a");
	// The window on top is held in CurrentWindow and not in Windows, so one shown window leaves a
	// count of 1.
	EXPECT_EQ(engine.Windows.size(), 1u) << "the game screen below, once";
	Show("b");
	EXPECT_EQ(engine.Windows.size(), 2u);
	// Closing a covered window is no error for the script; it just does nothing.
	ASSERT_EQ(Run("ui.closeWindow(a)"), "");
	EXPECT_EQ(engine.Windows.size(), 2u) << "a is not on top";
	// The order matters: a can be closed once b has gone and left it on top.
	ASSERT_EQ(Run("ui.closeWindow(b) ui.closeWindow(a)"), "");
	EXPECT_EQ(engine.CurrentWindow, controller->View());
	Show("a");
	EXPECT_EQ(engine.Windows.size(), 1u) << "and it can be shown again";
}

TEST_F(LuaWindows, EachCallbackGetsItsArguments)
{
	// The recorder uses select('#', ...) so that nil arguments are counted too, and the extra
	// parentheses keep one value from select. The window itself is not among the arguments noted.
	ASSERT_EQ(Run(R"lua(
seen = {}
w = Window(100, 100, 200, 100)
local function note(name)
  return function(...)
    local parts = { name }
    for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    seen[#seen + 1] = table.concat(parts, ',')
  end
end
for _, name in ipairs({ 'onInitialized', 'onExit', 'onTick', 'onDraw', 'onFocus', 'onBlur', 'onTryExit',
    'onTryOkay', 'onMouseMove', 'onMouseDown', 'onMouseUp', 'onMouseWheel', 'onKeyPress', 'onKeyRelease' }) do
  w[name](w, note(name))
end
other = Window(5, 5, 20, 20)
)lua"), "");
	Show("w");
	// Showing already runs one tick, and onInitialized is not called for it.
	EXPECT_EQ(Seen(), "onTick,1");
	engine.PaintFrame();
	EXPECT_EQ(Seen(), "onDraw");
	engine.MouseMovedTo(150, 120);
	// Two more arguments may follow the position, so the check stops at the comma after 120.
	EXPECT_NE(Seen().find("onMouseMove,150,120,"), std::string::npos);
	engine.MouseButtonDown(150, 120, 1);
	EXPECT_EQ(Seen(), "onMouseDown,150,120,1");
	engine.MouseButtonUp(151, 121, 3);
	EXPECT_EQ(Seen(), "onMouseUp,151,121,3");
	engine.WheelTurned(150, 120, -1);
	EXPECT_EQ(Seen(), "onMouseWheel,150,120,-1");
	// The script gets the last three of the four flags; the first is not passed on. Alternating
	// true and false would reveal a swapped order.
	engine.KeyPressed('a', 4, false, true, false, true);
	EXPECT_EQ(Seen(), "onKeyPress,97,4,true,false,true");
	engine.KeyReleased('a', 4, false, false, true, false);
	EXPECT_EQ(Seen(), "onKeyRelease,97,4,false,true,false");
	// Enter and Escape tell the script and nothing else: the window stays.
	engine.KeyPressed(ui::keys::KeyReturn, 40, false, false, false, false);
	// The key callback comes first and the try callback after it, joined by a semicolon.
	EXPECT_EQ(Seen(), "onKeyPress," + std::to_string(ui::keys::KeyReturn) + ",40,false,false,false;onTryOkay");
	engine.KeyPressed(ui::keys::KeyEscape, 41, false, false, false, false);
	EXPECT_EQ(Seen(), "onKeyPress," + std::to_string(ui::keys::KeyEscape) + ",41,false,false,false;onTryExit");
	engine.MouseButtonDown(5, 5, 1);
	EXPECT_EQ(Seen(), "onMouseDown,5,5,1;onTryExit") << "a press outside";
	EXPECT_TRUE(controller->OwnsWindow(engine.CurrentWindow)) << "still the script's window on top";
	Show("other");
	EXPECT_EQ(Seen(), "onBlur");
	Run("ui.closeWindow(other)");
	// rfind with position 0 tests for a prefix, so calls noted after onFocus do not matter.
	EXPECT_EQ(Seen().rfind("onFocus", 0), 0u);
	// The toolkit never starts or ends a script window.
	EXPECT_EQ(Eval("#seen"), "0");
}

TEST_F(LuaWindows, TheFrameIsDrawnBeforeOnDrawAndTheWidgetsAboveIt)
{
	// onDraw uses screen coordinates and the button window ones: the button starts at 120,120,
	// inside the green area from 110,110 to 169,149.
	ASSERT_EQ(Run(R"lua(
w = Window(100, 100, 100, 80)
w:onDraw(function() vlm.fillrect(110, 110, 60, 40, 0, 255, 0, 255) end)
b = Button(20, 20, 30, 20, "B")
w:addComponent(b)
)lua"), "");
	// A red ground makes erased black differ from pixels left alone.
	canvas.FillRect(0, 0, WINDOWW, WINDOWH, 255, 0, 0, 255);
	Show("w");
	engine.PaintFrame();
	EXPECT_EQ(At(100, 100), 0xFFFFFFu) << "the white frame";
	EXPECT_EQ(At(199, 179), 0xFFFFFFu);
	EXPECT_EQ(At(101, 150), 0x000000u) << "the erased inside";
	EXPECT_EQ(At(99, 99), 0x000000u) << "and its margin";
	EXPECT_EQ(At(115, 112), 0x00FF00u) << "onDraw over the frame";
	EXPECT_NE(At(121, 121), 0x00FF00u) << "the button over onDraw";
	EXPECT_NE(At(97, 97), 0x000000u) << "nothing beyond the margin is erased";
}

TEST_F(LuaWindows, AnErroringCallbackIsLoggedAndTheWindowKept)
{
	ASSERT_EQ(Run("w = Window(10, 10, 50, 50) w:onTick(function() error('tick broke') end)"), "");
	Show("w");
	EXPECT_EQ(LastLog(), "test:1: tick broke");
	engine.StepFrame();
	// The second tick logs the same text again, so an error does not unhook the callback.
	EXPECT_EQ(LogCount(LastLog()), 2);
	EXPECT_TRUE(controller->OwnsWindow(engine.CurrentWindow));
	// An explicit nil removes the callback, whereas calling onTick with no argument is an error.
	ASSERT_EQ(Run("w:onTick(nil)"), "");
	engine.StepFrame();
	EXPECT_EQ(LogCount(LastLog()), 2) << "switched off";
}

TEST_F(LuaWindows, NoStepFunctionOrSimulationFrameRunsWhileAWindowIsUp)
{
	const int dust = Sim().CreateParticle(-1, 100, 50, PT_DUST, -1);
	ASSERT_EQ(Run("steps = 0 vlm.register_step(function() steps = steps + 1 end) w = Window(10, 10, 50, 50)"), "");
	// One frame without a window first proves that the step function is registered and runs;
	// otherwise an unchanged count later would mean nothing.
	engine.StepFrame();
	engine.PaintFrame();
	const int stepsBefore = std::stoi(Eval("steps"));
	ASSERT_GT(stepsBefore, 0);
	const float y = Sim().parts[dust].y;
	Show("w");
	Frames(5);
	EXPECT_EQ(std::stoi(Eval("steps")), stepsBefore);
	// Exact equality is right for the float, since no update at all may touch the particle.
	EXPECT_EQ(Sim().parts[dust].y, y);
	Run("ui.closeWindow(w)");
	Frames(3);
	EXPECT_GT(std::stoi(Eval("steps")), stepsBefore);
	EXPECT_GT(Sim().parts[dust].y, y);
}
}
