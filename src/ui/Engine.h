#pragma once
// The toolkit's one engine: the window stack, input forwarding to the top window, the
// per-frame tick and paint, the darkened screen behind dialogs, and the frame timing and
// window-mode values the front end's main loop reads.
#include "core/String.h"
#include "core/PixelImage.h"
#include "ui/Point.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class Canvas;

namespace ui
{
class Window;

class Engine
{
	Engine();

public:
	float FrameRateLimit = 60;
	Canvas *Surface = nullptr; // not owned
	int Scale = 1;
	bool Fullscreen = false;
	int FrameCount = 0; // modulo 7200
	bool AltFullscreen = false;
	bool Resizable = false;
	float TimeStep = 1;
	float Fps = 60;
	std::unique_ptr<Pixel32[]> SavedScreen; // the surface as it was when the current window was pushed
	std::vector<std::unique_ptr<Pixel32[]>> SavedScreens;
	std::vector<Window *> Windows; // below the current one, the most recent last
	std::vector<XY> SavedMousePositions;
	std::vector<Window *> PendingDeletes; // owned; off the stack, deleted at the next frame step
	Window *CurrentWindow = nullptr;
	int FadeStep = 0;
	bool WindowChanged = false; // input is dropped until the next StepFrame
	bool Running = false;
	bool LoopExitRequested = false;
	// Whether a close request ends the program. Atomic and of the one engine, for the front
	// end's handler of SIGTERM reads it on whatever thread the signal meets.
	static inline std::atomic<bool> FastQuit{ true };
	std::int64_t LastTickTime = 0;
	int MouseButtons = 0;
	XY MousePosition;
	XY LastMousePosition;
	XY ScreenSize;
	XY ScreenLimit;

	static Engine &Instance();
	Engine(const Engine &) = delete;
	Engine &operator=(const Engine &) = delete;
	// Deletes the current window and every window left on the stack.
	~Engine();

	void Start(int width, int height);
	void SetScreenSize(int width, int height) { ScreenSize = XY(width, height); }
	void SetScreenLimit(int width, int height) { ScreenLimit = XY(width, height); }
	void StopRunning() { Running = false; }
	// The window settings as the screens change them; the front end applies them at its
	// next main-loop iteration.
	int GetScale() const { return Scale; }
	void SetScale(int scale) { Scale = scale; }
	bool IsResizable() const { return Resizable; }
	void SetResizable(bool resizable) { Resizable = resizable; }
	bool IsFullscreen() const { return Fullscreen; }
	void SetFullscreen(bool fullscreen) { Fullscreen = fullscreen; }
	bool IsAltFullscreen() const { return AltFullscreen; }
	void SetAltFullscreen(bool altFullscreen) { AltFullscreen = altFullscreen; }
	bool IsFastQuit() const { return FastQuit; }
	void SetFastQuit(bool fastQuit) { FastQuit = fastQuit; }
	int ScreenWidth() const { return ScreenSize.x; }
	int ScreenHeight() const { return ScreenSize.y; }
	// The largest usable screen, from the desktop at start-up; 0 when never set.
	int MaxScreenWidth() const { return ScreenLimit.x; }
	int MaxScreenHeight() const { return ScreenLimit.y; }
	void RequestLoopExit() { LoopExitRequested = true; }
	void ClearLoopExit() { LoopExitRequested = false; }

	void PushWindow(Window *window);
	// True when no window was left below; the window that was current is not deleted.
	bool PopWindow();
	// Takes the window off the stack wherever it stands, without deleting it; as the
	// current one it is popped, telling the revealed window only when asked.
	void RemoveWindow(Window *window, bool tellRevealed);
	// The current window or one of those below it.
	bool HoldsWindow(const Window *window) const;
	// For a window closed outside any dispatch of its own, which nothing else would delete.
	void DeleteLater(Window *window);
	void StepFrame();
	void PaintFrame();
	void UpdateFrameRate(float fps);
	void Exit();
	// Opens the exit confirmation; its body lives with the confirmation dialog.
	void ConfirmExit();
	// The window system's request to close the program: with FastQuit the engine stops;
	// otherwise the top window closes, and the engine stops when none was left. A top
	// window that answers the request (a dialog, as its Escape does) is answered first.
	void CloseRequested();

	void KeyPressed(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	void KeyReleased(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	void TextTyped(String text);
	void MouseButtonDown(int x, int y, unsigned button);
	void MouseButtonUp(int x, int y, unsigned button);
	void MouseMovedTo(int x, int y);
	void WheelTurned(int x, int y, int delta);

private:
	bool Forwarding() const { return CurrentWindow && !WindowChanged; }
};
}
