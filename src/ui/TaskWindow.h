#pragma once
// The small modal window that runs a task: its title, the latest status and a progress
// bar. It owns the task, listens to it and closes once the task has finished (after an
// error, once the error message is dismissed).
#include "ui/Task.h"
#include "ui/Window.h"

namespace ui
{
class Label;
}

class TaskWindow : public ui::Window, public TaskListener
{
public:
	Task *task; // owned
	String title;
	int progress = 0;
	float intermediatePos = 0;
	bool done = false;
	bool closeOnDone;
	ui::Label *statusLabel; // one of Components
	String progressText = "0%";

	// Pushes itself, then attaches to the task and launches it.
	TaskWindow(String title, Task *task, bool closeOnDone);
	~TaskWindow() override;

	void OnTick(float dt) override;
	void OnDraw() override;

	void NotifyTaskStatus(Task *task) override;
	void NotifyTaskFinished(Task *task) override;
	void NotifyTaskProgress(Task *task) override;
	void NotifyTaskError(Task *task) override;
	// Only while on top: off the stack, deleted when the running dispatch ends.
	virtual void Close();
};
