// A mixed scene of detectors, force emitters, fireworks, fuses, embers, fog and freezing,
// electrons, exotic matter and fighters: after every frame the maps, counts and free list
// agree with the particles, also with an element they turn things into disabled, and the
// same scene from the same generator state runs the same.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/SceneInvariants.h"
#include "simulation/Simulation.h"

namespace
{
void LayMixedScene(Simulation &sim)
{
	Block(sim, 20, 320, 570, 3, PT_DMND);

	// Detectors watching metal and light, beside filter lines and sparked metal.
	Block(sim, 40, 300, 20, 2, PT_METL);
	Block(sim, 45, 296, 4, 4, PT_DTEC);
	ForEach(sim, PT_DTEC, [](ParticleRecord &p, int i) {
		p.ctype = PT_METL;
		p.tmp2 = 5 + i % 30;
	});
	Block(sim, 49, 297, 8, 1, PT_FILT);
	sim.CreateParticle(-1, 44, 280, PT_PHOT, -1);
	sim.CreateParticle(-1, 40, 300, PT_SPRK, -1);

	// Force emitters, hot and cold, sparked, with dust to push.
	Block(sim, 80, 300, 2, 10, PT_FRAY);
	ForEach(sim, PT_FRAY, [](ParticleRecord &p, int i) { p.temp = (i % 2) ? 400.0f : 150.0f; });
	Block(sim, 78, 300, 2, 10, PT_METL);
	sim.CreateParticle(-1, 78, 305, PT_SPRK, -1);
	Block(sim, 82, 300, 12, 10, PT_DUST);

	// Rockets by fire, heat and neutrons; fuses by sparks, heat and pressure.
	Block(sim, 120, 290, 10, 10, PT_FIRW);
	Block(sim, 130, 295, 3, 3, PT_FIRE);
	Block(sim, 150, 290, 10, 10, PT_FWRK);
	ForEach(sim, PT_FWRK, [](ParticleRecord &p, int i) {
		p.temp = 2000.0f;
		p.ctype = i % 3 == 0;
	});
	Block(sim, 160, 280, 3, 3, PT_NEUT);
	Block(sim, 180, 300, 30, 2, PT_FUSE);
	Block(sim, 180, 302, 30, 2, PT_METL);
	sim.CreateParticle(-1, 180, 303, PT_SPRK, -1);
	Block(sim, 215, 300, 10, 10, PT_FSEP);
	ForEach(sim, PT_FSEP, [](ParticleRecord &p, int) { p.temp = 700.0f; });
	sim.pressure[300 / CELL][200 / CELL] = 3.0f;
	Block(sim, 230, 250, 10, 10, PT_EMBR);

	// Fog on metal and beside sparks; freeze powder and water in a pool.
	Block(sim, 260, 290, 20, 10, PT_FOG);
	Block(sim, 260, 300, 20, 2, PT_METL);
	sim.CreateParticle(-1, 262, 301, PT_SPRK, -1);
	Block(sim, 300, 295, 40, 20, PT_WATR);
	Block(sim, 305, 285, 5, 5, PT_FRZZ);
	Block(sim, 330, 290, 4, 4, PT_FRZW);
	ForEach(sim, PT_FRZW, [](ParticleRecord &p, int) { p.life = 0; });

	// Electrons among what they react with, and exotic matter charged, hot and cold.
	Block(sim, 360, 300, 10, 10, PT_GLAS);
	Block(sim, 372, 300, 5, 10, PT_DEUT);
	Block(sim, 378, 300, 5, 5, PT_LCRY);
	Block(sim, 384, 300, 5, 10, PT_SLTW);
	Block(sim, 360, 270, 30, 20, PT_ELEC);
	Block(sim, 400, 290, 30, 20, PT_EXOT);
	ForEach(sim, PT_EXOT, [](ParticleRecord &p, int i) {
		p.tmp2 = (i % 5) * 2000;
		p.life = (i % 7) ? 1000 : 1500;
		p.temp = (i % 4) ? 293.15f : 200.0f;
		if (i % 11 == 0)
			p.ctype = PT_PROT;
	});
	Block(sim, 432, 300, 4, 4, PT_LAVA);
	ForEach(sim, PT_LAVA, [](ParticleRecord &p, int i) { p.ctype = (i % 2) ? PT_TTAN : PT_GOLD; });
	Block(sim, 440, 300, 4, 4, PT_WARP);

	// Fighters hunting a figure, one of them armed.
	sim.CreateParticle(-1, 520, 306, PT_STKM, -1);
	sim.CreateParticle(-1, 470, 306, PT_FIGH, -1);
	sim.CreateParticle(-1, 560, 306, PT_FIGH, -1);
	sim.fighters[1].element = PT_ACID;
}

// What the frame changes in the type field alone: water following its impurity, very hot
// steam splitting, and a conductor sparked by creating a spark on it (its map entry
// follows, its count waits for the recount).
constexpr std::initializer_list<StaleMapType> CHANGED_DIRECTLY = { { PT_DSTW, PT_WATR }, { PT_WATR, PT_DSTW },
	{ PT_WATR, PT_SLTW }, { PT_SLTW, PT_WATR }, { PT_WTRV, PT_H2 }, { PT_WTRV, PT_O2 }, { PT_SPRK, PT_SPRK } };

TEST(FireAndFrostMix, MapsCountsAndFreeListStayConsistentAfterEveryFrame)
{
	auto sim = MakeSimulation();
	SeedGenerators();
	LayMixedScene(*sim);
	for (int frame = 0; frame < 150; ++frame)
	{
		StepFrame(*sim);
		ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim, CHANGED_DIRECTLY)) << "frame " << frame;
	}
}

TEST(FireAndFrostMix, StaysConsistentWhenWhatTheyBecomeIsDisabled)
{
	for (const int disabled : { PT_SPRK, PT_RIME, PT_PLSM, PT_FSEP, PT_EMBR, PT_ICEI, PT_FRZW, PT_H2, PT_O2,
			 PT_WARP, PT_VIBR, PT_CFLM })
	{
		auto sim = MakeSimulation();
		SeedGenerators();
		LayMixedScene(*sim);
		Element off = sim->elements[disabled];
		off.Enabled = 0;
		ASSERT_TRUE(sim->SetElement(disabled, off));
		for (int frame = 0; frame < 40; ++frame)
		{
			StepFrame(*sim);
			ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim, CHANGED_DIRECTLY))
				<< "element " << disabled << " disabled, frame " << frame;
		}
	}
}

TEST(FireAndFrostMix, TheSameSceneFromTheSameGeneratorStateRunsTheSame)
{
	auto first = MakeSimulation();
	auto second = MakeSimulation();
	for (Simulation *sim : { first.get(), second.get() })
	{
		SeedGenerators();
		sim->Clear();
		LayMixedScene(*sim);
		StepFrames(*sim, 100);
	}
	EXPECT_TRUE(SameParticles(*first, *second));
	EXPECT_EQ(first->fighterCount, second->fighterCount);
}
}
