/*
 * Passes the watched preview's open request and its save to the game.
 */
#include "screens/preview/SaveOpenCallback.h"
#include "screens/preview/PreviewController.h"

void GameController::SaveOpenCallback::ControllerFinished()
{
	if (preview)
		game->PreviewFinished(preview->OpenRequested(), preview->PreviewedSave());
}
