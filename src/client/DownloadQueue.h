#pragma once
// The worker that advances every HttpDownload: one pass a millisecond while there is
// work, ending by itself after 30 idle seconds.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>
#include "core/Singleton.h"

class HttpDownload;

class DownloadQueue : public Singleton<DownloadQueue>
{
public:
	static constexpr int IdleSeconds = 30;

	void Add(HttpDownload *download);
	void EnsureWorker();
	// At shutdown, after every owner has abandoned its transfers: ends the worker, then
	// deletes the transfers. No work is advanced from then on.
	void Stop();

	// The worker's clock, in whole seconds; time() unless a test sets its own.
	void SetClock(std::int64_t (*clock)());
	// For tests: a worker is running; passes the workers have made.
	bool WorkerRunning();
	std::uint64_t WorkerPasses() const;

	~DownloadQueue() override;

private:
	friend class Singleton<DownloadQueue>;
	friend class HttpDownload;
	DownloadQueue();

	void WorkerLoop();
	std::int64_t Now() const;

	std::thread workerThread;
	// Guards running, lastActivity, the active list and the transfers' flags,
	// connections and results. Never held while a connection is stepped.
	std::mutex listLock;
	// Guards the add queue alone.
	std::mutex queueLock;
	bool threadCreated = false;
	std::int64_t lastActivity;
	bool running = false;
	std::atomic<bool> stopRequested{ false };
	std::vector<HttpDownload *> activeList;
	std::vector<HttpDownload *> addQueue;
	std::atomic<std::int64_t (*)()> clock{ nullptr };
	std::atomic<std::uint64_t> passes{ 0 };
};
