#pragma once
// Radioactive materials (PLUT, URAN, RWASTE) spend a supply kept in tmp, one gamma ray
// at a time, and the fissile ones turn into waste once it is spent. They run for their
// carriers too (lava, gas, plasma carrying them in ctype), which keep the supply in their
// own tmp and carry the waste from then on.
#include <algorithm>
#include <climits>
#include "core/RandomGenerator.h"
#include "records/ElementNumbers.h"
#include "simulation/FrameSupport.h"
#include "simulation/Simulation.h"

struct RadioactiveSupply
{
	// The element itself; a particle of another type is a carrier of it.
	int element;
	// The chance of a gamma ray out of 20,000,000 is rising + tmp × sign: waste emits by
	// what is left, fuel more often the more it has spent.
	long long rising;
	int sign;
	float gammaTemperature;
	// The supply the waste starts with; 0 for what never decays.
	int wasteSupply;
};

// One frame of particle i of the supply's element (or carrying it) at (x, y).
inline void SpendRadioactiveSupply(Simulation *sim, int i, int x, int y, const RadioactiveSupply &rule)
{
	ParticleRecord &self = sim->parts[i];
	if (rule.wasteSupply && self.tmp <= 0)
	{
		const int wholeKelvins = SaturateToInt(self.temp);
		if (self.type == rule.element)
			sim->CreateParticle(i, x, y, PT_RWASTE, -1);
		else
			self.ctype = PT_RWASTE;
		self.tmp = rule.wasteSupply;
		self.temp = float(wholeKelvins);
	}
	const long long chance = std::clamp<long long>(rule.rising + (long long)self.tmp * rule.sign, INT_MIN, INT_MAX);
	if (SharedRandom().Trial(int(chance), 20000000) && self.tmp > 0)
	{
		const int ray = sim->CreateParticle(-3, x, y, PT_GAMMA, -1);
		if (ray >= 0)
			sim->parts[ray].temp = rule.gammaTemperature;
		self.tmp -= 1;
	}
}
