/*
 * Opens the one window with its renderer and texture, keeps it on the desktop, shows frames in it
 * and lends SDL's clipboard, clock and key state to the toolkit. Its functions share the single
 * State behind FrontendState. The settings have to be in place before OpenWindow, which reads them
 * and may lower the scale; the window functions then use the handles it leaves in the State. A
 * frame travels from the canvas's pixels through the streaming texture to the screen.
 */
#include "shell/Frontend.h"
#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "client/Client.h"
#include "graphics/Raster.h"
#include "shell/private/FrontendState.h"
#include "shell/private/WindowIcon.h"

namespace Frontend
{
namespace
{
// SDL falls back to drivers that show nothing (offscreen, dummy) when it reaches no
// display; the program would then run on unseen, for ever. Only a driver asked for by
// name (SDL_VIDEODRIVER) may be one of those.
bool ShowsWindows(const char *driver, const char *asked)
{
	// A driver asked for by name is accepted even if it shows nothing; an empty variable counts as
	// nothing asked. With nothing asked, "dummy" gives false and "x11" gives true.
	if (asked && *asked)
		return true;
	return !driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

void ClipboardWriteSdl(const ByteString &text)
{
	SDL_SetClipboardText(text.c_str());
}

ByteString ClipboardReadSdl()
{
	char *text = SDL_GetClipboardText();
	if (!text)
		return ByteString();
	// SDL's string has to go back through SDL_free, so the text is copied out before that.
	ByteString copy(text);
	SDL_free(text);
	return copy;
}

void GiveWindowItsIcon(SDL_Window *window)
{
	// The surface made below only points at these pixels, so they have to outlive it. The window
	// keeps its own copy of the icon, which is why the surface can be freed at once.
	auto pixels = BuildWindowIcon();
	// Bytes red, green, blue, alpha: red in the lowest byte of each 32-bit word.
	SDL_Surface *icon = SDL_CreateRGBSurfaceFrom(pixels.data(), WindowIconSize, WindowIconSize, 32,
		WindowIconSize * 4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
	if (!icon)
		return;
	SDL_SetWindowIcon(window, icon);
	SDL_FreeSurface(icon);
}
}

State &FrontendState()
{
	static State state;
	return state;
}

void SetWindowSettings(const WindowSettings &settings)
{
	FrontendState().settings = settings;
}

WindowSettings CurrentWindowSettings()
{
	return FrontendState().settings;
}

int UsableDesktopWidth()
{
	return FrontendState().usableWidth;
}

int UsableDesktopHeight()
{
	return FrontendState().usableHeight;
}

void SetEngine(ui::Engine *engine)
{
	FrontendState().engine = engine;
}

void FlagDoubleScaleOffer()
{
	FrontendState().doubleScaleOfferPending = true;
}

namespace
{
// Says why, and leaves nothing of SDL behind for the return from main.
int GiveUpOpening(const char *what)
{
	State &state = FrontendState();
	// Read before the cleanup, since the SDL calls below may replace the message.
	const char *reason = SDL_GetError();
	std::fprintf(stderr, "Creating %s: %s\n", what, reason && *reason ? reason : "SDL gave no reason");
	if (state.renderer)
		SDL_DestroyRenderer(state.renderer);
	if (state.window)
		SDL_DestroyWindow(state.window);
	state.renderer = nullptr;
	state.window = nullptr;
	SDL_Quit();
	return 1;
}
}

int OpenWindow()
{
	State &state = FrontendState();
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
	{
		std::fprintf(stderr, "Initializing SDL: %s\n", SDL_GetError());
		return 1;
	}
	InstallDisplayLossHandler();
	if (!ShowsWindows(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER")))
	{
		SDL_Quit();
		std::fprintf(stderr, "Initializing SDL: no display could be reached to show the window on\n");
		return 1;
	}
	// No window exists yet, so the first display stands in; the bounds of the display the window
	// lands on replace these later. Where SDL cannot tell, the earlier values stay.
	SDL_Rect desktop;
	if (SDL_GetDisplayUsableBounds(0, &desktop) == 0)
	{
		state.usableWidth = desktop.w;
		state.usableHeight = desktop.h;
	}
	WindowSettings &settings = state.settings;
	if (!settings.fullscreen)
	{
		// A stored or given scale too large for this desktop would put the tool bar and
		// the button bar out of reach, with the options that could undo it.
		const int fitting = LargestFittingScale(settings.scale, state.usableWidth, state.usableHeight);
		// With room for two window widths and heights but not for three, a scale of 3 becomes 2
		// here, and the window is created at that size.
		if (fitting != settings.scale)
		{
			std::fprintf(stderr, "Scale %d does not fit the usable desktop of %d x %d: this run uses scale %d\n",
				settings.scale, state.usableWidth, state.usableHeight, fitting);
			settings.scale = fitting;
		}
	}
	Uint32 flags = 0;
	if (!settings.fullscreen)
		flags = settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
	else
	{
		flags = settings.altFullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
		if (settings.resizable)
			flags |= SDL_WINDOW_RESIZABLE;
	}
	state.window = SDL_CreateWindow("The Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		WINDOWW * settings.scale, WINDOWH * settings.scale, flags);
	if (!state.window)
		return GiveUpOpening("the window");
	state.renderer = SDL_CreateRenderer(state.window, -1, 0);
	if (!state.renderer)
		return GiveUpOpening("the window's renderer");
	// SDL scales the surface to the window and reports the mouse in logical pixels.
	SDL_RenderSetLogicalSize(state.renderer, WINDOWW, WINDOWH);
	SDL_RenderSetIntegerScale(state.renderer, settings.altFullscreen ? SDL_TRUE : SDL_FALSE);
	state.texture =
		SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, WINDOWW, WINDOWH);
	if (!state.texture)
		return GiveUpOpening("the window's texture");
	if (settings.fullscreen)
		SDL_RaiseWindow(state.window);
	int display = SDL_GetWindowDisplayIndex(state.window);
	SDL_Rect bounds;
	if (display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0)
	{
		state.usableWidth = bounds.w;
		state.usableHeight = bounds.h;
	}
	GiveWindowItsIcon(state.window);
	// Registered only once everything has succeeded; the paths that fail after SDL_Init has
	// succeeded call SDL_Quit themselves.
	std::atexit(SDL_Quit);
	return 0;
}

namespace
{
// SDL's position and size leave out the borders, so they are added for the check and taken off
// again for the move. A window at 100, 200 with a left border of 5 and a top one of 30 has its
// frame at 95, 170.
void KeepWindowOnDesktop(SDL_Window *window)
{
	const int display = SDL_GetWindowDisplayIndex(window);
	SDL_Rect usable;
	if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
		return;
	int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
	SDL_GetWindowPosition(window, &x, &y);
	SDL_GetWindowSize(window, &w, &h);
	SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
	const DesktopRect frame{ x - left, y - top, w + left + right, h + top + bottom };
	const DesktopRect placed = PlaceOnDesktop(frame, { usable.x, usable.y, usable.w, usable.h });
	if (placed.x != frame.x || placed.y != frame.y)
		SDL_SetWindowPosition(window, placed.x + left, placed.y + top);
}
}

// The settings are recorded first, so that the main loop finds them equal to the engine's and does
// not come here again on the next frame. The move onto the desktop is last, as it needs the final
// size, and is left out in fullscreen.
void ApplyWindowMode(int scale, bool resizable, bool fullscreen, bool altFullscreen)
{
	State &state = FrontendState();
	state.settings = WindowSettings{ scale, resizable, fullscreen, altFullscreen };
	SDL_SetWindowSize(state.window, WINDOWW * scale, WINDOWH * scale);
	SDL_RenderSetIntegerScale(state.renderer, altFullscreen ? SDL_TRUE : SDL_FALSE);
	Uint32 mode = 0;
	if (fullscreen)
		mode = altFullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
	SDL_SetWindowFullscreen(state.window, mode);
	if (fullscreen)
		SDL_RaiseWindow(state.window);
	SDL_SetWindowResizable(state.window, resizable ? SDL_TRUE : SDL_FALSE);
	if (!fullscreen)
		KeepWindowOnDesktop(state.window);
}

DesktopRect PlaceOnDesktop(const DesktopRect &frame, const DesktopRect &usable)
{
	const bool fitsInPlace = frame.x >= usable.x && frame.y >= usable.y &&
		frame.x + frame.w <= usable.x + usable.w && frame.y + frame.h <= usable.y + usable.h;
	if (fitsInPlace)
		return frame;
	DesktopRect placed = frame;
	// On a usable width of 1280 a frame 1000 wide goes 140 from the left edge; one 1400 wide would
	// give -60, which max turns into 0.
	placed.x = usable.x + std::max(0, (usable.w - frame.w) / 2);
	placed.y = usable.y + std::max(0, (usable.h - frame.h) / 2);
	return placed;
}

int LargestFittingScale(int scale, int usableWidth, int usableHeight)
{
	while (scale > 1 && (WINDOWW * scale > usableWidth || WINDOWH * scale > usableHeight))
		scale--;
	return std::max(scale, 1);
}

void PresentFrame(const Pixel32 *pixels)
{
	State &state = FrontendState();
	// The canvas's layout is ARGB8888's, so the frame goes up unconverted.
	SDL_UpdateTexture(state.texture, nullptr, pixels, WINDOWW * int(sizeof(Pixel32)));
	// In these modes the window can have another shape than the frame, and the bars beside it
	// could keep stale pixels without the clear.
	if (state.settings.fullscreen || state.settings.resizable)
		SDL_RenderClear(state.renderer);
	SDL_RenderCopy(state.renderer, state.texture, nullptr, nullptr);
	SDL_RenderPresent(state.renderer);
}

void RestoreWindowPosition()
{
	State &state = FrontendState();
	Client &client = Client::Instance();
	// The largest int stands for "not stored"; the sums are taken wide so that it
	// cannot overflow into a position on the desktop.
	long long x = client.ReadIntegerPref("WindowX", INT_MAX);
	long long y = client.ReadIntegerPref("WindowY", INT_MAX);
	int top = 0, left = 0;
	SDL_GetWindowBordersSize(state.window, &top, &left, nullptr, nullptr);
	// The stored corner is the frame's, while SDL places the area inside the borders: a stored 95
	// with a left border of 5 gives 100. A position outside the usable size is ignored and the
	// window stays where it opened.
	x += left;
	y += top;
	if (x > 0 && x < state.usableWidth && y > 0 && y < state.usableHeight)
		SDL_SetWindowPosition(state.window, int(x), int(y));
}

void StoreWindowPosition()
{
	State &state = FrontendState();
	int x = 0, y = 0, top = 0, left = 0;
	SDL_GetWindowPosition(state.window, &x, &y);
	SDL_GetWindowBordersSize(state.window, &top, &left, nullptr, nullptr);
	// The frame's outer corner, which is where RestoreWindowPosition puts it back.
	Client::Instance().StorePref("WindowX", x - left);
	Client::Instance().StorePref("WindowY", y - top);
}

int KeyModifiers()
{
	return int(SDL_GetModState());
}

unsigned int SdlMilliseconds()
{
	auto clock = FrontendState().hooks.milliseconds;
	return clock ? clock() : SDL_GetTicks();
}

Services SdlServices()
{
	Services services;
	services.clipboardWrite = ClipboardWriteSdl;
	services.clipboardRead = ClipboardReadSdl;
	services.runMainLoop = RunSdlMainLoop;
	services.keyModifiers = KeyModifiers;
	services.milliseconds = SdlMilliseconds;
	// A small set of bits independent of SDL's values: shift is 1, control 2 and alt 4, so shift
	// with alt gives 5.
	services.modifiersDown = [] {
		const SDL_Keymod held = SDL_GetModState();
		return ((held & KMOD_SHIFT) ? 1 : 0) | ((held & KMOD_CTRL) ? 2 : 0) | ((held & KMOD_ALT) ? 4 : 0);
	};
	return services;
}
}
