#include <atomic>
#include <unistd.h>
#include "shell/private/FrontendState.h"
// Last: Xlib's macros (Window, Status, None, ...) would clash with names above.
#include <X11/Xlib.h>

namespace Frontend
{
namespace
{
constexpr int DisplayLostExitStatus = 1;

std::atomic<bool> displayLost{ false };

// Xlib calls this from inside the call that found the connection gone, and ends the
// process with exit() once it returns; the atexit handlers would then run SDL's shutdown,
// which waits on the dead connection for ever, deaf to SIGTERM. So it never returns.
int OnDisplayLost(Display *)
{
	// A second loss (the handler's own work meeting the connection again) ends at once.
	if (displayLost.exchange(true))
		_exit(DisplayLostExitStatus);
	WriteToStandardError("The connection to the display was lost: the program ends\n");
	State &state = FrontendState();
	// The program's state is the main thread's, and after a fault it is not trusted.
	if (gettid() == getpid() && !CrashScreenUp() && state.displayLost)
		state.displayLost();
	_exit(DisplayLostExitStatus);
}
}

void InstallDisplayLossHandler()
{
	XSetIOErrorHandler(OnDisplayLost);
}

void SetDisplayLostHandler(std::function<void()> handler)
{
	FrontendState().displayLost = std::move(handler);
}
}
