#pragma once
// The game screen's window as the game model sees it: the model calls one of these after
// every change, on each attached view in the order of attaching. Each does nothing here;
// the screen's widgets give them their work.
#include "core/String.h"
#include "simulation/PointSample.h"
#include "ui/Window.h"

class GameController;
class GameModel;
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
	// Keeps the positions; drawing with the pointer is not built yet.
	void OnMouseMove(int x, int y, int dx, int dy) override;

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

private:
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
