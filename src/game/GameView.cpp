#include "game/GameView.h"
#include "graphics/Raster.h"

GameView::GameView() : ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH))
{
}

void GameView::NotifySimulationChanged(GameModel *)
{
}

void GameView::NotifyRendererChanged(GameModel *)
{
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

void GameView::NotifyZoomChanged(GameModel *)
{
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
