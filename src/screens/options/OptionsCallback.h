#pragma once
// The game screen's side of the options screen: the quick options show the new switches
// and the preferences file is written when the screen closes.
#include "game/ControllerCallback.h"
#include "game/GameController.h"

class OptionsCallback : public ControllerCallback
{
public:
	explicit OptionsCallback(GameController &game) : game(game) {}
	void ControllerFinished() override { game.OptionsFinished(); }

private:
	GameController &game;
};
