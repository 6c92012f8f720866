#pragma once
// What the two save dialogs hand back to the game screen's controller.
#include "screens/save/LocalSaveActivity.h"
#include "screens/save/ServerSaveActivity.h"

class GameController;

// The written file becomes the game's current local save.
class LocalSaveCallback : public FileSavedCallback
{
public:
	explicit LocalSaveCallback(GameController &game) : game(game) {}
	void FileWritten(SaveFile *file) override;

private:
	GameController &game;
};

// The uploaded record becomes the game's current save. A save uploaded from the dialog
// starts with the user's own up vote; a re-upload keeps the votes it had.
class SaveUploadedToGame : public ServerSaveActivity::SaveUploadedCallback
{
public:
	SaveUploadedToGame(GameController &game, bool fromDialog) : game(game), fromDialog(fromDialog) {}
	void UploadFinished(OnlineSave save) override;

private:
	GameController &game;
	bool fromDialog;
};
