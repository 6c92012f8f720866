/*
 * Paints the box and flips it as soon as any mouse button is pressed on it, without waiting for
 * the release. The action is told after the flip, so it reads the new state. Caption and icon sit
 * at fixed offsets and do not use the base class's text layout.
 */
#include "ui/Checkbox.h"

#include "graphics/Canvas.h"
#include "ui/CheckboxAction.h"
#include "ui/Window.h"

namespace ui
{
Checkbox::Checkbox(XY position, XY size, String text, String toolTip)
	: Component(position, size), Text(std::move(text)), ToolTip(std::move(toolTip))
{
}

Checkbox::~Checkbox()
{
	delete Action;
}

void Checkbox::Paint(const XY &p)
{
	Canvas &g = *DrawingCanvas();
	if (Checked)
		g.FillRect(p.x + 5, p.y + 5, 6, 6, 255, 255, 255, 255);
	if (Hovered)
	{
		g.DrawRect(p.x + 2, p.y + 2, 12, 12, 255, 255, 255, 255);
		// On an unchecked box this shows a fainter mark as a preview; over the opaque white mark
		// of a checked one it changes nothing.
		g.FillRect(p.x + 5, p.y + 5, 6, 6, 255, 255, 255, 170);
	}
	else
	{
		g.DrawRect(p.x + 2, p.y + 2, 12, 12, 255, 255, 255, 200);
	}
	if (Style.Icon != IconNone)
		g.PaintIcon(p.x + IconPosition.x, p.y + IconPosition.y, Style.Icon, Hovered ? 255 : 200, false);
	else
		g.DrawText(p.x + 18, p.y + 4, Text, 255, 255, 255, Hovered ? 255 : 200);
}

void Checkbox::MouseHover(int, int)
{
	if (!ToolTip.empty() && ParentWindow)
		ParentWindow->DisplayTooltip(Position, ToolTip);
}

void Checkbox::MouseEntered(int, int)
{
	Hovered = true;
}

void Checkbox::MouseLeft(int, int)
{
	Hovered = false;
}

void Checkbox::MouseUpAnywhere(int, int, unsigned)
{
}

void Checkbox::MouseDownOn(int, int, unsigned)
{
	Checked = !Checked;
	if (Action)
		Action->Toggled(this);
}

void Checkbox::ChangeIcon(IconId icon)
{
	Style.Icon = icon;
	IconPosition = XY(16, 3);
}

void Checkbox::AttachAction(CheckboxAction *action)
{
	// Without this test, attaching the current action again would delete it and keep the pointer.
	if (action == Action)
		return;
	delete Action;
	Action = action;
}
}
