#pragma once
// A component holding children in a content area that can be shifted by a viewport
// offset; the children paint into the panel's own buffer, which is then copied to the
// surface inside the panel's rectangle, so they are clipped to it.
#include "core/PixelImage.h"
#include "ui/Component.h"

#include <memory>
#include <vector>

namespace ui
{
class Panel : public Component
{
public:
	std::unique_ptr<Pixel32[]> Buffer; // the surface's size and row stride
	XY InnerSize;
	XY ViewportOffset; // where the content's origin lies in the panel; 0 or negative when scrolled
	std::vector<Component *> Children; // owned; later ones on top
	bool MouseInside = false;

	Panel(XY position, XY size);
	~Panel() override;

	void Step(float dt) override;
	void Paint(const XY &screenPosition) override;
	void MouseHover(int x, int y) override;
	void MouseMoved(int x, int y, int dx, int dy) override;
	void MouseMovedOn(int x, int y, int dx, int dy) override;
	void MouseEntered(int x, int y) override;
	void MouseLeft(int x, int y) override;
	void MouseDownAnywhere(int x, int y, unsigned button) override;
	void MouseUpAnywhere(int x, int y, unsigned button) override;
	void MouseDownOn(int x, int y, unsigned button) override;
	void MouseUpOn(int x, int y, unsigned button) override;
	void WheelAnywhere(int x, int y, int delta) override;
	void WheelOn(int x, int y, int delta) override;
	void KeyDown(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void KeyUp(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	// The panel's own hooks, in the panel's coordinates; subclasses override these.
	virtual void OwnStep(float dt);
	virtual void OwnPaint(const XY &screenPosition);
	virtual void OwnMouseHover(int x, int y);
	virtual void OwnMouseMoved(int x, int y, int dx, int dy);
	virtual void OwnMouseMovedOn(int x, int y, int dx, int dy);
	virtual void OwnMouseEntered(int x, int y);
	virtual void OwnMouseLeft(int x, int y);
	virtual void OwnMouseDownAnywhere(int x, int y, unsigned button);
	virtual void OwnMouseUpAnywhere(int x, int y, unsigned button);
	virtual void OwnMouseDownOn(int x, int y, unsigned button);
	virtual void OwnMouseUpOn(int x, int y, unsigned button);
	virtual void OwnWheelAnywhere(int x, int y, int delta);
	virtual void OwnWheelOn(int x, int y, int delta);
	virtual void OwnKeyDown(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	virtual void OwnKeyUp(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);

	// Takes the component out of its window's list and makes it a child.
	void InsertChild(Component *child);
	// Takes the child out without deleting it.
	void DropChild(Component *child);
	void RemoveChildAt(unsigned index, bool deleteIt);
	unsigned ChildCount() const { return unsigned(Children.size()); }
	// Null when the index is past the end.
	Component *ChildAt(unsigned index) const;

private:
	XY LocalPoint(const Component *child, int x, int y) const;
	static bool Inside(const Component *child, XY local);
	Component *TopmostEnabledAt(int x, int y) const;
};
}
