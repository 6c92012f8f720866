// The start-up check with the service: whether the stored sign-in still holds, the
// service's notifications, the message of the day and update announcements.
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <string>
#include "client/Client.h"
#include "client/ReplyReaders.h"
#include "client/RequestBroker.h"
#include "client/http/Http.h"

namespace
{
	// This program's build and snapshot, as its user agent carries them; only a newer
	// build (or snapshot) is announced.
	constexpr int OwnBuild = 340;
	constexpr int OwnSnapshot = 2;

	int (*completePendingHook)() = nullptr;

	String Lenient(const Json::Value &value)
	{
		return ByteString(value.asString()).DecodeUtf8(true);
	}
}

void Client::SetCompletePendingHook(int (*completePending)())
{
	completePendingHook = completePending;
}

void Client::StartServices(const ByteString &proxy)
{
	if (ReadBoolPref("version.update", false))
	{
		StorePref("version.update", false);
		if (completePendingHook)
			completePendingHook();
	}
	Http::Setup(proxy.empty() ? nullptr : proxy.c_str());
	LoadStampIndex();

	// Each request carries the session from one whole copy of it.
	UserSession user = CurrentUser();
	startupUserId = user.userId;
	startupSessionId = user.sessionId;
	startupApiRequest = Http::StartRequest(nullptr, ("http://" + Hosts().api + "/Startup.json").c_str(), nullptr, 0, 0);
	if (user.userId)
		Http::SetCredentials(startupApiRequest, std::to_string(user.userId).c_str(), nullptr, user.sessionId.c_str());
	startupUpdateRequest = Http::StartRequest(nullptr, ("http://" + Hosts().update + "/VLM/Startup.json").c_str(),
		nullptr, 0, 0);
	if (user.userId)
		Http::SetCredentials(startupUpdateRequest, user.username.c_str(), nullptr, nullptr);
}

void Client::Poll()
{
	RequestBroker::Ref().DeliverFinished();
	if (startupApiRequest && CheckStartupResponse(startupApiRequest, true))
		startupApiRequest = nullptr;
	if (startupUpdateRequest && CheckStartupResponse(startupUpdateRequest, false))
		startupUpdateRequest = nullptr;
}

void Client::DropStartupRequests()
{
	for (HttpConnection **request : { &startupApiRequest, &startupUpdateRequest })
		if (*request)
		{
			// Aborted first, so closing does not wait for the reply.
			Http::Abort(*request);
			Http::Close(*request);
			*request = nullptr;
		}
}

bool Client::StartupPending() const
{
	return startupApiRequest || startupUpdateRequest;
}

bool Client::CheckStartupResponse(HttpConnection *connection, bool fromApiServer)
{
	if (!Http::Step(connection))
		return false;
	int status = 0, length = 0;
	// The HTTP client holds the body within its caps; without keep-alive Finish
	// releases the connection.
	char *body = Http::Finish(connection, &status, &length);
	if (status == 200 && body)
		ApplyStartupReply(body, fromApiServer);
	std::free(body);
	return true;
}

void Client::ApplyStartupReply(const char *body, bool fromApiServer)
{
	// Applied member by member: whatever reads wrong ends the work there, and what was
	// applied before it stays.
	try
	{
		const Json::Value root = ReplyReaders::ReadDocument(body);
		if (fromApiServer && !root["Session"].asBool())
		{
			UserSession user = CurrentUser();
			if (user.userId == startupUserId && user.sessionId == startupSessionId)
				SetCurrentUser(UserSession());
		}
		ReplyReaders::ReadNotifications(root, [this](std::pair<String, ByteString> notification) {
			PushNotification(std::move(notification));
		});
		if (fromApiServer)
			return;
		SetMessageOfTheDay(Lenient(root["MessageOfTheDay"]));

		const Json::Value &updates = root["Updates"];
		auto readRelease = [&updates](const char *channelName, int channel) {
			const Json::Value &release = updates[channelName];
			AvailableUpdate update;
			update.major = release["Major"].asInt();
			update.minor = release["Minor"].asInt();
			update.build = release["Build"].asInt();
			// Kept as text for the updater, which checks the file before it is used.
			update.file = release["File"].asString();
			update.changelog = Lenient(release["Changelog"]);
			update.channel = channel;
			return update;
		};
		AvailableUpdate stable = readRelease("Stable", 0);
		if (stable.build > OwnBuild)
		{
			updateAvailable = true;
			pendingUpdate = stable;
		}
		if (!updateAvailable)
		{
			AvailableUpdate beta = readRelease("Beta", 1);
			if (beta.build > OwnBuild)
			{
				updateAvailable = true;
				pendingUpdate = beta;
			}
		}
		const Json::Value &snapshot = updates["Snapshot"];
		int snapshotNumber = snapshot["Snapshot"].asInt();
		ByteString snapshotFile = snapshot["File"].asString();
		String snapshotChangelog = Lenient(snapshot["Changelog"]);
		if (snapshotNumber > OwnSnapshot)
		{
			updateAvailable = true;
			pendingUpdate = AvailableUpdate{ snapshotFile, snapshotChangelog, 0, 0, 0, snapshotNumber, 2 };
		}
		if (updateAvailable)
			BroadcastUpdateAvailable();
	}
	catch (const std::exception &)
	{
	}
}
