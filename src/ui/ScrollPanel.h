#pragma once
// A panel that scrolls its content vertically: wheel momentum, a scroll bar that widens
// while the mouse is over the panel, dragging of the thumb and paging by holding a press
// on the bar.
#include "ui/Panel.h"

namespace ui
{
class ScrollPanel : public Panel
{
public:
	int ScrollBarWidth = 0; // 0 to 6
	int MaxOffset = 0;
	float Offset = 0; // 0 to MaxOffset; the viewport's y is -(int)Offset
	float Velocity = 0; // pixels per step
	bool PointerOnThumb = false;
	bool PointerOnBar = false; // the mouse went over the bar column since the last release
	bool Dragging = false;
	int DragStartOffset = 0;
	int ClickY = 0;
	int ClickState = 0; // 100 after a press, -1 or 1 while paging, 0 when idle

	ScrollPanel(XY position, XY size);

	void Paint(const XY &screenPosition) override;
	void OwnStep(float dt) override;
	void OwnMouseMoved(int x, int y, int dx, int dy) override;
	void OwnMouseDownOn(int x, int y, unsigned button) override;
	void OwnMouseUpAnywhere(int x, int y, unsigned button) override;
	void OwnWheelOn(int x, int y, int delta) override;

	void ScrollTo(int y);
	// -1 at the top, 1 at the bottom, 0 in between.
	int ScrollEndState() const;

private:
	bool Scrollable() const { return MaxOffset > 0 && InnerSize.y > 0; }
	// Height and top of the thumb on the bar.
	float ThumbHeight() const;
	float ThumbTop(float thumbHeight) const;
};
}
