#pragma once
// Liquids that carry an amount in life (ACID's strength, DEUT's quantity) even it out
// with a particle of their own kind a couple of pixels away, picked at random.
#include <algorithm>
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

// The larger amount gives the smaller half the difference (one unit when they differ by
// one); a negative smaller amount counts as 0 when deciding, and nothing moves when the
// giver has no more. Worked wide, so amounts set by a script cannot overflow.
inline void ShareHalfTheDifference(int &giver, int &taker)
{
	if (std::max(taker, 0) >= giver)
		return;
	const long long difference = (long long)giver - taker;
	const int share = difference == 1 ? 1 : int(difference / 2);
	taker += share;
	giver -= share;
}

// One trade: draws the offset (x first, both -2..2) and shares the life of particle self
// with a particle of the given type found there (the caller's own element, named rather
// than read, as a reaction earlier in the update may have changed self's type).
inline void ShareLifeWithRandomNeighbour(Simulation *sim, ParticleRecord &self, int x, int y, int type)
{
	RandomGenerator &random = SharedRandom();
	const int rx = random.InRange(-2, 2);
	const int ry = random.InRange(-2, 2);
	if ((!rx && !ry) || !InField(x + rx, y + ry))
		return;
	const unsigned r = sim->pmap[y + ry][x + rx];
	if (r && TYP(r) == type)
		ShareHalfTheDifference(self.life, sim->parts[ID(r)].life);
}
