#pragma once
// The console's history: the newest 25 lines with their results, oldest first, and the
// entry the input line shows. It is read from the preference "Console.History" when the
// console is first made and stored there again when the console ends.
#include <cstddef>
#include <deque>
#include <vector>
#include "core/String.h"

class Client;
class ConsoleView;

struct ConsoleEntry
{
	String line;
	String resultText; // empty for lines restored from the preferences
};

class ConsoleModel
{
public:
	static constexpr std::size_t HistoryLimit = 25;

	explicit ConsoleModel(Client &client);
	ConsoleModel(const ConsoleModel &) = delete;
	ConsoleModel &operator=(const ConsoleModel &) = delete;
	virtual ~ConsoleModel();

	void AttachView(ConsoleView *view);
	// Equal to the number of entries while the input line is a new, empty line.
	std::size_t HistoryPosition() const { return historyPosition; }
	void SetHistoryPosition(std::size_t position);
	std::deque<ConsoleEntry> Entries() const { return history; }
	// Empty texts at the end of the history.
	ConsoleEntry EntryAtPosition() const;
	void AppendEntry(ConsoleEntry entry);
	// Into the client's preferences; no file is written.
	void StoreHistory() const;

private:
	Client &client;
	std::size_t historyPosition = 0;
	std::vector<ConsoleView *> views;
	std::deque<ConsoleEntry> history;
};
