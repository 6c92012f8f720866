// A mixed scene of the clones, converters, bizarre and cold matter and the water family:
// after every frame the maps, counts and free list agree with the particles, and the
// same scene from the same generator state runs the same.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/SceneInvariants.h"
#include "simulation/Simulation.h"

namespace
{
void LayMixedScene(Simulation &sim)
{
	Block(sim, 40, 300, 500, 3, PT_DMND);
	Block(sim, 60, 250, 4, 4, PT_CLNE);
	Block(sim, 64, 240, 6, 10, PT_WATR);
	Block(sim, 90, 250, 4, 4, PT_BCLN);
	Block(sim, 94, 240, 6, 10, PT_SAND);
	for (int cy = 250 / CELL; cy < 254 / CELL; ++cy)
		sim.pressure[cy][90 / CELL] = 6.0f;
	Block(sim, 120, 260, 3, 3, PT_CONV);
	Block(sim, 123, 255, 8, 8, PT_OIL);
	Block(sim, 150, 270, 10, 10, PT_BIZR);
	ForEach(sim, PT_BIZR, [](ParticleRecord &p, int) { p.dcolour = 0xFF20A0F0u; });
	Block(sim, 160, 270, 10, 10, PT_DUST);
	Block(sim, 190, 200, 10, 10, PT_BOYL);
	Block(sim, 200, 200, 10, 10, PT_O2);
	Block(sim, 190, 220, 10, 10, PT_WATR);
	Block(sim, 230, 280, 10, 10, PT_ANAR);
	Block(sim, 240, 270, 5, 5, PT_CFLM);
	Block(sim, 270, 280, 10, 10, PT_C5);
	Block(sim, 280, 280, 5, 10, PT_ICEI);
	ForEach(sim, PT_ICEI, [](ParticleRecord &p, int) { p.temp = 40.0f; });
	Block(sim, 310, 250, 10, 10, PT_CO2);
	Block(sim, 310, 280, 10, 10, PT_WATR);
	Block(sim, 340, 280, 10, 10, PT_CBNW);
	Block(sim, 350, 270, 5, 5, PT_SAND);
	Block(sim, 370, 280, 10, 10, PT_DSTW);
	Block(sim, 380, 280, 4, 4, PT_SALT);
	Block(sim, 384, 280, 6, 10, PT_WATR);
	Block(sim, 410, 270, 10, 10, PT_DEUT);
	ForEach(sim, PT_DEUT, [](ParticleRecord &p, int i) { p.temp = (i % 2) ? 900.0f : 30.0f; });
	Block(sim, 440, 280, 10, 10, PT_DEUT);
	Block(sim, 450, 260, 3, 3, PT_FIRE);
}

TEST(ReactiveMix, MapsCountsAndFreeListStayConsistentAfterEveryFrame)
{
	auto sim = MakeSimulation();
	LayMixedScene(*sim);
	for (int frame = 0; frame < 150; ++frame)
	{
		StepFrame(*sim);
		// Water that changes kind by its impurity changes its type field alone.
		ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim,
			{ { PT_DSTW, PT_WATR }, { PT_WATR, PT_DSTW }, { PT_WATR, PT_SLTW }, { PT_SLTW, PT_WATR } }))
			<< "frame " << frame;
	}
}

TEST(ReactiveMix, TheSameSceneFromTheSameGeneratorStateRunsTheSame)
{
	EXPECT_TRUE(RunsTheSameTwice(LayMixedScene, 80));
}
}
