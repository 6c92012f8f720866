#pragma once
// The self-update's work on a thread of its own: the download of the payload and its
// signature, the checks, the unpacking and the installation.
#include <optional>
#include "core/String.h"
#include "screens/update/UpdatePayload.h"
#include "ui/Task.h"

class Client;
class Task;

// Who hears how the download ended (the self-update's activity).
class UpdateTaskOwner
{
public:
	virtual ~UpdateTaskOwner() = default;
	virtual void NotifyFinished(Task *task) = 0;
	virtual void NotifyError(Task *task) = 0;
};

// Puts the unpacked program in place; 0 when it is there (Updater::ReplaceExecutable).
using UpdateInstaller = int (*)(const char *data, unsigned length);

struct UpdateCheck
{
	std::optional<UpdateKey> key;
	unsigned maxSize;
	UpdateInstaller install;
};

class UpdateDownloadTask : public Task
{
public:
	// An empty address stands for an announced file that is not a path: the task then
	// fails without a request.
	UpdateDownloadTask(UpdateTaskOwner *owner, ByteString downloadUrl, Client &client, UpdateCheck check);
	~UpdateDownloadTask() override;

	bool Execute() override;
	// The owner hears of the error and the end; the task window only of the progress
	// and the status, so it never closes by itself.
	void AnnounceError() override;
	void AnnounceFinished() override;

private:
	UpdateTaskOwner *owner;
	ByteString downloadUrl;
	Client &client;
	UpdateCheck check;

	// The reply's body (malloc'd, the caller frees it) with its status and length. The
	// payload has the long deadline of a transfer, and its progress is posted.
	char *Fetch(const ByteString &url, bool payload, int &status, int &length);
	bool Fail(String text);
	// "Downloaded update is corrupted" and why.
	bool FailCorrupted(const String &reason);
};
