#pragma once
// The game screen's window: the field with its previews and heads-up texts, the bottom
// bar, the tool bar and the right column. The game model calls one of the Notify
// operations after every change, on each attached view in the order of attaching; every
// click and key goes on to the game controller.
#include "core/Composer.h"
#include "core/String.h"
#include "ui/Window.h"

#include <deque>
#include <memory>
#include <vector>
#include "game/SplitButton.h"
#include "game/ToolButton.h"
#include "simulation/PointSample.h"

class Brush;
class Client;
class Notification;
class Tool;
namespace ui
{
class ButtonAction;
}
class GameController;
class GameModel;
class PixelImage;
class Renderer;

class GameView : public ui::Window
{
public:
	// The whole surface, at its top-left corner.
	GameView();

	virtual void NotifySimulationChanged(GameModel *sender);
	virtual void NotifyRendererChanged(GameModel *sender);
	virtual void NotifyPauseStateChanged(GameModel *sender);
	virtual void NotifyCurrentSaveChanged(GameModel *sender);
	virtual void NotifyBrushSelectionChanged(GameModel *sender);
	virtual void NotifyMenusRebuilt(GameModel *sender);
	virtual void NotifyToolBarChanged(GameModel *sender);
	virtual void NotifyToolSlotsChanged(GameModel *sender);
	virtual void NotifyLastToolUsed(GameModel *sender);
	virtual void NotifySessionUserChanged(GameModel *sender);
	virtual void NotifyZoomChanged(GameModel *sender);
	virtual void NotifyColourSelectorShown(GameModel *sender);
	virtual void NotifyDecorationColourChanged(GameModel *sender);
	virtual void NotifyColourPresetsChanged(GameModel *sender);
	virtual void NotifyColourActivePresetChanged(GameModel *sender);
	virtual void NotifyQuickOptionsChanged(GameModel *sender);
	virtual void NotifyPlaceSaveChanged(GameModel *sender);
	// Where the piece being placed lies against the cursor; a new piece starts at none.
	ui::XY PlaceSaveOffset() const { return placeSaveOffset; }
	void SetPlaceSaveOffset(ui::XY offset) { placeSaveOffset = offset; }
	virtual void NotifyNotificationsChanged(GameModel *sender);
	virtual void NotifyLogLineAdded(GameModel *sender, String line);
	virtual void NotifyInfoTipTextChanged(GameModel *sender);

	// Not owned; given once by the controller that made the view.
	void AttachController(GameController *controller);
	// The controller and its model are going while the view stays on the window stack:
	// the view forgets them and keeps only its own state.
	void DetachController();

	// The last mouse position in window pixels, and the same mapped into the field.
	ui::XY MousePosition() const;
	ui::XY MouseInSimulation() const;

	// What lies under the cursor, for the heads-up text.
	void SetSample(PointSample sample);
	PointSample Sample() const;

	// A stamp, copy, cut or placement is in progress.
	bool IsSelecting() const;
	void BeginStampSelection();
	// The zoom window is shown and still moves with the cursor.
	bool ZoomFollowsCursor() const;

	void SetHudShown(bool shown);
	bool HudShown() const;
	// Also the renderer's debug flag, once the renderer is known.
	void SetDebugHUD(bool shown);
	bool DebugHUDShown() const;

	// --- Input: the controller's gates, the pointer and the keys ---
	void DispatchTick(float dt) override;
	void DispatchDraw() override;
	void DispatchMouseMove(int x, int y, int dx, int dy) override;
	void DispatchMouseDown(int x, int y, unsigned button) override;
	void DispatchMouseUp(int x, int y, unsigned button) override;
	void DispatchMouseWheel(int x, int y, int delta) override;
	void DispatchKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void DispatchKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void OnBlur() override;
	void OnMouseMove(int x, int y, int dx, int dy) override;
	void OnMouseDown(int x, int y, unsigned button) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int delta) override;
	void OnKeyPress(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;
	void OnKeyRelease(int key, int scan, bool repeat, bool shift, bool ctrl, bool alt) override;

	void EnableShiftBehaviour();
	void DisableShiftBehaviour();
	void EnableCtrlBehaviour();
	void DisableCtrlBehaviour();
	void EnableAltBehaviour();
	void DisableAltBehaviour();
	void UpdateDrawMode();
	void UpdateToolStrength();
	// Alt's snapping of a line's end (to the axes or a diagonal) and of a rectangle's
	// corner (to a square).
	static ui::XY SnapLine(ui::XY from, ui::XY to);
	static ui::XY SnapRect(ui::XY from, ui::XY to);
	int CurrentDrawMode() const
	{
		return drawMode;
	}
	int CurrentSelectMode() const
	{
		return selectMode;
	}
	// A mouse button holds a stroke; a line's or box's start, already in the field; and
	// whether Alt snaps its end.
	bool MouseHeld() const
	{
		return mouseHeld;
	}
	ui::XY LineStart() const
	{
		return drawStart;
	}
	bool LineSnapOn() const
	{
		return lineSnap;
	}
	ui::XY SelectionStart() const
	{
		return selectStart;
	}
	ui::XY SelectionEnd() const
	{
		return selectEnd;
	}
	bool ZoomFixed() const
	{
		return zoomFixed;
	}

	// --- The screen's widgets and what the notifications change in them ---
	~GameView() override;
	void DisplayTooltip(ui::XY position, String text) override;
	void OnTick(float dt) override;
	void OnDraw() override;

	// Sets the screenshot request: the next paint writes the field to a file.
	void RequestScreenshot();
	// Writes the encoded picture under the next free screenshot name with that suffix
	// (the P key's numbering, so neither overwrites the other): the name, or empty
	// when the file could not be written.
	ByteString WriteScreenshotFile(const std::vector<char> &bytes, const ByteString &suffix);
	// The recording's time stamp, 0 when recording is off (see the painting file).
	int SetRecording(bool record);

	// The tool bar's positions follow the mouse along the bar.
	void UpdateToolButtonScroll();
	// Where the first tool button lies, for a bar of that total width (the buttons with
	// their gaps) and the mouse at that x: the bar scrolls as the mouse moves along it.
	static int ToolBarStart(int total, int mouseX);
	void UpdateSaveButtonTooltips();

	// Window widgets the tests and the controller look at.
	struct BarButtons
	{
		ui::Button *scrollBar = nullptr;
		ui::Button *search = nullptr;
		ui::Button *reload = nullptr;
		SplitButton *save = nullptr;
		ui::Button *upVote = nullptr;
		ui::Button *downVote = nullptr;
		ui::Button *tags = nullptr;
		ui::Button *clear = nullptr;
		SplitButton *login = nullptr;
		ui::Button *simulationOptions = nullptr;
		ui::Button *renderOptions = nullptr;
		ui::Button *pause = nullptr;
		ui::Button *elementSearch = nullptr;
		ui::Button *colourPicker = nullptr;
	};
	const BarButtons &Bar() const
	{
		return bar;
	}
	const std::vector<ui::Button *> &QuickOptionButtons() const
	{
		return quickOptionButtons;
	}
	const std::vector<ui::Button *> &MenuButtons() const
	{
		return menuButtons;
	}
	const std::vector<ToolButton *> &ToolButtons() const
	{
		return toolButtons;
	}
	const std::vector<ToolButton *> &ColourPresetButtons() const
	{
		return colourPresetButtons;
	}
	const std::vector<ui::Button *> &NotificationButtons() const
	{
		return notificationButtons;
	}
	// The menu index of a menu button.
	static int MenuOfButton(const ui::Button *button);
	int PendingMenu() const
	{
		return pendingMenu;
	}

	// The heads-up state, for the controller's end of frame and the tests.
	struct LogEntry
	{
		String text;
		int life;
	};
	const std::deque<LogEntry> &ShownLog() const
	{
		return shownLog;
	}
	int IntroCounter() const
	{
		return introCounter;
	}
	bool IsRecording() const
	{
		return recording;
	}
	int ScreenshotCounter() const
	{
		return screenshotCounter;
	}
	int RecordingFrameCounter() const
	{
		return recordingFrameCounter;
	}
	struct Tip
	{
		String text;
		int fade = 0;
		bool requested = false;
		ui::XY position = ui::XY(-1, -1);
	};
	const Tip &ButtonTip() const
	{
		return buttonTip;
	}
	const Tip &ToolTipShown() const
	{
		return toolTip;
	}
	const Tip &InfoTipShown() const
	{
		return infoTip;
	}
	static String IntroductionText();

	// The names of what lies under the cursor, as the heads-up text needs them; they
	// are appended to the text being composed, so a frame's line allocates nothing.
	class SampleNames
	{
	public:
		virtual ~SampleNames() = default;
		virtual void AppendName(StringComposer &text, int type, int ctype) = 0;
		virtual bool IsValidElement(int type) = 0;
		virtual bool HasProperty(int type, int mask) = 0;
		virtual void AppendWallName(StringComposer &text, int wall) = 0;
	};
	// The sample line of the heads-up text, appended to text (numbers in its format).
	static void ComposeSampleText(StringComposer &text, const PointSample &sample, bool debug, SampleNames &names);
	static String SampleText(const PointSample &sample, bool debug, SampleNames &names);
	// The second heads-up line, shown with the debug HUD.
	static void ComposeSampleDebugText(StringComposer &text, const PointSample &sample, bool ambientHeat);
	static String SampleDebugText(const PointSample &sample, bool ambientHeat);
	// True for the particle types whose ctype holds a wavelength.
	static bool CarriesWavelength(const PointSample &sample);

private:
	// The heads-up texts' number format: fixed, two decimals.
	static StringComposer FixedComposer();
	class MenuAction;
	class OptionAction;
	class OptionListener;
	class ToolAction;
	class BarActions;
	std::unique_ptr<SampleNames> sampleNames;
	int DrawModeFromKeys() const;
	void ToolButtonPressed(ToolButton *button, Tool *tool);
	void FinishSelection(int rawY);
	// Select mode 1 (stamp), 2 (copy) or 3 (cut), waiting for its first corner.
	void StartSelection(int mode);
	// A stamp or the clipboard is placed from the cursor on.
	void StartPlacingAtCursor();
	// The key table; false when no entry took the key.
	bool HandleShortcut(int key, bool shift, bool ctrl, bool alt);
	void ToggleIntro();
	// A key, a click or an opened save cuts the introduction short: it fades from here
	// on, and the FPS line shows once it is down to it.
	static constexpr int IntroCut = 50;
	void CutIntro();

	BarButtons bar;
	std::vector<ui::Button *> quickOptionButtons;
	std::vector<ui::Button *> menuButtons;
	std::vector<ToolButton *> toolButtons;
	std::vector<Tool *> toolBarTools; // the tool of each tool button
	std::vector<ToolButton *> colourPresetButtons;
	std::vector<ui::Button *> notificationButtons;
	std::deque<LogEntry> shownLog;
	Tip buttonTip;
	Tip toolTip;
	Tip infoTip;

	bool drewThisTick = false;
	bool cursorInZoom = false;
	bool lineSnap = false;
	bool shiftHeld = false;
	bool ctrlHeld = false;
	bool altHeld = false;
	int pendingMenu = -1;
	bool lastToolOnCells = false;
	bool lastToolSimulation = false;
	bool decorationToolSelected = false;
	bool windToolInSlot0 = false;
	int strokeSlot = 0;
	int currentSaveKind = 0;
	int lastMenu = -1;
	int introCounter = 2048;
	String introText;
	// The heads-up lines are composed anew every frame into these.
	StringComposer hudText;
	String hudLine;
	bool screenshotRequested = false;
	int screenshotCounter = 0;
	bool recording = false;
	int recordingFolder = 0;
	int recordingFrameCounter = 0;
	ui::XY currentPoint;
	ui::XY lastPoint;
	Brush *brush = nullptr;
	bool userKnown = false;
	bool saveButtonAllowed = true;
	int drawMode = 0;
	ui::XY drawStart;
	ui::XY drawEnd;
	std::unique_ptr<PixelImage> placeSaveThumbnail;
	ui::XY placeSaveOffset;

	void MakeBar();
	void RemoveAndDelete(ui::Button *button);
	// Out of the window, not deleted, and no longer the window's.
	void TakeOut(ui::Component *component);
	template<class Buttons>
	void RemoveAndDeleteAll(Buttons &buttons);
	void SetCtrlLook(bool held);
	void FadeTip(Tip &tip, float dt, bool keepStrong);
	void PaintLog();
	void PaintHeadsUp();
	void PaintTips();
	void WriteCaptures();
	// What reaches the controller: the buttons' actions, the slots it announces to the
	// script host, and its parts of the tick and the paint.
	void AttachBarActions();
	ui::ButtonAction *MakeToolAction(Tool *tool);
	ui::ButtonAction *MakeColourPresetAction(int preset);
	ui::ButtonAction *MakeNotificationAction(Notification *notification);
	ui::ButtonAction *MakeCloseNotificationAction(Notification *notification);
	void ChooseNoColourPreset();
	void AnnounceSlots(Tool *const *slots);
	// Zoom follow, the stroke's repeat and the sign-link tips.
	void TickInput();
	void AdvanceWorld();
	void DrawPreviews();
	// The controller's client; the program's own while no controller is attached.
	Client &SessionClient();
	// Null while no controller can name elements.
	SampleNames *ElementNames();
	bool AmbientHeatShown();
	int ReplaceFlagsShown();
	// Into the model's log, which shows it; into the view's own while no model is known.
	void ReportToLog(String line);
	GameModel *model = nullptr; // the sender of the notifications

	// The next free numbered file: prefix + six digits + suffix; the counter moves past
	// names in use. Empty, and logged, when a look-up fails (a folder it may not read).
	ByteString NextFreeName(const ByteString &prefix, int &counter, const ByteString &suffix);
	// Writes bytes to the next free numbered file and moves the counter past it. name is
	// the name tried, empty when none was found.
	bool WriteNumberedFile(const std::vector<char> &bytes, const ByteString &prefix, int &counter,
		const ByteString &suffix, ByteString &name);

	enum SelectMode
	{
		SelectNone = 0,
		SelectStamp = 1,
		SelectCopy = 2,
		SelectCut = 3,
		SelectPlace = 4,
	};

	GameController *controller = nullptr;
	Renderer *renderer = nullptr;
	bool zoomShown = false;
	bool zoomFixed = false;
	bool mouseHeld = false;
	bool hudShown = true;
	bool debugHudShown = false;
	int selectMode = SelectNone;
	ui::XY selectStart = ui::XY(0, 0);
	ui::XY selectEnd = ui::XY(0, 0);
	ui::XY mousePosition = ui::XY(0, 0);
	ui::XY mouseInSimulation = ui::XY(0, 0);
	PointSample sample = InsideSample();

	static PointSample InsideSample()
	{
		PointSample inside;
		inside.inside = true;
		return inside;
	}
};
