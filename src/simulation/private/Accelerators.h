#pragma once
// ACEL and DCEL: the strength a life setting gives, the push both give the moving
// particles beside them, and what they (and CONV) do to an energy particle flying over
// them.
#include "simulation/Simulation.h"

// 1.1 by default, up to 11 for life 1000 and above; a negative life leaves speeds alone.
inline float AccelerationFactor(int life)
{
	if (life == 0)
		return 1.1f;
	if (life < 0)
		return 1.0f;
	if (life > 1000)
		return 11.0f;
	return float(life) * 0.01f + 1.0f;
}

// 1/1.1 by default (one float step below the nearest), down to 0 for life above 100; a
// negative life leaves speeds alone.
inline float DecelerationFactor(int life)
{
	if (life == 0)
		return 0.9090909f;
	if (life < 0)
		return 1.0f;
	if (life > 100)
		return 0.0f;
	return 1.0f - float(life) * 0.01f;
}

// Scales the velocity of every moving particle (powder, liquid, gas or energy) on the four
// sides of (x, y), left, above, below, right; an empty position-map pixel shows its energy
// particle. The pusher's tmp tells whether it touched any, for its glow.
inline void ScaleMovingNeighbours(Simulation *sim, ParticleRecord &pusher, int x, int y, float factor)
{
	constexpr int MOVING = TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY;
	constexpr int sides[4][2] = { { -1, 0 }, { 0, -1 }, { 0, 1 }, { 1, 0 } };
	pusher.tmp = 0;
	for (const auto &side : sides)
	{
		const int nx = x + side[0];
		const int ny = y + side[1];
		if (!InField(nx, ny))
			continue;
		unsigned r = sim->pmap[ny][nx];
		if (!r)
			r = sim->photons[ny][nx];
		if (!r || !(sim->elements[TYP(r)].Properties & MOVING))
			continue;
		ParticleRecord &moving = sim->parts[ID(r)];
		moving.vx *= factor;
		moving.vy *= factor;
		pusher.tmp = 1;
	}
}

// An energy particle i at (x, y) over the particle under it, of type t (the ordinary
// position map's entry there): ACEL speeds it up and DCEL slows it down by their life
// setting, both marking themselves for their glow; CONV turns it into the element of its
// ctype, by a type change that clears the ctype when its tmp2 is 1, else as a fresh
// particle in the same slot. Any other t leaves it alone.
inline void ApplyAcceleratorContact(Simulation *sim, int i, int x, int y, int t, ParticleRecord &under)
{
	ParticleRecord &self = sim->parts[i];
	float factor;
	switch (t)
	{
	case PT_ACEL:
		factor = AccelerationFactor(under.life);
		break;
	case PT_DCEL:
		factor = DecelerationFactor(under.life);
		break;
	case PT_CONV:
	{
		const int into = under.ctype & PMAPMASK;
		if (under.tmp2 != 1)
			sim->CreateParticle(i, x, y, into, -1);
		else if (!sim->ChangeType(i, x, y, into))
			self.ctype = 0;
		return;
	}
	default:
		return;
	}
	self.vx *= factor;
	self.vy *= factor;
	under.tmp = 1;
}

// Both glow while they pushed something in their last update.
inline void GlowWhilePushing(const ParticleRecord &pusher, int *pixelMode)
{
	if (pusher.tmp)
		*pixelMode |= PMODE_GLOW;
}
