/*
 * Keeps a stack of windows, with CurrentWindow on top and the covered ones in Windows, and sends
 * input, ticks and drawing to the top one. Pushing a window saves the surface and the mouse
 * position; popping restores them and tells the revealed window. A change of the stack sets
 * WindowChanged, which drops input until StepFrame clears it, except when the first window is
 * pushed or the last one popped. StepFrame also deletes the windows queued by DeleteLater. Taking
 * a window off the stack does not delete it, so its closer must see to that.
 */
#include "ui/Engine.h"

#include "core/Platform.h"
#include "graphics/Canvas.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ui
{
namespace
{
constexpr std::size_t SurfacePixels = std::size_t(WINDOWW) * WINDOWH;
constexpr int FadeFrames = 20;
}

Engine::Engine() : ScreenSize(WINDOWW, WINDOWH)
{
}

Engine &Engine::Instance()
{
	static Engine engine;
	return engine;
}

Engine::~Engine()
{
	// These are already off the stack, so none is deleted a second time below.
	for (Window *window : PendingDeletes)
		delete window;
	delete CurrentWindow;
	for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
		delete *it;
}

void Engine::Start(int width, int height)
{
	Running = true;
	ScreenSize = XY(width, height);
}

void Engine::PushWindow(Window *window)
{
	FadeStep = 0;
	if (CurrentWindow)
		WindowChanged = true;
	// -1 asks for centring, separately on each axis: a width of 250 on a screen of 600 gives x =
	// 175.
	if (window->Position.x == -1)
		window->Position.x = (ScreenSize.x - window->Size.x) / 2;
	if (window->Position.y == -1)
		window->Position.y = (ScreenSize.y - window->Size.y) / 2;
	if (CurrentWindow)
	{
		// SavedScreen belongs to the current window and SavedScreens to the covered ones. The
		// bottom window has none, so with A, B and C open, Windows holds A and B, SavedScreens the
		// picture from before B, and SavedScreen the one from before C.
		if (SavedScreen)
			SavedScreens.push_back(std::move(SavedScreen));
		SavedScreen.reset(new Pixel32[SurfacePixels]);
		if (Surface)
			std::memcpy(SavedScreen.get(), Surface->Buffer, SurfacePixels * sizeof(Pixel32));
		else
			std::fill_n(SavedScreen.get(), SurfacePixels, Pixel32(0));
		Windows.push_back(CurrentWindow);
		SavedMousePositions.push_back(MousePosition);
		// The old window is still CurrentWindow while it handles the blur.
		CurrentWindow->DispatchBlur();
	}
	CurrentWindow = window;
}

bool Engine::PopWindow()
{
	if (Windows.empty())
	{
		CurrentWindow = nullptr;
		return true;
	}
	// The popped window's backdrop goes, and the one saved for the revealed window takes its
	// place.
	SavedScreen.reset();
	if (!SavedScreens.empty())
	{
		SavedScreen = std::move(SavedScreens.back());
		SavedScreens.pop_back();
	}
	CurrentWindow = Windows.back();
	Windows.pop_back();
	CurrentWindow->DispatchFocus();
	XY saved = MousePosition;
	if (!SavedMousePositions.empty())
	{
		saved = SavedMousePositions.back();
		SavedMousePositions.pop_back();
	}
	// Focus handling can run code that changes the stack, so the pointer is tested again.
	if (CurrentWindow)
	{
		// The revealed window learns where the mouse went while it was covered.
		LastMousePosition = saved;
		// Covered at (10, 10) and revealed with the mouse at (50, 30), the window gets a move of
		// (40, 20). LastMousePosition is then brought up to date, so the next real move does not
		// count that distance again.
		CurrentWindow->DispatchMouseMove(MousePosition.x, MousePosition.y, MousePosition.x - saved.x,
			MousePosition.y - saved.y);
		LastMousePosition = MousePosition;
	}
	WindowChanged = true;
	return false;
}

void Engine::RemoveWindow(Window *window, bool tellRevealed)
{
	if (!window)
		return;
	if (CurrentWindow == window)
	{
		if (tellRevealed)
		{
			PopWindow();
			return;
		}
		// The same unwinding as in PopWindow, but without focus or mouse events for the revealed
		// window.
		SavedScreen.reset();
		if (!SavedScreens.empty())
		{
			SavedScreen = std::move(SavedScreens.back());
			SavedScreens.pop_back();
		}
		CurrentWindow = Windows.empty() ? nullptr : Windows.back();
		if (!Windows.empty())
			Windows.pop_back();
		if (!SavedMousePositions.empty())
			SavedMousePositions.pop_back();
		WindowChanged = true;
		return;
	}
	auto it = std::find(Windows.begin(), Windows.end(), window);
	if (it == Windows.end())
		return;
	// Windows[k] was covered when the mouse stood at SavedMousePositions[k]. With A, B below C,
	// removing A (k = 0) erases SavedScreens[0], which shows A. Removing B (k = 1) runs past the
	// one saved screen, so C takes over the picture saved before B was pushed.
	const std::size_t k = std::size_t(it - Windows.begin());
	Windows.erase(it);
	if (k < SavedMousePositions.size())
		SavedMousePositions.erase(SavedMousePositions.begin() + std::ptrdiff_t(k));
	// The screen saved when the window above it was pushed shows the removed window;
	// the one saved beneath it shows what now lies below the window above.
	if (k < SavedScreens.size())
		SavedScreens.erase(SavedScreens.begin() + std::ptrdiff_t(k));
	else if (!SavedScreens.empty())
	{
		SavedScreen = std::move(SavedScreens.back());
		SavedScreens.pop_back();
	}
	else
		SavedScreen.reset();
}

bool Engine::HoldsWindow(const Window *window) const
{
	return window && (CurrentWindow == window || std::find(Windows.begin(), Windows.end(), window) != Windows.end());
}

void Engine::StepFrame()
{
	// Between frames no dispatch of those windows can be under way.
	std::vector<Window *> finished;
	// Swapped out first, so a destructor that calls DeleteLater adds to the next frame's list and
	// not to the one being walked.
	finished.swap(PendingDeletes);
	for (Window *window : finished)
		delete window;
	if (CurrentWindow)
		CurrentWindow->DispatchTick(TimeStep);
	LastTickTime = Platform::MonotonicMilliseconds();
	// Cleared after the tick, so a newly shown window has been stepped once before input reaches
	// it.
	WindowChanged = false;
}

void Engine::DeleteLater(Window *window)
{
	// A window queued twice would be deleted twice.
	if (std::find(PendingDeletes.begin(), PendingDeletes.end(), window) == PendingDeletes.end())
		PendingDeletes.push_back(window);
}

void Engine::PaintFrame()
{
	if (!Surface)
		return;
	// A window filling the whole screen hides the backdrop, so copying and darkening it is
	// skipped.
	const bool coversSurface =
		CurrentWindow && CurrentWindow->Position == XY(0, 0) && CurrentWindow->Size == ScreenSize;
	if (!SavedScreen || coversSurface)
	{
		Surface->Blank();
	}
	else
	{
		Surface->BeginFrame();
		Surface->Blank();
		std::memcpy(Surface->Buffer, SavedScreen.get(), SurfacePixels * sizeof(Pixel32));
		if (FadeStep < FadeFrames)
			++FadeStep;
		// Step 1 gives an alpha of 5 and step 20 gives 84, where the darkening stops. The saved
		// picture is copied afresh each frame, so the dark layers do not add up. PushWindow
		// restarts the fade.
		const int alpha = int(255 * (1 - std::pow(0.98, FadeStep)));
		Surface->FillRect(0, 0, WINDOWW, WINDOWH, 0, 0, 0, alpha);
	}
	if (CurrentWindow)
		CurrentWindow->DispatchDraw();
	Surface->FinishFrame();
	Surface->EndFrame();
	FrameCount = (FrameCount + 1) % 7200;
}

void Engine::UpdateFrameRate(float fps)
{
	Fps = fps;
	// Scales movement to a 60 fps base: 30 fps gives a step of 2. With a limit of 2 or less the
	// step is fixed at 1.
	TimeStep = FrameRateLimit > 2 ? 60 / fps : 1;
}

void Engine::CloseRequested()
{
	// A top window that answers the request has closed itself already.
	const bool answered = CurrentWindow && CurrentWindow->AnswerCloseRequest();
	// The order matters because PopWindow changes the stack: it runs only without FastQuit and
	// when the top window gave no answer. An answered request leaves the engine running.
	if (FastQuit || (!answered && PopWindow()))
		StopRunning();
}

void Engine::Exit()
{
	if (CurrentWindow)
		CurrentWindow->DispatchExit();
}

void Engine::KeyPressed(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	// After a window change the rest of the frame's input is dropped, so the text event following
	// the key that opened a window is not typed into it.
	if (Forwarding())
		CurrentWindow->DispatchKeyPress(key, scan, repeat, shift, ctrl, alt);
}

void Engine::KeyReleased(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt)
{
	if (Forwarding())
		CurrentWindow->DispatchKeyRelease(key, scan, repeat, shift, ctrl, alt);
}

void Engine::TextTyped(String text)
{
	if (Forwarding())
		CurrentWindow->DispatchTextInput(text);
}

void Engine::MouseButtonDown(int x, int y, unsigned button)
{
	// The raw number is OR-ed in, so the right button's 3 sets the bits of 1 and 2.
	MouseButtons |= int(button);
	if (Forwarding())
		CurrentWindow->DispatchMouseDown(x, y, button);
}

void Engine::MouseButtonUp(int x, int y, unsigned button)
{
	// Updated before the forwarding test, so a release dropped during a window change still
	// counts.
	MouseButtons &= ~int(button);
	if (Forwarding())
		CurrentWindow->DispatchMouseUp(x, y, button);
}

void Engine::MouseMovedTo(int x, int y)
{
	// Set before dispatch, so a window pushed by the handler saves the new position.
	// LastMousePosition still holds the old one for the delta.
	MousePosition = XY(x, y);
	if (Forwarding())
		CurrentWindow->DispatchMouseMove(x, y, x - LastMousePosition.x, y - LastMousePosition.y);
	// Also when swallowed, so a move during a window change is not replayed later as a delta.
	LastMousePosition = XY(x, y);
}

void Engine::WheelTurned(int x, int y, int delta)
{
	if (Forwarding())
		CurrentWindow->DispatchMouseWheel(x, y, delta);
}
}
