#pragma once
// Sparking a conductor that is at rest (DTEC, THDR): its life is 0, so it neither carries
// a spark nor is still recovering from one. The spark keeps the conductor's own type in
// ctype to turn back into when it has run down.
#include "simulation/Element.h"
#include "records/ElementNumbers.h"
#include "records/ParticleRecord.h"
#include "simulation/Simulation.h"

constexpr int IDLE_CONDUCTOR_SPARK_LIFE = 4;

// Whether particle n, of element type, conducts and is at rest. The callers add the
// conductors they leave alone.
inline bool IsIdleConductor(const Simulation &sim, const ParticleRecord &n, int type)
{
	return (sim.elements[type].Properties & PROP_CONDUCTS) && !n.life;
}

// Turns particle n at (x, y) into a spark of its own type. False when the change of type
// removed it (SPRK disabled): its life links the free list then and is left alone.
inline bool SparkIdleConductor(Simulation &sim, int n, int x, int y)
{
	ParticleRecord &conductor = sim.parts[n];
	conductor.ctype = conductor.type;
	if (sim.ChangeType(n, x, y, PT_SPRK))
		return false;
	conductor.life = IDLE_CONDUCTOR_SPARK_LIFE;
	return true;
}
