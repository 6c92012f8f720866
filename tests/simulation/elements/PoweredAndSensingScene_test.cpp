// A mixed scene of quartz, clones, gravity elements, detectors, switches, stores, the
// generic states, salt water, snow, mercury and vibranium, run through whole frames: the
// maps, counts and free list agree after every frame, and the same start gives the same
// particles.
#include <memory>
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
void Row(Simulation &sim, int x1, int x2, int y, int type)
{
	for (int x = x1; x <= x2; ++x)
		sim.CreateParticle(-1, x, y, type, -1);
}

void LayScene(Simulation &sim)
{
	// A floor to keep the loose things in view.
	Row(sim, 20, 590, 300, PT_GLAS);
	// Quartz in salt water, under changing pressure later.
	Row(sim, 30, 60, 290, PT_QRTZ);
	Row(sim, 30, 60, 289, PT_SLTW);
	// A powered clone of water switched on by a PSCN spark, and a breakable one of sand.
	Row(sim, 80, 90, 280, PT_PCLN);
	Row(sim, 80, 90, 279, PT_WATR);
	sim.CreateParticle(-1, 79, 280, PT_PSCN, -1);
	sim.CreateParticle(-2, 79, 280, PT_SPRK, -1);
	Row(sim, 100, 110, 280, PT_PBCN);
	sim.CreateParticle(-1, 105, 279, PT_SAND, -1);
	for (int x = 100; x <= 110; ++x)
		sim.parts[ID(sim.pmap[280][x])].life = 10;
	// Gravity: a bomb dropping on stone, a pump, a graviton, light dust.
	sim.CreateParticle(-1, 140, 200, PT_GBMB, -1);
	Row(sim, 150, 160, 280, PT_GPMP);
	const int graviton = sim.CreateParticle(-1, 170, 250, PT_GRVT, -1);
	if (graviton >= 0)
		sim.parts[graviton].tmp = 60;
	Row(sim, 175, 190, 250, PT_GRAV);
	// A detector and a life sensor wired to metal, a switch row and a store.
	sim.CreateParticle(-1, 220, 280, PT_LDTC, -1);
	Row(sim, 210, 219, 280, PT_METL);
	sim.CreateParticle(-1, 230, 260, PT_DUST, -1);
	const int sensor = sim.CreateParticle(-1, 250, 280, PT_LSNS, -1);
	if (sensor >= 0)
		sim.parts[sensor].tmp2 = 10;
	Row(sim, 251, 256, 280, PT_METL);
	Row(sim, 260, 275, 280, PT_SWCH);
	sim.CreateParticle(-1, 259, 280, PT_PSCN, -1);
	sim.CreateParticle(-2, 259, 280, PT_SPRK, -1);
	sim.CreateParticle(-1, 290, 290, PT_STOR, -1);
	sim.CreateParticle(-1, 290, 280, PT_DUST, -1);
	// The generic states, snow on salt, mercury, vibranium near anti-air.
	for (int x = 320; x <= 340; ++x)
	{
		const int l = sim.CreateParticle(-1, x, 285, PT_LIQUID, -1);
		if (l >= 0)
		{
			sim.parts[l].ctype = PT_NBLE;
			sim.parts[l].temp = x % 2 ? 0.5f : 3.0f;
		}
		const int s = sim.CreateParticle(-1, x, 295, PT_SOLID, -1);
		if (s >= 0)
			sim.parts[s].ctype = x % 3 ? PT_NBLE : 0;
	}
	Row(sim, 360, 380, 299, PT_SALT);
	Row(sim, 360, 380, 290, PT_SNOW);
	Row(sim, 400, 420, 290, PT_MERC);
	Row(sim, 440, 460, 299, PT_VIBR);
	Row(sim, 441, 445, 298, PT_ANAR);
	for (int x = 450; x <= 460; ++x)
		sim.parts[ID(sim.pmap[299][x])].temp = 5000.0f;
	for (int cx = 30 / CELL; cx <= 60 / CELL; ++cx)
		sim.pressure[290 / CELL][cx] = 30.0f;
}

void RunScene(Simulation &sim, int frames, bool checkEachFrame)
{
	SeedGenerators();
	LayScene(sim);
	for (int frame = 0; frame < frames; ++frame)
	{
		StepFrame(sim);
		if (checkEachFrame)
		{
			ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(sim,
				{ { PT_LIQUID, PT_SOLID }, { PT_SOLID, PT_LIQUID }, { PT_SLTW, PT_WATR }, { PT_WATR, PT_SLTW },
					{ PT_WATR, PT_DSTW }, { PT_DSTW, PT_WATR }, { PT_DSTW, PT_SLTW } }))
				<< "frame " << frame;
		}
	}
}

TEST(PoweredAndSensingScene, MapsCountsAndFreeListAgreeAfterEveryFrame)
{
	auto sim = MakeSimulation();
	ASSERT_NO_FATAL_FAILURE(RunScene(*sim, 150, true));
	EXPECT_GT(CountLive(*sim, PT_WATR) + CountLive(*sim, PT_SLTW), 11) << "the clone made water";
}

TEST(PoweredAndSensingScene, TheSameStartGivesTheSameParticles)
{
	auto first = MakeSimulation();
	auto second = MakeSimulation();
	RunScene(*first, 120, false);
	RunScene(*second, 120, false);
	EXPECT_TRUE(SameParticles(*first, *second));
}
}
