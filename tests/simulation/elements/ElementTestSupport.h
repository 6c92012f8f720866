#pragma once
// Shared by the element tests: a tiny scene with particles and sparks put straight into the
// field, element updates called directly, and graphics functions called the way the
// renderer calls them.
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include "simulation/Element.h"
#include "simulation/ElementGraphics.h"
#include "simulation/FrameTestSupport.h"

class ElementScene : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Put(int type, int x, int y)
	{
		const int i = sim->CreateParticle(-3, x, y, type, -1);
		EXPECT_GE(i, 0) << type;
		return i;
	}

	// A spark on a conductor as the spark element leaves it: life 4 when made, 3 one frame
	// later, the fresh spark the emitters wait for.
	int PutSpark(int x, int y, int carrier, int life = 3, int tmp = 0)
	{
		const int i = Put(PT_METL, x, y);
		ParticleRecord &s = sim->parts[i];
		s.type = PT_SPRK;
		s.ctype = carrier;
		s.life = life;
		s.tmp = tmp;
		sim->pmap[y][x] = PMAP(i, PT_SPRK);
		return i;
	}

	// The highest index of a live particle of the type, or -1.
	int Find(int type) const
	{
		int found = -1;
		for (int i = 0; i <= sim->highestIndex; ++i)
			if (sim->parts[i].type == type)
				found = i;
		return found;
	}

	// Removes every particle, for tests that lay a tiny scene many times over: far
	// quicker than clearing the whole simulation.
	void RemoveAll()
	{
		for (int i = 0; i <= sim->highestIndex; ++i)
			if (sim->parts[i].type)
				sim->RemoveParticle(i);
	}

	// Live particles of the type.
	int CountOf(int type) const
	{
		return CountLive(*sim, type);
	}

	// Particle i's element update at its rounded pixel.
	int Update(int i)
	{
		const ParticleRecord &p = sim->parts[i];
		return sim->elements[p.type].Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), 0, 0, sim->parts,
			sim->pmap);
	}

	// Updates particle i until it is no longer of type t, at most n times; the number of
	// updates it took, or n + 1 when it never changed.
	int UpdatesUntilNot(int i, int t, int n)
	{
		for (int k = 1; k <= n; ++k)
		{
			Update(i);
			if (sim->parts[i].type != t)
				return k;
		}
		return n + 1;
	}
};

// Mixed scenes: a block of one element with its top-left corner at (x, y), made as the
// brush makes particles.
inline void Block(Simulation &sim, int x, int y, int w, int h, int type)
{
	for (int dy = 0; dy < h; ++dy)
		for (int dx = 0; dx < w; ++dx)
			sim.CreateParticle(-1, x + dx, y + dy, type, -1);
}

// Sets a field of every particle of one element: set(particle, index).
template<class Set>
void ForEach(Simulation &sim, int type, Set &&set)
{
	for (int i = 0; i <= sim.highestIndex; ++i)
		if (sim.parts[i].type == type)
			set(sim.parts[i], i);
}

// What a graphics function gave, and whether the renderer may keep it for the type.
struct Look
{
	int pixelMode = PMODE_FLAT, colA = 255, colR = 0, colG = 0, colB = 0, fireA = 0, fireR = 0, fireG = 0,
		fireB = 0;
	int cacheable = 0;
};

// The outputs a table of graphics cases states, checked against what was drawn; the fire
// colour is the drawn colour unless the case says it is black.
struct DrawnLook
{
	int pixelMode, colA, colR, colG, colB, fireA;
	bool blackFire = false;
};

inline void ExpectLook(const Look &look, const DrawnLook &expected, const char *name)
{
	EXPECT_EQ(look.pixelMode, expected.pixelMode) << name;
	EXPECT_EQ(look.colA, expected.colA) << name;
	EXPECT_EQ(look.colR, expected.colR) << name;
	EXPECT_EQ(look.colG, expected.colG) << name;
	EXPECT_EQ(look.colB, expected.colB) << name;
	EXPECT_EQ(look.fireA, expected.fireA) << name;
	for (const auto &[fire, colour] : { std::pair{ look.fireR, look.colR }, std::pair{ look.fireG, look.colG },
			 std::pair{ look.fireB, look.colB } })
		EXPECT_EQ(fire, expected.blackFire ? 0 : colour) << name;
	EXPECT_EQ(look.cacheable, 0) << name;
}

// Calling the graphics function of a particle's element the way the renderer does, with
// a renderer's hooks for the simulation: flat pixel mode, alpha 255, the element's colour
// and no fire.
inline Look DrawParticle(Simulation &sim, ParticleRecord part)
{
	const Element &element = sim.elements[part.type];
	RendererHooks hooks;
	hooks.sim = &sim;
	Look look;
	look.colR = (element.Colour >> 16) & 0xFF;
	look.colG = (element.Colour >> 8) & 0xFF;
	look.colB = element.Colour & 0xFF;
	look.cacheable = element.Graphics(RendererHandle(hooks), &part, int(part.x), int(part.y), &look.pixelMode,
		&look.colA, &look.colR, &look.colG, &look.colB, &look.fireA, &look.fireR, &look.fireG, &look.fireB);
	return look;
}

// Lays the scene in two simulations from the same generator state and runs each the
// given frames: true when their particles end alike.
template<class Lay>
bool RunsTheSameTwice(Lay &&lay, int frames)
{
	auto first = MakeSimulation();
	auto second = MakeSimulation();
	for (Simulation *sim : { first.get(), second.get() })
	{
		SeedGenerators();
		sim->Clear();
		lay(*sim);
		StepFrames(*sim, frames);
	}
	return SameParticles(*first, *second);
}
