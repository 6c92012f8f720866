/*
 * Keeps the view's simple state and its links to the rest of the game screen. The renderer and the
 * zoom flag are copied from the model when it notifies, while the controller comes through
 * AttachController. Both pointers are borrowed, and DetachController nulls them, so later code has
 * to allow for null.
 */
#include "game/GameView.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "graphics/Raster.h"
#include "graphics/Renderer.h"

GameView::GameView() : ui::Window(ui::XY(0, 0), ui::XY(WINDOWW, WINDOWH))
{
	MakeBar();
	hudText = FixedComposer();
	// Longer than any heads-up line, so composing them never grows storage mid-game.
	hudText.Reserve(256);
	hudLine.reserve(256);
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
	// Without a renderer, before the first NotifyRendererChanged or after detaching, only the
	// view's own flag changes.
	if (renderer)
		renderer->debugHud = shown;
}

bool GameView::DebugHUDShown() const
{
	return debugHudShown;
}
