// Script widgets through the real host and toolkit: constructor defaults, every method
// with and without arguments, the actions user input calls with the object first, the
// widgets in script windows and on the game screen, and the argument errors.
#include "LuaHostTestSupport.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/KeyCodes.h"
#include "ui/Slider.h"
#include "ui/Textbox.h"

namespace
{
using LuaComponents = LuaGameScreenTest;

// Each expression makes its own widgets, so the cases do not depend on each other's order. The
// inline functions are there because a setter and a getter have to run on the same object within a
// single expression.
TEST_F(LuaComponents, ConstructorDefaultsAndEveryMethod)
{
	struct Case
	{
		const char *expression;
		const char *value;
	};
	// Several cases pin a limit. Coordinates stop at 536870912 either way, so -3e9 becomes
	// -536870912 and 1e300 becomes 536870912. Progress is cut to 100 from above, yet -5 is kept. A
	// slider of 4 steps turns the value 9 into 4, and lowering the steps to 2 pulls the value down
	// to 2 as well. checked(0) ticks the box because zero counts as true in Lua.
	const Case cases[] = {
		{ "join(Button():position()) .. ' ' .. join(Button():size()) .. ' [' .. Button():text() .. ']'", "0,0 10,10 []" },
		{ "join(Button(10, 20, 60, 16, 'Go'):position()) .. ' ' .. join(Button(10, 20, 60, 16, 'Go'):size())", "10,20 60,16" },
		{ "Button(1, 2, 3, 4, 'Go'):text()", "Go" },
		{ "Button(1, 2, 3, 4, 5):text()", "5" },
		{ "Button():enabled()", "true" },
		{ "Button():visible()", "true" },
		{ "(function() local b = Button() b:enabled(false) b:visible(false) return tostring(b:enabled()) .. tostring(b:visible()) end)()", "falsefalse" },
		{ "(function() local b = Button() b:text('héllo') return b:text() end)()", "héllo" },
		{ "(function() local b = Button() b:position(-5, 7) b:size(0, -3) return join(b:position()) .. ' ' .. join(b:size()) end)()", "-5,7 0,-3" },
		{ "(function() local b = Button(-3e9, 0, 3e9) b:size(1e300, 2) return join(b:position()) .. ' ' .. join(b:size()) end)()",
			"-536870912,0 536870912,2" },
		{ "Checkbox(1, 2, 3, 4, 'Tick'):text()", "Tick" },
		{ "Checkbox():checked()", "false" },
		{ "(function() local c = Checkbox() c:checked(0) return c:checked() end)()", "true" },
		{ "(function() local c = Checkbox() c:checked(true) c:checked(nil) return c:checked() end)()", "false" },
		{ "(function() local c = Checkbox() c:text(12) return c:text() end)()", "12" },
		{ "Label(0, 0, 10, 10, 'L'):text()", "L" },
		{ "(function() local l = Label() l:text(5) return l:text() end)()", "5" },
		{ "join(Label():size())", "10,10" },
		{ "ProgressBar():progress() .. '[' .. ProgressBar():status() .. ']'", "0[]" },
		{ "ProgressBar(0, 0, 10, 10, 40, 'Busy'):progress() .. ProgressBar(0, 0, 10, 10, 40, 'Busy'):status()", "40Busy" },
		{ "(function() local p = ProgressBar() p:progress(150) return p:progress() end)()", "100" },
		{ "(function() local p = ProgressBar() p:progress(-5) return p:progress() end)()", "-5" },
		{ "(function() local p = ProgressBar() p:progress('x') return p:progress() end)()", "0" },
		{ "(function() local p = ProgressBar() p:status(7) return p:status() end)()", "7" },
		{ "Slider():steps() .. ',' .. Slider():value()", "10,0" },
		{ "(function() local s = Slider(0, 0, 50, 10, 4) s:value(9) return s:value() end)()", "4" },
		{ "(function() local s = Slider(0, 0, 50, 10, 4) s:value(9) s:steps(2) return s:value() .. ',' .. s:steps() end)()", "2,2" },
		{ "(function() local s = Slider() s:steps(-3) return s:steps() end)()", "0" },
		{ "(function() local s = Slider() s:value({}) return s:value() end)()", "0" },
		{ "Textbox(0, 0, 10, 10, 'abc', 'hint'):text()", "abc" },
		{ "Textbox():readonly()", "false" },
		{ "(function() local t = Textbox() t:readonly(true) t:text(42) return tostring(t:readonly()) .. t:text() end)()", "true42" },
		{ "tostring(Button()):match('^Button %(0x%x+%)$') ~= nil", "true" },
		{ "tostring(ProgressBar()):match('^ProgressBar %(0x%x+%)$') ~= nil", "true" },
		{ "getmetatable(Slider()) == Slider", "true" },
	};
	// position() and size() return two values each; join folds them into one string such as
	// "10,20" that can be compared. It has to exist before the first case is evaluated.
	ASSERT_EQ(Run("function join(...) return table.concat({...}, ',') end"), "");
	for (const Case &c : cases)
		EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
}

// The error texts are compared whole, so a change in the order in which arguments are checked
// shows up here too.
TEST_F(LuaComponents, ArgumentErrorsChangeNothing)
{
	ASSERT_EQ(Run("function join(...) return table.concat({...}, ',') end"), "");
	// These are globals because every case is a separate Run, and the later chunks have to reach
	// the same objects.
	ASSERT_EQ(Run("b = Button(1, 2, 30, 40, 'B') l = Label() c = Checkbox() t = Textbox() s = Slider()"), "");
	struct Case
	{
		const char *call;
		// Because of that counting, b:position(3), which lacks its second coordinate, complains
		// about argument #1, and a wrong first argument becomes number zero, which Lua words as
		// "bad self". Calls written with a dot, such as Button.size(Window(), 1, 1), are not
		// shifted.
		const char *error;
	};
	// The interpreter counts a method's arguments from the first after the object.
	const Case cases[] = {
		{ "b:text(5)", "test:1: calling 'text' on bad self (string expected, got number)" },
		{ "b:size('20', '20')", "test:1: calling 'size' on bad self (number expected, got string)" },
		{ "b:position(3)", "test:1: bad argument #1 to 'position' (number expected, got no value)" },
		{ "b:visible(1)", "test:1: calling 'visible' on bad self (boolean expected, got number)" },
		{ "b:enabled('yes')", "test:1: calling 'enabled' on bad self (boolean expected, got string)" },
		{ "b:action()", "test:1: calling 'action' on bad self (function expected, got no value)" },
		{ "b:action(3)", "test:1: calling 'action' on bad self (function expected, got number)" },
		{ "l:text({})", "test:1: calling 'text' on bad self (string expected, got table)" },
		{ "c:text(true)", "test:1: calling 'text' on bad self (string expected, got boolean)" },
		{ "t:readonly(1)", "test:1: calling 'readonly' on bad self (boolean expected, got number)" },
		{ "s:onValueChanged()", "test:1: calling 'onValueChanged' on bad self (function expected, got no value)" },
		{ "Button.size(Window(), 1, 1)", "test:1: bad argument #1 to 'size' (Button expected, got userdata)" },
		{ "Label.text(b)", "test:1: bad argument #1 to 'text' (Label expected, got userdata)" },
		{ "Button(1, 2, 3, {})", "test:1: bad argument #4 to 'Button' (number expected, got table)" },
		{ "Textbox(1, 2, 3, 4, {})", "test:1: bad argument #5 to 'Textbox' (string expected, got table)" },
		{ "ui.addComponent(5)", "test:1: bad argument #1 to 'addComponent' (Component expected, got number)" },
	};
	for (const Case &c : cases)
		EXPECT_EQ(Run(c.call), c.error) << c.call;
	// b:position(3) had a valid x and still left the position at 1,2, so a setter must check all
	// its arguments before it stores the first.
	EXPECT_EQ(Eval("join(b:position()) .. ' ' .. join(b:size()) .. ' ' .. b:text()"), "1,2 30,40 B");
}

TEST_F(LuaComponents, UserInputCallsTheActionsWithTheObjectFirstAndLuaValuesNever)
{
	// The widgets sit relative to the window at 100,100, so the button covers 110 to 170 across
	// and 110 to 130 down. Each action notes which object it was handed; the button and the text
	// box also note how many further arguments came, which should be none.
	ASSERT_EQ(Run(R"lua(
seen = {}
w = Window(100, 100, 300, 200)
b = Button(10, 10, 60, 20, 'B')
c = Checkbox(10, 40, 60, 20, 'C')
s = Slider(10, 70, 106, 16, 10)
t = Textbox(10, 100, 100, 20, '', 'type')
for _, o in ipairs({ b, c, s, t }) do w:addComponent(o) end
local function name(o) return o == b and 'b' or o == c and 'c' or o == s and 's' or o == t and 't' or '?' end
b:action(function(o, ...) seen[#seen + 1] = name(o) .. select('#', ...) end)
c:action(function(o, state) seen[#seen + 1] = name(o) .. tostring(state) end)
s:onValueChanged(function(o, v) seen[#seen + 1] = name(o) .. v end)
t:onTextChanged(function(o, ...) seen[#seen + 1] = name(o) .. select('#', ...) .. o:text() end)
)lua"), "");
	Show("w");
	Click(130, 120);
	// Each Seen() here lists only the calls made since the one before it, so the expected strings
	// do not add up over the test.
	EXPECT_EQ(Seen(), "b0");
	// Two clicks on the same box show both directions: the action receives the new state, first
	// true and then false.
	Click(115, 150);
	Click(115, 150);
	EXPECT_EQ(Seen(), "ctrue;cfalse");
	// Press at the track's start, drag to its end.
	engine.MouseMovedTo(113, 178);
	// The slider starts at x 110 and is 106 wide, so 113 and 214 lie close to its two ends. The
	// press leaves the value at 0 and therefore calls nothing; only the drag to step 10 is noted,
	// and the release adds no second call.
	engine.MouseButtonDown(113, 178, 1);
	engine.MouseMovedTo(214, 178);
	engine.MouseButtonUp(214, 178, 1);
	EXPECT_EQ(Seen(), "s10");
	// The click puts the text box in focus, without which the typed text would not reach it.
	Click(150, 210);
	engine.TextTyped(Text("hi"));
	// Both letters arrive as one text event, hence one call, and o:text() already returns the new
	// text inside the action.
	EXPECT_EQ(Seen(), "t0hi");
	// Values set by Lua call nothing.
	ASSERT_EQ(Run("c:checked(true) s:value(3) t:text('set') b:text('other')"), "");
	EXPECT_EQ(Seen(), "");
	// An erroring action is logged and the widget goes on; nil switches it off.
	ASSERT_EQ(Run("b:action(function() error('click broke') end)"), "");
	Click(130, 120);
	EXPECT_EQ(LastLog(), "test:1: click broke");
	Click(130, 120);
	// The second click logs the error again, so a failing action stays attached until the script
	// replaces it.
	EXPECT_EQ(LogCount("test:1: click broke"), 2);
	ASSERT_EQ(Run("b:action(nil)"), "");
	Click(130, 120);
	EXPECT_EQ(LogCount("test:1: click broke"), 2);
	// A disabled or hidden button is not clicked.
	ASSERT_EQ(Run("b:action(function(o) seen[#seen + 1] = 'again' end) b:enabled(false)"), "");
	// The action was set anew just before, so an empty list means that the click was ignored and
	// not that there was nothing to call.
	Click(130, 120);
	ASSERT_EQ(Run("b:enabled(true) b:visible(false)"), "");
	Click(130, 120);
	EXPECT_EQ(Seen(), "");
}

TEST_F(LuaComponents, WidgetsMoveBetweenWindowsAndTheGameScreen)
{
	// The button keeps its own position of 20,20 in each place, and only the parent's origin moves
	// the click: 30,30 on the game screen, 130,130 in w and 80,80 in v.
	ASSERT_EQ(Run("seen = {} b = Button(20, 20, 40, 20, 'B') b:action(function() seen[#seen + 1] = 'b' end)"
		" w = Window(100, 100, 200, 100) v = Window(50, 50, 100, 100)"), "");
	ui::Component *widget = nullptr;
	ASSERT_EQ(Run("ui.addComponent(b)"), "");
	ASSERT_EQ(Game().ComponentCount() > 0, true);
	// A newly added component is the last one, which is how the C++ object behind the Lua b is
	// found. The pointer is read again after removals, so the widget has to outlive its place on
	// the screen.
	widget = Game().ComponentAt(Game().ComponentCount() - 1);
	EXPECT_EQ(widget->ParentWindow, &Game());
	engine.StepFrame();
	Click(30, 30);
	EXPECT_EQ(Seen(), "b") << "on the game screen";
	ASSERT_EQ(Run("w:addComponent(b)"), "");
	EXPECT_EQ(widget->ParentWindow, &Game()) << "a widget in another window stays there";
	ASSERT_EQ(Run("w:removeComponent(b)"), "");
	EXPECT_EQ(widget->ParentWindow, &Game()) << "and is not taken from it by another window";
	ASSERT_EQ(Run("ui.removeComponent(b)"), "");
	EXPECT_EQ(widget->ParentWindow, nullptr);
	engine.StepFrame();
	Click(30, 30);
	EXPECT_EQ(Seen(), "") << "removed";
	// All three calls run in one chunk with no frame between them, so the last one has to win
	// without waiting for a tick.
	ASSERT_EQ(Run("ui.addComponent(b) ui.removeComponent(b) ui.addComponent(b)"), "");
	EXPECT_EQ(widget->ParentWindow, &Game()) << "and added again";
	ASSERT_EQ(Run("ui.removeComponent(b) w:addComponent(b)"), "");
	Show("w");
	Click(130, 130);
	EXPECT_EQ(Seen(), "b") << "in the script window";
	// The removal from w has to come first, since adding a widget that still has a parent leaves
	// it where it is.
	ASSERT_EQ(Run("w:removeComponent(b) v:addComponent(b) ui.closeWindow(w)"), "");
	Show("v");
	Click(80, 80);
	EXPECT_EQ(Seen(), "b") << "given to a second window";
	// Closes the last script window, so none is left open when the test ends.
	Run("ui.closeWindow(v)");
}
}
