// Plutonium, uranium and their waste spending their supply on gamma rays and decaying,
// also while carried by lava; polonium's neutrons and protons.
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"

namespace
{
// Runs the update of one decaying particle, often many times over, and counts what it gives off.
// Nothing else is updated, so rays and neutrons stay on the field to be counted. For plutonium,
// uranium and waste, tmp is the supply and each ray takes one from it; for polonium, tmp counts
// neutrons sent out and tmp2 protons taken in. RunAs picks the update by element and not by the
// particle's own type, so lava can be run as the fuel in its ctype.
class Decay : public ElementScene
{
protected:
	// The element's own update on particle i, as the pass runs it for carriers too.
	int RunAs(int element, int i)
	{
		const ParticleRecord &p = sim->parts[i];
		return sim->elements[element].Update(sim.get(), i, int(p.x + 0.5f), int(p.y + 0.5f), 0, 0, sim->parts,
			sim->pmap);
	}

	int Gammas() const
	{
		return CountOf(PT_GAMMA);
	}
};

TEST_F(Decay, SpentFuelTurnsIntoWasteAtItsTruncatedTemperatureAndCarriersCarryIt)
{
	struct Case
	{
		int element;
		bool carried;
		int type; // what it is after
		int ctype;
		int supply;
	};
	for (const Case c : { Case{ PT_PLUT, false, PT_RWASTE, 0, 0x100000 }, Case{ PT_URAN, false, PT_RWASTE, 0, 0x80000 },
			 Case{ PT_PLUT, true, PT_LAVA, PT_RWASTE, 0x100000 }, Case{ PT_URAN, true, PT_LAVA, PT_RWASTE, 0x80000 },
			 Case{ PT_RWASTE, false, PT_RWASTE, 0, 0 }, Case{ PT_RWASTE, true, PT_LAVA, PT_RWASTE, 0 } })
	{
		sim->Clear();
		const int i = Put(c.carried ? PT_LAVA : c.element, 100, 100);
		ParticleRecord &p = sim->parts[i];
		if (c.carried)
			p.ctype = c.element;
		p.tmp = 0;
		// The fraction tells truncation from rounding: 1234.75 must become 1234, not 1235. Waste
		// with no supply does not change and keeps its fraction.
		p.temp = 1234.75f;
		EXPECT_EQ(RunAs(c.element, i), 0);
		EXPECT_EQ(p.type, c.type) << c.element << (c.carried ? " in lava" : "");
		EXPECT_EQ(p.ctype, c.ctype);
		// The same update may already send out a ray. Plutonium's waste then holds 0xFFFFF beside
		// one ray, and the sum is still 0x100000.
		EXPECT_EQ(p.tmp + Gammas(), c.supply) << "a ray emitted at once costs one";
		EXPECT_FLOAT_EQ(p.temp, c.supply ? 1234.0f : 1234.75f);
	}
}

TEST_F(Decay, RaysComeOnlyWhileThereIsSupplyAtEachElementsRate)
{
	struct Case
	{
		int element;
		bool carried;
		int tmp;
		int updates;
		// Bounds around the expected count, wide enough for chance: 20,000 / 1,000 = 20 rays for
		// plutonium lies in 8 to 40, and 4,000 x 2.6 % = 104 for waste in 70 to 150.
		int fewest;
		int most;
		float rayTemperature;
	};
	// Fresh supplies: plutonium 1 in 1,000 frames, uranium 1 in 4,000, waste 2.6 %.
	for (const Case c : { Case{ PT_PLUT, false, 0x100000, 20000, 8, 40, 10.0f },
			 Case{ PT_URAN, true, 0x80000, 40000, 3, 25, 5.0f }, Case{ PT_RWASTE, false, 0x80000, 4000, 70, 150, 10.0f },
			 Case{ PT_RWASTE, true, 20000000, 10, 10, 10, 10.0f }, Case{ PT_RWASTE, false, -5, 20000, 0, 0, 0.0f } })
	{
		sim->Clear();
		const int i = Put(c.carried ? PT_LAVA : c.element, 100, 100);
		ParticleRecord &p = sim->parts[i];
		if (c.carried)
			p.ctype = c.element;
		p.tmp = c.tmp;
		for (int k = 0; k < c.updates; ++k)
			RunAs(c.element, i);
		const int rays = Gammas();
		EXPECT_GE(rays, c.fewest) << c.element;
		EXPECT_LE(rays, c.most) << c.element;
		EXPECT_EQ(p.tmp, c.tmp - rays);
		const int ray = Find(PT_GAMMA);
		if (ray >= 0)
		{
			EXPECT_FLOAT_EQ(sim->parts[ray].temp, c.rayTemperature);
		}
	}
}

TEST_F(Decay, PoloniumEmitsFiveNeutronsAtMostWhenStruck)
{
	const int polo = Put(PT_POLO, 100, 100);
	const int ray = Put(PT_PHOT, 100, 100);
	sim->parts[ray].temp = 1000.0f;
	sim->parts[ray].vx = 1.5f;
	const float before = sim->parts[polo].temp;
	int updates = 0;
	while (sim->parts[polo].tmp == 0 && updates < 5000)
	{
		Update(polo);
		++updates;
	}
	ASSERT_EQ(sim->parts[polo].tmp, 1);
	const int neutron = Find(PT_NEUT);
	ASSERT_GE(neutron, 0);
	// The neutron, the photon and the polonium share their heat, towards 600 K.
	const float shared = (600.0f + before + 2.0f * 1000.0f) * 0.33333334f;
	// Were the polonium at 400 K, this would be (600 + 400 + 2000) / 3 = 1000 K; the photon's heat
	// counts twice.
	EXPECT_NEAR(sim->parts[neutron].temp, shared, 0.01f);
	EXPECT_NEAR(sim->parts[ray].temp, shared, 0.01f);
	EXPECT_FLOAT_EQ(sim->parts[neutron].vx, 1.5f) << "it flies on with the photon's speed";
	EXPECT_EQ(sim->parts[polo].life, 15);

	for (int k = 0; k < 20000; ++k)
	{
		// The emission set life to 15. Clearing it here saves waiting it out, so that the limit of
		// five is what stops the neutrons.
		sim->parts[polo].life = 0;
		Update(polo);
	}
	EXPECT_EQ(sim->parts[polo].tmp, 5);
	EXPECT_EQ(CountOf(PT_NEUT), 5);
	EXPECT_EQ(sim->parts[polo].type, PT_POLO);
}

TEST_F(Decay, PoloniumIsPlutoniumAfterTheTenthProtonEvenWhenSpent)
{
	const int polo = Put(PT_POLO, 100, 100);
	sim->parts[polo].tmp = 5;
	// The tenth proton only raises tmp2 to 10. The change to plutonium comes in the update after,
	// which finds the count full.
	for (int k = 0; k < 10; ++k)
	{
		Put(PT_PROT, 100, 100);
		EXPECT_EQ(Update(polo), 0);
		EXPECT_EQ(sim->parts[polo].tmp2, k + 1);
	}
	EXPECT_EQ(CountOf(PT_PROT), 0) << "each proton is absorbed";
	EXPECT_EQ(CountOf(PT_NEUT), 0) << "spent, it emits no more";
	sim->parts[polo].temp = 400.0f;
	EXPECT_EQ(Update(polo), 1);
	EXPECT_EQ(sim->parts[polo].type, PT_PLUT);
	EXPECT_FLOAT_EQ(sim->parts[polo].temp, 500.0f);
}

TEST_F(Decay, PoloniumRemovedByADisabledPlutoniumIsLeftAlone)
{
	Element plut = sim->elements[PT_PLUT];
	// The change of type cannot succeed now, so the polonium is removed instead. Update has to
	// report 1 and leave the slot alone, since it already heads the free list.
	plut.Enabled = 0;
	ASSERT_TRUE(sim->SetElement(PT_PLUT, plut));
	const int polo = Put(PT_POLO, 100, 100);
	sim->parts[polo].tmp2 = 10;
	EXPECT_EQ(Update(polo), 1);
	EXPECT_EQ(sim->parts[polo].type, 0);
	EXPECT_EQ(sim->freeHead, polo);
	ASSERT_NO_FATAL_FAILURE(ExpectMapsCountsAndFreeListAgree(*sim));
}

TEST_F(Decay, PoloniumWarmsToItsOwnTemperatureAndGreysWhenSpent)
{
	const int polo = Put(PT_POLO, 100, 100);
	sim->parts[polo].life = 3;
	sim->parts[polo].temp = 300.0f;
	Update(polo);
	EXPECT_FLOAT_EQ(sim->parts[polo].temp, 300.2f);
	sim->parts[polo].temp = 390.0f;
	Update(polo);
	EXPECT_FLOAT_EQ(sim->parts[polo].temp, 390.0f);

	// Drawn from a copy, so the field keeps its own tmp. After four neutrons it still glows; the
	// fifth turns it grey.
	ParticleRecord part = sim->parts[polo];
	part.tmp = 4;
	const Look live = DrawParticle(*sim, part);
	EXPECT_EQ(live.pixelMode, PMODE_FLAT | PMODE_GLOW);
	EXPECT_EQ(live.colR, 0x50);
	part.tmp = 5;
	const Look spent = DrawParticle(*sim, part);
	EXPECT_EQ(spent.pixelMode, PMODE_FLAT);
	EXPECT_EQ(spent.colR, 112);
	EXPECT_EQ(spent.colG, 112);
	EXPECT_EQ(spent.colB, 112);
	EXPECT_EQ(spent.cacheable, 0);
}
}
