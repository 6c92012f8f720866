// Gamma rays over what absorbs, speeds up, slows down or converts them, and isotope Z's
// decay into photons, on tiny scenes.
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class GammaRays : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// A ray at (100, 100) over a particle of type under (none for 0), with the given ctype.
	int RayOver(int under, int ctype = 0)
	{
		if (under)
		{
			const int u = Put(under, 100, 100);
			sim->parts[u].ctype = ctype;
		}
		return Put(PT_GAMMA, 100, 100);
	}

	ParticleRecord &Under()
	{
		return sim->parts[ID(sim->pmap[100][100])];
	}
};

TEST_F(GammaRays, AbsorptionFollowsTheMaterialOrTheElementItCarries)
{
	struct Case
	{
		int under;
		int ctype;
		bool absorbed; // on the first frame; the others never
	};
	const Case cases[] = {
		{ 0, 0, false }, // empty pixel
		{ PT_ISOZ, 0, false }, // absorption 0
		{ PT_DMND, 0, true }, // 1000
		{ PT_LIQUID, PT_DMND, true }, // carries diamond
		{ PT_LAVA, PT_DMND, true },
		{ PT_LIQUID, PT_NONE, false }, // carries nothing: NONE's 0
		{ PT_LIQUID, 600, false }, // not an element: LIQUID's own 15, which first frames may miss
		{ PT_BRMT, PT_ISOZ, false },
		{ PT_SOLID, PT_DMND, true },
		{ PT_PLSM, PT_DMND, true },
		{ PT_GASEOUS, PT_DMND, true },
		{ PT_BRMT, PT_DMND, true },
		{ PT_PLSM, PT_ISOZ, false }, // the carried 0, not plasma's own 10
		{ PT_ISZS, PT_DMND, false }, // carries nothing: its own 0
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int ray = RayOver(c.under, c.ctype);
		const float rayTemp = sim->parts[ray].temp;
		const float underTemp = c.under ? Under().temp : 0.0f;
		const RandomGenerator before = SharedRandom();
		if (c.under == PT_LIQUID && c.ctype == 600)
		{
			// LIQUID's own 15 in 400 takes the ray sooner or later.
			int frames = 0;
			while (sim->parts[ray].type == PT_GAMMA && frames < 5000)
			{
				Update(ray);
				++frames;
			}
			EXPECT_EQ(sim->parts[ray].type, 0);
			continue;
		}
		Update(ray);
		if (c.absorbed)
		{
			EXPECT_EQ(sim->parts[ray].type, 0) << c.under;
			EXPECT_FLOAT_EQ(Under().temp, underTemp + rayTemp) << c.under;
		}
		else
		{
			EXPECT_EQ(sim->parts[ray].type, PT_GAMMA) << c.under;
			EXPECT_EQ(SharedRandom().s0, before.s0) << "no draw where nothing absorbs: " << c.under;
		}
	}
}

TEST_F(GammaRays, GoldTakesAboutHalfOfTheRays)
{
	const int gold = Put(PT_GOLD, 100, 100);
	int absorbed = 0;
	for (int k = 0; k < 1000; ++k)
	{
		sim->parts[gold].temp = 300.0f;
		const int ray = Put(PT_GAMMA, 100, 100);
		Update(ray);
		if (sim->parts[ray].type)
			sim->RemoveParticle(ray);
		else
			++absorbed;
	}
	EXPECT_GT(absorbed, 430);
	EXPECT_LT(absorbed, 570);
}

// The contact rule GAMMA shares with NEUT: the factor on the velocity and the mark on the
// accelerator.
TEST_F(GammaRays, AcceleratorsScaleTheRayByTheirLife)
{
	struct Case
	{
		int under;
		int life;
		float factor;
	};
	const Case cases[] = {
		{ PT_ACEL, 0, 1.1f },
		{ PT_ACEL, 50, 1.5f },
		{ PT_ACEL, 1500, 11.0f },
		{ PT_ACEL, -5, 1.0f },
		{ PT_DCEL, 0, 1.0f / 1.1f },
		{ PT_DCEL, 50, 0.5f },
		{ PT_DCEL, 150, 0.0f },
		{ PT_DCEL, -5, 1.0f },
	};
	for (int neutron = 0; neutron < 2; ++neutron)
	{
		for (const Case &c : cases)
		{
			sim->Clear();
			const int u = Put(c.under, 100, 100);
			sim->parts[u].life = c.life;
			const int ray = Put(neutron ? PT_NEUT : PT_GAMMA, 100, 100);
			sim->parts[ray].vx = 2.0f;
			sim->parts[ray].vy = -1.0f;
			sim->parts[ray].life = 0;
			Update(ray);
			EXPECT_NEAR(sim->parts[ray].vx, 2.0f * c.factor, 1e-5f) << c.under << " life " << c.life;
			EXPECT_NEAR(sim->parts[ray].vy, -1.0f * c.factor, 1e-5f) << c.under << " life " << c.life;
			EXPECT_EQ(sim->parts[u].tmp, 1);
		}
	}
}

TEST_F(GammaRays, ConverterTurnsTheRayIntoItsElement)
{
	struct Case
	{
		int ctype;
		int tmp2;
		int becomes;
	};
	const Case cases[] = {
		{ PT_PHOT, 1, PT_PHOT }, // a type change
		{ PT_NONE, 1, 0 }, // a type change to nothing removes it
		{ PT_NEUT, 0, PT_NEUT }, // a fresh particle in the slot
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int conv = Put(PT_CONV, 100, 100);
		sim->parts[conv].ctype = c.ctype;
		sim->parts[conv].tmp2 = c.tmp2;
		const int ray = Put(PT_GAMMA, 100, 100);
		sim->parts[ray].ctype = 77;
		Update(ray);
		EXPECT_EQ(sim->parts[ray].type, c.becomes) << c.ctype;
		if (c.becomes == PT_PHOT)
		{
			EXPECT_EQ(sim->parts[ray].ctype, 0);
		}
		if (c.becomes == PT_NEUT)
		{
			EXPECT_EQ(sim->parts[ray].tmp2, 1) << "made afresh";
		}
	}
}

TEST_F(GammaRays, DrawsAsAnAddedWhiteGlowTheRendererMayKeep)
{
	ParticleRecord ray{};
	ray.type = PT_GAMMA;
	ray.x = ray.y = 100.0f;
	const Look look = DrawParticle(*sim, ray);
	EXPECT_EQ(look.pixelMode, PMODE_ADD);
	EXPECT_EQ(look.colA, 128);
	EXPECT_EQ(look.colR, 255);
	EXPECT_EQ(look.colG, 255);
	EXPECT_EQ(look.colB, 255);
	EXPECT_EQ(look.fireA, 0);
	EXPECT_EQ(look.cacheable, 1);
}

// --- ISOZ, ISZS ---

TEST_F(GammaRays, IsotopeZDecaysIntoPhotonsOnlyUnderNegativePressure)
{
	for (int type : { PT_ISOZ, PT_ISZS })
	{
		for (float pressure : { 0.0f, 5.0f, -256.0f })
		{
			sim->Clear();
			sim->pressure[100 / CELL][100 / CELL] = pressure;
			const int iso = Put(type, 100, 100);
			// At -256 the second chance always succeeds: 1 in 200 per frame.
			for (int k = 0; k < 4000 && sim->parts[iso].type == type; ++k)
				Update(iso);
			if (pressure >= 0.0f)
			{
				EXPECT_EQ(sim->parts[iso].type, type) << pressure;
				continue;
			}
			ASSERT_EQ(sim->parts[iso].type, PT_PHOT) << type;
			const float speed = std::hypot(sim->parts[iso].vx, sim->parts[iso].vy);
			EXPECT_GE(speed, 128.0f / 127.0f - 1e-4f);
			EXPECT_LE(speed, 355.0f / 127.0f + 1e-4f);
		}
	}
}

// Gamma rays through gold, accelerators and a converter, and isotope Z under negative
// pressure, from the same generator state twice.
TEST(GammaFrames, SameSceneTwiceGivesIdenticalParticles)
{
	auto run = [] {
		std::unique_ptr<Simulation> sim = MakeSimulation();
		SeedGenerators();
		const int floors[] = { PT_GOLD, PT_ACEL, PT_DCEL, PT_CONV };
		for (int y = 150; y < 200; ++y)
			for (int x = 100; x < 400; ++x)
			{
				const int i = sim->CreateParticle(-3, x, y, floors[(x - 100) / 75], -1);
				sim->parts[i].ctype = PT_PHOT;
			}
		for (int y = 250; y < 270; ++y)
			for (int x = 100; x < 200; ++x)
				sim->CreateParticle(-3, x, y, x < 150 ? PT_ISOZ : PT_ISZS, -1);
		for (int k = 0; k < 300; ++k)
			sim->CreateParticle(-3, 100 + k, 140, PT_GAMMA, -1);
		for (int frame = 0; frame < 40; ++frame)
		{
			for (int cy = 250 / CELL; cy < 270 / CELL; ++cy)
				for (int cx = 100 / CELL; cx < 200 / CELL; ++cx)
					sim->pressure[cy][cx] = -200.0f;
			StepFrame(*sim);
		}
		return sim;
	};
	const std::unique_ptr<Simulation> a = run();
	const std::unique_ptr<Simulation> b = run();
	EXPECT_TRUE(SameParticles(*a, *b));
	const int isotope = CountLive(*a, PT_ISOZ) + CountLive(*a, PT_ISZS);
	EXPECT_LT(isotope, 2000) << "some of the isotope decayed";
	a->gravityGrid->StopWorker();
	b->gravityGrid->StopWorker();
}
}
