/*
 * Holds the state behind the game screen and passes changes on to the attached views. Construction
 * builds the simulation, renderer, menus and brushes and reads the preferences; destruction writes
 * the preferences before it frees anything. Setters that announce a change store the value first
 * and then call Notify, so a view that reads back through the model pointer gets the new value.
 * Tool strength, the clipboard and the undo data are stored silently. Raw pointers returned by the
 * getters are on loan: the model keeps ownership, and they die when the object is replaced or
 * removed.
 */
#include "game/GameModel.h"
#include <algorithm>
#include <iostream>
#include <utility>
#include "client/Client.h"
#include "save/GameSave.h"
#include "save/OnlineSave.h"
#include "save/SaveFile.h"
#include "game/Brush.h"
#include "game/BrushList.h"
#include "game/FavouriteTools.h"
#include "game/GameModelException.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOptions.h"
#include "game/Tool.h"
#include "graphics/Renderer.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"
#include "ui/Engine.h"

namespace
{
// The presets every run starts with; they are not stored.
constexpr ui::Colour StartPresets[] = {
	{ 255, 255, 255, 255 }, // white
	{ 0, 255, 255, 255 }, // cyan
	{ 255, 0, 255, 255 }, // magenta
	{ 255, 255, 0, 255 }, // yellow
	{ 255, 0, 0, 255 }, // red
	{ 0, 255, 0, 255 }, // green
	{ 0, 0, 255, 255 }, // blue
	{ 0, 0, 0, 255 }, // black
};
}

GameModel::GameModel() : GameModel(Client::Instance())
{
}

// activeSlots points into this very object, so a memberwise copy would still point at the source's
// slots.
GameModel::GameModel(Client &client) : client(client), activeSlots(&regularSlots)
{
	simulation = std::make_unique<Simulation>();
	// The renderer is handed a raw pointer to the simulation, so the simulation has to exist
	// first.
	renderer = std::make_unique<Renderer>(ui::Engine::Instance().Surface, simulation.get());
	// These modes are set before the preferences are read, so a mode set by that read is not
	// overwritten here.
	renderer->ReplaceRenderModes({ unsigned(RENDER_FIRE), unsigned(RENDER_EFFE), RENDER_BASC });
	renderer->ReplaceDisplayModes({});
	renderer->ChooseColourMode(0);

	ReadRendererAndSimulationPreferences();
	FavouriteTools::Instance().ReadFromPrefs(client);
	const UserSession signedIn = client.CurrentUser();
	// User id 0 counts as signed out and leaves currentUser default-constructed.
	if (signedIn.userId != 0)
		currentUser = signedIn;

	RebuildMenus();
	brushes = BuildBrushList();
	ReadDecorationPreferences();
	colourPresets.assign(std::begin(StartPresets), std::end(StartPresets));
	ReadUndoLimit();
}

GameModel::~GameModel()
{
	// Comes first, while all the state it could store still exists.
	WritePreferences();
	DeleteMenus();
	brushes.clear();
	simulation.reset();
	renderer.reset();
	placeSave.reset();
	clipboard.reset();
	currentOnlineSave.reset();
	currentSaveFile.reset();
	history.clear();
	redoSnapshot.reset();
	// The options and notifications are told about nothing more: no view outlives them.
	quickOptions.clear();
	notifications.clear();
}

// Calls the views synchronously. A view must not attach another one from inside a notification,
// because push_back can invalidate this loop's iterators.
void GameModel::Notify(void (GameView::*notification)(GameModel *))
{
	for (GameView *view : observers)
		(view->*notification)(this);
}

void GameModel::AttachView(GameView *view)
{
	observers.push_back(view);
	view->NotifySimulationChanged(this);
	view->NotifyRendererChanged(this);
	view->NotifyPauseStateChanged(this);
	view->NotifyCurrentSaveChanged(this);
	view->NotifyBrushSelectionChanged(this);
	view->NotifyMenusRebuilt(this);
	view->NotifyToolBarChanged(this);
	view->NotifySessionUserChanged(this);
	view->NotifyZoomChanged(this);
	view->NotifyColourSelectorShown(this);
	view->NotifyDecorationColourChanged(this);
	view->NotifyColourPresetsChanged(this);
	view->NotifyColourActivePresetChanged(this);
	view->NotifyQuickOptionsChanged(this);
	view->NotifyLastToolUsed(this);
	// Reaches the listeners of all quick options, not just the view being attached.
	RefreshQuickOptions();
}

Simulation *GameModel::CurrentSimulation()
{
	return simulation.get();
}

Renderer *GameModel::CurrentRenderer()
{
	return renderer.get();
}

Tool *GameModel::ToolInSlot(int slot)
{
	// The slot number means nothing without activeSlots: the same number can give another tool
	// once the other set is active.
	if (slot < 0 || slot >= SlotCount)
		return nullptr;
	return (*activeSlots)[std::size_t(slot)];
}

void GameModel::PutToolInSlot(int slot, Tool *tool)
{
	if (slot < 0 || slot >= SlotCount)
		return;
	(*activeSlots)[std::size_t(slot)] = tool;
	Notify(&GameView::NotifyToolSlotsChanged);
}

Tool *GameModel::LastTool()
{
	return lastTool;
}

void GameModel::SetLastTool(Tool *tool)
{
	// Choosing the same tool again is not announced, unlike PutToolInSlot, which notifies even
	// when the slot's content stays the same.
	if (tool == lastTool)
		return;
	lastTool = tool;
	Notify(&GameView::NotifyLastToolUsed);
}

float GameModel::ToolStrength() const
{
	return toolStrength;
}

void GameModel::SetToolStrength(float strength)
{
	toolStrength = strength;
}

std::vector<Brush *> GameModel::Brushes()
{
	std::vector<Brush *> list;
	for (const auto &brush : brushes)
		list.push_back(brush.get());
	return list;
}

Brush *GameModel::CurrentBrush()
{
	return brushes.empty() ? nullptr : brushes[std::size_t(currentBrush)].get();
}

int GameModel::CurrentBrushIndex() const
{
	return currentBrush;
}

void GameModel::SelectBrush(int index)
{
	if (brushes.empty())
		return;
	// Widened, then taken as unsigned: -1 is 2^64 - 1, so it picks what that leaves
	// modulo the count, not the last brush.
	const std::uint64_t wrapped = std::uint64_t(std::int64_t(index));
	// The remainder keeps currentBrush a valid index. With 3 brushes, 4 picks 1 and -1 picks 0, as
	// 2^64 - 1 divides by 3; with 4 brushes, -1 picks 3.
	currentBrush = int(wrapped % brushes.size());
	Notify(&GameView::NotifyBrushSelectionChanged);
}

void GameModel::BuildQuickOptions(GameController *controller)
{
	// Pointers obtained earlier from QuickOptions() dangle from here on.
	quickOptions.clear();
	quickOptions.push_back(std::make_unique<SandEffectOption>(this));
	quickOptions.push_back(std::make_unique<DrawGravOption>(this));
	quickOptions.push_back(std::make_unique<DecorationsOption>(this));
	quickOptions.push_back(std::make_unique<NGravityOption>(this));
	quickOptions.push_back(std::make_unique<AHeatOption>(this));
	quickOptions.push_back(std::make_unique<ConsoleShowOption>(this, controller));
	Notify(&GameView::NotifyQuickOptionsChanged);
	// Runs after the views have been told, so listeners they add in response also receive the
	// initial state.
	RefreshQuickOptions();
}

std::vector<QuickOption *> GameModel::QuickOptions()
{
	std::vector<QuickOption *> options;
	for (const auto &option : quickOptions)
		options.push_back(option.get());
	return options;
}

void GameModel::RefreshQuickOptions()
{
	for (const auto &option : quickOptions)
		option->NotifyListeners();
}

class OnlineSave *GameModel::OnlineSave()
{
	return currentOnlineSave.get();
}

SaveFile *GameModel::CurrentSaveFile()
{
	return currentSaveFile.get();
}

void GameModel::SetPlaceSave(GameSave *save)
{
	// Passing the save already held skips the copy and keeps that pointer valid; the views are
	// notified all the same.
	if (save != placeSave.get())
		placeSave.reset(save ? new GameSave(*save) : nullptr);
	Notify(&GameView::NotifyPlaceSaveChanged);
}

GameSave *GameModel::PlaceSave()
{
	return placeSave.get();
}

void GameModel::SetClipboard(GameSave *save)
{
	// The previous clipboard is deleted and null empties it. Never pass the pointer Clipboard()
	// returned: it would be deleted while still being stored.
	clipboard.reset(save);
}

GameSave *GameModel::Clipboard()
{
	return clipboard.get();
}

GameModel::SnapshotHistory GameModel::TakeHistory()
{
	// Leaves a definitely empty deque behind, so HistorySize() is 0 until SetHistory;
	// historyPosition is not touched.
	return std::exchange(history, SnapshotHistory());
}

void GameModel::SetHistory(SnapshotHistory newHistory)
{
	history = std::move(newHistory);
}

std::size_t GameModel::HistorySize() const
{
	return history.size();
}

unsigned GameModel::HistoryPosition() const
{
	return historyPosition;
}

void GameModel::SetHistoryPosition(unsigned position)
{
	// Stored unchecked; keeping it in step with the history is up to the caller.
	historyPosition = position;
}

Snapshot *GameModel::RedoSnapshot()
{
	return redoSnapshot.get();
}

void GameModel::SetRedoSnapshot(std::unique_ptr<Snapshot> snapshot)
{
	redoSnapshot = std::move(snapshot);
}

unsigned GameModel::UndoLimit() const
{
	return undoLimit;
}

UserSession GameModel::CurrentUser() const
{
	return currentUser;
}

void GameModel::SetCurrentUser(const UserSession &user)
{
	currentUser = user;
	Notify(&GameView::NotifySessionUserChanged);
}

void GameModel::SendVote(int direction)
{
	if (!currentOnlineSave)
		return;
	// A nonzero result means failure. Throwing here leaves the save's own score and the views as
	// they were.
	if (client.CastVote(currentOnlineSave->GetID(), direction))
		throw GameModelException(String("Could not vote: ") + client.GetLastError());
	currentOnlineSave->SetScoreMine(direction);
	Notify(&GameView::NotifyCurrentSaveChanged);
}

void GameModel::AddNotification(Notification *notification)
{
	notifications.emplace_back(notification);
	Notify(&GameView::NotifyNotificationsChanged);
}

void GameModel::RemoveNotification(Notification *notification)
{
	// Only addresses are compared, so a pointer that is not listed is never dereferenced and
	// nothing is deleted.
	auto found = std::find_if(notifications.begin(), notifications.end(),
		[notification](const std::unique_ptr<Notification> &held) { return held.get() == notification; });
	if (found != notifications.end())
		notifications.erase(found);
	Notify(&GameView::NotifyNotificationsChanged);
}

std::vector<Notification *> GameModel::Notifications()
{
	std::vector<Notification *> listed;
	for (const auto &notification : notifications)
		listed.push_back(notification.get());
	return listed;
}

void GameModel::AddLogLine(String line, bool alsoToStandardOutput)
{
	log.push_front(line);
	// Lines arrive one at a time, so one removal is enough: the 101st line pushes out the oldest
	// and 100 remain.
	if (log.size() > LogLimit)
		log.pop_back();
	// Notify cannot carry the extra line argument, hence a loop of its own. The log already
	// contains the line when the views hear of it.
	for (GameView *view : observers)
		view->NotifyLogLineAdded(this, line);
	if (alsoToStandardOutput)
		std::cout << line.EncodeUtf8() << std::endl;
}

std::deque<String> GameModel::LogLines() const
{
	return log;
}

void GameModel::ShowInfoTip(String text)
{
	infoTip = std::move(text);
	Notify(&GameView::NotifyInfoTipTextChanged);
}

String GameModel::InfoTip() const
{
	return infoTip;
}
