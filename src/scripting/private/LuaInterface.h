#pragma once
// The script objects of the ui module: the Window class and the six component classes,
// each a Lua full userdata holding a pointer to its wrapper, which owns the toolkit
// window or widget. One owner per widget, its wrapper: windows give script widgets back
// instead of deleting them. Lua decides how long an object lives: its callbacks and (for
// a window) the widgets placed in it hang from the object's own table, and the program
// holds a window while the engine shows it and a widget while it is on the game screen;
// what neither the script nor the program holds is collected, cycles through callbacks
// included. Collecting an object (__gc) takes its window off the stack or its widget out
// of its window at once, clears the object's pointer, and hands the wrapper to the host,
// which deletes it where no toolkit call can be running inside it.
#include <span>
#include <vector>
#include <lua.hpp>
#include "core/String.h"

class LuaScriptInterface;

namespace ui
{
class Button;
class Checkbox;
class Component;
class Label;
class ProgressBar;
class Slider;
class Textbox;
class Window;
}

// What the host keeps of a collected object until it deletes it.
class LuaUiObject
{
public:
	virtual ~LuaUiObject() = default;
};

namespace lua
{
template<class T>
struct Method
{
	const char *name;
	int (T::*function)(lua_State *L);
};

// The ui table's functions and the seven classes (globals, method tables, metatables).
void RegisterInterface(lua_State *L, int table);
}

// The common part of a script window or widget.
class LuaScriptObject : public LuaUiObject
{
public:
	explicit LuaScriptObject(lua_State *L);
	~LuaScriptObject() override;
	LuaScriptObject(const LuaScriptObject &) = delete;
	LuaScriptObject &operator=(const LuaScriptObject &) = delete;

	lua_State *state;
	LuaScriptInterface *host;
	// Set by __gc: the object is gone from Lua and nothing calls Lua for it any more.
	bool collected = false;

	// Calls the function of the reference in protected mode with the arguments push
	// puts on the stack (it returns their count); an error is logged and forgotten, and
	// a stop clears the reference.
	template<class Push>
	void CallScript(int &reference, Push push);
	// Pushes the object's own userdata (nil once Lua has let go of it).
	void PushObject() const;
	// A callback setter's work: argument 1 (nil switches the callback off; anything else,
	// nothing included, must be a function) takes the place of the reference's function
	// in the object's own table, and the reference becomes its key there, 0 for nil.
	void ReplaceCallback(lua_State *L, int &reference);
	// Whether the object keeps the value at index alive (a window its widgets).
	void Keep(lua_State *L, int index, bool kept);
	// The keys of the object's callbacks, which a stop looks through.
	virtual std::span<int> CallbackReferences() { return {}; }
	// Whether the callback of the key is the function at the absolute index of L's stack.
	bool HoldsFunction(lua_State *L, int reference, int index) const;
	// A stop's drop: the callback's function goes from the object's table, and the key to 0.
	void DropCallback(lua_State *L, int &reference);

private:
	// The callbacks' keys in the object's own table, each used once, so that a callback
	// set in place of a stopped one never takes its key.
	int lastCallbackKey = 0;

	bool CallsAllowed(int reference) const;
	void PushObjectOn(lua_State *L) const;
	// Pushes the function of the reference; false (with nothing pushed) when the object
	// has none to give.
	bool PushCallback(int reference) const;
	bool PushCallbackOn(lua_State *L, int reference) const;
	void FinishCall(int argumentCount);
};

template<class Push>
void LuaScriptObject::CallScript(int &reference, Push push)
{
	if (!CallsAllowed(reference))
		return;
	if (!PushCallback(reference))
		return;
	FinishCall(push(state));
}

class LuaWindow : public LuaScriptObject
{
public:
	static constexpr const char *ClassName = "Window";
	enum Callback
	{
		OnInitialized,
		OnExit,
		OnTick,
		OnDraw,
		OnFocus,
		OnBlur,
		OnTryExit,
		OnTryOkay,
		OnMouseMove,
		OnMouseDown,
		OnMouseUp,
		OnMouseWheel,
		OnKeyPress,
		OnKeyRelease,
		CallbackCount
	};
	static const std::vector<lua::Method<LuaWindow>> &Methods();

	explicit LuaWindow(lua_State *L);
	~LuaWindow() override;
	LuaWindow(const LuaWindow &) = delete;
	LuaWindow &operator=(const LuaWindow &) = delete;

	ui::Window *ToolkitWindow() const;
	// Leaves the window stack wherever it stands (__gc).
	void Detach();

	int position(lua_State *L);
	int size(lua_State *L);
	int addComponent(lua_State *L);
	int removeComponent(lua_State *L);
	template<int which>
	int SetCallback(lua_State *L);
	std::span<int> CallbackReferences() override { return callbacks; }

	int callbacks[CallbackCount] = {};

private:
	class DrawnWindow;
	DrawnWindow *window = nullptr;
};

class LuaComponent : public LuaScriptObject
{
public:
	explicit LuaComponent(lua_State *L);
	~LuaComponent() override;
	LuaComponent(const LuaComponent &) = delete;
	LuaComponent &operator=(const LuaComponent &) = delete;

	ui::Component *Widget() const { return component; }
	// Takes the widget out of its window, which no longer counts as its parent.
	void Detach();
	// Into the window as the toolkit allows (not when it is in another already), and out
	// of it only when it is there.
	void AddTo(ui::Window *window);
	void RemoveFrom(ui::Window *window);

	int position(lua_State *L);
	int size(lua_State *L);
	int visible(lua_State *L);

protected:
	// Takes the widget in: the wrapper owns it, windows only hold it.
	void Own(ui::Component *widget);

private:
	ui::Component *component = nullptr;
};

class LuaButton : public LuaComponent
{
public:
	static constexpr const char *ClassName = "Button";
	static const std::vector<lua::Method<LuaButton>> &Methods();
	explicit LuaButton(lua_State *L);
	int action(lua_State *L);
	int text(lua_State *L);
	int enabled(lua_State *L);
	void Clicked();

	ui::Button *button;
	int actionReference = 0;
	std::span<int> CallbackReferences() override { return { &actionReference, 1 }; }
};

class LuaCheckbox : public LuaComponent
{
public:
	static constexpr const char *ClassName = "Checkbox";
	static const std::vector<lua::Method<LuaCheckbox>> &Methods();
	explicit LuaCheckbox(lua_State *L);
	int action(lua_State *L);
	int text(lua_State *L);
	int checked(lua_State *L);
	void Toggled();

	ui::Checkbox *checkbox;
	int actionReference = 0;
	std::span<int> CallbackReferences() override { return { &actionReference, 1 }; }
};

class LuaLabel : public LuaComponent
{
public:
	static constexpr const char *ClassName = "Label";
	static const std::vector<lua::Method<LuaLabel>> &Methods();
	explicit LuaLabel(lua_State *L);
	int text(lua_State *L);

	ui::Label *label;
};

class LuaProgressBar : public LuaComponent
{
public:
	static constexpr const char *ClassName = "ProgressBar";
	static const std::vector<lua::Method<LuaProgressBar>> &Methods();
	explicit LuaProgressBar(lua_State *L);
	int progress(lua_State *L);
	int status(lua_State *L);

	ui::ProgressBar *progressBar;
};

class LuaSlider : public LuaComponent
{
public:
	static constexpr const char *ClassName = "Slider";
	static const std::vector<lua::Method<LuaSlider>> &Methods();
	explicit LuaSlider(lua_State *L);
	int onValueChanged(lua_State *L);
	int value(lua_State *L);
	int steps(lua_State *L);
	void ValueChanged();

	ui::Slider *slider;
	int valueChangedReference = 0;
	std::span<int> CallbackReferences() override { return { &valueChangedReference, 1 }; }
};

class LuaTextbox : public LuaComponent
{
public:
	static constexpr const char *ClassName = "Textbox";
	static const std::vector<lua::Method<LuaTextbox>> &Methods();
	explicit LuaTextbox(lua_State *L);
	int text(lua_State *L);
	int readonly(lua_State *L);
	int onTextChanged(lua_State *L);
	void TextChanged();

	ui::Textbox *textbox;
	int textChangedReference = 0;
	std::span<int> CallbackReferences() override { return { &textChangedReference, 1 }; }
};

namespace lua
{
// The component test: argument index must be an object of one of the six component
// classes (else the argument error naming "Component"), not yet collected.
LuaComponent &CheckComponent(lua_State *L, int index);
// Lua text decoded leniently, and back as UTF-8.
String CheckText(lua_State *L, int index);
void PushText(lua_State *L, const String &text);
// Two numbers (numeric strings refused), taken as integers; false when there are no
// arguments at all.
bool PairArguments(lua_State *L, int &a, int &b);
// Pushes the two numbers: a getter's two results.
int PushPair(lua_State *L, int a, int b);
// A script's position or size coordinate as the toolkit may hold it: within +-2^29, so
// that its sums of positions and sizes stay inside int. Nothing that far out shows.
constexpr int PlacementLimit = 1 << 29;
inline int Placement(int value)
{
	return value > PlacementLimit ? PlacementLimit : value < -PlacementLimit ? -PlacementLimit : value;
}
}
