#include "client/DownloadQueue.h"
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include "client/HttpDownload.h"
#include "client/http/Http.h"
#include "core/Platform.h"

namespace
{
	void StopDownloads()
	{
		DownloadQueue::Ref().Stop();
	}
}

DownloadQueue::DownloadQueue() : lastActivity(Now())
{
	// Tearing the HTTP client down stops the transfers first.
	Http::SetTeardownHook(StopDownloads);
}

DownloadQueue::~DownloadQueue()
{
	// A worker left running at exit would end the process on its thread's destructor.
	stopRequested = true;
	if (workerThread.joinable())
		workerThread.join();
	// Abandoned transfers that no worker took any more have nobody else to free them;
	// the others still belong to their owners.
	for (auto *list : { &activeList, &addQueue })
		for (HttpDownload *download : *list)
			if (download->cancelled)
			{
				if (download->connection)
					Http::Abort(download->connection);
				delete download;
			}
}

void DownloadQueue::SetClock(std::int64_t (*newClock)())
{
	clock = newClock;
}

std::int64_t DownloadQueue::Now() const
{
	auto current = clock.load();
	return current ? current() : std::int64_t(std::time(nullptr));
}

bool DownloadQueue::WorkerRunning()
{
	std::lock_guard<std::mutex> lock(listLock);
	return running;
}

std::uint64_t DownloadQueue::WorkerPasses() const
{
	return passes.load();
}

void DownloadQueue::Add(HttpDownload *download)
{
	{
		std::lock_guard<std::mutex> lock(queueLock);
		addQueue.push_back(download);
	}
	EnsureWorker();
}

void DownloadQueue::EnsureWorker()
{
	std::lock_guard<std::mutex> lock(listLock);
	if (running)
		return;
	// The previous worker cleared the flag on its way out and takes no lock after it.
	if (workerThread.joinable())
		workerThread.join();
	threadCreated = true;
	running = true;
	lastActivity = Now();
	workerThread = std::thread([this] { WorkerLoop(); });
}

void DownloadQueue::Stop()
{
	stopRequested = true;
	// The worker goes first, so that no transfer is deleted while it is being stepped.
	if (workerThread.joinable())
		workerThread.join();
	std::lock_guard<std::mutex> list(listLock);
	std::lock_guard<std::mutex> queue(queueLock);
	for (HttpDownload *download : activeList)
	{
		if (download->connection)
			Http::Abort(download->connection);
		download->cancelled = true;
		delete download;
	}
	activeList.clear();
	// Never advanced from here on. Abandoned ones have nobody else to free them; the
	// others stay listed, so that the end of the process frees them once abandoned.
	addQueue.erase(std::remove_if(addQueue.begin(), addQueue.end(), [](HttpDownload *download) {
		if (!download->cancelled)
			return false;
		if (download->connection)
			Http::Abort(download->connection);
		delete download;
		return true;
	}), addQueue.end());
}

void DownloadQueue::WorkerLoop()
{
	std::vector<HttpDownload *> leaving, stepping;
	while (true)
	{
		if (stopRequested)
		{
			std::lock_guard<std::mutex> list(listLock);
			running = false;
			return;
		}
		leaving.clear();
		stepping.clear();
		{
			std::lock_guard<std::mutex> list(listLock);
			{
				std::lock_guard<std::mutex> queue(queueLock);
				activeList.insert(activeList.end(), addQueue.begin(), addQueue.end());
				addQueue.clear();
			}
			for (auto download = activeList.begin(); download != activeList.end();)
			{
				if ((*download)->cancelled)
				{
					if ((*download)->connection && (*download)->started)
						Http::Abort((*download)->connection);
					leaving.push_back(*download);
					download = activeList.erase(download);
					continue;
				}
				if ((*download)->started && !(*download)->finished)
					stepping.push_back(*download);
				++download;
			}
		}
		// Outside the lock: the owners' calls never wait on a name look-up or a socket.
		// A started, unfinished transfer's connection is touched by this thread alone.
		for (HttpDownload *download : leaving)
			delete download;
		int stepped = 0;
		for (HttpDownload *download : stepping)
		{
			HttpConnection *connection = download->connection;
			bool done = Http::Step(connection);
			char *body = nullptr;
			int status = 0, length = 0, total = 0, received = 0;
			if (done)
				body = Http::Finish(connection, &status, &length);
			else
				Http::Progress(connection, &total, &received);
			std::lock_guard<std::mutex> list(listLock);
			if (done)
			{
				download->result = body;
				download->resultStatus = status;
				download->resultLength = length;
				download->finished = true;
				// Without keep-alive the HTTP client has released the connection.
				if (!download->keepAlive)
					download->connection = nullptr;
			}
			download->progressTotal = total;
			download->progressReceived = received;
			lastActivity = Now();
			stepped++;
		}
		passes++;
		if (!stepped)
		{
			std::unique_lock<std::mutex> list(listLock);
			if (Now() - lastActivity > IdleSeconds)
			{
				std::lock_guard<std::mutex> queue(queueLock);
				if (addQueue.empty())
				{
					running = false;
					return;
				}
			}
		}
		Platform::SleepMilliseconds(1);
	}
}
