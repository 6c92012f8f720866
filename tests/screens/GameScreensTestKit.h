#pragma once
// The real game controller with the program's screens in its table of makers, its view
// on the stack after the first frame.
#include "game/GameControllerTestSupport.h"
#include "screens/ProgramScreens.h"

class GameScreensTest : public GameControllerTest
{
protected:
	void SetUp() override
	{
		GameControllerTest::SetUp();
		MakeController("{}", ProgramScreens());
		engine.PushWindow(&View());
		engine.StepFrame();
	}

	// Self-deleting windows a test left open above the game view go with it.
	void DeleteActivitiesLeftOpen()
	{
		while (engine.CurrentWindow && engine.CurrentWindow != &View())
		{
			ui::Window *top = engine.CurrentWindow;
			engine.PopWindow();
			delete top;
		}
	}
};
