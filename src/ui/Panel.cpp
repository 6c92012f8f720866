/*
 * Paints child components through a private buffer and passes input on to them in their own
 * coordinates. Events aimed at a point go to the topmost enabled child there, while the "anywhere"
 * events and plain mouse moves go to every enabled child. Own... hooks let a subclass react to the
 * same events; whether the hook runs before, after or instead of the child depends on the event.
 * ViewportOffset shifts both painting and hit tests, so what is seen and what is clicked stay
 * together.
 */
#include "ui/Panel.h"

#include "graphics/Canvas.h"
#include "ui/Window.h"

#include <algorithm>
#include <cstring>

namespace ui
{
namespace
{
constexpr std::size_t SurfacePixels = std::size_t(WINDOWW) * WINDOWH;

// Points the surface at another buffer for as long as it lives.
class SurfaceRedirect
{
	Canvas &canvas;
	Pixel32 *saved;

public:
	SurfaceRedirect(Canvas &canvas, Pixel32 *target) : canvas(canvas), saved(canvas.Buffer)
	{
		canvas.Buffer = target;
	}
	// Restoring in the destructor also covers a child that throws while painting. When panels are
	// nested, the saved pointer is the outer panel's buffer, so the inner panel's picture lands
	// there.
	~SurfaceRedirect() { canvas.Buffer = saved; }
	SurfaceRedirect(const SurfaceRedirect &) = delete;
	SurfaceRedirect &operator=(const SurfaceRedirect &) = delete;
};
}

Panel::Panel(XY position, XY size)
	: Component(position, size), Buffer(new Pixel32[SurfacePixels]), InnerSize(size)
{
}

Panel::~Panel()
{
	for (Component *child : Children)
		delete child;
}

XY Panel::LocalPoint(const Component *child, int x, int y) const
{
	// Undoes the shift that Paint() adds. With a child at (10, 20) and an offset of (0, -30), the
	// panel's point (15, 5) is (5, 15) in the child.
	return XY(x - child->Position.x - ViewportOffset.x, y - child->Position.y - ViewportOffset.y);
}

bool Panel::Inside(const Component *child, XY local)
{
	// The right and bottom edges are excluded, so two children that touch never both claim a
	// point.
	return 0 <= local.x && local.x < child->Size.x && 0 <= local.y && local.y < child->Size.y;
}

Component *Panel::TopmostEnabledAt(int x, int y) const
{
	// Searched backwards because later children are painted over earlier ones. Enabled alone
	// decides here, not Visible.
	for (auto it = Children.rbegin(); it != Children.rend(); ++it)
		if ((*it)->Enabled && Inside(*it, LocalPoint(*it, x, y)))
			return *it;
	return nullptr;
}

void Panel::Step(float dt)
{
	OwnStep(dt);
	// Looping by index and reading the size anew lets a child add or remove children during its
	// step, which would invalidate an iterator. The other loops that call children do the same.
	for (std::size_t i = 0; i < Children.size(); ++i)
		Children[i]->Step(dt);
}

void Panel::Paint(const XY &p)
{
	OwnPaint(p);
	Canvas *surface = DrawingCanvas();
	if (!surface)
		return;
	{
		SurfaceRedirect redirect(*surface, Buffer.get());
		// The copy below is opaque: pixels that no child paints reach the surface as 0, not as
		// what was there last frame.
		std::fill_n(Buffer.get(), SurfacePixels, Pixel32(0));
		for (std::size_t i = 0; i < Children.size(); ++i)
		{
			Component *child = Children[i];
			if (!child->Visible)
				continue;
			const XY q = ViewportOffset + child->Position;
			// Skips children wholly outside the buffer. Those outside the panel but inside the
			// buffer are still painted, and the copy clips them.
			if (q.x + child->Size.x >= 0 && q.y + child->Size.y >= 0 && q.x < WINDOWW && q.y < WINDOWH)
				child->Paint(q);
		}
	}
	// The buffer holds only a surface's worth of pixels: a panel larger than the surface
	// copies no more than that, and nothing lands outside the surface.
	const int left = std::max(0, -p.x), top = std::max(0, -p.y);
	// These bounds are in panel coordinates. A panel 50 wide at x = -5, on a surface at least that
	// wide, copies columns 5 to 49, and column 5 lands at the surface's left edge.
	const int right = std::min({Size.x, WINDOWW, WINDOWW - p.x});
	const int bottom = std::min({Size.y, WINDOWH, WINDOWH - p.y});
	// A negative width would become a huge size_t in memcpy. An empty range of rows needs no such
	// test, since the loop then does not run.
	if (left >= right)
		return;
	for (int row = top; row < bottom; ++row)
		std::memcpy(surface->Buffer + (p.y + row) * WINDOWW + p.x + left, Buffer.get() + row * WINDOWW + left,
			std::size_t(right - left) * sizeof(Pixel32));
}

void Panel::MouseHover(int x, int y)
{
	if (Component *child = TopmostEnabledAt(x, y))
	{
		const XY local = LocalPoint(child, x, y);
		child->MouseHover(local.x, local.y);
	}
	OwnMouseHover(x, y);
}

void Panel::MouseMoved(int x, int y, int dx, int dy)
{
	OwnMouseMoved(x, y, dx, dy);
	for (std::size_t i = 0; i < Children.size(); ++i)
	{
		Component *child = Children[i];
		if (!child->Enabled)
			continue;
		const XY local = LocalPoint(child, x, y);
		child->MouseMoved(local.x, local.y, dx, dy);
	}
}

void Panel::MouseMovedOn(int x, int y, int dx, int dy)
{
	MouseInside = true;
	for (std::size_t i = 0; i < Children.size(); ++i)
	{
		Component *child = Children[i];
		if (!child->Enabled)
			continue;
		const XY local = LocalPoint(child, x, y);
		// The earlier position is worked out from the movement, so no state is kept per child. At
		// local x = 3 after a move of 5 the mouse was at -2, outside, so the child is told that it
		// was entered.
		const bool inside = Inside(child, local), wasInside = Inside(child, local - XY(dx, dy));
		if (inside)
		{
			child->MouseMovedOn(local.x, local.y, dx, dy);
			if (!wasInside)
				child->MouseEntered(local.x, local.y);
		}
		else if (wasInside)
		{
			child->MouseLeft(local.x, local.y);
		}
	}
	OwnMouseMovedOn(x, y, dx, dy);
}

void Panel::MouseEntered(int x, int y)
{
	MouseInside = true;
	OwnMouseEntered(x, y);
}

void Panel::MouseLeft(int x, int y)
{
	MouseInside = false;
	OwnMouseLeft(x, y);
}

void Panel::MouseDownAnywhere(int x, int y, unsigned button)
{
	OwnMouseDownAnywhere(x, y, button);
	// Unlike mouse moves, x and y are handed on unchanged here and in MouseUpAnywhere(), not made
	// relative to the child.
	for (std::size_t i = 0; i < Children.size(); ++i)
		if (Children[i]->Enabled)
			Children[i]->MouseDownAnywhere(x, y, button);
}

void Panel::MouseUpAnywhere(int x, int y, unsigned button)
{
	OwnMouseUpAnywhere(x, y, button);
	for (std::size_t i = 0; i < Children.size(); ++i)
		if (Children[i]->Enabled)
			Children[i]->MouseUpAnywhere(x, y, button);
}

void Panel::MouseDownOn(int x, int y, unsigned button)
{
	if (Component *child = TopmostEnabledAt(x, y))
	{
		// Focus is handed over before the press, and the child is not touched after its handler
		// returns. The panel's own hook and focus are for presses that hit no enabled child.
		if (ParentWindow)
			ParentWindow->GiveFocus(child);
		const XY local = LocalPoint(child, x, y);
		child->MouseDownOn(local.x, local.y, button);
		return;
	}
	OwnMouseDownOn(x, y, button);
	if (ParentWindow)
		ParentWindow->GiveFocus(this);
}

void Panel::MouseUpOn(int x, int y, unsigned button)
{
	if (Component *child = TopmostEnabledAt(x, y))
	{
		const XY local = LocalPoint(child, x, y);
		child->MouseUpOn(local.x, local.y, button);
		return;
	}
	OwnMouseUpOn(x, y, button);
}

void Panel::WheelAnywhere(int x, int y, int delta)
{
	OwnWheelAnywhere(x, y, delta);
	for (std::size_t i = 0; i < Children.size(); ++i)
	{
		Component *child = Children[i];
		if (!child->Enabled)
			continue;
		const XY local = LocalPoint(child, x, y);
		child->WheelAnywhere(local.x, local.y, delta);
	}
}

void Panel::WheelOn(int x, int y, int delta)
{
	// The hook runs even when a child is hit. It comes first, so if it scrolls the content, the
	// child is looked up at the new offset.
	OwnWheelOn(x, y, delta);
	if (Component *child = TopmostEnabledAt(x, y))
	{
		const XY local = LocalPoint(child, x, y);
		child->WheelOn(local.x, local.y, delta);
	}
}

// Keys are not passed down: a child gets its keys from the window while it holds the focus.
void Panel::KeyDown(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	OwnKeyDown(key, scan, repeat, shift, ctrl, alt);
}

void Panel::KeyUp(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	OwnKeyUp(key, scan, repeat, shift, ctrl, alt);
}

// The hooks do nothing by default, so a subclass overrides just those it needs.
void Panel::OwnStep(float)
{
}

void Panel::OwnPaint(const XY &)
{
}

void Panel::OwnMouseHover(int, int)
{
}

void Panel::OwnMouseMoved(int, int, int, int)
{
}

void Panel::OwnMouseMovedOn(int, int, int, int)
{
}

void Panel::OwnMouseEntered(int, int)
{
}

void Panel::OwnMouseLeft(int, int)
{
}

void Panel::OwnMouseDownAnywhere(int, int, unsigned)
{
}

void Panel::OwnMouseUpAnywhere(int, int, unsigned)
{
}

void Panel::OwnMouseDownOn(int, int, unsigned)
{
}

void Panel::OwnMouseUpOn(int, int, unsigned)
{
}

void Panel::OwnWheelAnywhere(int, int, int)
{
}

void Panel::OwnWheelOn(int, int, int)
{
}

void Panel::OwnKeyDown(int, int, bool, bool, bool, bool)
{
}

void Panel::OwnKeyUp(int, int, bool, bool, bool, bool)
{
}

void Panel::InsertChild(Component *child)
{
	child->AttachToPanel(this);
	// Taken over once, at insertion: a later change of the panel's own window is not passed on by
	// this method.
	child->ParentWindow = ParentWindow;
}

void Panel::DropChild(Component *child)
{
	// A component that is not a child is left alone. One that is found belongs to the caller from
	// here on.
	auto it = std::find(Children.begin(), Children.end(), child);
	if (it == Children.end())
		return;
	Children.erase(it);
	if (ParentWindow && ParentWindow->HasFocusOn(child))
		ParentWindow->GiveFocus(nullptr);
}

void Panel::RemoveChildAt(unsigned index, bool deleteIt)
{
	if (index >= Children.size())
		return;
	Component *child = Children[index];
	// Later children move down by one index, so a loop that removes several should run from the
	// end.
	Children.erase(Children.begin() + index);
	// The window must not keep sending keys to a child that is gone.
	if (ParentWindow && ParentWindow->HasFocusOn(child))
		ParentWindow->GiveFocus(nullptr);
	// Deleted last, after the focus has been released, so the window is never left pointing at
	// freed memory. Without deletion the caller takes over ownership.
	if (deleteIt)
		delete child;
}

Component *Panel::ChildAt(unsigned index) const
{
	return index < Children.size() ? Children[index] : nullptr;
}
}
