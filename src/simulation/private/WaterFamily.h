#pragma once
// What the waters and the gases that quench fire share. Their impurity in tmp is on one
// scale: 2^30 stands for fully salty; water nearly free of it is distilled, water rich in
// it salt water.
#include "core/RandomGenerator.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

constexpr float ONE_SALT = 1073741824.0f;
constexpr int SALT_WATER_ABOVE = 322122546;
constexpr int DISTILLED_AT_MOST = 64424510;

// Two waters that mix both take the mean, worked in float as the mixing always was.
inline void MixSalinity(ParticleRecord &a, ParticleRecord &b)
{
	const int mean = SaturateToInt((float(a.tmp) + float(b.tmp)) * 0.5f);
	a.tmp = mean;
	b.tmp = mean;
}

// A water that dissolves the grain of salt at (x, y) halves its own impurity and gains
// the grain's; the water the grain becomes shares the value.
inline void DissolveSaltGrain(Simulation *sim, ParticleRecord &water, int grain, int x, int y)
{
	if (sim->ChangeType(grain, x, y, PT_WATR))
		return;
	const int salinity = SaturateToInt(float(water.tmp) * 0.5f + ONE_SALT);
	water.tmp = salinity;
	sim->parts[grain].tmp = salinity;
}

// Particle i puts out the fire particle beside it and is used up by it with a chance of
// one in the given number; true when particle i is gone.
inline bool QuenchFire(Simulation *sim, int i, int fire, unsigned usedUpOneIn)
{
	sim->RemoveParticle(fire);
	if (!SharedRandom().Trial(1, usedUpOneIn))
		return false;
	sim->RemoveParticle(i);
	return true;
}
