#include "screens/update/UpdateActivity.h"
#include "client/Client.h"
#include "screens/update/Updater.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Engine.h"
#include "ui/ErrorMessage.h"
#include "ui/TaskWindow.h"

UpdateCheck UpdateActivity::BuildCheck()
{
	// No key in the build (or not one that reads as a key): every update is refused.
	return UpdateCheck{ ParseUpdateKey(VELMORA_UPDATE_PUBLIC_KEY), VELMORA_UPDATE_MAX_SIZE, Updater::ReplaceExecutable };
}

UpdateActivity::UpdateActivity(Client &client, UpdateCheck check)
{
	const ByteString file = client.PendingUpdate().file;
	// A file that is not a path could change the request itself: it is never sent.
	ByteString downloadUrl;
	if (IsUpdateFilePath(file))
		downloadUrl = "http://" + client.Hosts().update + "/VLM" + file;
	task = new UpdateDownloadTask(this, downloadUrl, client, check);
	taskWindow = new TaskWindow("Downloading update...", task, true);
}

UpdateActivity::~UpdateActivity() = default;

void UpdateActivity::End()
{
	ui::Engine &engine = ui::Engine::Instance();
	taskWindow->Close();
	if (engine.HoldsWindow(taskWindow))
		engine.RemoveWindow(taskWindow, false);
	taskWindow->ScheduleDestroy();
	// Closed from a prompt's answer, outside the task window's own dispatch, which would
	// otherwise have deleted it.
	if (!taskWindow->InDispatch())
		engine.DeleteLater(taskWindow);
	engine.StopRunning();
	delete this;
}

void UpdateActivity::NotifyFinished(Task *finished)
{
	// A failure has its own prompt, whose answer ends the program.
	if (!finished->Succeeded())
		return;
	class InstalledCallback : public ErrorMessageCallback
	{
	public:
		explicit InstalledCallback(UpdateActivity *activity) : activity(activity) {}
		void Dismissed() override { activity->End(); }

	private:
		UpdateActivity *activity;
	};
	// Success means the new program is in place but did not start in this one's stead.
	new ErrorMessage("Update installed",
		"The update is installed, but the new version could not be started.\nPlease start the program again.",
		new InstalledCallback(this));
}

void UpdateActivity::NotifyError(Task *failed)
{
	class ErrorMessageCallback : public ConfirmDialogueCallback
	{
	public:
		explicit ErrorMessageCallback(UpdateActivity *activity) : activity(activity) {}
		void Answered(int) override { activity->End(); }

	private:
		UpdateActivity *activity;
	};
	new ConfirmPrompt("Autoupdate failed",
		"Please go online to manually download a newer version.\nError: " + failed->ErrorText(),
		new ErrorMessageCallback(this));
}
