#pragma once
// While a portal is busy it keeps four dots circling it: the distance of dot k in
// sixteenths of a pixel in byte k of life, its angle (0 to 254 around the circle) in
// byte k of ctype. The renderer draws them from the same bytes.
#include "core/RandomGenerator.h"
#include "simulation/Simulation.h"

// One frame of the dots: fields left at 0 by an idle spell are seeded afresh, then
// moveDot(distance, angle) moves each dot in turn.
template<class MoveDot>
void AnimateOrbits(ParticleRecord &portal, RandomGenerator &random, MoveDot &&moveDot)
{
	if (!portal.life)
		portal.life = random.NextInt31();
	if (!portal.ctype)
		portal.ctype = random.NextInt31();
	int distances[4];
	int angles[4];
	Simulation::UnpackOrbitBytes(unsigned(portal.life), unsigned(portal.ctype), distances, angles);
	for (int k = 0; k < 4; ++k)
		moveDot(distances[k], angles[k]);
	unsigned life = 0;
	unsigned ctype = 0;
	Simulation::PackOrbitBytes(&life, &ctype, distances, angles);
	portal.life = int(life);
	portal.ctype = int(ctype);
}

// An idle portal shows no dots.
inline void StopOrbits(ParticleRecord &portal)
{
	portal.life = 0;
	portal.ctype = 0;
}
