/*
 * Keeps the scroll position twice, as a fractional Offset and as the whole-pixel ViewportOffset.y
 * with the opposite sign, and whatever moves one must move the other. The wheel only changes the
 * velocity and a press only records its state; OwnStep then applies momentum, limits and paging,
 * while a drag moves the content directly. Painting, hit testing and paging share the two thumb
 * helpers, so they agree on where the thumb is.
 */
#include "ui/ScrollPanel.h"

#include "graphics/Canvas.h"

#include <algorithm>

namespace ui
{
namespace
{
constexpr int MaxBarWidth = 6;
constexpr float WheelSpeed = 2;
constexpr float Friction = 0.98f;
// Paging moves the content by this share of the thumb's height per step.
constexpr float PageShare = 0.1f;
}

ScrollPanel::ScrollPanel(XY position, XY size) : Panel(position, size)
{
}

float ScrollPanel::ThumbHeight() const
{
	// The thumb takes the visible share of the bar: 100 pixels showing 400 of content give 25.
	// Callers check Scrollable first, which rules out a zero content height.
	const float h = float(Size.y);
	return h / float(InnerSize.y) * h;
}

float ScrollPanel::ThumbTop(float thumbHeight) const
{
	// With those sizes MaxOffset is 300, so an Offset of 150 puts the thumb at half of the free 75
	// pixels, 37.5.
	return ViewportOffset.y < 0 ? Offset / float(MaxOffset) * (float(Size.y) - thumbHeight) : 0;
}

void ScrollPanel::OwnWheelOn(int, int, int delta)
{
	// A turn away from the user (positive) scrolls towards the top.
	if (delta != 0)
		Velocity -= WheelSpeed * float(delta);
}

void ScrollPanel::OwnStep(float)
{
	// Friction only shrinks the velocity by 2 percent a step, so slow movement is cut off here to
	// come to rest.
	if (-0.5f < Velocity && Velocity < 0.5f)
		Velocity = 0;
	MaxOffset = std::max(InnerSize.y - Size.y, 0);

	const float previous = Offset;
	const float next = Offset + Velocity;
	Offset = next;
	Velocity *= Friction;
	if (int(next) == int(previous))
	{
		// Within the same pixel the viewport stays; only the ends are pinned.
		if (Offset < 0)
		{
			Offset = 0;
			Velocity = 0;
			ViewportOffset.y = 0;
		}
		else if (Offset > float(MaxOffset))
		{
			Offset = float(MaxOffset);
			ViewportOffset.y = -MaxOffset;
		}
	}
	else if (Offset < 0)
	{
		Offset = 0;
		Velocity = 0;
		ViewportOffset.y = 0;
	}
	else if (Offset > float(MaxOffset))
	{
		Offset = float(MaxOffset);
		Velocity = 0;
		ViewportOffset.y = -MaxOffset;
	}
	else
	{
		ViewportOffset.y = -int(next);
	}

	if (MouseInside)
		ScrollBarWidth = std::min(ScrollBarWidth + 1, MaxBarWidth);
	else if (!Dragging)
		ScrollBarWidth = std::max(ScrollBarWidth - 1, 0);

	// Runs again on each step while the press is held, 2.5 pixels at a time for a thumb of 25,
	// until the thumb lies under the press and ClickState becomes 0.
	if (PointerOnBar && ClickState != 0 && !Dragging && Scrollable())
	{
		const float t = ThumbHeight();
		const float s = ThumbTop(t);
		float move = 0;
		if (s >= float(ClickY))
		{
			ClickState = -1;
			move = -PageShare * t;
		}
		else if (float(ClickY) >= s + t)
		{
			ClickState = 1;
			move = PageShare * t;
		}
		else
		{
			ClickState = 0;
		}
		Offset += move;
		ViewportOffset.y = int(float(ViewportOffset.y) - move);
	}
}

void ScrollPanel::OwnMouseMoved(int x, int y, int, int)
{
	if (!Scrollable())
		return;
	const float t = ThumbHeight();
	const float s = ThumbTop(t);
	if (Dragging && Size.y > 0)
	{
		if (x > 0)
		{
			// Pointer movement is scaled by content over panel height, so 10 pixels scroll 40 when
			// 400 are shown in 100. The result is not limited here; the next OwnStep pins it to
			// the ends.
			const int dragged = int(float(DragStartOffset) + float(InnerSize.y) * float(y - ClickY) / float(Size.y));
			ViewportOffset.y = -dragged;
			Offset = float(dragged);
		}
		else
		{
			// Going left of the panel gives the drag up.
			ViewportOffset.y = -DragStartOffset;
			Offset = float(DragStartOffset);
		}
	}
	if (Size.x - ScrollBarWidth < x && x < Size.x)
	{
		// Off the thumb but on the bar, a press must page rather than grab the thumb.
		PointerOnThumb = s < float(y) && float(y) < s + t;
		PointerOnBar = true;
	}
	else
	{
		PointerOnThumb = false;
	}
}

void ScrollPanel::OwnMouseDownOn(int, int y, unsigned)
{
	if (PointerOnThumb)
	{
		Dragging = true;
		DragStartOffset = int(Offset);
	}
	ClickY = y;
	ClickState = 100;
}

void ScrollPanel::OwnMouseUpAnywhere(int, int, unsigned)
{
	Dragging = false;
	PointerOnBar = false;
	ClickState = 0;
}

void ScrollPanel::Paint(const XY &p)
{
	Panel::Paint(p);
	if (!Scrollable())
		return;
	Canvas *surface = DrawingCanvas();
	if (!surface)
		return;
	const float t = ThumbHeight();
	const float s = ThumbTop(t);
	const int barX = p.x + Size.x - ScrollBarWidth;
	surface->FillRect(barX, p.y, ScrollBarWidth, Size.y, 125, 125, 125, 100);
	surface->FillRect(barX, int(float(p.y) + s), ScrollBarWidth, int(t + 1), 255, 255, 255, 255);
}

void ScrollPanel::ScrollTo(int y)
{
	ViewportOffset.y = -y;
	Offset = float(y);
}

int ScrollPanel::ScrollEndState() const
{
	if (ViewportOffset.y == 0)
		return -1;
	return MaxOffset == -ViewportOffset.y ? 1 : 0;
}
}
