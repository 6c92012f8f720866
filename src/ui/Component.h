#pragma once
// The base of every widget: place, size, flags, style, optional context menu, and the
// operations through which windows and panels drive it.
#include "core/String.h"
#include "ui/Point.h"
#include "ui/Style.h"

class Canvas;

namespace ui
{
class ContextMenu;
class Panel;
class Window;

class Component
{
public:
	Window *ParentWindow = nullptr;
	Panel *ParentPanel = nullptr;
	bool TextPlaced = false;
	XY TextPosition;
	XY TextSize;
	XY IconPosition;
	ContextMenu *Menu = nullptr; // owned
	XY Position;
	XY Size;
	bool Enabled = true;
	bool Visible = true;
	// Owned by something outside the toolkit (a script's object): a window that ends
	// gives it back, with no parent, instead of deleting it.
	bool KeptByOwner = false;
	ui::Style Style;

	Component() = default;
	explicit Component(Window *parent);
	Component(XY position, XY size);
	Component(const Component &) = delete;
	Component &operator=(const Component &) = delete;
	virtual ~Component();

	// Positions are relative to the widget; buttons 1 left, 2 middle, 3 right.
	virtual void PlaceText(const String &caption);
	virtual void MenuItemChosen(int itemId);
	virtual void Step(float dt);
	virtual void Paint(const XY &screenPosition);
	virtual void MouseHover(int x, int y);
	virtual void MouseMoved(int x, int y, int dx, int dy);
	virtual void MouseMovedOn(int x, int y, int dx, int dy);
	virtual void MouseEntered(int x, int y);
	virtual void MouseLeft(int x, int y);
	virtual void MouseDownAnywhere(int x, int y, unsigned button);
	virtual void MouseUpAnywhere(int x, int y, unsigned button);
	virtual void MouseDownOn(int x, int y, unsigned button);
	virtual void MouseUpOn(int x, int y, unsigned button);
	virtual void WheelAnywhere(int x, int y, int delta);
	virtual void WheelOn(int x, int y, int delta);
	virtual void KeyDown(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void KeyUp(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void TextEntered(String text);

	void AttachToWindow(Window *window);
	// Moves the widget out of its window's list (without deleting it) into the panel's children.
	void AttachToPanel(Panel *panel);
	bool HasFocus() const;
	XY ScreenPosition() const;
	Canvas *DrawingCanvas() const;
	void ResetTextPlacement() { TextPlaced = false; }
};
}
