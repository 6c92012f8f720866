// A mixed scene of holes, oxygen and fire, the radioactive and living elements, shields,
// sponges, singularities, tungsten, thunder and warp: after every frame the maps, counts
// and free list agree with the particles, also with an element they turn into disabled,
// and the same scene from the same generator state runs the same.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/SceneInvariants.h"
#include "simulation/Simulation.h"

namespace
{
// Block, then set(particle) for each particle of the block just laid.
template<class Set>
void Block(Simulation &sim, int x, int y, int w, int h, int type, Set &&set)
{
	::Block(sim, x, y, w, h, type);
	for (int dy = 0; dy < h; ++dy)
		for (int dx = 0; dx < w; ++dx)
			if (const unsigned r = sim.pmap[y + dy][x + dx]; TYP(r) == type)
				set(sim.parts[ID(r)]);
}

void LayMixedScene(Simulation &sim)
{
	Block(sim, 20, 340, 570, 3, PT_DMND);
	Block(sim, 30, 300, 4, 4, PT_NBHL);
	Block(sim, 40, 300, 4, 4, PT_NWHL, [](ParticleRecord &p) { p.tmp = 3000; });
	Block(sim, 50, 320, 3, 3, PT_MORT);
	Block(sim, 60, 300, 10, 10, PT_O2);
	Block(sim, 70, 305, 3, 3, PT_FIRE);
	Block(sim, 73, 300, 3, 3, PT_PLSM);
	Block(sim, 90, 330, 5, 10, PT_PLUT, [](ParticleRecord &p) { p.tmp = 2; });
	Block(sim, 95, 330, 5, 10, PT_URAN, [](ParticleRecord &p) { p.tmp = 1; });
	Block(sim, 100, 330, 5, 10, PT_RWASTE);
	Block(sim, 105, 330, 5, 10, PT_LAVA, [](ParticleRecord &p) {
		p.ctype = PT_PLUT;
		p.tmp = 1;
	});
	Block(sim, 120, 330, 5, 5, PT_POLO, [](ParticleRecord &p) { p.tmp2 = 9; });
	Block(sim, 120, 320, 5, 5, PT_PROT);
	Block(sim, 140, 330, 8, 8, PT_PLNT, [](ParticleRecord &p) { p.tmp = 1; });
	Block(sim, 148, 330, 4, 8, PT_WOOD);
	Block(sim, 140, 320, 8, 5, PT_WATR);
	Block(sim, 152, 330, 4, 4, PT_LAVA);
	Block(sim, 140, 310, 8, 5, PT_SMKE);
	Block(sim, 160, 320, 3, 3, PT_VINE);
	Block(sim, 180, 320, 5, 5, PT_SHLD1);
	Block(sim, 185, 320, 2, 5, PT_METL);
	Block(sim, 187, 320, 1, 5, PT_SHLD3, [](ParticleRecord &p) { p.life = 7; });
	Block(sim, 200, 320, 6, 6, PT_RFRG);
	Block(sim, 210, 330, 6, 6, PT_RIME);
	Block(sim, 216, 330, 3, 6, PT_FOG, [](ParticleRecord &p) { p.life = 50; });
	Block(sim, 240, 320, 2, 2, PT_RPEL, [](ParticleRecord &p) { p.temp = 400.0f; });
	Block(sim, 230, 300, 20, 10, PT_SAND);
	Block(sim, 270, 320, 6, 6, PT_SPNG);
	Block(sim, 276, 300, 6, 30, PT_SLTW);
	Block(sim, 268, 310, 3, 3, PT_FIRE);
	Block(sim, 300, 300, 2, 2, PT_SING, [](ParticleRecord &p) { p.life = 30; });
	Block(sim, 296, 310, 10, 10, PT_DUST);
	Block(sim, 330, 320, 5, 5, PT_TUNG, [](ParticleRecord &p) { p.temp = 3000.0f; });
	Block(sim, 335, 320, 5, 5, PT_O2);
	Block(sim, 345, 330, 5, 5, PT_TUNG, [](ParticleRecord &p) { p.temp = 5000.0f; });
	Block(sim, 360, 330, 5, 5, PT_WOOD, [](ParticleRecord &p) { p.temp = 700.0f; });
	Block(sim, 380, 330, 6, 6, PT_YEST, [](ParticleRecord &p) { p.temp = 310.0f; });
	Block(sim, 386, 330, 2, 6, PT_DYST);
	Block(sim, 400, 330, 10, 4, PT_METL);
	Block(sim, 400, 320, 10, 3, PT_THDR);
	Block(sim, 415, 320, 3, 3, PT_THDR);
	Block(sim, 415, 330, 5, 5, PT_WATR);
	Block(sim, 440, 320, 5, 5, PT_WARP, [](ParticleRecord &p) { p.tmp2 = 3000; });
	Block(sim, 445, 320, 10, 10, PT_WATR);
}

// Water that changes kind by its impurity, and steam split into its gases, change their
// type field alone; so does a conductor sparked by creating a spark on it (its map entry
// follows, its count waits for the recount).
constexpr std::initializer_list<StaleMapType> waterFamily = { { PT_DSTW, PT_WATR }, { PT_WATR, PT_DSTW },
	{ PT_WATR, PT_SLTW }, { PT_SLTW, PT_WATR }, { PT_DSTW, PT_SLTW }, { PT_WTRV, PT_O2 }, { PT_WTRV, PT_H2 },
	{ PT_SPRK, PT_SPRK } };

TEST(MixedMatter, MapsCountsAndFreeListStayConsistentAfterEveryFrame)
{
	// Each run with one element that the scene turns things into disabled.
	for (const int disabled : { 0, PT_RWASTE, PT_FIRE, PT_PLNT, PT_SHLD2, PT_FOG, PT_BRMT, PT_PLUT, PT_DYST, PT_SPRK })
	{
		auto sim = MakeSimulation();
		if (disabled)
		{
			Element record = sim->elements[disabled];
			record.Enabled = 0;
			ASSERT_TRUE(sim->SetElement(disabled, record));
		}
		LayMixedScene(*sim);
		// A spark on the shield's metal, as the spark element leaves it.
		const unsigned metal = sim->pmap[322][185];
		if (disabled != PT_SPRK)
			sim->CreateParticle(ID(metal), 185, 322, PT_SPRK, -1);
		for (int frame = 0; frame < (disabled ? 40 : 150); ++frame)
		{
			StepFrame(*sim);
			ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim, waterFamily))
				<< "frame " << frame << ", disabled " << disabled;
		}
	}
}

TEST(MixedMatter, TheSameSceneFromTheSameGeneratorStateRunsTheSame)
{
	EXPECT_TRUE(RunsTheSameTwice(LayMixedScene, 80));
}
}
