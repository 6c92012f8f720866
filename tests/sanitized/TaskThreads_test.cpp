// A task whose worker posts progress, status and errors as fast as it can while the main
// thread polls it: every value the main thread announces is one the worker posted, whole,
// and the progress it sees never goes back.
#include <gtest/gtest.h>
#include <string>
#include "ui/Task.h"

namespace
{
constexpr int Posts = 200000;

class FloodTask : public Task
{
public:
	bool Execute() override
	{
		for (int i = 0; i <= Posts; ++i)
		{
			PostProgress(i);
			if (i % 97 == 0)
				PostStatus(String(ByteString("step " + std::to_string(i)).DecodeUtf8(true)));
			if (i % 1013 == 0)
				PostError(String(ByteString("error " + std::to_string(i)).DecodeUtf8(true)));
		}
		return true;
	}
};

class Watcher : public TaskListener
{
public:
	int lastProgress = -1;
	int announcements = 0;
	bool finished = false;
	bool sound = true;

	static bool Numbered(const String &text, const char *prefix)
	{
		const std::string plain = text.EncodeUtf8();
		const std::string head = prefix;
		return plain.rfind(head, 0) == 0 && plain.size() > head.size() &&
		       plain.find_first_not_of("0123456789", head.size()) == std::string::npos;
	}

	void NotifyTaskProgress(Task *task) override
	{
		++announcements;
		sound = sound && task->CurrentProgress() >= lastProgress;
		lastProgress = task->CurrentProgress();
	}
	void NotifyTaskStatus(Task *task) override
	{
		++announcements;
		sound = sound && (task->StatusText().empty() || Numbered(task->StatusText(), "step "));
	}
	void NotifyTaskError(Task *task) override
	{
		++announcements;
		sound = sound && Numbered(task->ErrorText(), "error ");
	}
	void NotifyTaskFinished(Task *) override { finished = true; }
};
}

TEST(TaskThreads, TheMainThreadPollsAWorkerThatPostsAsFastAsItCan)
{
	Watcher watcher;
	FloodTask task;
	task.AttachListener(&watcher);
	task.Launch();
	int polls = 0;
	while (!task.IsFinished())
	{
		task.SyncFromWorker();
		++polls;
	}
	EXPECT_TRUE(watcher.finished);
	EXPECT_TRUE(watcher.sound);
	EXPECT_TRUE(task.Succeeded());
	EXPECT_EQ(task.CurrentProgress(), Posts);
	EXPECT_EQ(task.ErrorText(), String("error 199561"));
	EXPECT_GT(polls, 0);
}
