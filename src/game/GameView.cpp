#include "game/GameView.h"
#include "game/GameModel.h"
#include "graphics/Raster.h"

GameView::GameView() : ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH))
{
	MakeBar();
}

void GameView::NotifySimulationChanged(GameModel *)
{
}

void GameView::NotifyRendererChanged(GameModel *sender)
{
	renderer = sender->CurrentRenderer();
}

void GameView::NotifyZoomChanged(GameModel *sender)
{
	zoomShown = sender->ZoomEnabled();
}
