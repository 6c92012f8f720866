/*
 * Exercises the update that flames share with plasma, lava, sparks and photons: what it ignites,
 * how it burns out and how water quenches it, along with the colours a flame is drawn in. Most
 * tests place a burner and a neighbour, run that update directly through Burn, and then read the
 * particle records. No frame is stepped, so a burner ages only where a test rebuilds the maps
 * itself. Ignition is a matter of chance, so tests repeat the update up to a limit and restore the
 * burner's life before each try.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "simulation/SimulationTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/ElementGraphics.h"

namespace
{
class SimFire : public ::testing::Test
{
protected:
	// GoogleTest builds a new fixture for each test, so no test sees the particles or the legacy
	// setting of another.
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Put(int type, int x, int y)
	{
		const int i = sim->CreateParticle(-1, x, y, type, -1);
		EXPECT_GE(i, 0) << type;
		return i;
	}

	// A spark cannot be drawn on its own: the burner's record is written directly.
	int PutBurner(int type, int x, int y)
	{
		// The diamond supplies a valid slot and position. Both the record and the map entry must
		// then get the new type, or a lookup by pixel would still find a diamond.
		const int i = Put(PT_DMND, x, y);
		sim->parts[i].type = type;
		sim->pmap[y][x] = PMAP(i, type);
		return i;
	}

	// surroundSpace stands for the room around the burner; 0 means there is none. The pixel is
	// rounded from the record's position, so a burner can be updated wherever it stands.
	void Burn(int i, int surroundSpace = 7)
	{
		const ParticleRecord &part = sim->parts[i];
		Element_FIRE::Update(sim.get(), i, int(part.x + 0.5f), int(part.y + 0.5f), surroundSpace, 0, sim->parts,
			sim->pmap);
	}
};

TEST_F(SimFire, FlameIgnitesAFlammableNeighbour)
{
	const int fire = Put(PT_FIRE, 100, 100);
	const int wood = Put(PT_WOOD, 101, 101);
	int calls = 0;
	// At 20 in 1000 the wood survives all 2000 tries with a chance of about 3 in 10^18, so the
	// limit only guards against an endless loop.
	while (sim->parts[wood].type == PT_WOOD && calls < 2000)
	{
		sim->parts[fire].life = 100;
		Burn(fire);
		++calls;
	}
	ASSERT_EQ(sim->parts[wood].type, PT_FIRE) << "WOOD catches with chance 20 in 1000 per frame";
	// Half of the wood's flammability of 20 is added to the fire's own starting temperature.
	EXPECT_FLOAT_EQ(sim->parts[wood].temp, 20 / 2 + sim->elements[PT_FIRE].Temperature);
	EXPECT_GE(sim->parts[wood].life, 180);
	EXPECT_LE(sim->parts[wood].life, 259);
	EXPECT_EQ(sim->parts[wood].ctype, 0);
	EXPECT_EQ(sim->parts[wood].tmp, 0);
}

TEST_F(SimFire, ExplosiveFuelRaisesThePressureAndBurnsWithoutSpace)
{
	const int fire = Put(PT_FIRE, 100, 100);
	const int nitro = Put(PT_NITR, 99, 99);
	for (int k = 0; k < 50 && sim->parts[nitro].type == PT_NITR; ++k)
	{
		sim->parts[fire].life = 100;
		// With no space around it wood would not catch, as a later test shows. Nitro must.
		Burn(fire, 0);
	}
	EXPECT_EQ(sim->parts[nitro].type, PT_FIRE);
	// The loop ends at the ignition, so the rise is that of one explosion.
	EXPECT_FLOAT_EQ(sim->pressure[100 / CELL][100 / CELL], 0.25f);
}

TEST_F(SimFire, FlameBurnsOutIntoSmokeOrWaterOrGoesOut)
{
	struct Case
	{
		int type;
		float temp;
		int tmp;
		int ctype;
		int becomes;
		int lifeLow;
		int lifeHigh;
	};
	// Every row starts with life 1. A flame below the limit turns to smoke at 600 but not at 700,
	// and a nonzero tmp makes it DSTW. For plasma a ctype of NBLE comes before tmp: with both set
	// it still turns back into NBLE.
	const Case cases[] = {
		{ PT_FIRE, 600.0f, 0, 0, PT_SMKE, 250, 269 },
		{ PT_FIRE, 700.0f, 0, 0, PT_FIRE, 1, 1 },
		{ PT_FIRE, 700.0f, 7, 0, PT_DSTW, 0, 0 },
		{ PT_PLSM, 5000.0f, 0, PT_NBLE, PT_NBLE, 0, 0 },
		{ PT_PLSM, 5000.0f, 3, PT_NBLE, PT_NBLE, 0, 0 },
		{ PT_PLSM, 5000.0f, 3, 0, PT_DSTW, 0, 0 },
		{ PT_PLSM, 5000.0f, 0, 0, PT_PLSM, 1, 1 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int i = Put(c.type, 200, 200);
		ParticleRecord &part = sim->parts[i];
		part.life = 1;
		part.temp = c.temp;
		part.tmp = c.tmp;
		part.ctype = c.ctype;
		// The update does not lower the life itself, so the rows that stay as they are still have
		// life 1.
		Burn(i);
		EXPECT_EQ(part.type, c.becomes) << c.type << " at " << c.temp;
		EXPECT_GE(part.life, c.lifeLow);
		EXPECT_LE(part.life, c.lifeHigh);
		if (c.becomes == PT_DSTW)
		{
			// The water remembers in ctype that it came from fire.
			EXPECT_EQ(part.ctype, PT_FIRE);
		}
	}
}

TEST_F(SimFire, LeftToAgeAFlameGoesOut)
{
	const int fire = Put(PT_FIRE, 300, 300);
	// Above the range where a dying flame turns to smoke, so it has to vanish.
	sim->parts[fire].temp = 800.0f;
	for (int frame = 0; frame < 200 && sim->parts[fire].type; ++frame)
	{
		// This is the step that ages the flame. It may remove it as well, hence the check before
		// Burn.
		sim->RebuildMaps(true);
		if (sim->parts[fire].type)
			Burn(fire);
	}
	EXPECT_EQ(sim->parts[fire].type, 0);
}

TEST_F(SimFire, ExcludedNeighboursNeverCatch)
{
	struct Case
	{
		int burner;
		int neighbour;
		int neighbourLife;
		int surroundSpace;
		float pressure;
	};
	const Case cases[] = {
		{ PT_SPRK, PT_RBDM, 0, 7, 0.0f },
		{ PT_SPRK, PT_LRBD, 0, 7, 0.0f },
		{ PT_SPRK, PT_INSL, 0, 7, 0.0f },
		{ PT_PHOT, PT_INSL, 0, 7, 0.0f },
		{ PT_FIRE, PT_SPNG, 5, 7, 0.0f }, // a wet sponge
		{ PT_FIRE, PT_WOOD, 0, 0, 0.0f }, // no room, not explosive
		{ PT_FIRE, PT_WOOD, 0, 7, -2.0f }, // 10 x -2 + 20 = no chance
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int burner = PutBurner(c.burner, 200, 200);
		const int neighbour = Put(c.neighbour, 201, 200);
		// Set in the cell of the neighbour, whose chance to catch it changes.
		sim->pressure[200 / CELL][201 / CELL] = c.pressure;
		// Even at wood's 2 percent a neighbour would last 1500 tries with a chance of less than 1
		// in 10^12, so surviving means that it cannot catch.
		for (int k = 0; k < 1500; ++k)
		{
			sim->parts[burner].life = 100;
			// Restored along with the burner's life, so the sponge stays wet through all the
			// tries.
			sim->parts[neighbour].life = c.neighbourLife;
			Burn(burner, c.surroundSpace);
			ASSERT_EQ(sim->parts[neighbour].type, c.neighbour) << c.burner << " beside " << c.neighbour;
		}
	}
	// The same burner does ignite where it is allowed to.
	sim->Clear();
	// Without this check the loop above would also pass if a burner written by PutBurner could
	// light nothing at all.
	const int spark = PutBurner(PT_SPRK, 200, 200);
	const int wood = Put(PT_WOOD, 201, 200);
	for (int k = 0; k < 1500 && sim->parts[wood].type == PT_WOOD; ++k)
	{
		sim->parts[spark].life = 4;
		Burn(spark);
	}
	EXPECT_EQ(sim->parts[wood].type, PT_FIRE);
}

TEST_F(SimFire, ThermiteBecomesLavaNeverFire)
{
	for (int burner : { PT_FIRE, PT_LAVA, PT_PLSM })
	{
		sim->Clear();
		const int flame = Put(burner, 200, 200);
		const int thermite = Put(PT_THRM, 200, 201);
		sim->parts[flame].life = 100;
		// One update is enough: thermite beside these burners does not wait for a lucky draw.
		Burn(flame);
		EXPECT_EQ(sim->parts[thermite].type, PT_LAVA) << burner;
		EXPECT_FLOAT_EQ(sim->parts[thermite].temp, 3500.0f);
		const int ctype = sim->parts[thermite].ctype;
		// Either ctype may come out, so both are accepted.
		EXPECT_TRUE(ctype == PT_THRM || ctype == PT_BMTL);
	}
}

TEST_F(SimFire, LegacyContactQuenchesOnlyInLegacyMode)
{
	const int fire = Put(PT_FIRE, 200, 200);
	const int water = Put(PT_WATR, 201, 200);
	sim->parts[fire].life = 100;
	// The same pair is updated first with legacy mode off, which shows that the setting and not
	// the contact makes the difference.
	Burn(fire);
	EXPECT_EQ(sim->parts[fire].type, PT_FIRE);
	EXPECT_EQ(sim->parts[water].type, PT_WATR);

	sim->legacyMode = 1;
	Burn(fire);
	EXPECT_EQ(sim->parts[fire].type, 0);
	EXPECT_EQ(sim->parts[water].type, 0);

	const int lava = Put(PT_LAVA, 300, 300);
	const int more = Put(PT_WATR, 299, 301);
	sim->parts[lava].life = 100;
	// A lava of iron still ends as plain stone, and the ctype is cleared.
	sim->parts[lava].ctype = PT_IRON;
	Burn(lava);
	EXPECT_EQ(sim->parts[lava].type, PT_STNE);
	EXPECT_EQ(sim->parts[lava].ctype, 0);
	EXPECT_EQ(sim->parts[more].type, 0);
}

TEST_F(SimFire, GraphicsReadsTheRenderersFireGradient)
{
	static unsigned char gradient[600];
	// 200 entries of three bytes. Wrapping at 251, which is no multiple of 3, keeps the bytes of
	// an entry different, so a swapped channel or a wrong stride shows up.
	for (int k = 0; k < 600; ++k)
		gradient[k] = static_cast<unsigned char>(k % 251);
	RendererHooks drawn;
	drawn.flameGradient = gradient;
	struct Case
	{
		int life;
		int entry;
	};
	// Life is clamped to the entries 0 to 199. Entry 120 starts at byte 360, which holds 360 - 251
	// = 109, so the colour is 109, 110, 111.
	for (const Case c : { Case{ 0, 0 }, Case{ -5, 0 }, Case{ 120, 120 }, Case{ 199, 199 }, Case{ 250, 199 } })
	{
		ParticleRecord part{};
		part.type = PT_FIRE;
		part.life = c.life;
		int mode = PMODE_FLAT;
		int a = 255;
		int r = 0xFF;
		int g = 0x10;
		int b = 0;
		int fa = 0;
		int fr = 0;
		int fg = 0;
		int fb = 0;
		EXPECT_EQ(Element_FIRE::Graphics(RendererHandle(drawn), &part, 0, 0, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 0);
		EXPECT_EQ(mode, FIRE_ADD);
		EXPECT_EQ(r, gradient[3 * c.entry]) << c.life;
		EXPECT_EQ(g, gradient[3 * c.entry + 1]);
		EXPECT_EQ(b, gradient[3 * c.entry + 2]);
		EXPECT_EQ(fa, 255);
		EXPECT_EQ(fr, r);
		EXPECT_EQ(fg, g);
		EXPECT_EQ(fb, b);
	}
	drawn.flameGradient = nullptr;
	ParticleRecord part{};
	int v = 0;
	// One variable serves for all the outputs, as the call has to throw and no result is read.
	EXPECT_THROW(Element_FIRE::Graphics(RendererHandle(drawn), &part, 0, 0, &v, &v, &v, &v, &v, &v, &v, &v, &v), std::logic_error);
}

TEST_F(SimFire, RecordCarriesTheSharedUpdateAndTheGraphics)
{
	// Ties the direct calls above to the simulation: its table must hold these very functions.
	EXPECT_EQ(sim->elements[PT_FIRE].Update, &Element_FIRE::Update);
	EXPECT_EQ(sim->elements[PT_FIRE].Graphics, &Element_FIRE::Graphics);
}
}
