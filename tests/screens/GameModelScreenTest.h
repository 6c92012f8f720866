#pragma once
// The tests of the screens that work on the game model share the real one (with its
// simulation and renderer), made in the test's working folder, and whole frames of it;
// also a callback that counts how often a screen reported its end, and the point a
// click on a widget goes to.
#include <memory>
#include "game/ControllerCallback.h"
#include "game/GameModel.h"
#include "screens/ScreenTestKit.h"
#include "simulation/Simulation.h"
#include "ui/Component.h"
#include "ui/Window.h"

namespace screentest
{
class CountingCallback : public ControllerCallback
{
public:
	explicit CountingCallback(int &calls) : calls(calls) {}
	void ControllerFinished() override { ++calls; }

private:
	int &calls;
};

// The middle of a widget, in the engine's coordinates.
inline ui::XY CentreOf(const ui::Component &component)
{
	return component.ParentWindow->Position + component.Position +
		ui::XY(component.Size.x / 2, component.Size.y / 2);
}

class GameModelScreenTest : public ScreenTest
{
protected:
	std::unique_ptr<GameModel> gameModel;

	void SetUp() override
	{
		ScreenTest::SetUp();
		gameModel = std::make_unique<GameModel>(*client);
	}

	void TearDown() override
	{
		gameModel.reset();
		ScreenTest::TearDown();
	}

	Simulation &Sim() { return *gameModel->CurrentSimulation(); }

	// Whole frames of the simulation, as the game screen runs them.
	void SimFrames(int count)
	{
		for (int k = 0; k < count; ++k)
		{
			Sim().BeforeFrame();
			Sim().UpdateParticleRange(0, NUM_PARTS);
			Sim().AfterFrame();
		}
	}
};
}
