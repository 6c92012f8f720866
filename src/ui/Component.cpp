/*
 * Supplies what interface components share: event handlers that do nothing until overridden,
 * caption layout and the position on screen. PlaceText turns the style's margins, alignment and
 * icon into TextPosition and IconPosition, both relative to the component's corner. ScreenPosition
 * adds the offsets of the window and panel through plain pointers, so these must still be alive
 * when it is called.
 */
#include "ui/Component.h"

#include "graphics/Canvas.h"
#include "ui/ContextMenu.h"
#include "ui/Engine.h"
#include "ui/Panel.h"
#include "ui/Window.h"

namespace ui
{
Component::Component(Window *parent) : ParentWindow(parent)
{
}

Component::Component(XY position, XY size) : Position(position), Size(size)
{
}

Component::~Component()
{
	delete Menu;
}

void Component::PlaceText(const String &caption)
{
	int w = 0, h = 0;
	Canvas::TextSize(caption, w, h);
	TextSize = XY(w, h);
	const int effectiveWidth = Style.Icon != IconNone ? w + 12 : w - 1;
	const Edges &margin = Style.Margin;

	switch (Style.VerticalAlign)
	{
	case 0:
		TextPosition.y = margin.Top + 2;
		break;
	case 1:
		// With a height of 20, margins of 1 and a text height of 10, this gives 1 + (20 - 2 - 10 +
		// 3) / 2 = 6.
		TextPosition.y = margin.Top + (Size.y - margin.Top - margin.Bottom - h + 3) / 2;
		break;
	case 2:
		TextPosition.y = Size.y - h - margin.Bottom + 3;
		break;
	// Any other alignment value leaves the coordinate as it was.
	default:
		break;
	}

	switch (Style.HorizontalAlign)
	{
	case 0:
		TextPosition.x = margin.Left;
		break;
	case 1:
		// With a width of 100, margins of 1 and an effective width of 40, the text starts at 1 +
		// 58 / 2 = 30.
		TextPosition.x = margin.Left + (Size.x - margin.Right - margin.Left - effectiveWidth) / 2;
		break;
	case 2:
		TextPosition.x = Size.x - effectiveWidth - margin.Right;
		break;
	default:
		break;
	}

	if (Style.Icon != IconNone)
	{
		// The icon takes the place worked out for the text, which then moves 15 pixels right; the
		// icon must be placed first.
		IconPosition = XY(TextPosition.x, TextPosition.y - 1);
		TextPosition.x += 15;
	}
}

void Component::MenuItemChosen(int)
{
}

void Component::Step(float)
{
}

void Component::Paint(const XY &)
{
	TextPlaced = true;
}

void Component::MouseHover(int, int)
{
}

void Component::MouseMoved(int, int, int, int)
{
}

void Component::MouseMovedOn(int, int, int, int)
{
}

void Component::MouseEntered(int, int)
{
}

void Component::MouseLeft(int, int)
{
}

void Component::MouseDownAnywhere(int, int, unsigned)
{
}

void Component::MouseUpAnywhere(int, int, unsigned)
{
}

void Component::MouseDownOn(int, int, unsigned)
{
}

void Component::MouseUpOn(int, int, unsigned)
{
}

void Component::WheelAnywhere(int, int, int)
{
}

void Component::WheelOn(int, int, int)
{
}

void Component::KeyDown(int, int, bool, bool, bool, bool)
{
}

void Component::KeyUp(int, int, bool, bool, bool, bool)
{
}

void Component::TextEntered(String)
{
}

void Component::AttachToWindow(Window *window)
{
	ParentWindow = window;
}

void Component::AttachToPanel(Panel *panel)
{
	// It leaves its window's own list first, so that window and panel do not both hold it.
	if (ParentWindow)
		ParentWindow->RemoveComponent(this);
	panel->Children.push_back(this);
	ParentPanel = panel;
}

bool Component::HasFocus() const
{
	return ParentWindow && ParentWindow->HasFocusOn(this);
}

XY Component::ScreenPosition() const
{
	XY position = Position;
	if (ParentWindow)
		position += ParentWindow->Position;
	// ViewportOffset is included, so the result follows the panel's content as that offset
	// changes.
	if (ParentPanel)
		position += ParentPanel->Position + ParentPanel->ViewportOffset;
	return position;
}

Canvas *Component::DrawingCanvas() const
{
	return Engine::Instance().Surface;
}
}
