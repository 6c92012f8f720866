#pragma once
// The state of the game screen: the simulation and its renderer, the menus with every
// tool, the brushes, the two four-slot tool selections, the decoration colour and its
// presets, the current save, the clipboard and the save being placed, the undo history,
// the log, the notifications, the info tip and a mirror of the signed-in user.
// Preferences are read when it is made and written back when it goes. Every change is
// announced to the attached views, in the order they were attached. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>
#include "client/UserSession.h"
#include "core/String.h"
#include "ui/Colour.h"
#include "ui/Point.h"

class Brush;
class Client;
class GameController;
class GameSave;
class GameView;
class Menu;
class Notification;
class OnlineSave;
class QuickOption;
class Renderer;
class SaveFile;
class Simulation;
class Snapshot;
class Tool;

class GameModel
{
public:
	static constexpr std::size_t LogLimit = 100;
	static constexpr unsigned UndoLimitMax = 200;
	static constexpr int MenuCount = 16;
	static constexpr int WallsMenu = 0;
	static constexpr int LifeMenu = 12;
	static constexpr int ToolsMenu = 13;
	static constexpr int FavouritesMenu = 14;
	static constexpr int DecorationMenu = 15;
	static constexpr int StartMenu = 8;
	static constexpr int SlotCount = 4;

	// With the program's client.
	GameModel();
	// Preferences, the signed-in user and the authorship record go through this client.
	explicit GameModel(Client &client);
	GameModel(const GameModel &) = delete;
	GameModel &operator=(const GameModel &) = delete;
	// Writes the preferences back (the client writes the file later) and deletes what the
	// model owns, the quick options, notifications and undo snapshots among it.
	~GameModel();
	// Stores the settings the model keeps in the client's preferences (no file is
	// written); done again when the model goes.
	void WritePreferences();

	// Appends the view and sends it the whole current state.
	void AttachView(GameView *view);

	Simulation *CurrentSimulation();
	Renderer *CurrentRenderer();

	// Menus and tools. Every tool pointer handed out lives until the next rebuild.
	void RebuildMenus();
	void RebuildFavouritesMenu();
	// The first tool with this identifier, menus 0 to 15 and then the unlisted tools;
	// null when none.
	Tool *FindTool(const ByteString &identifier);
	// The element tool of that element number; null when none.
	Tool *ElementToolById(int id);
	// menu: 0 to 15 (callers check).
	void SelectMenu(int menu);
	int CurrentMenuIndex() const;
	std::vector<Menu *> Menus();
	std::vector<Tool *> ToolBar();
	std::vector<Tool *> UnlistedTools();

	// Slots of the active set: 0 left, 1 right, 2 middle, 3 the replace-mode target.
	// May be null.
	Tool *ToolInSlot(int slot);
	void PutToolInSlot(int slot, Tool *tool);
	Tool *LastTool();
	void SetLastTool(Tool *tool);
	float ToolStrength() const;
	void SetToolStrength(float strength);

	std::vector<Brush *> Brushes();
	Brush *CurrentBrush();
	int CurrentBrushIndex() const;
	// Wraps any index onto the list (a negative one counted as 2^64 + index).
	void SelectBrush(int index);

	// The model's; the previous ones are deleted.
	void BuildQuickOptions(GameController *controller);
	std::vector<QuickOption *> QuickOptions();
	void RefreshQuickOptions();

	void SetDecorationColour(ui::Colour colour);
	ui::Colour DecorationColour() const;
	void ShowColourSelector(bool shown);
	bool ColourSelectorShown() const;
	std::vector<ui::Colour> ColourPresets() const;
	void SetActiveColourPreset(std::size_t preset);
	// All bits set when none is active.
	std::size_t ActiveColourPreset() const;
	void SetPresetColour(ui::Colour colour);

	// Each keeps a deep copy and loads it (null drops the current saves and loads nothing).
	void UseOnlineSave(class OnlineSave *save);
	void UseSaveFile(SaveFile *file);
	class OnlineSave *OnlineSave();
	SaveFile *CurrentSaveFile();
	void ClearSimulation();

	// Keeps a deep copy; null clears.
	void SetPlaceSave(GameSave *save);
	GameSave *PlaceSave();
	// Takes ownership of a newly made save.
	void SetClipboard(GameSave *save);
	GameSave *Clipboard();

	// The undo history, oldest first. The controller takes it out, applies its rules and
	// hands it back, so a snapshot always has exactly one owner.
	using SnapshotHistory = std::deque<std::unique_ptr<Snapshot>>;
	SnapshotHistory TakeHistory();
	void SetHistory(SnapshotHistory newHistory);
	std::size_t HistorySize() const;
	unsigned HistoryPosition() const;
	void SetHistoryPosition(unsigned position);
	Snapshot *RedoSnapshot();
	// Replaces (and deletes) the one held.
	void SetRedoSnapshot(std::unique_ptr<Snapshot> snapshot);
	unsigned UndoLimit() const;

	// Resuming first finishes a frame that was being advanced particle by particle.
	void SetPauseState(bool paused);
	bool IsPaused() const;
	void FrameStep(int frames);
	// Refuses a mode that is not an edge mode, keeping the one in force.
	void ApplyEdgeMode(int mode);
	int CurrentEdgeMode() const;

	// Switches; each but the gravity grid display refreshes the quick options, and each
	// shows its new state as the info tip.
	void ShowDecorations(bool shown);
	bool DecorationsShown() const;
	void SetGravityGridShown(bool shown);
	bool GravityGridShown() const;
	void SetNewtonianGravity(bool enabled);
	bool NewtonianGravityEnabled() const;
	void SetAmbientHeat(bool enabled);
	bool AmbientHeatEnabled() const;
	void SetBrokenState(bool enabled);
	bool BrokenStateEnabled() const;

	// The zoom window: the scope square of the field and where its magnified picture
	// lies on the screen. The setters keep the scope inside the field and the picture
	// inside the surface.
	void SetZoomEnabled(bool enabled);
	void SetZoomPosition(ui::XY position);
	void SetZoomWindowPosition(ui::XY position);
	void SetZoomSize(int size);
	void SetZoomFactor(int factor);
	bool ZoomEnabled() const;
	int ZoomSize() const;
	int ZoomFactor() const;
	// Whether the screen point lies on the shown magnified picture (edges included).
	bool MouseInZoom(ui::XY point) const;
	// The field point under a screen point on the magnified picture, always inside the
	// field; any other point unchanged.
	ui::XY MapThroughZoom(ui::XY point) const;

	UserSession CurrentUser() const;
	void SetCurrentUser(const UserSession &user);
	// Throws GameModelException when the vote fails; nothing without a current online save.
	void SendVote(int direction);

	// Owned by the model from now on.
	void AddNotification(Notification *notification);
	// Deletes it when listed.
	void RemoveNotification(Notification *notification);
	std::vector<Notification *> Notifications();

	// Keeps the newest 100 lines.
	void AddLogLine(String line, bool alsoToStandardOutput);
	// Newest first.
	std::deque<String> LogLines() const;
	void ShowInfoTip(String text);
	String InfoTip() const;

private:
	using SlotSet = std::array<Tool *, SlotCount>;

	Client &client;
	std::vector<std::unique_ptr<Notification>> notifications;
	std::unique_ptr<GameSave> clipboard;
	std::unique_ptr<GameSave> placeSave;
	std::deque<String> log;
	std::vector<GameView *> observers;
	std::vector<Tool *> toolBar;
	std::vector<Tool *> elementTools;
	std::vector<std::unique_ptr<Tool>> unlistedTools;
	std::unique_ptr<Simulation> simulation;
	std::unique_ptr<Renderer> renderer;
	std::vector<std::unique_ptr<Menu>> menus;
	std::vector<std::unique_ptr<QuickOption>> quickOptions;
	int currentMenu = -1;
	int currentBrush = 0;
	std::vector<std::unique_ptr<Brush>> brushes;
	std::unique_ptr<class OnlineSave> currentOnlineSave;
	std::unique_ptr<SaveFile> currentSaveFile;
	Tool *lastTool = nullptr;
	SlotSet *activeSlots;
	SlotSet decorationSlots{};
	SlotSet regularSlots{};
	UserSession currentUser;
	float toolStrength = 1.0f;
	SnapshotHistory history;
	std::unique_ptr<Snapshot> redoSnapshot;
	std::uint32_t historyPosition = 0;
	std::uint32_t undoLimit = 0;
	std::size_t activeColourPreset = 0;
	std::vector<ui::Colour> colourPresets;
	bool colourSelectorShown = false;
	ui::Colour decorationColour = ui::Colour(255, 0, 0, 255);
	int edgeMode = 0;
	String infoTip;

	// Each attached view, in attach order.
	void Notify(void (GameView::*notification)(GameModel *));
	// The closing notifications of every menu rebuild.
	void NotifyMenusAndSlots();

	void ReadRendererAndSimulationPreferences();
	void ReadDecorationPreferences();
	void ReadUndoLimit();

	// Deletes the menus with their tools (the favourites menu emptied first) and the
	// unlisted tools.
	void DeleteMenus();
	void MakeElementTools();
	void MakeLifeWallAndSimulationTools();
	void MakeInterfaceAndDecorationTools();

	// The save's options, a cleared field and the save loaded at (0, 0); true when loaded.
	bool ApplySave(GameSave *save, bool restartGravity);
	void SettleOnlineAuthorship();
	// The zoom squares pulled back inside the field and the surface; with keepWindow a
	// factor too large where the picture stands is lowered instead of moving it.
	void KeepZoomInside(bool keepWindow = false);
	void SwitchTip(const char *what, bool on);
};
