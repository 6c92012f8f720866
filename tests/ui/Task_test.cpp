/*
 * Checks a task without a window: the worker thread posts status, progress and errors, and
 * SyncFromWorker picks them up on the main thread and announces them to the listener, whose log
 * the tests compare line by line. A scripted body stops at Pause until the main thread has polled
 * and called Resume, so each such poll sees a known set of posts. The poll that finds the worker
 * ended also announces the end.
 */
#include "TaskTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using tasktest::RecordingListener;
using tasktest::ScriptedTask;
using Log = std::vector<std::string>;

TEST(TaskPolling, OnlyTheNewestValueOfEachKindIsAnnouncedAndOnlyWhenItChanged)
{
	RecordingListener listener;
	ScriptedTask task([](ScriptedTask &self) {
		self.PostStatus("A");
		self.PostStatus("A");
		self.Pause();
		self.PostStatus("A");
		self.PostProgress(3);
		self.PostProgress(0); // back to what the main thread last saw
		self.Pause();
		self.PostStatus("B");
		self.PostStatus("C");
		self.PostProgress(40);
		self.PostProgress(41);
		self.Pause();
		return true;
	});
	task.AttachListener(&listener);
	EXPECT_EQ(listener.log, (Log{ "progress 0", "status " }));
	listener.log.clear();
	task.Launch();
	// One entry for each pause. The repeated "A" is told once; in the second step 3 is overwritten
	// by 0, the value already known, so nothing is told; in the third only the later values, 41
	// and "C", remain.
	const Log expected[] = { { "status A" }, {}, { "progress 41", "status C" } };
	for (const Log &step : expected)
	{
		task.AwaitPause();
		task.SyncFromWorker();
		EXPECT_EQ(listener.log, step);
		listener.log.clear();
		task.Resume();
	}
	task.AwaitWorkerEnd();
	task.SyncFromWorker();
	EXPECT_EQ(listener.log, (Log{ "finished ok" }));
	EXPECT_TRUE(task.IsFinished());
	task.SyncFromWorker();
	EXPECT_EQ(listener.log.size(), 1u) << "nothing after the end";
}

namespace
{
// Notes the end of the work between the join and the announcement of the end.
class AfterFinishTask : public ScriptedTask
{
public:
	using ScriptedTask::ScriptedTask;
	Log *record = nullptr;
	void AfterFinish() override { record->push_back("after finish"); }
};

void RunToEnd(Task &task)
{
	// Polls without waiting, so it suits only bodies that end by themselves; one stopped at Pause
	// would keep it looping forever.
	while (!task.IsFinished())
		task.SyncFromWorker();
}
}

TEST(TaskPolling, ProgressErrorStatusAndFinishedComeInThatOrder)
{
	RecordingListener listener;
	AfterFinishTask task([](ScriptedTask &self) {
		self.PostStatus("working");
		self.PostError("broken");
		self.PostProgress(-1);
		return false;
	});
	// Shares the listener's log, so that the entry from AfterFinish falls in its place among the
	// announcements.
	task.record = &listener.log;
	task.AttachListener(&listener);
	listener.log.clear();
	task.Launch();
	task.AwaitWorkerEnd();
	task.SyncFromWorker();
	EXPECT_EQ(listener.log, (Log{ "progress -1", "error broken", "status working", "after finish", "finished failed" }));
	EXPECT_FALSE(task.Succeeded());
	EXPECT_EQ(task.ErrorText(), String("broken"));
	EXPECT_TRUE(task.returned);
}

TEST(TaskPolling, TheDefaultTaskFakesProgressBelow100AndSucceeds)
{
	RecordingListener listener;
	Task task;
	task.AttachListener(&listener);
	task.Launch();
	RunToEnd(task);
	EXPECT_EQ(task.StatusText(), String("Fake progress"));
	EXPECT_EQ(task.CurrentProgress(), 99);
	EXPECT_TRUE(task.Succeeded());
	EXPECT_EQ(listener.log.back(), "finished ok");
	for (const std::string &line : listener.log)
		if (line.rfind("progress ", 0) == 0)
		{
			EXPECT_LE(std::stoi(line.substr(9)), 99);
		}
}

TEST(TaskPolling, LaunchClearsProgressAndStatusButKeepsTheError)
{
	ScriptedTask task([](ScriptedTask &) { return true; });
	task.progress = 7;
	task.status = "old";
	task.error = "kept";
	task.workerError = "kept";
	// Imitates a finished run. Launch has to clear this, or IsFinished would be true before the
	// new work has been polled.
	task.done = true;
	task.Launch();
	EXPECT_EQ(task.CurrentProgress(), 0);
	EXPECT_EQ(task.StatusText(), String());
	EXPECT_EQ(task.ErrorText(), String("kept"));
	EXPECT_FALSE(task.IsFinished());
	RunToEnd(task);
	EXPECT_EQ(task.ErrorText(), String("kept"));
}

TEST(TaskPolling, AnExceptionFromTheWorkBecomesTheErrorOfAFailedTask)
{
	struct Case
	{
		std::function<bool(ScriptedTask &)> body;
		const char *error;
	};
	const Case cases[] = {
		{ [](ScriptedTask &) -> bool { throw std::runtime_error("disk full"); }, "disk full" },
		{ [](ScriptedTask &self) -> bool {
			 self.PostError("first");
			 // Not a std::exception, so there is no message to take from it; the fixed text
			 // replaces even the error already posted.
			 throw 42;
		 },
			"The task failed with an unknown error" },
	};
	for (const Case &c : cases)
	{
		RecordingListener listener;
		ScriptedTask task(c.body);
		task.AttachListener(&listener);
		listener.log.clear();
		task.Launch();
		task.AwaitWorkerEnd();
		task.SyncFromWorker();
		EXPECT_TRUE(task.IsFinished());
		EXPECT_FALSE(task.Succeeded());
		EXPECT_EQ(task.ErrorText().EncodeUtf8(), c.error);
		EXPECT_EQ(listener.log, (Log{ std::string("error ") + c.error, "finished failed" }));
	}
}

TEST(TaskLifetime, DeletingAnUnfinishedTaskWaitsForItsWorker)
{
	std::atomic<bool> workDone{false};
	auto *task = new ScriptedTask([&workDone](ScriptedTask &self) {
		self.toWorker.acquire();
		workDone = true;
		return true;
	});
	task->Launch();
	// The delete blocks this thread until the worker ends, so the release has to come from another
	// one.
	std::thread releaser([task] { task->Resume(); });
	delete task;
	EXPECT_TRUE(workDone) << "the deletion returned before the work";
	// A std::thread destroyed while still joinable would end the program.
	releaser.join();
}

// The system may refuse a thread (too many, no room for its stack): the task fails
// without running its work, the error reaching the listener at the next poll.
TEST(TaskLifetime, AWorkerThatCannotStartFailsTheTaskAtTheNextPoll)
{
	RecordingListener listener;
	ScriptedTask task([](ScriptedTask &) { return true; });
	task.startWorker = &tasktest::RefuseThread;
	task.AttachListener(&listener);
	listener.log.clear();
	task.Launch();
	task.SyncFromWorker();
	EXPECT_TRUE(task.IsFinished());
	EXPECT_FALSE(task.Succeeded());
	// Still false because the body never ran; a body that ran and returned false does set it, as
	// the test of the announcement order shows.
	EXPECT_FALSE(task.returned);
	EXPECT_EQ(listener.log, (Log{ "error Could not start the task", "finished failed" }));
}
