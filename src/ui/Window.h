#pragma once
// A rectangle on the surface with its components: the engine hands it input, ticks and
// paints while it is on top, and it routes them to its components before its own hooks.
#include "core/String.h"
#include "ui/Point.h"

#include <vector>

class Canvas;

namespace ui
{
class Button;
class Component;

class Window
{
public:
	XY Position; // (-1, -1) is centred when the window is pushed
	XY Size;
	bool DrawOffscreen = true;
	Button *OkayButton = nullptr;   // one of Components
	Button *CancelButton = nullptr; // one of Components
	std::vector<Component *> Components; // owned; later ones lie on top
	Component *FocusedComponent = nullptr;
	Component *HoveredComponent = nullptr;
	bool Halted = false;
	bool DestroyPending = false;
	bool HooksHalted = false;
	int DispatchDepth = 0; // input and tick dispatches to this window under way

	Window(XY position, XY size);
	Window(const Window &) = delete;
	Window &operator=(const Window &) = delete;
	virtual ~Window();

	virtual void DisplayTooltip(XY position, String text);
	virtual void DispatchInitialized();
	virtual void DispatchExit();
	virtual void DispatchTick(float dt);
	virtual void DispatchDraw();
	virtual void DispatchFocus();
	virtual void DispatchBlur();
	// Coordinates are the surface's.
	virtual void DispatchMouseMove(int x, int y, int dx, int dy);
	virtual void DispatchMouseDown(int x, int y, unsigned button);
	virtual void DispatchMouseUp(int x, int y, unsigned button);
	virtual void DispatchMouseWheel(int x, int y, int delta);
	virtual void DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void DispatchKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void DispatchTextInput(String text);

	virtual void OnInitialized();
	virtual void OnExit();
	virtual void OnTick(float dt);
	virtual void OnDraw();
	virtual void OnFocus();
	virtual void OnBlur();
	// method 0: a press outside the window, 1: Escape.
	virtual void OnTryExit(int method);
	// method 0: Return or keypad Enter.
	virtual void OnTryOkay(int method);
	virtual void OnMouseMove(int x, int y, int dx, int dy);
	virtual void OnMouseDown(int x, int y, unsigned button);
	virtual void OnMouseUp(int x, int y, unsigned button);
	virtual void OnMouseWheel(int x, int y, int delta);
	virtual void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void OnKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void OnTextTyped(String text);
	// The window system asked to close the program while this window is on top: true
	// when the window took that as its answer and closed itself.
	virtual bool AnswerCloseRequest() { return false; }

	// Takes ownership unless the component already belongs to a window.
	void AddComponent(Component *component);
	// Takes the component out of the list without deleting it.
	void RemoveComponent(Component *component);
	// Takes the component at the index out of the list and deletes it.
	void RemoveComponentAt(unsigned index);
	unsigned ComponentCount() const { return unsigned(Components.size()); }
	// Null when the index is past the end.
	Component *ComponentAt(unsigned index) const;
	bool HasFocusOn(const Component *component) const { return FocusedComponent == component; }
	void GiveFocus(Component *component) { FocusedComponent = component; }

	void Present();
	bool DismissIfTop();
	// The window deletes itself when the running dispatch ends.
	void ScheduleDestroy();
	void HaltDispatch();
	void DeleteSelf();
	bool InDispatch() const { return DispatchDepth > 0; }
	Canvas *DrawingCanvas() const;

private:
	// Ends a dispatch: true when the window deleted itself, after which nothing of it may be touched.
	bool FinishDispatch();
	XY WindowPoint(int x, int y) const { return XY(x - Position.x, y - Position.y); }
	static bool Eligible(const Component *component);
	static bool Contains(const Component *component, XY windowPoint);
	// The topmost component holding the point, optionally only among eligible ones.
	Component *TopmostAt(XY windowPoint, bool eligibleOnly) const;
	void PaintComponent(Component *component);
};
}
