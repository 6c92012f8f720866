/*
 * Passes what a save dialog has finished straight on to the game's controller.
 */
#include "screens/save/SaveCallbacks.h"
#include "game/GameController.h"

void LocalSaveCallback::FileWritten(SaveFile *file)
{
	game.LocalFileWritten(file);
}

void SaveUploadedToGame::UploadFinished(OnlineSave save)
{
	game.UploadFinished(save, fromDialog);
}
