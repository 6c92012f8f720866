// The sparks a sensor gives the conductors around it.
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/private/SensorSparks.h"

namespace
{
class SensorSparks : public ElementScene
{
};

// METL passes at life 0 and fails at life 2, so a conductor that is still counting down is left
// alone.
TEST_F(SensorSparks, SparkOnlyIdleConductorsThatPassSparksTheOrdinaryWay)
{
	struct Case
	{
		int type;
		int life;
		bool sparked;
	};
	const Case cases[] = {
		{ PT_METL, 0, true }, { PT_PSCN, 0, true }, { PT_METL, 2, false }, { PT_WATR, 0, false },
		{ PT_SLTW, 0, false }, { PT_NTCT, 0, false }, { PT_PTCT, 0, false }, { PT_INWR, 0, false },
		{ PT_INSL, 0, false }, { PT_DUST, 0, false },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int sensor = Put(PT_LSNS, 100, 100);
		const int n = Put(c.type, 102, 99);
		sim->parts[n].life = c.life;
		// This is asked before the sparking call, which would already have turned the particle
		// into PT_SPRK. The map is indexed row first, so (102, 99) is [99][102].
		EXPECT_EQ(AcceptsSensorSpark(*sim, sim->pmap[99][102]), c.sparked) << c.type;
		SparkConductorsAround(sim.get(), sensor, 100, 100);
		EXPECT_EQ(sim->parts[n].type, c.sparked ? PT_SPRK : c.type) << c.type;
		if (c.sparked)
		{
			// The spark keeps the conductor's type in ctype.
			EXPECT_EQ(sim->parts[n].ctype, c.type);
			EXPECT_EQ(sim->parts[n].life, 4);
		}
	}
	// An entry of 0 is an empty pixel.
	EXPECT_FALSE(AcceptsSensorSpark(*sim, 0));
}

TEST_F(SensorSparks, ReachTwoPixelsAndNotPastAnInsulatorHalfway)
{
	// The corner is two pixels off on both axes and still reached; 103 is three away. The
	// insulator at 99 is the midpoint between the sensor and the metal at 98.
	const int sensor = Put(PT_LSNS, 100, 100);
	const int corner = Put(PT_METL, 102, 102);
	const int beyond = Put(PT_METL, 103, 100);
	const int shielded = Put(PT_METL, 98, 100);
	Put(PT_INSL, 99, 100);
	SparkConductorsAround(sim.get(), sensor, 100, 100);
	EXPECT_EQ(sim->parts[corner].type, PT_SPRK);
	EXPECT_EQ(sim->parts[beyond].type, PT_METL);
	EXPECT_EQ(sim->parts[shielded].type, PT_METL);
}
}
