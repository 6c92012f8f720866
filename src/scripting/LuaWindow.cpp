// Script windows: a toolkit window whose hooks call the script's fourteen callbacks,
// drawn as a black area with a white frame under the script's own drawing and widgets.
#include <algorithm>
#include "graphics/Canvas.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/private/LuaHelpers.h"
#include "scripting/private/LuaInterface.h"
#include "scripting/private/LuaValueChecks.h"
#include "ui/Component.h"
#include "ui/Engine.h"
#include "ui/Window.h"

// The toolkit's half of a script window. Each hook it overrides ends in CallScript on the owner,
// with the callback slot of that event and a function that pushes the arguments and returns how
// many it pushed. The event numbers share their names with the hooks, so they are written with
// LuaWindow:: in front; a bare OnTick in here would name the hook.
class LuaWindow::DrawnWindow : public ui::Window
{
public:
	DrawnWindow(LuaWindow &owner, ui::XY position, ui::XY size) : ui::Window(position, size), owner(owner) {}

	void OnInitialized() override { Call(LuaWindow::OnInitialized); }
	void OnExit() override { Call(LuaWindow::OnExit); }
	void OnTick(float dt) override
	{
		// Pushed as a number rather than through Call, whose lua_pushinteger would cut a dt of 0.5
		// to 0.
		owner.CallScript(owner.callbacks[LuaWindow::OnTick], [dt](lua_State *L) {
			lua_pushnumber(L, dt);
			return 1;
		});
	}
	void OnDraw() override
	{
		if (Canvas *canvas = DrawingCanvas())
		{
			// Wide, then cut to the surface: a size near the int limit must not wrap.
			const long long left = std::max<long long>((long long)Position.x - 2, -1);
			const long long top = std::max<long long>((long long)Position.y - 2, -1);
			// Where the surface does not cut it, the erased area reaches two pixels past the
			// window on each side: x 100 and width 50 give left 98 and right 152, so 54 columns.
			const long long right = std::min<long long>((long long)Position.x + Size.x + 2, WINDOWW);
			const long long bottom = std::min<long long>((long long)Position.y + Size.y + 2, WINDOWH);
			if (right > left && bottom > top)
				canvas->EraseRect(int(left), int(top), int(right - left), int(bottom - top));
			canvas->DrawRect(Position.x, Position.y, Size.x, Size.y, 255, 255, 255, 255);
		}
		Call(LuaWindow::OnDraw);
	}
	void OnFocus() override { Call(LuaWindow::OnFocus); }
	void OnBlur() override { Call(LuaWindow::OnBlur); }
	// No default okay or cancel: Enter and Escape only tell the script.
	void OnTryExit(int) override { Call(LuaWindow::OnTryExit); }
	void OnTryOkay(int) override { Call(LuaWindow::OnTryOkay); }
	void OnMouseMove(int x, int y, int dx, int dy) override { Call(LuaWindow::OnMouseMove, x, y, dx, dy); }
	void OnMouseDown(int x, int y, unsigned button) override { Call(LuaWindow::OnMouseDown, x, y, int(button)); }
	void OnMouseUp(int x, int y, unsigned button) override { Call(LuaWindow::OnMouseUp, x, y, int(button)); }
	void OnMouseWheel(int x, int y, int delta) override { Call(LuaWindow::OnMouseWheel, x, y, delta); }
	void OnKeyPress(int key, int scan, bool, bool shift, bool ctrl, bool alt) override
	{
		Key(LuaWindow::OnKeyPress, key, scan, shift, ctrl, alt);
	}
	void OnKeyRelease(int key, int scan, bool, bool shift, bool ctrl, bool alt) override
	{
		Key(LuaWindow::OnKeyRelease, key, scan, shift, ctrl, alt);
	}

private:
	// Stays valid because ~LuaWindow deletes this window itself, so the owner outlives it.
	LuaWindow &owner;

	// The fold pushes the numbers left to right, so the script gets them in the order of the call:
	// OnMouseMove pushes x, y, dx, dy and returns 4.
	template<class... Numbers>
	void Call(int which, Numbers... numbers)
	{
		owner.CallScript(owner.callbacks[which], [=](lua_State *L) {
			(void)L; // unused when there are no numbers
			(lua_pushinteger(L, numbers), ...);
			return int(sizeof...(numbers));
		});
	}

	void Key(int which, int key, int scan, bool shift, bool ctrl, bool alt)
	{
		owner.CallScript(owner.callbacks[which], [=](lua_State *L) {
			lua_pushinteger(L, key);
			lua_pushinteger(L, scan);
			lua_pushboolean(L, shift);
			lua_pushboolean(L, ctrl);
			lua_pushboolean(L, alt);
			return 5;
		});
	}
};

// With no arguments the window starts from position 1,1 and size 10 by 10. Values out of range are
// corrected here, where position and size raise an error: a width of 4 becomes 10, an x of 0 or -5
// becomes 1.
LuaWindow::LuaWindow(lua_State *L) : LuaScriptObject(L)
{
	int x = lua::OptIntArgument(L, 1, 1);
	int y = lua::OptIntArgument(L, 2, 1);
	const int w = std::max(lua::OptIntArgument(L, 3, 10), 10);
	const int h = std::max(lua::OptIntArgument(L, 4, 10), 10);
	// -1 is centred when the window is shown.
	if (x < 1 && x != -1)
		x = 1;
	if (y < 1 && y != -1)
		y = 1;
	window = new DrawnWindow(
		*this, ui::XY(lua::Placement(x), lua::Placement(y)), ui::XY(lua::Placement(w), lua::Placement(h)));
	host->TrackScriptWindow(window, true);
}

// The window leaves the engine's stack and the host's tracking first, since both were handed the
// raw pointer that the delete ends.
LuaWindow::~LuaWindow()
{
	Detach();
	host->TrackScriptWindow(window, false);
	delete window;
}

ui::Window *LuaWindow::ToolkitWindow() const
{
	return window;
}

void LuaWindow::Detach()
{
	// showWindow pushes a window that lies lower in the stack once more: every place goes.
	ui::Engine &engine = ui::Engine::Instance();
	// A window shown, covered and shown again has two places and takes two rounds; one never shown
	// takes none.
	while (engine.HoldsWindow(window))
		engine.RemoveWindow(window, !host->Closing());
}

// Built once, on first use. SetCallback is a template over the event number, so each event gets a
// member function of its own with the plain signature the table needs.
const std::vector<lua::Method<LuaWindow>> &LuaWindow::Methods()
{
	static const std::vector<lua::Method<LuaWindow>> methods = {
		{ "position", &LuaWindow::position },
		{ "size", &LuaWindow::size },
		{ "addComponent", &LuaWindow::addComponent },
		{ "removeComponent", &LuaWindow::removeComponent },
		{ "onInitialized", &LuaWindow::SetCallback<OnInitialized> },
		{ "onExit", &LuaWindow::SetCallback<OnExit> },
		{ "onTick", &LuaWindow::SetCallback<OnTick> },
		{ "onDraw", &LuaWindow::SetCallback<OnDraw> },
		{ "onFocus", &LuaWindow::SetCallback<OnFocus> },
		{ "onBlur", &LuaWindow::SetCallback<OnBlur> },
		{ "onTryExit", &LuaWindow::SetCallback<OnTryExit> },
		{ "onTryOkay", &LuaWindow::SetCallback<OnTryOkay> },
		{ "onMouseMove", &LuaWindow::SetCallback<OnMouseMove> },
		{ "onMouseDown", &LuaWindow::SetCallback<OnMouseDown> },
		{ "onMouseUp", &LuaWindow::SetCallback<OnMouseUp> },
		{ "onMouseWheel", &LuaWindow::SetCallback<OnMouseWheel> },
		{ "onKeyPress", &LuaWindow::SetCallback<OnKeyPress> },
		{ "onKeyRelease", &LuaWindow::SetCallback<OnKeyRelease> },
	};
	return methods;
}

// Without a pair of arguments this reads the position, with one it writes it. The -1 for centring
// that the constructor takes is refused here.
int LuaWindow::position(lua_State *L)
{
	int x = 0, y = 0;
	if (!lua::PairArguments(L, x, y))
		return lua::PushPair(L, window->Position.x, window->Position.y);
	if (x < 1 || y < 1)
		return luaL_error(L, "Invalid position: '%d,%d'", x, y);
	window->Position = ui::XY(lua::Placement(x), lua::Placement(y));
	return 0;
}

int LuaWindow::size(lua_State *L)
{
	int w = 0, h = 0;
	if (!lua::PairArguments(L, w, h))
		return lua::PushPair(L, window->Size.x, window->Size.y);
	if (w < 10 || h < 10)
		return luaL_error(L, "Invalid size: '%d,%d'", w, h);
	window->Size = ui::XY(lua::Placement(w), lua::Placement(h));
	return 0;
}

int LuaWindow::addComponent(lua_State *L)
{
	LuaComponent &component = lua::CheckComponent(L, 1);
	// Only a widget in no window is placed; the window keeps it alive while it is there.
	if (!component.Widget() || component.Widget()->ParentWindow)
		return 0;
	// Kept before it is added, so the window at no moment holds a widget that it does not keep
	// alive.
	Keep(L, 1, true);
	component.AddTo(window);
	return 0;
}

int LuaWindow::removeComponent(lua_State *L)
{
	LuaComponent &component = lua::CheckComponent(L, 1);
	component.RemoveFrom(window);
	// Looks at the outcome instead of assuming it: while the widget still has this window as its
	// parent, it has to stay kept.
	if (!component.Widget() || component.Widget()->ParentWindow != window)
		Keep(L, 1, false);
	return 0;
}

template<int which>
int LuaWindow::SetCallback(lua_State *L)
{
	ReplaceCallback(L, callbacks[which]);
	return 0;
}
