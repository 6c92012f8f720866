// Who deletes a script window or widget: collecting an object by hand, inside its own
// callback, while its window is stacked, and at the controller's end, with every widget
// deleted once; Lua collecting what neither the script nor the program holds, and the
// memory that gives back; and windows and widgets of extreme sizes and places painted,
// clicked and typed into.
#include <climits>
#include <functional>
#include "LuaHostTestSupport.h"
#include "support/HeapBytes.h"
#include "ui/KeyCodes.h"

namespace
{
class LuaInterfaceLifetime : public LuaGameScreenTest
{
protected:
	void SetUp() override
	{
		LuaGameScreenTest::SetUp();
		ASSERT_EQ(Run("function collect(o) debug.getmetatable(o).__gc(o) end"), "");
		// probe[object] = name, weakly: the names of the objects not yet collected.
		ASSERT_EQ(Run(R"lua(
probe = setmetatable({}, { __mode = 'k' })
function left()
  local names = {}
  for _, name in pairs(probe) do names[#names + 1] = name end
  table.sort(names)
  return table.concat(names, ',')
end
)lua"), "");
	}

	// Two full collections (the first runs the finalisers, the second frees what they
	// left), a tick that lets go of closed windows and deletes the collected wrappers, and
	// two more for what the tick let go of.
	void CollectAll()
	{
		ASSERT_EQ(Run("collectgarbage() collectgarbage()"), "");
		Frames(1);
		ASSERT_EQ(Run("collectgarbage() collectgarbage()"), "");
		Frames(1);
	}
};

TEST_F(LuaInterfaceLifetime, ACollectedObjectLeavesItsPlaceAndRefusesUse)
{
	const unsigned before = Game().ComponentCount();
	ASSERT_EQ(Run("b = Button(10, 10, 40, 20, 'B') ui.addComponent(b) w = Window(100, 100, 60, 60)"
		" l = Label(5, 5, 20, 20, 'L') w:addComponent(l)"), "");
	ASSERT_EQ(Game().ComponentCount(), before + 1);
	ASSERT_EQ(Run("collect(b)"), "");
	EXPECT_EQ(Game().ComponentCount(), before) << "out of the game screen at once";
	EXPECT_EQ(Run("b:text()"), "test:1: This Button has been collected");
	EXPECT_EQ(Run("ui.addComponent(b)"), "test:1: This Button has been collected");
	EXPECT_EQ(Run("collect(b)"), "") << "a second collection does nothing";
	Frames(3);
	// The label outlives its collected window and can be placed again.
	ASSERT_EQ(Run("ui.showWindow(w)"), "");
	engine.StepFrame();
	ASSERT_EQ(Run("collect(w)"), "");
	EXPECT_EQ(engine.CurrentWindow, &Game());
	EXPECT_EQ(Run("ui.showWindow(w)"), "test:1: This Window has been collected");
	Frames(2);
	EXPECT_EQ(Run("ui.addComponent(l) assert(l:text() == 'L')"), "");
	EXPECT_EQ(Game().ComponentCount(), before + 1);
	Frames(2);
}

TEST_F(LuaInterfaceLifetime, ObjectsCollectedInsideTheirOwnCallbacks)
{
	ASSERT_EQ(Run(R"lua(
w = Window(100, 100, 200, 100)
b = Button(10, 10, 60, 20, 'B')
w:addComponent(b)
b:action(function(o) collect(o) end)
w:onKeyPress(function() collect(w) end)
ui.showWindow(w)
)lua"), "");
	engine.StepFrame();
	Click(120, 120);
	EXPECT_EQ(Run("b:text()"), "test:1: This Button has been collected");
	Frames(2);
	engine.KeyPressed(ui::keys::KeyReturn, 40, false, false, false, false);
	EXPECT_EQ(engine.CurrentWindow, &Game());
	Frames(2);
	ASSERT_EQ(Run("v = Window(50, 50, 50, 50) v:onTick(function() collect(v) end) ui.showWindow(v)"), "");
	Frames(2);
	EXPECT_EQ(engine.CurrentWindow, &Game());
}

TEST_F(LuaInterfaceLifetime, AWindowCollectedWhileStackedLeavesTheStackWhereverItStands)
{
	ASSERT_EQ(Run("a = Window(10, 10, 50, 50) b = Window(20, 20, 50, 50) c = Window(30, 30, 50, 50)"
		" ui.showWindow(a) ui.showWindow(b) ui.showWindow(c)"), "");
	ASSERT_EQ(engine.Windows.size(), 3u);
	ASSERT_EQ(Run("collect(b)"), "");
	EXPECT_EQ(engine.Windows.size(), 2u);
	EXPECT_EQ(engine.SavedScreens.size(), 1u) << "one saved screen per window above the bottom";
	Frames(2);
	ASSERT_EQ(Run("ui.closeWindow(c)"), "");
	EXPECT_EQ(engine.Windows.size(), 1u);
	ASSERT_EQ(Run("collect(a)"), "");
	EXPECT_EQ(engine.CurrentWindow, &Game());
	EXPECT_EQ(engine.SavedScreen, nullptr);
	Frames(2);
	// Shown again while lower in the stack, a window stands there twice; it leaves both places.
	ASSERT_EQ(Run("ui.showWindow(c) d = Window(40, 40, 50, 50) ui.showWindow(d) ui.showWindow(c)"), "");
	ASSERT_EQ(engine.Windows.size(), 3u);
	ASSERT_EQ(Run("collect(c)"), "");
	EXPECT_EQ(engine.Windows.size(), 1u);
	EXPECT_TRUE(controller->OwnsWindow(engine.CurrentWindow));
	Frames(2);
}

TEST_F(LuaInterfaceLifetime, TheControllersEndDeletesEveryScriptWidgetOnce)
{
	ASSERT_EQ(Run(R"lua(
for i = 1, 5 do ui.addComponent(Button(i * 20, 10, 15, 15, 'B' .. i)) end
ui.addComponent(Slider(10, 40, 100, 15, 5))
w = Window(100, 100, 200, 100)
w:addComponent(Textbox(10, 10, 80, 20, 'text'))
w:addComponent(ProgressBar(10, 40, 80, 20, 50, 'half'))
keep = Checkbox(10, 70, 50, 20, 'kept')
w:addComponent(keep)
v = Window(50, 50, 60, 60)
v:addComponent(Label(5, 5, 40, 20, 'label'))
ui.showWindow(v)
ui.showWindow(w)
)lua"), "");
	Frames(2);
	// The controller goes with its windows still stacked, and a new one takes over.
	MakeController();
	// Nothing of the old screen is left on the stack: no window there to be freed twice.
	EXPECT_EQ(engine.CurrentWindow, nullptr);
	EXPECT_TRUE(engine.Windows.empty());
	EXPECT_TRUE(engine.SavedScreens.empty());
	engine.PushWindow(controller->View());
	Frames(2);
}

TEST_F(LuaInterfaceLifetime, WhatNeitherTheScriptNorTheProgramHoldsIsCollected)
{
	const struct
	{
		const char *name;
		const char *script; // puts what it makes into probe and keeps none of it
		std::function<void()> then;
	} cases[] = {
		{ "a window with a button and its action", R"lua(
local w = Window(10, 10, 50, 50) local b = Button(1, 1, 10, 10, 'b')
b:action(function() end) w:addComponent(b)
probe[w] = 'window' probe[b] = 'button')lua", nullptr },
		{ "callbacks that hold their own objects", R"lua(
local w = Window(10, 10, 50, 50) local b = Button(1, 1, 10, 10, 'b')
b:action(function() return b, w end) w:onTick(function() return w, b end) w:addComponent(b)
probe[w] = 'window' probe[b] = 'button')lua", nullptr },
		{ "every kind of widget, with its callbacks", R"lua(
local w = Window(10, 10, 200, 200)
local c, s, t = Checkbox(1, 1, 10, 10, 'c'), Slider(1, 20, 50, 10, 5), Textbox(1, 40, 50, 10, 't')
c:action(function() return c end) s:onValueChanged(function() return s end) t:onTextChanged(function() return t end)
local l, p = Label(1, 60, 10, 10, 'l'), ProgressBar(1, 80, 50, 10, 5, 'p')
for _, o in ipairs({ c, s, t, l, p }) do w:addComponent(o) probe[o] = 'widget' end
probe[w] = 'window')lua", nullptr },
		{ "a window shown and closed", R"lua(
local w = Window(10, 10, 50, 50) w:onTick(function() return w end)
ui.showWindow(w) ui.closeWindow(w)
probe[w] = 'window')lua", nullptr },
		{ "a window the engine took off the stack", R"lua(
local w = Window(10, 10, 50, 50) w:onTick(function() return w end)
ui.showWindow(w)
probe[w] = 'window')lua",
			[this] {
				Frames(1);
				engine.PopWindow();
			} },
		{ "a widget taken off the game screen", R"lua(
local b = Button(1, 1, 10, 10, 'b') b:action(function() return b end)
ui.addComponent(b) ui.removeComponent(b)
probe[b] = 'button')lua", nullptr },
		{ "a widget taken out of a window that stays", R"lua(
kept = Window(10, 10, 50, 50)
local b = Button(1, 1, 10, 10, 'b') b:action(function() return b end)
kept:addComponent(b) kept:removeComponent(b)
probe[b] = 'button')lua", nullptr },
		{ "a window whose callbacks were replaced", R"lua(
local w = Window(10, 10, 50, 50)
for i = 1, 10 do w:onDraw(function() return w, i end) end
w:onDraw(nil)
probe[w] = 'window')lua", nullptr },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		ASSERT_EQ(Run(c.script), "");
		if (c.then)
			c.then();
		CollectAll();
		EXPECT_EQ(Eval("left()"), "");
		EXPECT_EQ(engine.CurrentWindow, &Game());
	}
	EXPECT_EQ(Eval("select('#', kept:size())"), "2") << "the window the script keeps is still there";
}

TEST_F(LuaInterfaceLifetime, WhatTheProgramShowsOutlivesTheScriptsHoldUntilItIsClosed)
{
	ASSERT_EQ(Run(R"lua(
seen = {}
ticks = 0
do
  local w = Window(100, 100, 200, 100)
  w:onTick(function() ticks = ticks + 1 end)
  w:onTryExit(function() ui.closeWindow(w) end)
  local b = Button(10, 10, 60, 20, 'in window')
  b:action(function(o) seen[#seen + 1] = o:text() end)
  w:addComponent(b)
  ui.showWindow(w)
  probe[w] = 'window' probe[b] = 'button'
end
)lua"), "");
	CollectAll();
	Click(120, 120);
	EXPECT_EQ(Seen(), "in window");
	EXPECT_GT(std::stoi(Eval("ticks")), 0);
	EXPECT_EQ(Eval("left()"), "button,window");
	engine.KeyPressed(ui::keys::KeyEscape, 41, false, false, false, false);
	ASSERT_EQ(engine.CurrentWindow, &Game());
	CollectAll();
	EXPECT_EQ(Eval("left()"), "") << "closed, nothing holds it";

	ASSERT_EQ(Run(R"lua(
do
  local g = Button(300, 300, 60, 20, 'on game')
  g:action(function(o) seen[#seen + 1] = o:text() end)
  ui.addComponent(g)
  probe[g] = 'button'
end
)lua"), "");
	CollectAll();
	Click(320, 310);
	EXPECT_EQ(Seen(), "on game");
	EXPECT_EQ(Eval("left()"), "button");
}

TEST_F(LuaInterfaceLifetime, ManyWindowsMadeAndDroppedGiveTheirMemoryBack)
{
	// A thousand windows, each with a button whose action holds it, made and dropped, and
	// a frame after them; and an action set a thousand times over on one kept button.
	auto rounds = [this](int count) {
		for (int k = 0; k < count; ++k)
		{
			ASSERT_EQ(Run(R"lua(
for i = 1, 1000 do
  local w = Window(10, 10, 50, 50) local b = Button(1, 1, 10, 10, 'b')
  b:action(function() return b end) w:addComponent(b)
end
for i = 1, 1000 do kept:action(function() return i end) end
)lua"), "");
			Frames(1);
		}
		CollectAll();
	};
	ASSERT_EQ(Run("kept = Button(1, 1, 10, 10, 'kept')"), "");
	rounds(2);
	const double luaBefore = std::stod(Eval("collectgarbage('count')"));
	const long long heapBefore = HeapBytesInUse();
	rounds(20);
	// Kept, 20,000 of them held about 3.5 MB of Lua heap and 35 MB in all.
	EXPECT_LT(std::stod(Eval("collectgarbage('count')")) - luaBefore, 256.0) << "KB of Lua heap";
	EXPECT_LT(HeapBytesInUse() - heapBefore, 4ll << 20) << "bytes of the program's heap";
}

TEST_F(LuaInterfaceLifetime, ExtremeSizesAndPlacesArePaintedClickedAndTypedInto)
{
	struct Case
	{
		const char *window;
		const char *widget;
	};
	const Case cases[] = {
		{ "Window(1, 1, 10, 10)", "0, 0, 0, 0" },
		{ "Window(-1, -1, 2147483647, 2147483647)", "-2147483648, -2147483648, 2147483647, 2147483647" },
		{ "Window(2147483647, 2147483647, 2147483647, 2147483647)", "2147483647, 2147483647, 2147483647, 2147483647" },
		{ "Window(1, 1, 700, 500)", "-5, -5, -100, -100" },
		{ "Window(1e300, -1e300, 1e300, 1e300)", "1e300, -1e300, -1e300, 1e300" },
		{ "Window(300, 200, 20, 20)", "-2147483648, 5, 2147483647, 2147483647" },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.window);
		ASSERT_EQ(Run(std::string("w = ") + c.window + "\nlocal p = '" + c.widget + "'\n" + R"lua(
local a = {}
for n in p:gmatch('[^, ]+') do a[#a + 1] = tonumber(n) end
local list = { Button(a[1], a[2], a[3], a[4], 'button'), Checkbox(a[1], a[2], a[3], a[4], 'check'),
  Label(a[1], a[2], a[3], a[4], 'label'), Textbox(a[1], a[2], a[3], a[4], 'text', 'hint'),
  Slider(a[1], a[2], a[3], a[4], 7), ProgressBar(a[1], a[2], a[3], a[4], 30, 'bar') }
for _, o in ipairs(list) do w:addComponent(o) end
onGame = Button(a[1], a[2], a[3], a[4], 'game')
ui.addComponent(onGame)
ui.showWindow(w)
)lua"), "");
		Frames(2);
		for (const auto &[x, y] : { std::pair{ 0, 0 }, { 1, 1 }, { 5, 5 }, { 300, 200 }, { WINDOWW - 1, WINDOWH - 1 } })
		{
			Click(x, y);
			engine.TextTyped(Text("typed"));
			engine.KeyPressed(ui::keys::KeyBackspace, 42, false, false, false, false);
			engine.WheelTurned(x, y, 1);
		}
		Frames(2);
		ASSERT_EQ(Run("ui.closeWindow(w) ui.removeComponent(onGame)"), "");
		Frames(1);
		Click(3, 3);
	}
}
}
