#pragma once
// The game screen's controller: it owns the view and the model, advances the world every
// tick, offers every input event to the script interface before acting on it, steers
// the stick figures, follows sign links, turns the client's announcements into
// notifications, and carries out what the view's buttons and keys ask for. Main thread
// only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "client/AvailableUpdate.h"
#include "client/ClientListener.h"
#include "core/Composer.h"
#include "core/MathHelpers.h"
#include "core/String.h"
#include "game/ScreenMakers.h"
#include "game/ScriptingSeam.h"
#include "ui/Colour.h"
#include "ui/Point.h"

class Brush;
class Client;
class CommandInterface;
class DebugInfo;
class GameModel;
class GameSave;
class GameView;
class Notification;
class OnlineSave;
class SaveFile;
class Snapshot;
class Tool;

class GameController : public ClientListener
{
public:

	// With the program's client. The engine's surface must be set first: the model's
	// renderer draws into it.
	GameController();
	// Preferences, the session and announcements go through this client; the script
	// host and the console come from the scripting layer's makers, the other screens
	// from the screens' makers.
	explicit GameController(Client &client, ScriptingSeam scripting = {}, ScreenMakers screens = {});
	GameController(const GameController &) = delete;
	GameController &operator=(const GameController &) = delete;
	~GameController() override;

	// Stores what the model and the console keep in the preferences, as the destructor
	// does, so that the program can write the file before anything closes.
	void StorePreferences();

	GameView *View();
	GameModel *Model();
	CommandInterface *ScriptInterface();
	// The client the screen was made with; the view asks it about the session and the
	// authorship record too.
	Client &ProgramClient();
	// The interpreter from now on; it learns the game window and the four selected tools
	// at once.
	void UseScriptInterface(std::unique_ptr<CommandInterface> interface);
	// The game screen's view, the console's window or a kept screen's window: windows
	// this controller deletes.
	bool OwnsWindow(const ui::Window *window) const;

	// Client announcements.
	void NotifyUpdateAvailable(Client *sender) override;
	void NotifySessionChanged(Client *sender) override;
	void NotifyNewNotification(Client *sender, std::pair<String, ByteString> notification) override;
	// The model forgets the entry and deletes it.
	void RemoveNotification(Notification *notification);
	// The entry's text for an update on that channel; empty for an unknown channel,
	// which gets no entry.
	static String UpdateNotificationText(int channel);
	// What the updater prompt asks about that update.
	static String UpdatePromptText(const AvailableUpdate &update);
	void Install();
	void SetDebugFlags(int flags);
	int DebugFlags() const;

	// The view's hooks: true lets the view act on the event, false means consumed.
	bool ViewMouseMove(int x, int y, int dx, int dy);
	bool ViewMouseWheel(int x, int y, int delta);
	bool ViewMouseTick();
	bool ViewMouseDown(int x, int y, unsigned button);
	// kind: 0 ordinary, 1 the view lost the focus, 2 the view ended the stroke.
	bool ViewMouseUp(int x, int y, unsigned button, unsigned char kind);
	bool ViewKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	bool ViewKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt);
	void AdvanceFrame();
	void EndOfFrame();
	// The last sign whose box holds the field point; -1 when none.
	int GetSignAt(int x, int y);

	// Tool selection.
	Tool *ToolInSlot(int slot);
	void AssignTool(int slot, Tool *tool);
	void AssignToolByIdentifier(int slot, const ByteString &identifier);
	void SetLastTool(Tool *tool);
	void AnnounceToolSelection(int slot, Tool *tool);
	int ReplaceModeFlags();
	void SetReplaceModeFlags(int flags);
	void SelectMenu(int menu);
	int CountMenus(bool visibleOnly);
	void NextBrush();
	void RefreshFavouritesMenu();

	// Window points and field points.
	ui::XY ScreenToSimulation(ui::XY point);
	bool IsInZoomWindow(ui::XY point);
	static ui::XY SnapToCell(ui::XY point);

	// Drawing with the tool of a slot and the current brush; nothing when either is missing.
	void DrawPoints(int slot, ui::XY oldPoint, ui::XY newPoint, bool held);
	void DrawLine(int slot, ui::XY point1, ui::XY point2);
	void DrawRect(int slot, ui::XY point1, ui::XY point2);
	void DrawFill(int slot, ui::XY point);
	void ToolClick(int slot, ui::XY point);

	// Brush, zoom window and grid.
	void ResizeBrush(ui::XY radius);
	void AdjustBrushSize(int delta, bool logarithmic, bool xOnly, bool yOnly);
	void AdjustZoomSize(int delta, bool logarithmic);
	void SetZoomEnabled(bool enabled);
	void SetZoomPosition(ui::XY cursor);
	void AdjustGridSize(int direction);
	void SetToolStrength(float strength);

	// World commands and display switches.
	void SetPaused(bool paused);
	void TogglePaused();
	void FrameStep();
	void SwitchGravity();
	void SwitchAir();
	void ToggleNewtonianGravity();
	void ToggleAmbientHeat();
	bool AmbientHeatOn();
	void ToggleBrokenState();
	void ShowDecorations(bool shown);
	void ToggleDecorations();
	void ToggleGravityGrid();
	void InvertAir();
	void ResetAir();
	void ClearSparks();
	// Nothing for an index outside the preset table.
	void ApplyRenderPreset(int preset);
	void ShowHud(bool shown);
	bool IsHudShown();
	void ShowDebugHud(bool shown);
	bool IsDebugHudShown();
	// The recording's time stamp, 0 when stopped (or when it could not start).
	int SetFrameRecording(bool record);
	void SetColour(ui::Colour colour);
	void SetActiveColourPreset(int preset);

	// For the heads-up text.
	const ByteString &ElementResolve(int type, int ctype);
	bool IsValidElement(int type);
	int ElementHasProperty(int type, int mask);
	const String &WallName(int wall);
	// index: a valid sign index.
	String SignText(int index);

	// Saves, undo, clipboard and stamps.
	void PushUndoSnapshot();
	void UndoStep();
	void RedoStep();
	void CopyRegionToClipboard(ui::XY point1, ui::XY point2, bool pressure);
	void CutRegion(ui::XY point1, ui::XY point2, bool pressure);
	// The new stamp's id; empty on failure.
	ByteString SaveRegionAsStamp(ui::XY point1, ui::XY point2, bool pressure);
	// False when there is no clipboard to place.
	bool LoadClipboard();
	void LoadStamp(GameSave *save);
	// L: the first stamp of the index to place, or an error when it does not read. False
	// when the index names none.
	bool LoadNewestStamp();
	void TranslateSave(ui::XY offset);
	void TransformSave(Mat2 transform);
	void PasteAt(ui::XY point, bool pressure);
	void ReloadSimulation();
	void ClearSimulation();
	void UseSaveFile(SaveFile *file);
	void UseOnlineSave(OnlineSave *save);
	void OpenLocalSaveWindow(bool asCurrent);
	void OpenSaveWindow();
	void SaveAsCurrent();
	void VoteOnSave(int direction);

	// What the other screens hand back when they finish.
	// The preview's callback; it lives with the preview, which the game cannot name.
	class SaveOpenCallback;
	// A save chosen in the browser (none: nothing), loaded behind one undo step; false
	// when there was none or the model refused it (an error is shown).
	bool OpenChosenSave(OnlineSave *save);
	void PreviewFinished(bool openRequested, OnlineSave *save);
	void TagsFinished();
	// The quick options refreshed and the preferences file written at once.
	void OptionsFinished();
	// A stamp with an error text shows it and is still placed; one without content (its
	// file gone) shows "Error loading stamp", places nothing and keeps its index place.
	void StampChosen(SaveFile *stamp, bool moveToFront);
	// A file from the local browser, loaded behind one undo step.
	void LocalFileChosen(std::unique_ptr<SaveFile> file);
	// The save-to-computer dialog wrote this file; it stays the dialog's.
	void LocalFileWritten(SaveFile *file);
	// An upload went through; a new save counts the user's own up vote.
	void UploadFinished(OnlineSave save, bool newSave);
	// The decoration colour and the active preset take it.
	void ColourChosen(ui::Colour colour);

	// The other screens.
	// The save browser's callback; it lives with the browser, which the game cannot name.
	class SearchCallback;
	void OpenSearch(String query);
	void ShowSavePreview(int saveId, int saveDate, bool instant);
	void OpenSavePreview();
	void OpenTags();
	void OpenLogin();
	void OpenProfile();
	void OpenOptions();
	void OpenRenderOptions();
	void OpenConsole();
	void CloseConsole();
	void OpenStamps();
	void OpenLocalBrowse();
	void OpenColourPicker();
	void OpenElementSearch();
	// The answer to "Run Updater": the game view leaves the stack and the update starts.
	void RunUpdater();

private:
	Client &client;
	bool firstFrame = true;
	int pendingSign = -1;
	// The signs' shown texts, looked at every tick, composed into kept storage.
	StringComposer signText;
	String signLine;
	GameView *view;
	GameModel *model;
	std::unique_ptr<CommandInterface> commandInterface;
	ScriptingSeam scripting;
	// Made on the first request to open it and kept to the end, so its history stays.
	std::unique_ptr<ConsoleScreen> console;
	// Made at the first opening and kept to the end, so its query, page and filters stay.
	std::unique_ptr<ScreenHandle> search;
	ScreenMakers screens;
	// The sign-in screen while it is open, and screens that have ended but whose window
	// another window still covers: each is deleted once its window is off the stack.
	std::unique_ptr<ScreenHandle> login;
	// The tag editor and the render options while open; the options screen is kept
	// after it closes until it opens again.
	std::unique_ptr<ScreenHandle> tags;
	std::unique_ptr<ScreenHandle> options;
	std::unique_ptr<ScreenHandle> renderOptions;
	// The save preview while it is open.
	std::unique_ptr<ScreenHandle> preview;
	std::unique_ptr<ScreenHandle> stamps;
	std::vector<std::unique_ptr<ScreenHandle>> endedScreens;
	// Drawn and asked for keys in this order, each while its bit is in the flags.
	std::vector<std::unique_ptr<DebugInfo>> debugInfo;
	int debugFlags = 0;

	// A snapshot carrying a copy of the work's authorship; null when none could be made.
	std::unique_ptr<Snapshot> SnapshotWithAuthorship();
	void RestoreWithAuthorship(const Snapshot &snapshot);
	// The model's copy of the save becomes the piece being placed, decoded; bytes that
	// do not read show "Error loading stamp" and place nothing.
	void PlaceCopyOf(GameSave *save);
	// One line in the game screen's log where a screen, the console or the updater would
	// open but its maker was left empty.
	void NotAvailable(const String &line);
	// Pushes the new screen's window; a screen of that kind kept before is put aside
	// first. False (nothing made) while the old one's window is still on the stack.
	bool OpenKeptScreen(std::unique_ptr<ScreenHandle> &kept,
		const std::function<std::unique_ptr<ScreenHandle>()> &make);
	// Deletes the ended screens whose windows are off the stack.
	void DeleteEndedScreens();
	void AnnounceAllSlots();
	// The element a stick figure not on the field will throw: that of the right button's
	// element tool, else DUST.
	int StickmanElementFromSlot();
	// The slot's tool and the current brush; null when either is missing.
	Tool *DrawingTool(int slot, Brush *&brush);
	// The same, made the last tool used and set to the strength.
	Tool *BeginDrawing(int slot, float strength, Brush *&brush);
};
