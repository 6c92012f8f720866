/*
 * Remembers at the press which part of the button was hit and runs that part's action at the
 * release. The base button still handles the drawing, the press and the release, and this class
 * adds to each.
 */
#include "game/SplitButton.h"

#include "graphics/Canvas.h"
#include "ui/Window.h"

SplitButton::SplitButton(ui::XY position, ui::XY size, String text, String toolTip, String secondToolTip)
	: ui::Button(position, size, std::move(text), std::move(toolTip)), toolTip2(std::move(secondToolTip))
{
}

void SplitButton::SetSplitActionCallback(SplitButtonAction *action)
{
	splitAction.reset(action);
}

void SplitButton::PlaceText(const String &caption)
{
	ui::Button::PlaceText(caption);
	TextPosition.x += 3;
}

void SplitButton::Paint(const ui::XY &p)
{
	ui::Button::Paint(p);
	if (showSplit)
		DrawingCanvas()->DrawLine(p.x + splitPosition, p.y + 1, p.x + splitPosition, p.y + Size.y - 2, 180, 180,
			180, 255);
}

void SplitButton::ShowPartTooltip(int x)
{
	if (!Enabled || !ParentWindow)
		return;
	// With the split hidden, the whole button shows toolTip2.
	const String &tip = x < splitPosition && showSplit ? ToolTip : toolTip2;
	if (!tip.empty())
		ParentWindow->DisplayTooltip(Position, tip);
}

void SplitButton::MouseHover(int x, int)
{
	ShowPartTooltip(x);
}

void SplitButton::MouseEntered(int x, int)
{
	Hovered = true;
	ShowPartTooltip(x);
}

void SplitButton::MouseDownOn(int x, int y, unsigned button)
{
	ui::Button::MouseDownOn(x, y, button);
	rightPressed = leftPressed = false;
	// With splitPosition 19, x = 18 is left and x = 19 is right, whether or not the split is
	// shown.
	if (x < splitPosition)
		leftPressed = true;
	else
		rightPressed = true;
}

void SplitButton::MouseUpOn(int x, int y, unsigned button)
{
	// The part pressed counts, not the part released over. LeftHeld is read before the base
	// handles the release.
	if (LeftHeld)
	{
		if (leftPressed && Enabled && splitAction)
			splitAction->LeftPressed(this);
		else if (rightPressed && Enabled && splitAction)
			splitAction->RightPressed(this);
	}
	ui::Button::MouseUpOn(x, y, button);
}
