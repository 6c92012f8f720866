#pragma once
// The SDL front end: the command line, the one window with its renderer and texture,
// the translation of SDL's events into the toolkit engine's calls, the main loop, the
// large-screen offer and the crash screen. Only the front end's own files see SDL; this
// header pulls in neither SDL nor the game.
#include <functional>
#include <map>
#include "core/String.h"
#include "core/PixelImage.h"
// The clipboard and RunMainLoop as the rest of the program reaches them: through the
// toolkit's hook, which main fills with Services().
#include "ui/Frontend.h"

union SDL_Event;

namespace ui
{
class Engine;
}

namespace Frontend
{
// Every key is present with its default, so a lookup never fails.
using ArgumentMap = std::map<ByteString, ByteString>;
ArgumentMap ParseArguments(int argc, char **argv);

struct WindowSettings
{
	int scale = 1;
	bool resizable = false;
	bool fullscreen = false;
	bool altFullscreen = false;
};

// What main fills in before the window opens.
void SetWindowSettings(const WindowSettings &settings);
WindowSettings CurrentWindowSettings();
// The usable bounds of the window's display; 1280 x 1024 until the window has read them.
int UsableDesktopWidth();
int UsableDesktopHeight();
// The engine that receives events and draws; not owned.
void SetEngine(ui::Engine *engine);
// Shows the large-screen offer after the next frame.
void FlagDoubleScaleOffer();

// A rectangle of the desktop, in screen pixels.
struct DesktopRect
{
	int x = 0;
	int y = 0;
	int w = 0;
	int h = 0;
};
// Where a window's outer frame goes so that all of it is on the usable desktop: where it
// is when it fits there, otherwise centred; a frame larger than the desktop keeps its
// top left corner, and so its title bar, on it.
DesktopRect PlaceOnDesktop(const DesktopRect &frame, const DesktopRect &usable);
// The largest scale up to the given one whose window fits the usable desktop; 1 at least.
int LargestFittingScale(int scale, int usableWidth, int usableHeight);

// 0 on success; 1 (with one line on standard error) when SDL's video cannot start,
// reaches no display or cannot make the window, its renderer or its texture.
// A window that would not fit the usable desktop opens at the largest scale that does,
// for this run only (CurrentWindowSettings() then holds that scale; a line on standard
// error says why).
int OpenWindow();
// Resizes the window for the new mode and keeps all of it on the usable desktop.
void ApplyWindowMode(int scale, bool resizable, bool fullscreen, bool altFullscreen);
void DispatchEvent(const SDL_Event &event);
// Uploads WINDOWW x WINDOWH pixels and shows them.
void PresentFrame(const Pixel32 *pixels);
void RestoreWindowPosition();
void StoreWindowPosition();
void OfferDoubleScale();
int KeyModifiers();
// SDL's tick count, unless a test set its own clock; installed as the toolkit's
// milliseconds, through which everything else reads it (Frontend::Milliseconds).
unsigned int SdlMilliseconds();

// The SDL clipboard and main loop, for Frontend::Install.
Services SdlServices();

// Installed for SIGSEGV, SIGFPE, SIGILL and SIGABRT first thing at start-up, by the main
// thread, whose faults then run the handler on a stack of their own: a stack that ran
// out still shows the crash screen. Before the window and the engine exist a fault says
// its reason on standard error only.
void InstallFatalSignalHandlers();
// Once, after SDL has put its own handlers of SIGTERM and SIGINT in place: ours runs
// SDL's (so the quit event is still queued) and then, when a close request ends the
// program (the engine's FastQuit), ends every request under way, so that a request
// that holds the main loop cannot keep the quit event waiting. SIGHUP, unless it is
// ignored, then ends the program as SIGTERM does.
void InstallCloseSignalHandlers();
void OnFatalSignal(int signal);
// What the program does when its display goes away (the X server ended, a forwarded
// connection dropped): run once on the main thread, from inside the call that found the
// connection gone, so it must not touch the window or SDL. A line on standard error
// says so and the process then ends at once with status 1; without a handler (null)
// the preferences file stays as it was.
void SetDisplayLostHandler(std::function<void()> handler);
// Draws the crash screen over the last frame and waits for the window to be closed;
// ends the process with status 255.
[[noreturn]] void ShowFatalErrorScreen(const String &reason);
// Runs body; a standard exception that escapes it ends on the crash screen.
void RunGuarded(const std::function<void()> &body);
}
