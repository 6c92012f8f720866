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
// CO2 given off by carbonated water still carries the water (ctype 5) and leaves it again.
constexpr int CARRIES_WATER = 5;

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

// Whether rubidium beside a water sets it alight this frame: once the water is warmer than
// the given temperature (at any in legacy mode), with a chance of one in the given number.
inline bool RubidiumIgnites(const Simulation *sim, const ParticleRecord &water, float above, unsigned oneIn)
{
	return (sim->legacyMode || water.temp > above) && SharedRandom().Trial(1, oneIn);
}

// Water that rubidium sets alight (WATR, SLTW, CBNW, WTRV) becomes fire marked with ctype
// WATR, and the waters leave that fire burning instead of putting it out at once.
inline bool IsFireOfWater(const ParticleRecord &fire)
{
	return fire.ctype == PT_WATR;
}

// Particle i at (x, y) bursts into such fire; false when the change of type removed it.
inline bool BurstIntoFireOfWater(Simulation *sim, int i, int x, int y)
{
	if (sim->ChangeType(i, x, y, PT_FIRE))
		return false;
	ParticleRecord &fire = sim->parts[i];
	fire.life = 4;
	fire.ctype = PT_WATR;
	return true;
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
