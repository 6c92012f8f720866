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

// The breakable clones come loose above this pressure and then drift with the air.
constexpr float CLONE_BREAKING_PRESSURE = 4.0f;

// Starts the countdown (which the caller runs down) once the cell's pressure is too high;
// true while loose, when the clone has been pushed by the cell's air this frame.
inline bool DriftIfLoose(Simulation *sim, ParticleRecord &self, int &countdown, int x, int y)
{
	const int cx = x / CELL;
	const int cy = y / CELL;
	if (!countdown && sim->pressure[cy][cx] > CLONE_BREAKING_PRESSURE)
		countdown = SharedRandom().InRange(80, 119);
	if (!countdown)
		return false;
	self.vx += 0.1f * sim->velocityX[cy][cx];
	self.vy += 0.1f * sim->velocityY[cy][cx];
	return true;
}

// The powered clones also leave alone the spark and the semiconductors that switch them.
constexpr bool PoweredCloneMayLearn(int t)
{
	return CloneMayLearn(t) && t != PT_SPRK && t != PT_PSCN && t != PT_NSCN;
}

// Learning: the 3 x 3 block with the clone's own pixel, column by column, an energy
// particle before what lies under it; the last match wins. LAVA keeps what it is molten
// from and LIFE its rule, in tmp.
template<class MayLearn>
void LearnCloneElementIf(Simulation *sim, ParticleRecord &self, int x, int y, MayLearn &&mayLearn)
{
	ScanTouchingParticles(sim->photons, sim->pmap, x, y, [&](unsigned r) {
		const int t = TYP(r);
		if (!mayLearn(t))
			return;
		self.ctype = t;
		if (t == PT_LAVA || t == PT_LIFE)
			self.tmp = sim->parts[ID(r)].ctype;
	});
}

inline void LearnCloneElement(Simulation *sim, ParticleRecord &self, int x, int y)
{
	LearnCloneElementIf(sim, self, x, y, CloneMayLearn);
}

// Whether the clone holds something it can make: an enabled element, and for LIFE a rule
// within the table. The element number and the rule come from particle fields a script may
// set, so each is checked before it names a record.
inline bool HoldsClonableElement(const Simulation *sim, const ParticleRecord &self)
{
	return sim->IsEnabledElement(self.ctype) && (self.ctype != PT_LIFE || unsigned(self.tmp) < unsigned(GOL_TYPES));
}

// The learned element into a random pixel of the 3 x 3 block (LIGH only now and then);
// cloned lava carries what it was molten from, when that element melts into lava.
inline void CloneIntoRandomNeighbour(Simulation *sim, const ParticleRecord &self, int x, int y)
{
	const int type = self.ctype;
	RandomGenerator &random = SharedRandom();
	if (type == PT_LIGH && !random.Trial(1, 30))
		return;
	const int dy = random.InRange(-1, 1);
	const int dx = random.InRange(-1, 1);
	const int made = sim->CreateParticle(-1, x + dx, y + dy, type, -1);
	if (made >= 0 && type == PT_LAVA && sim->IsEnabledElement(self.tmp) &&
		sim->elements[self.tmp].HighTemperatureTransition == PT_LAVA)
		sim->parts[made].ctype = self.tmp;
}

// One turn of producing the learned element; false when the clone holds nothing it can
// make and should learn instead.
inline bool CloneLearnedElement(Simulation *sim, const ParticleRecord &self, int x, int y)
{
	if (!HoldsClonableElement(sim, self))
		return false;
	if (self.ctype == PT_LIFE)
	{
		RandomGenerator &random = SharedRandom();
		const int dy = random.InRange(-1, 1);
		const int dx = random.InRange(-1, 1);
		sim->CreateParticle(-1, x + dx, y + dy, PT_LIFE, self.tmp);
		return true;
	}
	CloneIntoRandomNeighbour(sim, self, x, y);
	return true;
}

// A powered clone's turn while on: photons fan out over the 3 x 3 block, moving away from
// it (those in slots not yet updated wait a frame), LIFE fills the block, anything else as
// the plain clones make it.
inline void ClonePowered(Simulation *sim, int i, int x, int y)
{
	const ParticleRecord &self = sim->parts[i];
	if (self.ctype == PT_PHOT)
	{
		for (int k = -1; k <= 1; ++k)
		{
			for (int dy = -1; dy <= 1; ++dy)
			{
				if (!dy && !k)
					continue;
				const int made = sim->CreateParticle(-1, x + k, y + dy, PT_PHOT, -1);
				if (made < 0)
					continue;
				sim->parts[made].vx = float(3 * k);
				sim->parts[made].vy = float(3 * dy);
				if (made > i)
					sim->parts[made].flags |= FLAG_SKIPMOVE;
			}
		}
	}
	else if (self.ctype == PT_LIFE)
		ScanBlockWithCentre(x, y, [&](int dx, int dy) { sim->CreateParticle(-1, x + dx, y + dy, PT_LIFE, self.tmp); });
	else
		CloneIntoRandomNeighbour(sim, self, x, y);
}
