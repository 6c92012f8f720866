#pragma once
// The clones' two halves, shared by every clone element: learning an element from what
// touches them, and producing it into a random neighbouring pixel.
#include "core/RandomGenerator.h"
#include "simulation/ElementClasses.h"
#include "simulation/GolRules.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"

constexpr bool IsClone(int type)
{
	return type == PT_CLNE || type == PT_PCLN || type == PT_BCLN || type == PT_PBCN;
}

// Clones never learn another clone or a figure.
constexpr bool CloneMayLearn(int t)
{
	return !IsClone(t) && t != PT_STKM && t != PT_STKM2;
}

// Learning: the 3 x 3 block with the clone's own pixel, column by column, an energy
// particle before what lies under it; the last match wins. LAVA keeps what it is molten
// from and LIFE its rule, in tmp.
inline void LearnCloneElement(Simulation *sim, ParticleRecord &self, int x, int y)
{
	ScanTouchingParticles(sim->photons, sim->pmap, x, y, [&](unsigned r) {
		const int t = TYP(r);
		if (!CloneMayLearn(t))
			return;
		self.ctype = t;
		if (t == PT_LAVA || t == PT_LIFE)
			self.tmp = sim->parts[ID(r)].ctype;
	});
}

// One turn of producing the learned element; false when the clone holds nothing it can
// make (no element, a disabled one or a Game-of-Life rule beyond the table) and should
// learn instead. The element numbers come from particle fields a script may set, so each
// is checked before it names a record.
inline bool CloneLearnedElement(Simulation *sim, const ParticleRecord &self, int x, int y)
{
	const int type = self.ctype;
	if (!sim->IsEnabledElement(type))
		return false;
	RandomGenerator &random = SharedRandom();
	if (type == PT_LIFE)
	{
		if (self.tmp < 0 || self.tmp >= GOL_TYPES)
			return false;
		const int dy = random.InRange(-1, 1);
		const int dx = random.InRange(-1, 1);
		sim->CreateParticle(-1, x + dx, y + dy, PT_LIFE, self.tmp);
		return true;
	}
	if (type == PT_LIGH && !random.Trial(1, 30))
		return true;
	const int dy = random.InRange(-1, 1);
	const int dx = random.InRange(-1, 1);
	const int made = sim->CreateParticle(-1, x + dx, y + dy, type, -1);
	// Cloned lava carries what it was molten from, when that element melts into lava.
	if (made >= 0 && type == PT_LAVA && sim->IsEnabledElement(self.tmp) &&
		sim->elements[self.tmp].HighTemperatureTransition == PT_LAVA)
		sim->parts[made].ctype = self.tmp;
	return true;
}
