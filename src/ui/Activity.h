#pragma once
// A self-contained window that its opener starts and forgets: it shows itself when made
// and, when its work is done, leaves the screen and deletes itself.
#include "ui/Window.h"

class Activity
{
public:
	// Off the stack wherever it stands, then deleted once the running dispatch is over.
	virtual void Finish() = 0;
	virtual void Present() = 0;
	// Off the screen when on top; otherwise false, and nothing changes.
	virtual bool Dismiss() = 0;
	virtual ~Activity() = default;
};

class WindowActivity : public ui::Window, public Activity
{
public:
	// On top at once, before the subclass adds a single component.
	WindowActivity(ui::XY position, ui::XY size);
	~WindowActivity() override;

	void Finish() override;
	void Present() override;
	bool Dismiss() override;
};
