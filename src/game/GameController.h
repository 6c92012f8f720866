#pragma once
// The game screen's controller as the game model's parts reach it. Only what they call
// is declared here; the controller itself fills it in.
class GameController
{
public:
	virtual ~GameController() = default;

	// Shows the console screen.
	virtual void OpenConsole() = 0;
};
