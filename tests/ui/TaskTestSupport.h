#pragma once
// A task whose worker runs a body given by the test, with two gates through which the
// test and the worker take turns, and a listener that writes down what it is told.
#include "ui/Task.h"

#include <atomic>
#include <cerrno>
#include <functional>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace tasktest
{
// A worker starter that is always refused, as pthread_create is when the system has no
// thread to give.
inline int RefuseThread(pthread_t *, void *(*)(void *), void *)
{
	return EAGAIN;
}

class ScriptedTask : public Task
{
public:
	std::function<bool(ScriptedTask &)> body;
	std::binary_semaphore toTest{0};
	std::binary_semaphore toWorker{0};
	std::atomic<bool> returned{false};
	bool *deleted = nullptr;

	explicit ScriptedTask(std::function<bool(ScriptedTask &)> body) : body(std::move(body)) {}
	~ScriptedTask() override
	{
		JoinWorker(); // the body and the gates are ours
		if (deleted)
			*deleted = true;
	}

	bool Execute() override
	{
		const bool result = body(*this);
		returned = true;
		return result;
	}

	// Worker side: hands the turn to the test and waits for it back.
	void Pause()
	{
		toTest.release();
		toWorker.acquire();
	}

	// Test side: waits until the worker pauses (or ends with a release of its own).
	void AwaitPause() { toTest.acquire(); }
	void Resume() { toWorker.release(); }

	bool WorkerHasEnded()
	{
		std::lock_guard<std::mutex> lock(taskMutex);
		return workerDone;
	}
	void AwaitWorkerEnd()
	{
		while (!WorkerHasEnded())
			std::this_thread::yield();
	}
};

class RecordingListener : public TaskListener
{
public:
	std::vector<std::string> log;

	void NotifyTaskFinished(Task *task) override
	{
		log.push_back(std::string("finished ") + (task->Succeeded() ? "ok" : "failed"));
	}
	void NotifyTaskError(Task *task) override { log.push_back("error " + task->ErrorText().EncodeUtf8()); }
	void NotifyTaskProgress(Task *task) override { log.push_back("progress " + std::to_string(task->CurrentProgress())); }
	void NotifyTaskStatus(Task *task) override { log.push_back("status " + task->StatusText().EncodeUtf8()); }
};
}
