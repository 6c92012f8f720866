/*
 * Keeps the history and the position the arrows move, and tells each attached view about a change.
 * Stored lines are read at construction and written back at destruction, so the client must
 * outlive the model.
 */
#include "scripting/ConsoleModel.h"
#include <json/json.h>
#include "client/Client.h"
#include "scripting/ConsoleView.h"

namespace
{
constexpr const char *HistoryKey = "Console.History";
}

ConsoleModel::ConsoleModel(Client &client) : client(client)
{
	const std::vector<String> stored = client.ReadStringListPref(HistoryKey);
	// Walks from the newest backwards: of 30 stored lines the last 25 stay, still oldest first.
	for (auto line = stored.rbegin(); line != stored.rend() && history.size() < HistoryLimit; ++line)
		history.push_front({ *line, String() });
	historyPosition = history.size();
}

ConsoleModel::~ConsoleModel()
{
	StoreHistory();
}

void ConsoleModel::StoreHistory() const
{
	std::vector<Json::Value> lines;
	for (const ConsoleEntry &entry : history)
		lines.push_back(entry.line.EncodeUtf8());
	client.StoreListPref(HistoryKey, lines);
}

void ConsoleModel::AttachView(ConsoleView *view)
{
	views.push_back(view);
	// A new view gets the restored rows at once.
	view->HistoryChanged(this);
}

void ConsoleModel::SetHistoryPosition(std::size_t position)
{
	// Not checked here; EntryAtPosition answers a position past the end with empty texts.
	historyPosition = position;
	for (ConsoleView *view : views)
		view->PositionChanged(this);
}

ConsoleEntry ConsoleModel::EntryAtPosition() const
{
	return historyPosition < history.size() ? history[historyPosition] : ConsoleEntry();
}

void ConsoleModel::AppendEntry(ConsoleEntry entry)
{
	history.push_back(std::move(entry));
	if (history.size() > HistoryLimit)
		history.pop_front();
	historyPosition = history.size();
	for (ConsoleView *view : views)
		view->HistoryChanged(this);
}
