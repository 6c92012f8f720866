#pragma once
// What the game screen does when a preview it opened closes: a save the user asked to
// open goes into the simulation behind one undo step, and one the model refuses shows
// "Cannot open save". Closed without "Open", nothing changes.
#include "game/ControllerCallback.h"
#include "game/GameController.h"

class PreviewController;

class GameController::SaveOpenCallback : public ControllerCallback
{
public:
	explicit SaveOpenCallback(GameController *game) : game(game) {}
	// The preview whose result is read; set once that preview is made.
	void Watch(PreviewController *newPreview) { preview = newPreview; }
	void ControllerFinished() override;

private:
	GameController *game;
	PreviewController *preview = nullptr;
};
