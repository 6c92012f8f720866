#include "game/GameView.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "graphics/Raster.h"
#include "graphics/Renderer.h"

GameView::GameView() : ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH))
{
}

void GameView::NotifySimulationChanged(GameModel *)
{
}

void GameView::NotifyRendererChanged(GameModel *sender)
{
	renderer = sender->CurrentRenderer();
}

void GameView::NotifyPauseStateChanged(GameModel *)
{
}

void GameView::NotifyCurrentSaveChanged(GameModel *)
{
}

void GameView::NotifyBrushSelectionChanged(GameModel *)
{
}

void GameView::NotifyMenusRebuilt(GameModel *)
{
}

void GameView::NotifyToolBarChanged(GameModel *)
{
}

void GameView::NotifyToolSlotsChanged(GameModel *)
{
}

void GameView::NotifyLastToolUsed(GameModel *)
{
}

void GameView::NotifySessionUserChanged(GameModel *)
{
}

void GameView::NotifyZoomChanged(GameModel *sender)
{
	zoomShown = sender->ZoomEnabled();
}

void GameView::NotifyColourSelectorShown(GameModel *)
{
}

void GameView::NotifyDecorationColourChanged(GameModel *)
{
}

void GameView::NotifyColourPresetsChanged(GameModel *)
{
}

void GameView::NotifyColourActivePresetChanged(GameModel *)
{
}

void GameView::NotifyQuickOptionsChanged(GameModel *)
{
}

void GameView::NotifyPlaceSaveChanged(GameModel *)
{
}

void GameView::NotifyNotificationsChanged(GameModel *)
{
}

void GameView::NotifyLogLineAdded(GameModel *, String)
{
}

void GameView::NotifyInfoTipTextChanged(GameModel *)
{
}

void GameView::AttachController(GameController *newController)
{
	controller = newController;
}

void GameView::DetachController()
{
	controller = nullptr;
	renderer = nullptr;
}

ui::XY GameView::MousePosition() const
{
	return mousePosition;
}

ui::XY GameView::MouseInSimulation() const
{
	return mouseInSimulation;
}

void GameView::OnMouseMove(int x, int y, int, int)
{
	mousePosition = ui::XY(x, y);
	if (controller)
		mouseInSimulation = controller->ScreenToSimulation(mousePosition);
}

void GameView::SetSample(PointSample newSample)
{
	sample = newSample;
}

PointSample GameView::Sample() const
{
	return sample;
}

bool GameView::IsSelecting() const
{
	return selectMode != SelectNone;
}

void GameView::BeginStampSelection()
{
	selectMode = SelectStamp;
	selectStart.x = -1;
	mouseHeld = false;
}

bool GameView::ZoomFollowsCursor() const
{
	return zoomShown && !zoomFixed;
}

void GameView::SetHudShown(bool shown)
{
	hudShown = shown;
}

bool GameView::HudShown() const
{
	return hudShown;
}

void GameView::SetDebugHUD(bool shown)
{
	debugHudShown = shown;
	if (renderer)
		renderer->debugHud = shown;
}

bool GameView::DebugHUDShown() const
{
	return debugHudShown;
}
