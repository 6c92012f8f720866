#pragma once
// The game screen on the window stack, paused, after its first frame: driven through the
// engine as the front end drives it.
#include "game/GameControllerTestSupport.h"

class GameScreenTest : public GameControllerTest
{
protected:
	void SetUp() override
	{
		GameControllerTest::SetUp();
		engine.PushWindow(&View());
		Model().SetPauseState(true);
		engine.StepFrame();
	}
	void TearDown() override
	{
		while (engine.CurrentWindow && engine.CurrentWindow != &View())
			DismissTop();
		engine.PopWindow();
		GameControllerTest::TearDown();
	}

	// Closes the dialog on top as a user does, with Escape, and lets it go.
	void DismissTop()
	{
		engine.StepFrame();
		engine.KeyPressed(27, 0, false, false, false, false);
		engine.StepFrame();
	}
};
