#include <gtest/gtest.h>

#include "game/GameControllerTestSupport.h"

namespace
{
// The view on the window stack, driven through the engine as the front end drives it.
class GameViewInputTest : public GameControllerTest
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
		engine.PopWindow();
		GameControllerTest::TearDown();
	}

	int CountOf(int type, int x0 = 0, int y0 = 0, int x1 = XRES, int y1 = YRES)
	{
		int count = 0;
		for (int y = y0; y < y1; ++y)
			for (int x = x0; x < x1; ++x)
				count += TYP(Sim().pmap[y][x]) == type;
		return count;
	}
	void Move(int x, int y)
	{
		engine.MouseMovedTo(x, y);
	}
	void Press(int x, int y, unsigned button = 1)
	{
		engine.MouseMovedTo(x, y);
		engine.MouseButtonDown(x, y, button);
	}
	void Release(int x, int y, unsigned button = 1)
	{
		engine.MouseMovedTo(x, y);
		engine.MouseButtonUp(x, y, button);
	}
	void KeyDown(int key, bool shift = false, bool ctrl = false, bool alt = false)
	{
		engine.KeyPressed(key, 0, false, shift, ctrl, alt);
	}
	void KeyUp(int key, bool shift = false, bool ctrl = false, bool alt = false)
	{
		engine.KeyReleased(key, 0, false, shift, ctrl, alt);
	}
};

TEST_F(GameViewInputTest, AFreehandStrokeDrawsAlongThePointer)
{
	Model().PutToolInSlot(0, FindTool("DEFAULT_PT_SAND"));
	Press(100, 100);
	for (int x = 110; x <= 200; x += 10)
		Move(x, 100);
	Release(200, 100);
	EXPECT_GT(CountOf(PT_SAND, 95, 95, 106, 106), 0);
	EXPECT_GT(CountOf(PT_SAND, 145, 95, 156, 106), 0);
	EXPECT_GT(CountOf(PT_SAND, 195, 95, 206, 106), 0);
	EXPECT_EQ(CountOf(PT_SAND, 0, 0, XRES, 90), 0);
}
}
