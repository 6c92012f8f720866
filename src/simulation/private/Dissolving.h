#pragma once
// The corrosives (ACID and CAUS) eat a neighbour by its Hardness, spending their own
// strength (`life`) on it; once weak they give out. The two test and draw in orders
// of their own, so each names its order and shares the rest.
#include "core/RandomGenerator.h"
#include "records/ElementNumbers.h"
#include "simulation/Simulation.h"

// A corrosive gives out at the first neighbour it cannot dissolve below this strength.
constexpr int CORROSIVE_WEAK_LIFE = 50;

enum class WeaknessTest
{
	// ACID: too weak to try, before any chance is drawn.
	BeforeTheChance,
	// CAUS: the chance drawn first, the strength tested only once it succeeded.
	AfterTheChance,
};

// Clones are never eaten; a strong corrosive leaves them be, a weak one gives out.
inline bool IsCloneAgainstCorrosion(int t)
{
	return t == PT_CLNE || t == PT_PCLN;
}

// Corrosive particle i meets the particle of map word `entry` (not empty, not one of the
// corrosive's own kind). true when the corrosive removed itself.
inline bool CorrodeNeighbour(Simulation *sim, int i, unsigned entry, WeaknessTest order)
{
	ParticleRecord &self = sim->parts[i];
	const int t = TYP(entry);
	if (IsCloneAgainstCorrosion(t))
	{
		if (self.life > CORROSIVE_WEAK_LIFE)
			return false;
		sim->RemoveParticle(i);
		return true;
	}
	if (order == WeaknessTest::BeforeTheChance && self.life < CORROSIVE_WEAK_LIFE)
	{
		sim->RemoveParticle(i);
		return true;
	}
	const int hardness = sim->elements[t].Hardness;
	if (!SharedRandom().Trial(hardness, 1000))
	{
		if (self.life > CORROSIVE_WEAK_LIFE)
			return false;
		sim->RemoveParticle(i);
		return true;
	}
	if (order == WeaknessTest::AfterTheChance && self.life < CORROSIVE_WEAK_LIFE)
	{
		sim->RemoveParticle(i);
		return true;
	}
	// Glass between the two shields the neighbour.
	const int n = ID(entry);
	if (sim->MidpointType(i, n, PT_GLAS) == PT_GLAS)
		return false;
	self.life--;
	// Softer materials give off more heat (a script may set any hardness: no overflow).
	const long long warmth = 7LL * (60LL - hardness);
	if (warmth > 0)
		self.temp += float(warmth);
	sim->RemoveParticle(n);
	return false;
}
