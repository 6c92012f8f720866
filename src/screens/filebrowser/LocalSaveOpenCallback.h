#pragma once
// The game screen's side of the local save browser: the chosen save is loaded behind
// one undo step.
#include "screens/filebrowser/FileSelectedCallback.h"

class GameController;

class LocalSaveOpenCallback : public FileSelectedCallback
{
public:
	explicit LocalSaveOpenCallback(GameController &game) : game(game) {}
	// Takes the record and deletes it once the game has its copy.
	void FileChosen(SaveFile *file) override;

private:
	GameController &game;
};
