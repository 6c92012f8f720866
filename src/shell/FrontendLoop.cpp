/*
 * Runs the program's frames and hands SDL's events to the engine. Each full pass drains the event
 * queue, lets the engine step and paint, brings the window in line with the engine's settings,
 * presents the canvas and sleeps off what is left of the frame's time. The timestamps of the
 * slower chores are kept in the shared State, so they carry over from one run of the loop to
 * another. The engine and the window have to be in place first.
 */
#include <SDL.h>
#include "client/Client.h"
#include "graphics/Canvas.h"
#include "shell/private/FrontendState.h"
#include "ui/Engine.h"

namespace Frontend
{
namespace
{
constexpr int ShiftKeys = 0x0003; // KMOD_LSHIFT | KMOD_RSHIFT
constexpr int ControlKeys = 0x00C0; // KMOD_LCTRL | KMOD_RCTRL
constexpr int AltKeys = 0x0300; // KMOD_LALT | KMOD_RALT

void Sleep(unsigned int milliseconds)
{
	auto sleep = FrontendState().hooks.sleep;
	if (sleep)
		sleep(milliseconds);
	else
		SDL_Delay(milliseconds);
}

void PollClient()
{
	auto poll = FrontendState().hooks.pollClient;
	if (poll)
		poll();
	else
		Client::Instance().Poll();
}

void ApplyEngineWindowMode(const ui::Engine &engine)
{
	const WindowSettings &settings = FrontendState().settings;
	if (engine.Scale != settings.scale || engine.Fullscreen != settings.fullscreen ||
		engine.AltFullscreen != settings.altFullscreen || engine.Resizable != settings.resizable)
		ApplyWindowMode(engine.Scale, engine.Resizable, engine.Fullscreen, engine.AltFullscreen);
}

void DispatchKey(ui::Engine &engine, const SDL_KeyboardEvent &key)
{
	int modifiers = key.keysym.mod;
	bool shift = modifiers & ShiftKeys, ctrl = modifiers & ControlKeys, alt = modifiers & AltKeys;
	bool repeat = key.repeat != 0;
	if (key.type == SDL_KEYDOWN)
	{
		// Only the first press of Ctrl+Q asks to leave; without the repeat check a held key would
		// ask again and again.
		if (!repeat && key.keysym.sym == SDLK_q && ctrl)
			engine.ConfirmExit();
		else
			engine.KeyPressed(key.keysym.sym, key.keysym.scancode, repeat, shift, ctrl, alt);
	}
	else
		engine.KeyReleased(key.keysym.sym, key.keysym.scancode, repeat, shift, ctrl, alt);
}

// SDL reports no motion until the pointer moves, so the first position is worked out from the
// desktop's. With the window at 100, the pointer at 300 and a scale of 2 it is (300 - 100) / 2 =
// 100.
void TakeInitialMousePosition(State &state)
{
	if (state.initialPositionTaken)
		return;
	int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
	SDL_GetGlobalMouseState(&globalX, &globalY);
	SDL_GetWindowPosition(state.window, &windowX, &windowY);
	int scale = state.settings.scale > 0 ? state.settings.scale : 1;
	state.mouseX = (globalX - windowX) / scale;
	state.mouseY = (globalY - windowY) / scale;
	state.engine->MouseMovedTo(state.mouseX, state.mouseY);
	state.initialPositionTaken = true;
}
}

void DispatchEvent(const SDL_Event &event)
{
	State &state = FrontendState();
	ui::Engine &engine = *state.engine;
	switch (event.type)
	{
	case SDL_QUIT:
		engine.CloseRequested();
		break;
	case SDL_KEYDOWN:
	case SDL_KEYUP:
		DispatchKey(engine, event.key);
		break;
	case SDL_TEXTINPUT:
		engine.TextTyped(ByteString(event.text.text).DecodeUtf8(true));
		break;
	case SDL_MOUSEMOTION:
		state.mouseX = event.motion.x;
		state.mouseY = event.motion.y;
		engine.MouseMovedTo(state.mouseX, state.mouseY);
		state.motionSeen = true;
		break;
	case SDL_MOUSEBUTTONDOWN:
		if (state.motionSeen)
		{
			state.mouseX = event.button.x;
			state.mouseY = event.button.y;
		}
		engine.MouseButtonDown(event.button.x, event.button.y, event.button.button);
		// Held buttons keep reporting when the pointer leaves the window.
		SDL_CaptureMouse(SDL_TRUE);
		break;
	case SDL_MOUSEBUTTONUP:
		// Until the first motion the event's position is not trusted.
		if (state.motionSeen)
		{
			state.mouseX = event.button.x;
			state.mouseY = event.button.y;
		}
		engine.MouseButtonUp(state.mouseX, state.mouseY, event.button.button);
		SDL_CaptureMouse(SDL_FALSE);
		break;
	case SDL_MOUSEWHEEL:
		// The wheel is reported at the last known pointer position. A flipped direction has its
		// sign turned back, so -1 arrives as 1.
		engine.WheelTurned(state.mouseX, state.mouseY,
			event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
		break;
	case SDL_WINDOWEVENT:
		if (event.window.event == SDL_WINDOWEVENT_SHOWN)
			TakeInitialMousePosition(state);
		break;
	default:
		break;
	}
}

void RunSdlMainLoop()
{
	State &state = FrontendState();
	ui::Engine &engine = *state.engine;
	// Smoothed over the frames of this run of the loop only.
	double frameTime = 0, correctedFrameTime = 0;
	while (engine.Running)
	{
		unsigned int start = Milliseconds();
		if (engine.LoopExitRequested)
		{
			engine.ClearLoopExit();
			return;
		}
		SDL_Event event;
		while (SDL_PollEvent(&event))
			DispatchEvent(event);
		// Asked again because an event may have requested the exit; a request made while stepping
		// or painting is met at the top of the next pass.
		if (engine.LoopExitRequested)
		{
			engine.ClearLoopExit();
			return;
		}

		engine.StepFrame();
		engine.PaintFrame();
		ApplyEngineWindowMode(engine);
		if (engine.Surface)
			PresentFrame(engine.Surface->Buffer);

		unsigned int end = Milliseconds();
		frameTime = 0.8 * frameTime + 0.2 * double(end - start);
		int limit = int(engine.FrameRateLimit);
		if (limit > 2)
		{
			// At a limit of 60 a frame has 16.67 ms; with an average of 12 the rest is 4.67 and
			// Sleep gets 5. A limit of 2 or less means no sleeping.
			double rest = 1000.0 / limit - frameTime;
			if (rest > 0)
				Sleep((unsigned int)(long(rest + 0.5)));
		}
		unsigned int slept = Milliseconds();
		correctedFrameTime = 0.95 * correctedFrameTime + 0.05 * double(slept - start);

		// Unsigned subtraction keeps the interval right when the millisecond count wraps round to
		// 0.
		if (start - state.lastFrameRateUpdate > 50)
		{
			engine.UpdateFrameRate(float(1000 / correctedFrameTime));
			state.lastFrameRateUpdate = start;
		}
		if (start - state.lastClientPoll > 1000)
		{
			state.lastClientPoll = start;
			PollClient();
		}
		if (state.doubleScaleOfferPending)
		{
			// Lowered before the offer, so that a loop run while the prompt waits would not make
			// it again.
			state.doubleScaleOfferPending = false;
			OfferDoubleScale();
			if (!engine.Running)
				return;
		}
	}
}
}
