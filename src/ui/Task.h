#pragma once
// One piece of slow work on a thread of its own. The worker only posts its progress,
// status and error into the task under the task's lock; the owner polls the task from a
// tick on the main thread, which copies what changed and tells the one listener.
#include "core/String.h"

#include <mutex>
#include <pthread.h>

class Task;

class TaskListener
{
public:
	// The worker has finished and has been joined.
	virtual void NotifyTaskFinished(Task *) {}
	virtual void NotifyTaskError(Task *) {}
	virtual void NotifyTaskProgress(Task *) {}
	virtual void NotifyTaskStatus(Task *) {}
	virtual ~TaskListener() = default;
};

class Task
{
public:
	// Main-thread copies.
	int progress = 0;
	bool done = false;
	bool success = false;
	String status;
	String error;
	// The worker's side, written under taskMutex.
	int workerProgress = 0;
	bool workerDone = false;
	bool workerSuccess = false;
	String workerStatus;
	String workerError;
	TaskListener *listener = nullptr; // not owned
	pthread_t thread{};
	std::mutex taskMutex;
	// Starts the worker as pthread_create does, returning 0 or an error number. Each task
	// holds its own, so a test can put in one that fails, as a thread cannot always be had.
	using WorkerStarter = int (*)(pthread_t *thread, void *(*entry)(void *), void *argument);
	WorkerStarter startWorker = &StartThread;

	Task() = default;
	Task(const Task &) = delete;
	Task &operator=(const Task &) = delete;
	// Waits for a worker that is still running.
	virtual ~Task();

	virtual void BeforeStart();
	virtual void AfterFinish();
	// The work, on the worker thread; the result becomes Succeeded().
	virtual bool Execute();
	virtual void PostProgress(int value);
	virtual void PostError(String text);
	virtual void PostStatus(String text);
	virtual void AnnounceProgress();
	virtual void AnnounceError();
	virtual void AnnounceStatus();
	virtual void AnnounceFinished();

	// Also announces the current progress and status to the new listener.
	void AttachListener(TaskListener *newListener);
	// Once. A worker that cannot be started ends the task as failed at the next poll.
	void Launch();
	// The order of announcements is progress, error, status, finished.
	void SyncFromWorker();

	int CurrentProgress() const { return progress; }
	String StatusText() const { return status; }
	String ErrorText() const { return error; }
	bool IsFinished() const { return done; }
	bool Succeeded() const { return success; }

protected:
	// Waits for a worker that was started and not yet joined. A subclass whose work uses
	// its own members calls it from its destructor, which runs before this class's.
	void JoinWorker();

private:
	bool threadStarted = false; // a worker runs or has ended and was not yet joined

	static int StartThread(pthread_t *thread, void *(*entry)(void *), void *argument);
	static void *WorkerEntry(void *task);
	// What the worker stores when it ends, also for a worker that never started.
	void StoreOutcome(bool result, const String *failure);
};
