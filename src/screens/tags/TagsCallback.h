#pragma once
// The game screen's side of the tag editor: its tag line is redrawn when the editor closes.
#include "game/ControllerCallback.h"
#include "game/GameController.h"

class TagsCallback : public ControllerCallback
{
public:
	explicit TagsCallback(GameController &game) : game(game) {}
	void ControllerFinished() override { game.TagsFinished(); }

private:
	GameController &game;
};
