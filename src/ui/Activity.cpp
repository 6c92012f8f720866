#include "ui/Activity.h"

#include "ui/Engine.h"

WindowActivity::WindowActivity(ui::XY position, ui::XY size) : Window(position, size)
{
	Window::Present();
}

WindowActivity::~WindowActivity() = default;

void WindowActivity::Finish()
{
	if (DestroyPending)
		return;
	ui::Engine &engine = ui::Engine::Instance();
	Dismiss();
	// Finished while another window lies over it: it leaves the stack all the same, so it
	// is never deleted while the engine still holds it.
	engine.RemoveWindow(this, true);
	ScheduleDestroy();
	// Outside a dispatch of its own (a prompt's answer, a delivery during the client's
	// poll) no end of dispatch would delete it: the engine does, before the next frame.
	if (!InDispatch())
		engine.DeleteLater(this);
}

void WindowActivity::Present()
{
	Window::Present();
}

bool WindowActivity::Dismiss()
{
	return DismissIfTop();
}
