/*
 * Passes the engine's events to a window's components and then to its own On... hooks. Mouse and
 * key dispatches start with the component hit or focused; those that offer an event to all go from
 * the last added, which is painted on top, to the first. Halted stops the component loops and
 * HooksHalted the hooks that test it; both stay set until the next tick clears them. Closing
 * during a dispatch only marks the window, and FinishDispatch, the last step of an event dispatch,
 * deletes it.
 */
#include "ui/Window.h"

#include "graphics/Canvas.h"
#include "ui/Button.h"
#include "ui/Component.h"
#include "ui/Engine.h"
#include "ui/KeyCodes.h"

#include <algorithm>

namespace ui
{
Window::Window(XY position, XY size) : Position(position), Size(size)
{
}

// The window owns its components except those marked KeptByOwner, which are only detached so that
// they hold no pointer to a dead window.
Window::~Window()
{
	for (Component *component : Components)
	{
		if (component->KeptByOwner)
			component->ParentWindow = nullptr;
		else
			delete component;
	}
}

bool Window::Eligible(const Component *component)
{
	return component->Enabled && component->Visible;
}

// Left and top edges count, right and bottom do not: a component at 10 with size 5 covers 10 to
// 14.
bool Window::Contains(const Component *component, XY p)
{
	return component->Position.x <= p.x && p.x < component->Position.x + component->Size.x &&
	       component->Position.y <= p.y && p.y < component->Position.y + component->Size.y;
}

// Searches backwards because later components are painted over earlier ones.
Component *Window::TopmostAt(XY windowPoint, bool eligibleOnly) const
{
	for (auto it = Components.rbegin(); it != Components.rend(); ++it)
		if ((!eligibleOnly || Eligible(*it)) && Contains(*it, windowPoint))
			return *it;
	return nullptr;
}

// True means that the window no longer exists, so a caller must not touch a member after it.
bool Window::FinishDispatch()
{
	--DispatchDepth;
	if (!DestroyPending)
		return false;
	DeleteSelf();
	return true;
}

void Window::DisplayTooltip(XY, String)
{
}

void Window::DispatchInitialized()
{
	OnInitialized();
}

void Window::DispatchExit()
{
	OnExit();
}

void Window::DispatchFocus()
{
	OnFocus();
}

void Window::DispatchBlur()
{
	OnBlur();
}

void Window::DispatchTick(float dt)
{
	++DispatchDepth;
	// A halt left by an earlier event skips hover and Step for this tick; the flags are then
	// cleared, and OnTick runs in either case.
	if (!Halted)
	{
		const XY mouse = WindowPoint(Engine::Instance().MousePosition.x, Engine::Instance().MousePosition.y);
		for (int i = int(Components.size()) - 1; i >= 0; --i)
		{
			Component *c = Components[i];
			if (c->Enabled && Contains(c, mouse))
			{
				c->MouseHover(mouse.x - c->Position.x, mouse.y - c->Position.y);
				break;
			}
		}
		for (std::size_t i = 0; i < Components.size() && !Halted; ++i)
			Components[i]->Step(dt);
	}
	Halted = false;
	HooksHalted = false;
	OnTick(dt);
	FinishDispatch();
}

// Components wholly off the screen are skipped unless DrawOffscreen is set; partly visible ones
// are painted in full.
void Window::PaintComponent(Component *c)
{
	const XY screen = Position + c->Position;
	if (!DrawOffscreen &&
		!(screen.x + c->Size.x >= 0 && screen.y + c->Size.y >= 0 && screen.x < WINDOWW && screen.y < WINDOWH))
		return;
	c->Paint(screen);
}

void Window::DispatchDraw()
{
	if (!DrawingCanvas())
		return;
	OnDraw();
	for (std::size_t i = 0; i < Components.size(); ++i)
	{
		Component *c = Components[i];
		if (!c->Visible)
			continue;
		// Left for the passes below, which draw them on top. A component with a ParentPanel keeps
		// its place in the list order instead.
		if ((c == FocusedComponent || c == HoveredComponent) && !c->ParentPanel)
			continue;
		PaintComponent(c);
	}
	// The hovered component lies over the others and the focused one over all.
	if (HoveredComponent && HoveredComponent->Visible && !HoveredComponent->ParentPanel)
		PaintComponent(HoveredComponent);
	// A component both hovered and focused was painted just above, so it is not drawn twice.
	if (FocusedComponent && FocusedComponent != HoveredComponent && FocusedComponent->Visible &&
		!FocusedComponent->ParentPanel)
		PaintComponent(FocusedComponent);
}

void Window::DispatchMouseMove(int x, int y, int dx, int dy)
{
	++DispatchDepth;
	const XY w = WindowPoint(x, y);
	for (int i = int(Components.size()) - 1; i >= 0 && !Halted; --i)
	{
		// A handler may have shortened the list since the index was taken.
		if (std::size_t(i) >= Components.size())
			continue;
		Component *c = Components[i];
		if (!Eligible(c))
			continue;
		const int lx = w.x - c->Position.x, ly = w.y - c->Position.y;
		// The previous position is rebuilt from the movement: at lx 3 with dx 10 the pointer was
		// at -7, outside, so the component gets MouseEntered.
		const int px = lx - dx, py = ly - dy;
		const bool inside = 0 <= lx && lx < c->Size.x && 0 <= ly && ly < c->Size.y;
		const bool wasInside = 0 <= px && px < c->Size.x && 0 <= py && py < c->Size.y;
		c->MouseMoved(lx, ly, dx, dy);
		// A halt means the list changed: c may be gone.
		if (Halted)
			break;
		if (inside)
		{
			c->MouseMovedOn(lx, ly, dx, dy);
			if (!wasInside && !Halted)
				c->MouseEntered(lx, ly);
			if (c->Enabled && !Halted)
				HoveredComponent = c;
		}
		else if (wasInside)
		{
			c->MouseLeft(lx, ly);
		}
	}
	if (!HooksHalted)
		OnMouseMove(x, y, dx, dy);
	FinishDispatch();
}

void Window::DispatchMouseDown(int x, int y, unsigned button)
{
	++DispatchDepth;
	const XY w = WindowPoint(x, y);
	Component *hit = Halted ? nullptr : TopmostAt(w, true);
	// Set before the handler runs, so that the handler can move the focus elsewhere. A click on no
	// component clears it.
	FocusedComponent = hit;
	if (hit)
		hit->MouseDownOn(w.x - hit->Position.x, w.y - hit->Position.y, button);
	// The second round reaches every eligible component, hit or not, and passes window
	// coordinates, unlike MouseDownOn.
	for (int i = int(Components.size()) - 1; i >= 0 && !Halted; --i)
		if (std::size_t(i) < Components.size() && Eligible(Components[i]))
			Components[i]->MouseDownAnywhere(w.x, w.y, button);
	if (!HooksHalted)
		OnMouseDown(x, y, button);
	// The right and bottom edges count as inside.
	if (!hit && (x < Position.x || y < Position.y || x > Position.x + Size.x || y > Position.y + Size.y))
		OnTryExit(0);
	FinishDispatch();
}

void Window::DispatchMouseUp(int x, int y, unsigned button)
{
	++DispatchDepth;
	const XY w = WindowPoint(x, y);
	if (!Halted)
		if (Component *hit = TopmostAt(w, true))
			hit->MouseUpOn(w.x - hit->Position.x, w.y - hit->Position.y, button);
	for (int i = int(Components.size()) - 1; i >= 0 && !Halted; --i)
		if (std::size_t(i) < Components.size() && Eligible(Components[i]))
			Components[i]->MouseUpAnywhere(w.x, w.y, button);
	if (!HooksHalted)
		OnMouseUp(x, y, button);
	FinishDispatch();
}

void Window::DispatchMouseWheel(int x, int y, int delta)
{
	++DispatchDepth;
	const XY w = WindowPoint(x, y);
	// Here the topmost component is found whatever its state, so a disabled or hidden one keeps
	// the wheel from those beneath it; only WheelAnywhere still reaches them.
	if (!Halted)
		if (Component *hit = TopmostAt(w, false); hit && Eligible(hit))
			hit->WheelOn(w.x - hit->Position.x, w.y - hit->Position.y, delta);
	for (int i = int(Components.size()) - 1; i >= 0 && !Halted; --i)
	{
		if (std::size_t(i) >= Components.size())
			continue;
		Component *c = Components[i];
		if (Eligible(c))
			c->WheelAnywhere(w.x - c->Position.x, w.y - c->Position.y, delta);
	}
	if (!HooksHalted)
		OnMouseWheel(x, y, delta);
	FinishDispatch();
}

void Window::DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	++DispatchDepth;
	Engine &engine = Engine::Instance();
	// Noted before the handlers run: a window that was never on the stack must not be taken for
	// one that the key has just closed.
	const bool wasStacked = engine.HoldsWindow(this);
	if (FocusedComponent && Eligible(FocusedComponent))
		FocusedComponent->KeyDown(key, scan, repeat, shift, ctrl, alt);
	if (!HooksHalted)
		OnKeyPress(key, scan, repeat, shift, ctrl, alt);
	// A window the key has already closed must not press its buttons a second time.
	const bool closed = DestroyPending || (wasStacked && !engine.HoldsWindow(this));
	if (!closed)
	{
		if (key == keys::KeyEscape)
			OnTryExit(1);
		else if (key == keys::KeyReturn || key == keys::KeyKeypadEnter)
			OnTryOkay(0);
	}
	FinishDispatch();
}

void Window::DispatchKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	++DispatchDepth;
	if (FocusedComponent && Eligible(FocusedComponent))
		FocusedComponent->KeyUp(key, scan, repeat, shift, ctrl, alt);
	if (!HooksHalted)
		OnKeyRelease(key, scan, repeat, shift, ctrl, alt);
	FinishDispatch();
}

void Window::DispatchTextInput(String text)
{
	++DispatchDepth;
	// The component gets a copy, so the hook below sees the same text.
	if (FocusedComponent && Eligible(FocusedComponent))
		FocusedComponent->TextEntered(text);
	if (!HooksHalted)
		OnTextTyped(text);
	FinishDispatch();
}

void Window::OnInitialized()
{
}

void Window::OnExit()
{
}

void Window::OnTick(float)
{
}

void Window::OnDraw()
{
}

void Window::OnFocus()
{
}

void Window::OnBlur()
{
}

// Method 0 is a click outside the window, which is ignored here; Escape passes 1 and presses the
// cancel button.
void Window::OnTryExit(int method)
{
	if (method != 0 && CancelButton)
		CancelButton->FireAction();
}

void Window::OnTryOkay(int)
{
	if (OkayButton)
		OkayButton->FireAction();
}

void Window::OnMouseMove(int, int, int, int)
{
}

void Window::OnMouseDown(int, int, unsigned)
{
}

void Window::OnMouseUp(int, int, unsigned)
{
}

void Window::OnMouseWheel(int, int, int)
{
}

void Window::OnKeyPress(int, int, bool, bool, bool, bool)
{
}

void Window::OnKeyRelease(int, int, bool, bool, bool, bool)
{
}

void Window::OnTextTyped(String)
{
}

// A component that already has a window is ignored. Otherwise this window takes it over, subject
// to KeptByOwner.
void Window::AddComponent(Component *component)
{
	if (component->ParentWindow)
		return;
	component->AttachToWindow(this);
	Components.push_back(component);
	const XY mouse = Engine::Instance().MousePosition;
	const XY corner = Position + component->Position;
	// The pointer may already rest where the component appears; no movement would report that, so
	// the entry is announced here.
	if (corner.x < mouse.x && mouse.x < corner.x + component->Size.x && corner.y < mouse.y &&
		mouse.y < corner.y + component->Size.y)
		component->MouseEntered(mouse.x - corner.x, mouse.y - corner.y);
}

// Takes the component out without deleting it. Halted ends any loop still walking the list, and
// the focus and hover pointers are cleared so that they cannot outlive the component.
void Window::RemoveComponent(Component *component)
{
	auto it = std::find(Components.begin(), Components.end(), component);
	if (it == Components.end())
		return;
	Halted = true;
	if (FocusedComponent == component)
		FocusedComponent = nullptr;
	if (HoveredComponent == component)
		HoveredComponent = nullptr;
	Components.erase(it);
}

void Window::RemoveComponentAt(unsigned index)
{
	if (index >= Components.size())
		return;
	// The pointer is saved first, as the index names another component, or none, after the
	// removal.
	Component *component = Components[index];
	RemoveComponent(component);
	delete component;
}

Component *Window::ComponentAt(unsigned index) const
{
	return index < Components.size() ? Components[index] : nullptr;
}

// Does nothing when the window is already current, so it is not pushed twice in a row.
void Window::Present()
{
	Engine &engine = Engine::Instance();
	if (engine.CurrentWindow != this)
		engine.PushWindow(this);
}

// A window covered by another stays on the stack and gets false, so callers can try again later.
bool Window::DismissIfTop()
{
	Engine &engine = Engine::Instance();
	if (engine.CurrentWindow != this)
		return false;
	engine.PopWindow();
	return true;
}

// Only marks the window: the handlers that led here are still running on it, and FinishDispatch
// deletes it once they have returned. Outside a dispatch the deletion waits for the next one.
void Window::ScheduleDestroy()
{
	DestroyPending = true;
	Halted = true;
	HooksHalted = true;
}

void Window::HaltDispatch()
{
	HooksHalted = true;
	Halted = true;
}

void Window::DeleteSelf()
{
	// Requires a window made with new that nothing else deletes.
	delete this;
}

Canvas *Window::DrawingCanvas() const
{
	return Engine::Instance().Surface;
}
}
