#pragma once
// What an element finds at a pixel when energy particles count too (DTEC, FRAY, ELEC,
// RPEL): the particle there, else the energy particle there; 0 when both maps are empty.
#include "records/ParticleRecord.h"
#include "simulation/Simulation.h"

inline unsigned OccupantAt(const Simulation &sim, int x, int y)
{
	const unsigned r = sim.pmap[y][x];
	return r ? r : sim.photons[y][x];
}
