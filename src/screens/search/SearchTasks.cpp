/*
 * Runs one kind of action over a list of save ids, one request after another, and posts status and
 * progress as it goes. The kind alone selects the request, the texts and whether the browser's
 * page must be fetched again. That wish travels through the shared SearchRefresh flag, which the
 * browser takes with TakeIf.
 */
#include "screens/search/SearchTasks.h"
#include <string>
#include "client/Client.h"

namespace
{
String Id(int saveID)
{
	return ByteString(std::to_string(saveID)).DecodeUtf8(true);
}
}

bool SearchRefresh::TakeIf(const std::function<bool()> &run)
{
	if (!Pending() || !run())
		return false;
	pending.store(false, std::memory_order_release);
	return true;
}

SavesTask::SavesTask(Kind kind, Client &client, std::vector<int> saveIDs, std::shared_ptr<SearchRefresh> refresh) :
	kind(kind), client(client), saveIDs(std::move(saveIDs)), refresh(std::move(refresh))
{
}

// Joined here because Execute uses this class's members, which are already gone when the base
// destructor runs.
SavesTask::~SavesTask()
{
	JoinWorker();
}

String SavesTask::Title(Kind kind)
{
	switch (kind)
	{
	case Remove:
		return "Removing saves";
	case Publish:
		return "Publishing Saves";
	case Unpublish:
		return "Unpublishing Saves";
	case Favourite:
		return "Favouring saves";
	case Unfavourite:
		return "Unfavouring saves";
	}
	return String();
}

// Stops at the first failure. Saves handled before it stay changed, which is why the refresh is
// raised on that path too. An empty list succeeds without a request.
bool SavesTask::Execute()
{
	const float count = float(saveIDs.size());
	for (std::size_t i = 0; i < saveIDs.size(); ++i)
	{
		PostStatus(StatusFor(saveIDs[i]));
		if (Call(saveIDs[i]))
		{
			// The text never holds the request: its address carries the session key.
			PostError(FailureFor(saveIDs[i]));
			if (Refreshes())
				refresh->Raise();
			return false;
		}
		// With three saves the progress goes 33, 66, 100.
		PostProgress(int(100 * (float(i + 1) / count)));
	}
	if (Refreshes())
		refresh->Raise();
	return true;
}

// Zero means success; a kind outside the list counts as a failure.
int SavesTask::Call(int saveID)
{
	switch (kind)
	{
	case Remove:
		return client.DeleteOnlineSave(saveID);
	case Publish:
		return client.MakeSavePublic(saveID);
	case Unpublish:
		return client.MakeSavePrivate(saveID);
	case Favourite:
		return client.ChangeFavourite(saveID, true);
	case Unfavourite:
		return client.ChangeFavourite(saveID, false);
	}
	return 1;
}

String SavesTask::StatusFor(int saveID) const
{
	switch (kind)
	{
	case Remove:
		return "Deleting save [" + Id(saveID) + U"] ...";
	case Publish:
		return "Publishing save [" + Id(saveID) + U"]";
	case Unpublish:
		return "Unpublishing save [" + Id(saveID) + U"]";
	case Favourite:
		return "Favouring save [" + Id(saveID) + U"]";
	case Unfavourite:
		return "Unfavouring save [" + Id(saveID) + U"]";
	}
	return String();
}

// Reads the client's last error, so it must run before the client is asked for anything else.
String SavesTask::FailureFor(int saveID) const
{
	const char *verb = "";
	switch (kind)
	{
	case Publish:
		// The service's reason is not passed on for this one.
		return "Failed to publish [" + Id(saveID) + U"], is this save yours?";
	case Remove:
		verb = "delete";
		break;
	case Unpublish:
		verb = "unpublish";
		break;
	case Favourite:
		verb = "favourite";
		break;
	case Unfavourite:
		verb = "unfavourite";
		break;
	}
	return "Failed to " + ByteString(verb).DecodeUtf8(true) + U" [" + Id(saveID) + U"]: " + client.GetLastError();
}

bool SavesTask::Refreshes() const
{
	return kind == Remove || kind == Publish || kind == Unpublish;
}
