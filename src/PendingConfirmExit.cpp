#include <cstdio>
#include "ui/Engine.h"

// The exit confirmation belongs to the toolkit's dialogs, which are not built yet.
// Until they are, Ctrl+Q says so instead of quitting without asking.
void ui::Engine::ConfirmExit()
{
	std::fprintf(stderr, "The exit confirmation is not built yet; close the window to quit\n");
}
