#pragma once
// FUSE and its powder FSEP burn alike: their life is a burn timer that ignition starts,
// and a spent fuse turns into plasma where it lay.
#include "core/RandomGenerator.h"
#include "records/ElementNumbers.h"
#include "records/ParticleRecord.h"
#include "simulation/Simulation.h"

// At this life and above a fuse is intact; ignition sets the one below.
constexpr int FUSE_INTACT = 40;
constexpr int FUSE_IGNITED = FUSE_INTACT - 1;
// The life of the plasma a fuse gives.
constexpr int FUSE_PLASMA_LIFE = 50;

enum class FuseState
{
	Spent, // re-created in place as plasma
	Burning,
	Intact
};

// Only an intact fuse catches; one already burning keeps its timer.
inline void IgniteFuse(ParticleRecord &fuse)
{
	if (fuse.life > FUSE_INTACT)
		fuse.life = FUSE_IGNITED;
}

// One frame of the burn of fuse i at (x, y): a burning fuse counts down and throws
// plasma beside itself with a chance of 1 in plasmaChance.
inline FuseState BurnFuse(Simulation &sim, int i, int x, int y, unsigned plasmaChance)
{
	ParticleRecord &fuse = sim.parts[i];
	if (fuse.life <= 0)
	{
		const int plasma = sim.CreateParticle(i, x, y, PT_PLSM, -1);
		if (plasma >= 0)
			sim.parts[plasma].life = FUSE_PLASMA_LIFE;
		return FuseState::Spent;
	}
	if (fuse.life >= FUSE_INTACT)
		return FuseState::Intact;
	fuse.life--;
	RandomGenerator &random = SharedRandom();
	if (random.Trial(1, plasmaChance))
	{
		const int dy = random.InRange(-1, 1);
		const int dx = random.InRange(-1, 1);
		const int plasma = sim.CreateParticle(-1, x + dx, y + dy, PT_PLSM, -1);
		if (plasma >= 0)
			sim.parts[plasma].life = FUSE_PLASMA_LIFE;
	}
	return FuseState::Burning;
}
