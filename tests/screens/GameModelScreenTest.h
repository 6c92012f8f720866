#pragma once
// The tests of the screens that work on the game model share the real one (with its
// simulation and renderer), made in the test's working folder, and whole frames of it.
#include <memory>
#include "game/GameModel.h"
#include "screens/ScreenTestKit.h"
#include "simulation/Simulation.h"

namespace screentest
{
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
