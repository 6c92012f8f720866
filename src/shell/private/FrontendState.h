#pragma once
// The front end's state, shared by its files. It belongs to the main thread: the
// window, the events and the loop are the main thread's, and the fatal-signal handler
// sends every other thread away before it touches any of it.
#include "shell/Frontend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Frontend
{
// Where the loop takes its time and sleeps, and what it polls once a second; tests put
// a fake clock here. Null members stand for SDL's ticks and delay and Client::Poll.
struct LoopHooks
{
	unsigned int (*milliseconds)() = nullptr;
	void (*sleep)(unsigned int milliseconds) = nullptr;
	void (*pollClient)() = nullptr;
};

struct State
{
	SDL_Window *window = nullptr;
	SDL_Renderer *renderer = nullptr;
	SDL_Texture *texture = nullptr;
	WindowSettings settings;
	int usableWidth = 1280;
	int usableHeight = 1024;
	ui::Engine *engine = nullptr;
	bool doubleScaleOfferPending = false;
	int mouseX = 0;
	int mouseY = 0;
	bool motionSeen = false;
	bool initialPositionTaken = false;
	// Shared by nested loops and the outer one.
	unsigned int lastFrameRateUpdate = 0;
	unsigned int lastClientPoll = 0;
	LoopHooks hooks;
	// What the program does when its display goes; see SetDisplayLostHandler.
	std::function<void()> displayLost;
};

State &FrontendState();

// The main loop that Services() hands to the toolkit.
void RunSdlMainLoop();

// Whether a fault has reached the crash screen (which may then be up).
bool CrashScreenUp();
// Writes the text to standard error with async-signal-safe calls only, for the handlers
// of faults and of the display's loss.
void WriteToStandardError(const char *text);
// Once SDL's X connection is open: when the connection is lost, the program ends at once
// (see SetDisplayLostHandler) rather than through exit().
void InstallDisplayLossHandler();
}
