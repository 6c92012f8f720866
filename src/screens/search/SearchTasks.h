#pragma once
// The save browser's actions on a selection of saves, each run on a task's thread, and
// the flag through which they ask the browser to fetch its page again. The flag is
// shared by the browser and its tasks, so a task that ends after the browser is gone
// writes into storage that still exists.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>
#include "ui/Task.h"

class Client;

class SearchRefresh
{
public:
	// From any thread.
	void Raise() { pending.store(true, std::memory_order_release); }
	bool Pending() const { return pending.load(std::memory_order_acquire); }
	// When a refresh is pending and run accepts it, the flag is cleared and true comes
	// back; a refused refresh stays pending for the next try.
	bool TakeIf(const std::function<bool()> &run);

private:
	std::atomic<bool> pending{ false };
};

class SavesTask : public Task
{
public:
	enum Kind
	{
		Remove,
		Publish,
		Unpublish,
		Favourite,
		Unfavourite,
	};

	// The ids are the task's own copy; the refresh flag is raised when the kind asks for
	// it, whether the task succeeded or not.
	SavesTask(Kind kind, Client &client, std::vector<int> saveIDs, std::shared_ptr<SearchRefresh> refresh);
	~SavesTask() override;

	bool Execute() override;

	// The text the task window shows as its title.
	static String Title(Kind kind);

private:
	Kind kind;
	Client &client;
	std::vector<int> saveIDs;
	std::shared_ptr<SearchRefresh> refresh;

	int Call(int saveID);
	String StatusFor(int saveID) const;
	String FailureFor(int saveID) const;
	bool Refreshes() const;
};
