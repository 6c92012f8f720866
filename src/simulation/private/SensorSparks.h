#pragma once
// Sensors (LSNS, TSNS, PSNS), the linear detector and the battery turn what they see into
// sparks on the conductors around them. They spark only a conductor at rest, and leave
// alone the liquids and the semiconductors and wire, which pass sparks on rules of their
// own.
#include "records/ElementNumbers.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/IdleConductorSpark.h"

constexpr bool RefusesSensorSpark(int type)
{
	return type == PT_WATR || type == PT_SLTW || type == PT_NTCT || type == PT_PTCT || type == PT_INWR;
}

// Whether the particle of a position-map entry would take a sensor's spark now.
inline bool AcceptsSensorSpark(const Simulation &sim, unsigned entry)
{
	const int type = TYP(entry);
	return entry && !RefusesSensorSpark(type) && IsIdleConductor(sim, sim.parts[ID(entry)], type);
}

// Sparks each conductor of the 5 x 5 block around sensor i at (x, y) that takes a spark and
// has no insulator halfway between it and the sensor.
inline void SparkConductorsAround(Simulation *sim, int i, int x, int y)
{
	ScanNeighbours(sim->pmap, x, y, 2, [&](int rx, int ry, unsigned r) {
		if (AcceptsSensorSpark(*sim, r) && sim->MidpointType(i, ID(r), PT_INSL) != PT_INSL)
			SparkIdleConductor(*sim, ID(r), x + rx, y + ry);
		return true;
	});
}
