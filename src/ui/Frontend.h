#pragma once
// The front end's services that the toolkit uses: the system clipboard and the main
// loop that blocking dialogs run nested. The toolkit links neither SDL nor the
// program: the front end installs its functions here once at start-up, on the main
// thread, before any window is shown; tests install their own.
#include "core/String.h"

namespace Frontend
{
struct Services
{
	void (*clipboardWrite)(const ByteString &text) = nullptr;
	ByteString (*clipboardRead)() = nullptr;
	// Runs whole frames until the engine's loop-exit request is set (cleared on return)
	// or the engine stops running.
	void (*runMainLoop)() = nullptr;
	// Whether any Shift, Ctrl or Alt key is down at this moment (bit 0 Shift, 1 Ctrl,
	// 2 Alt), as the platform sees it.
	int (*modifiersDown)() = nullptr;
	// The platform's whole keyboard-modifier bit set at this moment (SDL's: 0x0001 left
	// Shift, 0x0040 left Ctrl, 0x0100 left Alt and so on).
	int (*keyModifiers)() = nullptr;
	// Milliseconds since the program started, as the front end counts them.
	unsigned int (*milliseconds)() = nullptr;
};

// Replaces the installed services (an empty set uninstalls them).
void Install(const Services &services);

// Puts UTF-8 text on the clipboard; does nothing when no clipboard is installed.
void ClipboardWrite(const ByteString &text);
// The clipboard's UTF-8 text; empty when no clipboard is installed.
ByteString ClipboardRead();
// 0 when none is down, or when no front end is installed.
int ModifiersDown();
// 0 when no front end is installed.
int KeyModifierState();
// The front end's milliseconds since the program started; without a front end, those of
// the monotonic clock since the first call.
unsigned int Milliseconds();
// Throws std::logic_error when no main loop is installed: a blocking question must
// never get a made-up answer.
void RunMainLoop();
// The same error, raised before anything is shown, so a question that cannot be waited
// for never stays on screen.
void RequireMainLoop();
}
