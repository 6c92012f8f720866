// One scene of pistons, light cycles, viruses, heat conductors and switches, wireless
// links, WireWorld, temperature sensors, photons and protons, run twice from the same
// generator state: the particles come out the same, and the maps agree with them.
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
void BuildScene(Simulation &sim)
{
	sim.Clear();
	SeedGenerators();
	auto put = [&](int type, int x, int y) { return sim.CreateParticle(-3, x, y, type, -1); };
	// Light cycles.
	for (int k = 0; k < 6; ++k)
		put(PT_TRON, 40 + 30 * k, 40);
	// A virus among stone and soap.
	for (int x = 200; x < 240; ++x)
		put(x % 7 ? PT_STNE : PT_SOAP, x, 60);
	put(PT_VIRS, 220, 59);
	// Light through quartz, glass and isotopes; protons at deuterium and a WIFI.
	for (int y = 100; y < 110; ++y)
	{
		put(PT_QRTZ, 300, y);
		put(PT_BGLA, 320, y);
		put(PT_ISOZ, 340, y);
		put(PT_DEUT, 360, y);
	}
	for (int k = 0; k < 40; ++k)
	{
		put(PT_PHOT, 280, 100 + k % 10);
		put(PT_PROT, 350, 100 + k % 10);
	}
	// Wireless pair, a wire, a sensor, heat conductors, a switch and a piston.
	put(PT_WIFI, 100, 200);
	put(PT_WIFI, 500, 200);
	put(PT_PSCN, 501, 200);
	put(PT_METL, 99, 200);
	sim.CreateParticle(-1, 99, 200, PT_SPRK, -1);
	for (int x = 100; x < 140; ++x)
		put(PT_WIRE, x, 250);
	put(PT_PSCN, 99, 251);
	sim.CreateParticle(-1, 99, 251, PT_SPRK, -1);
	put(PT_TSNS, 200, 250);
	put(PT_METL, 201, 250);
	sim.parts[put(PT_STNE, 205, 250)].temp = 400.0f;
	for (int x = 300; x < 320; ++x)
		sim.parts[put(x == 310 ? PT_HSWC : PT_HEAC, x, 250)].temp = float(300 + 20 * x % 700);
	for (int x = 400; x < 403; ++x)
		put(PT_PSTN, x, 300);
	put(PT_PSCN, 400, 299);
	for (int x = 403; x < 410; ++x)
		put(PT_STNE, x, 300);
}
}

TEST(MachinesReplay, SameSceneTwiceGivesTheSameParticles)
{
	auto first = MakeSimulation();
	auto second = MakeSimulation();
	for (Simulation *sim : { first.get(), second.get() })
	{
		BuildScene(*sim);
		for (int frame = 0; frame < 80; ++frame)
		{
			// The piston's driver sparks now and then.
			if (frame % 20 == 0)
				sim->CreateParticle(-1, 400, 299, PT_SPRK, -1);
			StepFrame(*sim);
		}
		ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
	}
	EXPECT_TRUE(SameParticles(*first, *second));
	EXPECT_GT(CountLive(*first, PT_TRON), 6);
}
