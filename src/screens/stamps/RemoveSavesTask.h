#pragma once
// The removal of the selected stamps on a thread of its own. It changes the client's
// stamp index, which has no lock: it runs only while its task window is on top, so
// nothing on the main thread reads the index meanwhile. The index file is written once,
// after the last removal, on the main thread.
#include <vector>
#include "core/String.h"
#include "ui/Task.h"

class Client;
class LocalBrowserModel;

class RemoveSavesTask : public Task
{
public:
	RemoveSavesTask(Client &client, LocalBrowserModel &model, std::vector<ByteString> ids);
	~RemoveSavesTask() override;

	bool Execute() override;
	// The index written, the selection cleared and the current page loaded again.
	void AfterFinish() override;

private:
	Client &client;
	LocalBrowserModel &model;
	std::vector<ByteString> ids;
};
