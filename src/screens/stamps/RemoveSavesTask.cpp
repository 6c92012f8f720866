/*
 * Removes the stamps in order on the worker thread; AfterFinish then saves the index and refreshes
 * the browser.
 */
#include "screens/stamps/RemoveSavesTask.h"
#include "client/Client.h"
#include "screens/stamps/LocalBrowserModel.h"

RemoveSavesTask::RemoveSavesTask(Client &client, LocalBrowserModel &model, std::vector<ByteString> ids) :
	client(client), model(model), ids(std::move(ids))
{
}

RemoveSavesTask::~RemoveSavesTask()
{
	// The worker still reads ids, so it has to end before the members are destroyed.
	JoinWorker();
}

bool RemoveSavesTask::Execute()
{
	const std::size_t count = ids.size();
	for (std::size_t i = 0; i < count; ++i)
	{
		PostStatus("Deleting stamp [" + ids[i].DecodeUtf8(true) + String("] ..."));
		client.RemoveStamp(ids[i]);
		// Counts the stamp just removed: the second of four posts 50.
		PostProgress(int(float(i + 1) / float(count) * 100.0f));
	}
	return true;
}

void RemoveSavesTask::AfterFinish()
{
	client.SaveStampIndex();
	model.ClearSelected();
	model.UpdateSavesList(model.GetPageNum());
}
