#pragma once
// The powered elements (GPMP, PUMP, PVOD, PCLN, PBCN, HSWC) keep their power in life:
// 10 on, 9 down to 1 switching off, 0 off. PSCN sparks switch them on, NSCN sparks start
// the switching off, and touching pixels of the same element pass the state on: some
// hand it on to their neighbours while on, the others take it up from them.
#include <algorithm>
#include "records/ElementNumbers.h"
#include "simulation/NeighbourScan.h"
#include "simulation/Simulation.h"
#include "simulation/private/ShadeOffset.h"

constexpr int POWER_ON = 10;
constexpr int POWER_SWITCHING_OFF = 9;

constexpr bool IsSwitchingOff(int life)
{
	return life >= 1 && life < POWER_ON;
}

// Switching off runs down one step a frame; on and off stay as they are.
inline void CountPowerDown(int &life)
{
	if (life > 0 && life != POWER_ON)
		--life;
}

// The first step of an element that acts only while on: otherwise the switching off runs
// down one step and the element does nothing more this frame, even when that step has
// just reached on (a life above 10 that a script or the property tool set).
inline bool ActsWhileOn(int &life)
{
	if (life == POWER_ON)
		return true;
	CountPowerDown(life);
	return false;
}

// An element that is on meets one of its own kind: one switching off pulls it to 9 with
// it, one that is off is switched on.
inline void HandPowerOn(int &life, int &neighbourLife)
{
	if (IsSwitchingOff(neighbourLife))
		life = POWER_SWITCHING_OFF;
	else if (!neighbourLife)
		neighbourLife = POWER_ON;
}

// The hand-on over every pixel of the element's kind in the 5 x 5 block around (x, y); the
// element's own life is read anew at each.
inline void HandPowerToNeighbours(Simulation *sim, ParticleRecord &self, int x, int y, int type)
{
	ScanNeighbours(sim->pmap, x, y, 2, [&](int, int, unsigned r) {
		if (TYP(r) == type)
			HandPowerOn(self.life, sim->parts[ID(r)].life);
		return true;
	});
}

// An element that takes power up: a fresh spark from PSCN switches it on and one from NSCN
// starts switching it off; an on neighbour of its kind switches it on only while it is
// off, and one switching off pulls it along only while it is on.
inline void TakePowerFrom(int &life, const ParticleRecord &neighbour, int neighbourType, int ownType)
{
	if (neighbourType == PT_SPRK && neighbour.life >= 1 && neighbour.life <= 3)
	{
		if (neighbour.ctype == PT_PSCN)
			life = POWER_ON;
		else if (neighbour.ctype == PT_NSCN)
			life = POWER_SWITCHING_OFF;
	}
	else if (neighbourType == ownType)
	{
		if (life == POWER_ON && IsSwitchingOff(neighbour.life))
			life = POWER_SWITCHING_OFF;
		else if (!life && neighbour.life == POWER_ON)
			life = POWER_ON;
	}
}

// A frame of the take-up: the count-down, then the 5 x 5 block around (x, y).
inline void TakeUpPower(Simulation *sim, ParticleRecord &self, int x, int y, int type)
{
	CountPowerDown(self.life);
	ScanNeighbours(sim->pmap, x, y, 2, [&](int, int, unsigned r) {
		TakePowerFrom(self.life, sim->parts[ID(r)], TYP(r), type);
		return true;
	});
}

// How much brighter a powered element is drawn: min(life, 10) steps, a life set far
// below 0 held where the arithmetic cannot overflow.
constexpr int PowerGlow(int life, int step)
{
	return ShadeOffset(std::min(life, POWER_ON), 0, step);
}
