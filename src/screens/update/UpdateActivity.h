#pragma once
// The self-update: downloads the update the service announced in a task window, checks
// and installs it, and ends the program whatever the outcome. A failure says why once,
// and the program ends when that is answered. It deletes itself; nobody keeps it.
#include "screens/update/UpdateDownloadTask.h"

class Client;
class TaskWindow;

class UpdateActivity : public UpdateTaskOwner
{
public:
	// The build's key and size bound (build settings) and the installer.
	static UpdateCheck BuildCheck();

	explicit UpdateActivity(Client &client, UpdateCheck check = BuildCheck());
	~UpdateActivity() override;

	void NotifyFinished(Task *task) override;
	void NotifyError(Task *task) override;

	TaskWindow *ShownTaskWindow() const { return taskWindow; }

private:
	UpdateDownloadTask *task;  // the task window's
	TaskWindow *taskWindow;    // deletes itself once closed

	// Closes the task window, stops the main loop and deletes this.
	void End();
};
