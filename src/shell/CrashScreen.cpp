#include <SDL.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sys/mman.h>
#include <unistd.h>
#include "graphics/Canvas.h"
#include "shell/private/FrontendState.h"
#include "ui/Engine.h"

#ifndef VELMORA_REPORT_ADDRESS
#define VELMORA_REPORT_ADDRESS "https://velmora.invalid/report"
#endif

namespace Frontend
{
namespace
{
// Set by the first fault that reaches the screen; any fault after it ends the process.
std::atomic<bool> crashScreenUp{ false };

constexpr int CrashExitStatus = 255;

// The handler runs on a stack of its own: a fault from a stack that ran out (a script
// that recursed through a library function) would otherwise meet no stack to run on and
// end the process without a word. The crash screen draws and polls SDL from there, so
// it gets as much as a thread's usual stack.
constexpr std::size_t FatalSignalStackSize = 8 * 1024 * 1024;

// The main thread's, whose faults the crash screen shows; reserved once.
void GiveFatalSignalsAStack()
{
	// Reserved, not committed: only the pages the handler touches take memory.
	static void *const stack = [] {
		void *reserved = mmap(nullptr, FatalSignalStackSize, PROT_READ | PROT_WRITE,
			MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
		return reserved == MAP_FAILED ? nullptr : reserved;
	}();
	if (!stack)
		return;
	stack_t alternate{};
	alternate.ss_sp = stack;
	alternate.ss_size = FatalSignalStackSize;
	sigaltstack(&alternate, nullptr);
}

bool OnMainThread()
{
	return gettid() == getpid();
}

// Only async-signal-safe calls: this may run in a handler on any thread.
void WriteReason(const char *prefix, const char *reason)
{
	WriteToStandardError(prefix);
	WriteToStandardError(reason);
	WriteToStandardError("\n");
}

const char *SignalReason(int signal)
{
	switch (signal)
	{
	case SIGSEGV:
		return "Memory read/write error";
	case SIGFPE:
		return "Floating point exception";
	case SIGILL:
		return "Program execution exception";
	case SIGABRT:
		return "Unexpected program abort";
	default:
		return nullptr;
	}
}
}

void WriteToStandardError(const char *text)
{
	std::size_t length = std::strlen(text);
	while (length > 0)
	{
		const ssize_t written = write(STDERR_FILENO, text, length);
		if (written <= 0)
			return;
		text += written;
		length -= std::size_t(written);
	}
}

bool CrashScreenUp()
{
	return crashScreenUp.load();
}

void InstallFatalSignalHandlers()
{
	GiveFatalSignalsAStack();
	struct sigaction action;
	std::memset(&action, 0, sizeof(action));
	action.sa_handler = OnFatalSignal;
	sigemptyset(&action.sa_mask);
	// Not blocked inside the handler: a fault while the crash screen is up must reach
	// the handler again, which then ends the process, rather than have the kernel kill it.
	action.sa_flags = SA_NODEFER | SA_ONSTACK;
	for (int signal : { SIGSEGV, SIGFPE, SIGILL, SIGABRT })
		sigaction(signal, &action, nullptr);
}

void OnFatalSignal(int signal)
{
	const char *reason = SignalReason(signal);
	if (!reason)
		return;
	// The window, the canvas and the events belong to the main thread; another thread
	// drawing into them at the same time would only make things worse.
	if (!OnMainThread())
	{
		WriteReason("Fatal error on a worker thread: ", reason);
		_exit(CrashExitStatus);
	}
	if (crashScreenUp.load())
	{
		WriteReason("Fatal error while showing the crash screen: ", reason);
		_exit(CrashExitStatus);
	}
	// Before the window and the canvas exist there is nothing to draw on, and the fault
	// may have come from inside the allocator: the reason goes out as it is.
	const State &state = FrontendState();
	if (!state.engine || !state.engine->Surface)
	{
		WriteReason("Fatal error: ", reason);
		_exit(CrashExitStatus);
	}
	ShowFatalErrorScreen(ByteString(reason).DecodeLatin1());
}

void ShowFatalErrorScreen(const String &reason)
{
	State &state = FrontendState();
	ByteString text = reason.EncodeUtf8();
	// Also before the window and the canvas exist: there is nothing to draw on yet.
	if (crashScreenUp.exchange(true) || !OnMainThread() || !state.engine || !state.engine->Surface)
	{
		WriteReason("Fatal error: ", text.c_str());
		_exit(CrashExitStatus);
	}
	// Said where it stays, also when the screen cannot be drawn or shown.
	WriteReason("Fatal error: ", text.c_str());
	ui::Engine &engine = *state.engine;
	Canvas &canvas = *engine.Surface;
	const int width = engine.ScreenSize.x, height = engine.ScreenSize.y;

	// Blended, so the last frame shows through faintly.
	canvas.FillRect(0, 0, width, height, 17, 114, 169, 210);
	String report = String("An unrecoverable fault has occurred, please report the error by visiting the website below\n") +
		ByteString(VELMORA_REPORT_ADDRESS).DecodeLatin1();
	int reportWidth = 0, reportHeight = 0, lineWidth = 0, lineHeight = 0;
	Canvas::TextSize(report, reportWidth, reportHeight);
	Canvas::TextSize("ERROR", lineWidth, lineHeight);
	const int x = width / 2 - reportWidth / 2, y = height / 2 - 100;
	canvas.DrawText(x, y, "ERROR", 255, 255, 255, 255);
	canvas.DrawText(x, y + (lineHeight + 4), String("Details: ") + reason, 255, 255, 255, 255);
	canvas.DrawText(x, y + 2 * (lineHeight + 4), report, 255, 255, 255, 255);

	// Only closing the window ends it; every other event is dropped.
	while (true)
	{
		SDL_Event event;
		if (SDL_PollEvent(&event))
		{
			if (event.type == SDL_QUIT)
				std::exit(-1);
			continue;
		}
		SDL_Delay(16);
		PresentFrame(canvas.Buffer);
	}
}

void RunGuarded(const std::function<void()> &body)
{
	try
	{
		body();
	}
	catch (const std::exception &error)
	{
		ShowFatalErrorScreen(ByteString(error.what()).DecodeUtf8(true));
	}
}
}
