#pragma once
// A game model in a scratch folder with a real game view attached, drawing into a canvas
// of the test's own.
#include <memory>
#include "game/GameModelTestSupport.h"
#include "game/GameView.h"
#include "graphics/Canvas.h"
#include "ui/Engine.h"

class GameViewTest : public GameModelTest
{
protected:
	Canvas canvas;
	std::unique_ptr<GameView> view;

	void SetUp() override
	{
		GameModelTest::SetUp();
		canvas.Blank();
		ui::Engine::Instance().Surface = &canvas;
		MakeModel();
		model->BuildQuickOptions(nullptr);
		view = std::make_unique<GameView>();
		model->AttachView(view.get());
	}

	void TearDown() override
	{
		view.reset();
		GameModelTest::TearDown();
		ui::Engine::Instance().Surface = nullptr;
	}

	Pixel32 At(int x, int y) const
	{
		return canvas.Buffer[y * WINDOWW + x] & 0xFFFFFF;
	}
};
