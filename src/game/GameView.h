#pragma once
// The game screen's window as the game model sees it: the model calls one of these after
// every change, on each attached view in the order of attaching. Each does nothing here;
// the screen's widgets give them their work.
#include "core/String.h"
#include "ui/Window.h"

class GameModel;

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
};
