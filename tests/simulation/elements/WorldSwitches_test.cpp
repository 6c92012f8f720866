// The world switches where these elements meet them, on and off through whole frames:
// Newtonian gravity fed by the gravity pump, the air carrying a pressure burst to quartz,
// and legacy mode letting cold salt water catch fire from rubidium.
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/GravityGrid.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
constexpr int X = 300;
constexpr int Y = 200;

TEST(WorldSwitches, AHotPumpPullsThroughTheNewtonianFieldOnlyWhileGravityIsOn)
{
	for (const bool gravityOn : { false, true })
	{
		auto sim = MakeSimulation();
		SeedGenerators();
		for (int dx = 0; dx < 8; ++dx)
			for (int dy = 0; dy < 8; ++dy)
			{
				const int pump = sim->CreateParticle(-3, X + dx, Y + dy, PT_GPMP, -1);
				sim->parts[pump].temp = 529.15f;
			}
		if (gravityOn)
			sim->gravityGrid->StartWorker();
		for (int frame = 0; frame < 30; ++frame)
		{
			if (gravityOn)
				WaitForWorker(*sim->gravityGrid);
			StepFrame(*sim);
		}
		// Ten cells to the left of the pump the field points toward it.
		const float pull = sim->forceX ? sim->forceX[Y / CELL][X / CELL - 10] : 0.0f;
		if (gravityOn)
			EXPECT_GT(pull, 0.0f);
		else
			EXPECT_EQ(pull, 0.0f);
	}
}

TEST(WorldSwitches, QuartzShattersFromABurstOnlyWhenTheAirCarriesIt)
{
	// Air mode 0 moves pressure and velocity; 4 leaves both where they are.
	for (const int airMode : { 0, 4 })
	{
		auto sim = MakeSimulation();
		SeedGenerators();
		sim->airGrid->airMode = airMode;
		const int quartz = sim->CreateParticle(-3, X, Y, PT_QRTZ, -1);
		sim->parts[quartz].tmp = -1;
		sim->parts[quartz].temp = 10.0f; // brittle: a change of 0.5 in a frame breaks it
		for (int cy = Y / CELL - 2; cy <= Y / CELL + 2; ++cy)
			for (int cx = X / CELL + 2; cx <= X / CELL + 6; ++cx)
				sim->pressure[cy][cx] = 200.0f;
		StepFrames(*sim, 30);
		EXPECT_EQ(sim->parts[quartz].type, airMode == 0 ? PT_PQRT : PT_QRTZ) << "air mode " << airMode;
	}
}

TEST(WorldSwitches, ColdSaltWaterCatchesFireFromRubidiumOnlyInLegacyMode)
{
	for (const int legacy : { 0, 1 })
	{
		auto sim = MakeSimulation();
		SeedGenerators();
		sim->legacyMode = legacy;
		for (int x = X; x < X + 20; ++x)
		{
			sim->CreateParticle(-3, x, Y, PT_GLAS, -1);
			sim->CreateParticle(-3, x, Y - 1, PT_RBDM, -1);
			sim->CreateParticle(-3, x, Y - 2, PT_SLTW, -1);
		}
		int fires = 0;
		for (int frame = 0; frame < 40; ++frame)
		{
			// Held cold, well below the point where rubidium ignites it outside legacy mode.
			for (int j = 0; j <= sim->highestIndex; ++j)
				if (sim->parts[j].type == PT_SLTW || sim->parts[j].type == PT_RBDM)
					sim->parts[j].temp = 270.0f;
			StepFrame(*sim);
			fires += CountLive(*sim, PT_FIRE);
		}
		EXPECT_EQ(fires > 0, legacy == 1) << "legacy mode " << legacy;
	}
}
}
