/*
 * Runs the self-update as one sequence on the worker: fetch the payload, fetch its signature,
 * unpack and verify, then install. A failing stage posts its error and returns false through Fail,
 * so no later stage runs. The reply bodies are malloc'd and freed by hand on each way out.
 */
#include "screens/update/UpdateDownloadTask.h"
#include <cstdlib>
#include "client/Client.h"
#include "client/http/Http.h"
#include "core/Composer.h"
#include "core/Platform.h"
#include "screens/update/Updater.h"

UpdateDownloadTask::UpdateDownloadTask(UpdateTaskOwner *owner, ByteString downloadUrl, Client &client, UpdateCheck check) :
	owner(owner), downloadUrl(std::move(downloadUrl)), client(client), check(check)
{
}

UpdateDownloadTask::~UpdateDownloadTask()
{
	// The worker uses the address, the client and the check, so it has to end before they go.
	JoinWorker();
}

void UpdateDownloadTask::AnnounceError()
{
	owner->NotifyError(this);
}

void UpdateDownloadTask::AnnounceFinished()
{
	owner->NotifyFinished(this);
}

bool UpdateDownloadTask::Fail(String text)
{
	// The fixed false lets Execute post an error and stop in a single return statement.
	PostError(std::move(text));
	return false;
}

bool UpdateDownloadTask::FailCorrupted(const String &reason)
{
	return Fail("Downloaded update is corrupted\n" + reason);
}

char *UpdateDownloadTask::Fetch(const ByteString &url, bool payload, int &status, int &length)
{
	HttpConnection *connection = Http::StartRequest(nullptr, url.c_str(), nullptr, 0, 0);
	if (payload)
		Http::AllowLongTransfer(connection);
	while (!Http::Step(connection))
	{
		if (payload)
		{
			int total = 0, received = 0;
			Http::Progress(connection, &total, &received);
			// While the total is unknown, -1 is posted instead of dividing by zero; 300 of 1200
			// bytes posts 25.
			PostProgress(total ? int(float(received) * 100.0f / float(total)) : -1);
		}
		// A step returns at once: without a pause the download would spin a core.
		Platform::SleepMilliseconds(1);
	}
	return Http::Finish(connection, &status, &length);
}

bool UpdateDownloadTask::Execute()
{
	if (downloadUrl.empty())
		return Fail("Could not download update: the announced file is not a path on the update server");
	// Nothing could ever pass the check: nothing is fetched, least of all a payload that
	// would be unpacked only to be refused.
	if (!check.key)
		return Fail("Update refused\n" + String(NoUpdateKeyReason));
	PostStatus("Downloading update");
	PostProgress(-1);
	int status = 0, length = 0;
	char *body = Fetch(downloadUrl, true, status, length);
	if (status != 200)
	{
		// A reply with an error status can still carry a body.
		std::free(body);
		return Fail(StringComposer()
						.AppendString("Could not download update: ")
						.AppendString("Server responded with Status ")
						.AppendInt(status)
						.ToString());
	}
	if (!body || !length)
	{
		std::free(body);
		return Fail("Server did not return any data");
	}

	// The signature lies beside the payload; none when the server has none to give.
	std::optional<std::vector<unsigned char>> signature;
	int signatureStatus = 0, signatureLength = 0;
	char *signatureBody = Fetch(downloadUrl + ".sig", false, signatureStatus, signatureLength);
	// Any other outcome leaves the signature unset, which UnpackUpdate refuses, so a failed
	// signature request stops the update there.
	if (signatureStatus == 200 && signatureBody)
		signature.emplace(signatureBody, signatureBody + signatureLength);
	std::free(signatureBody);

	PostStatus("Unpacking update");
	PostProgress(-1);
	UnpackedUpdate update = UnpackUpdate(body, length, signature, check.key, check.maxSize);
	std::free(body);
	if (!update.unpacked)
		return FailCorrupted(update.reason);

	PostStatus("Applying update");
	PostProgress(-1);
	// Stored and saved before the installer runs: if the new program starts in this one's place,
	// control does not come back here.
	client.StorePref("version.update", true);
	client.SavePreferences();
	if (check.install(update.program.data(), unsigned(update.program.size())) != 0)
	{
		client.StorePref("version.update", false);
		Updater::DiscardLeftovers();
		return Fail("Update failed - try downloading a new version.");
	}
	return true;
}
