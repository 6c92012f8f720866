#pragma once
// The game screen's side of the stamps browser: the picked stamp becomes the piece the
// game places next, moved to the front of the index unless Ctrl was held.
#include "game/ControllerCallback.h"

class GameController;
class LocalBrowserController;

class StampsCallback : public ControllerCallback
{
public:
	explicit StampsCallback(GameController &game) : game(game) {}
	// Set once the controller that owns this callback exists.
	void Watch(LocalBrowserController *browser) { controller = browser; }
	void ControllerFinished() override;

private:
	GameController &game;
	LocalBrowserController *controller = nullptr;
};
