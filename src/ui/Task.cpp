/*
 * Runs one piece of work on a pthread and carries its results back to the main thread by polling.
 * Launch starts WorkerEntry, which calls Execute and stores the outcome; the worker's values and
 * the main thread's copies are separate fields, and taskMutex guards the worker's. SyncFromWorker
 * compares the two sets, announces the differences and, once it sees workerDone, joins the thread
 * before reporting the finish.
 */
#include "ui/Task.h"

#include <exception>

Task::~Task()
{
	JoinWorker();
}

// Both SyncFromWorker and the destructor come here; the flag turns the second call into a no-op,
// since joining a pthread twice is undefined.
void Task::JoinWorker()
{
	if (!threadStarted)
		return;
	pthread_join(thread, nullptr);
	threadStarted = false;
}

void Task::BeforeStart()
{
}

void Task::AfterFinish()
{
}

bool Task::Execute()
{
	PostStatus("Fake progress");
	for (int i = 0; i < 100; ++i)
		PostProgress(i);
	return true;
}

void Task::PostProgress(int value)
{
	std::lock_guard<std::mutex> lock(taskMutex);
	workerProgress = value;
}

void Task::PostError(String text)
{
	std::lock_guard<std::mutex> lock(taskMutex);
	workerError = std::move(text);
}

void Task::PostStatus(String text)
{
	std::lock_guard<std::mutex> lock(taskMutex);
	workerStatus = std::move(text);
}

void Task::AnnounceProgress()
{
	if (listener)
		listener->NotifyTaskProgress(this);
}

void Task::AnnounceError()
{
	if (listener)
		listener->NotifyTaskError(this);
}

void Task::AnnounceStatus()
{
	if (listener)
		listener->NotifyTaskStatus(this);
}

void Task::AnnounceFinished()
{
	if (listener)
		listener->NotifyTaskFinished(this);
}

void Task::AttachListener(TaskListener *newListener)
{
	listener = newListener;
	AnnounceProgress();
	AnnounceStatus();
}

void Task::StoreOutcome(bool result, const String *failure)
{
	// Error and done flag change under one lock, so a poll never sees the finish without its
	// error. A null failure keeps what PostError stored.
	std::lock_guard<std::mutex> lock(taskMutex);
	if (failure)
		workerError = *failure;
	workerSuccess = result;
	workerDone = true;
}

void *Task::WorkerEntry(void *argument)
{
	auto *task = static_cast<Task *>(argument);
	// Nothing above the worker could catch an exception: it would end the program. It
	// becomes the task's error and a failed result instead.
	try
	{
		const bool result = task->Execute();
		task->StoreOutcome(result, nullptr);
	}
	catch (const std::exception &exception)
	{
		const String failure = ByteString(exception.what()).DecodeUtf8(true);
		task->StoreOutcome(false, &failure);
	}
	catch (...)
	{
		const String failure("The task failed with an unknown error");
		task->StoreOutcome(false, &failure);
	}
	return nullptr;
}

int Task::StartThread(pthread_t *thread, void *(*entry)(void *), void *argument)
{
	return pthread_create(thread, nullptr, entry, argument);
}

void Task::Launch()
{
	progress = 0;
	done = false;
	status.clear();
	{
		std::lock_guard<std::mutex> lock(taskMutex);
		workerDone = false;
	}
	BeforeStart();
	if (startWorker(&thread, &Task::WorkerEntry, this) == 0)
	{
		threadStarted = true;
		return;
	}
	// Without a worker nothing would ever finish the task (and its window would wait
	// forever): it fails at once, its error reaching the listener at the next poll.
	const String failure("Could not start the task");
	StoreOutcome(false, &failure);
}

void Task::SyncFromWorker()
{
	// A finished task is not compared again, so one launch announces its finish once.
	if (done)
		return;
	int newProgress;
	bool newDone, newSuccess;
	String newStatus, newError;
	{
		// Copied under the lock but announced after it: the mutex is not recursive, so a listener
		// that posted back into the task would deadlock.
		std::lock_guard<std::mutex> lock(taskMutex);
		newProgress = workerProgress;
		newDone = workerDone;
		newSuccess = workerSuccess;
		newStatus = workerStatus;
		newError = workerError;
	}
	success = newSuccess;
	// Posts of 3, 4 and 5 between two polls give one announcement, with 5.
	if (newProgress != progress)
	{
		progress = newProgress;
		AnnounceProgress();
	}
	if (newError != error)
	{
		error = std::move(newError);
		AnnounceError();
	}
	if (newStatus != status)
	{
		status = std::move(newStatus);
		AnnounceStatus();
	}
	if (newDone != done)
	{
		done = true;
		JoinWorker();
		AfterFinish();
		AnnounceFinished();
	}
}
