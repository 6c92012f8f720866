// Oxygen catching fire, and plasma's colour.
#include <gtest/gtest.h>
#include <stdexcept>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"

namespace
{
using Oxygen = ElementScene;

// Checks what a single update of oxygen does to itself and to the fire or plasma near it, then how
// plasma takes its colour from a gradient table. In the first table, offsets of up to two cells
// ignite the oxygen and three cells do not; plasma with tmp 3 still ignites it, while tmp 4 does
// not. The colour test calls the graphics function directly with its own hooks, so no renderer is
// needed.
TEST_F(Oxygen, OxygenNearFireOrFreshPlasmaBecomesFire)
{
	struct Case
	{
		int neighbour;
		int tmp;
		int dx;
		int dy;
		bool burns;
	};
	for (const Case c : { Case{ PT_FIRE, 0, 2, 1, true }, Case{ PT_FIRE, 0, -1, -2, true }, Case{ PT_FIRE, 0, 3, 0, false },
			 Case{ PT_PLSM, 0, 1, 1, true }, Case{ PT_PLSM, 4, 1, 1, false }, Case{ PT_PLSM, 3, 0, 2, true },
			 Case{ PT_SMKE, 0, 1, 0, false } })
	{
		sim->Clear();
		const int o2 = Put(PT_O2, 100, 100);
		const int n = Put(c.neighbour, 100 + c.dx, 100 + c.dy);
		sim->parts[n].tmp = c.tmp;
		// A copy, not a reference, so that it still holds the temperature from before the update.
		const ParticleRecord before = sim->parts[n];
		EXPECT_EQ(Update(o2), 0);
		const ParticleRecord &p = sim->parts[o2];
		ASSERT_EQ(p.type, c.burns ? PT_FIRE : PT_O2) << c.neighbour << " at " << c.dx << "," << c.dy;
		// The map must name the new type as well, since other particles find their neighbours
		// through it.
		EXPECT_EQ(At(*sim, 100, 100), p.type);
		if (c.burns)
		{
			EXPECT_TRUE(p.tmp & 2) << "marked as fed by oxygen";
			EXPECT_GE(p.temp, sim->elements[PT_FIRE].Temperature);
			EXPECT_LE(p.temp, sim->elements[PT_FIRE].Temperature + 99.0f);
		}
		if (c.neighbour == PT_PLSM)
		{
			EXPECT_EQ(sim->parts[n].temp, before.temp) << "plasma is left as it was";
		}
	}
}

// Both fires change in one update, so the scan goes on after the first fire it meets. The plain
// one gains 0 to 99 degrees and gets bit 2 in tmp; the one with tmp 1 is set to 3473 and ends at 1
// | 2 = 3.
TEST_F(Oxygen, TheFireItMeetsGetsHotterOrWhiteHot)
{
	const int o2 = Put(PT_O2, 100, 100);
	const int plain = Put(PT_FIRE, 101, 100);
	const int white = Put(PT_FIRE, 99, 101);
	sim->parts[plain].temp = 600.0f;
	sim->parts[white].tmp = 1;
	Update(o2);
	EXPECT_GE(sim->parts[plain].temp, 600.0f);
	EXPECT_LE(sim->parts[plain].temp, 699.0f);
	EXPECT_EQ(sim->parts[plain].tmp, 2);
	EXPECT_FLOAT_EQ(sim->parts[white].temp, 3473.0f);
	EXPECT_EQ(sim->parts[white].tmp, 3);
}

TEST_F(Oxygen, PlasmaIsDrawnFromThePlasmaRampByItsLife)
{
	static unsigned char ramp[600];
	// 200 entries of three bytes, with neighbouring bytes all different, so a wrong entry or
	// swapped channel shows. Entry 77 starts at byte 231 and reads 99, 106, 113.
	for (int k = 0; k < 600; ++k)
		ramp[k] = static_cast<unsigned char>((k * 7) % 253);
	RendererHooks hooks;
	hooks.sim = sim.get();
	hooks.plasmaGradient = ramp;
	struct Case
	{
		int life;
		int entry;
	};
	// Life picks the entry and is held to 0 to 199: -40 reads the first and 100000 the last.
	for (const Case c : { Case{ 0, 0 }, Case{ -40, 0 }, Case{ 77, 77 }, Case{ 200, 199 }, Case{ 100000, 199 } })
	{
		ParticleRecord part{};
		part.type = PT_PLSM;
		part.life = c.life;
		int mode = PMODE_FLAT, a = 17, r = 1, g = 2, b = 3, fa = 0, fr = 0, fg = 0, fb = 0;
		EXPECT_EQ(Element_PLSM::Graphics(RendererHandle(hooks), &part, 0, 0, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 0);
		EXPECT_EQ(mode, FIRE_ADD | PMODE_ADD | PMODE_GLOW);
		EXPECT_EQ(a, 17) << "alpha is left alone";
		EXPECT_EQ(r, ramp[3 * c.entry]) << c.life;
		EXPECT_EQ(g, ramp[3 * c.entry + 1]);
		EXPECT_EQ(b, ramp[3 * c.entry + 2]);
		EXPECT_EQ(fa, 255);
		EXPECT_EQ(fr, r);
		EXPECT_EQ(fg, g);
		EXPECT_EQ(fb, b);
	}
	EXPECT_EQ(sim->elements[PT_PLSM].Graphics, &Element_PLSM::Graphics);

	hooks.plasmaGradient = nullptr;
	ParticleRecord part{};
	int v = 0;
	// One variable can stand in for every output because only the exception matters here.
	EXPECT_THROW(Element_PLSM::Graphics(RendererHandle(hooks), &part, 0, 0, &v, &v, &v, &v, &v, &v, &v, &v, &v),
		std::logic_error);
}
}
