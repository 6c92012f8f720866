#pragma once
// How a screen's controller ends: its window leaves the stack when it is on top, and the
// opener's callback runs once however many ways the end is asked for.
#include "game/ControllerCallback.h"
#include "ui/Window.h"

inline void FinishScreen(ui::Window &view, ControllerCallback *callback, bool &hasExited)
{
	view.DismissIfTop();
	if (hasExited)
		return;
	// Set first, so a callback that asks the screen to end again changes nothing.
	hasExited = true;
	if (callback)
		callback->ControllerFinished();
}
