// ACID and CAUS dissolving by hardness, giving out when weak, sparing clones and what
// glass shields; acid evening out its strength; caustic gas making refrigerant.
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"
#include "simulation/private/AmountSharing.h"

namespace
{
// Places an acid or caustic gas particle beside its neighbours, runs that particle's update by
// hand and compares type, life and temperature afterwards. The corrosive's life is its strength,
// and dissolving a target costs one. Dissolving is a matter of chance, so some tests set the
// target's hardness to make it certain or impossible, and others repeat the update under a limit
// until it happens. Drawing is checked on a record that never enters the field.
class Corrosives : public ElementScene
{
protected:
	// Makes the test material as hard as asked: 1000 always dissolves, 0 never does.
	void SetHardness(int type, int hardness)
	{
		Element record = sim->elements[type];
		record.Hardness = hardness;
		ASSERT_TRUE(sim->SetElement(type, record));
	}
};

// The two share the rule but not its order: acid tests its strength before it draws,
// the gas after its chance came up.
TEST_F(Corrosives, StrengthDecidesWhetherTheTargetOrTheCorrosiveGoes)
{
	struct Case
	{
		int corrosive;
		int life;
		int hardness;
		bool corrosiveStays;
		bool targetStays;
		int lifeAfter;
		// Read only where the corrosive goes. It tells whether the generator moved at all, not how
		// many numbers were drawn.
		bool drawsOnce;
	};
	// Two limits meet at 50. With 50 a yielding target still goes and costs one, 50 to 49, but a
	// target that holds finishes the corrosive. With 51 it survives the same failure, and with 49
	// it goes even against hardness 1000.
	const Case cases[] = {
		{ PT_ACID, 50, 1000, true, false, 49, true },
		{ PT_ACID, 50, 0, false, true, 50, true },
		{ PT_ACID, 51, 0, true, true, 51, true },
		{ PT_ACID, 49, 1000, false, true, 49, false },
		{ PT_CAUS, 50, 1000, true, false, 49, true },
		{ PT_CAUS, 50, 0, false, true, 50, true },
		{ PT_CAUS, 49, 1000, false, true, 49, true },
		{ PT_CAUS, 49, 0, false, true, 49, true },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		SetHardness(PT_STNE, c.hardness);
		const int corrosive = Put(c.corrosive, 100, 100);
		const int target = Put(PT_STNE, 102, 98);
		sim->parts[corrosive].life = c.life;
		const float temp = sim->parts[corrosive].temp;
		// This must be a copy: SharedRandom returns the live generator, and a reference would
		// always equal its later state.
		RandomGenerator before = SharedRandom();
		const int result = Update(corrosive);
		EXPECT_EQ(sim->parts[corrosive].type == c.corrosive, c.corrosiveStays) << c.corrosive << " " << c.life;
		EXPECT_EQ(result, c.corrosiveStays ? 0 : 1);
		EXPECT_EQ(sim->parts[target].type == PT_STNE, c.targetStays) << c.corrosive << " " << c.life;
		if (c.corrosiveStays)
		{
			EXPECT_EQ(sim->parts[corrosive].life, c.lifeAfter);
			// Stone this hard gives off no heat.
			EXPECT_EQ(sim->parts[corrosive].temp, temp);
		}
		else
		{
			const RandomGenerator &now = SharedRandom();
			const bool drew = now.s0 != before.s0 || now.s1 != before.s1;
			EXPECT_EQ(drew, c.drawsOnce) << c.corrosive << " " << c.life << " hardness " << c.hardness;
		}
	}
}

TEST_F(Corrosives, DissolvingSoftMaterialHeatsTheCorrosiveAndClonesAreSpared)
{
	for (int corrosive : { PT_ACID, PT_CAUS })
	{
		sim->Clear();
		const int c = Put(corrosive, 100, 100);
		const int water = Put(PT_WATR, 101, 101);
		const float temp = sim->parts[c].temp;
		int updates = 0;
		while (sim->parts[water].type == PT_WATR && updates++ < 5000)
		{
			// Restored each round, so a success always starts from 75 and the 74 below is the
			// price of one target.
			sim->parts[c].life = 75;
			Update(c);
		}
		ASSERT_EQ(sim->parts[water].type, PT_NONE) << corrosive;
		EXPECT_EQ(sim->parts[c].life, 74);
		// Hardness 20: 7 x (60 - 20).
		EXPECT_FLOAT_EQ(sim->parts[c].temp, temp + 280.0f);

		for (int clone : { PT_CLNE, PT_PCLN })
		{
			sim->Clear();
			const int strong = Put(corrosive, 100, 100);
			const int wall = Put(clone, 99, 100);
			for (int k = 0; k < 200; ++k)
				Update(strong);
			EXPECT_EQ(sim->parts[wall].type, clone);
			EXPECT_EQ(sim->parts[strong].type, corrosive);
			// At 50 a target that holds ends the corrosive, and a clone always holds, so one
			// update is enough.
			sim->parts[strong].life = 50;
			EXPECT_EQ(Update(strong), 1) << "weak, it gives out at a clone";
			EXPECT_EQ(sim->parts[strong].type, PT_NONE);
		}
	}
}

TEST_F(Corrosives, GlassMidwayShieldsTheTarget)
{
	for (int corrosive : { PT_ACID, PT_CAUS })
	{
		sim->Clear();
		// At 1000 bare stone would dissolve for certain, so its survival can only come from the
		// glass halfway, at x = 101 between 100 and 102.
		SetHardness(PT_STNE, 1000);
		const int c = Put(corrosive, 100, 100);
		Put(PT_GLAS, 101, 100);
		const int stone = Put(PT_STNE, 102, 100);
		for (int k = 0; k < 300; ++k)
		{
			sim->parts[c].life = 75;
			Update(c);
		}
		EXPECT_EQ(sim->parts[stone].type, PT_STNE) << corrosive;
		EXPECT_EQ(sim->parts[c].type, corrosive);
	}
}

TEST_F(Corrosives, AcidSetsExplosivesAlightAndKeepsScanning)
{
	const int acid = Put(PT_ACID, 100, 100);
	const int gunpowder = Put(PT_GUNP, 99, 99);
	const int rubidium = Put(PT_RBDM, 101, 101);
	// Zero although the acid is now fire: it changed type in its own slot and was not removed.
	EXPECT_EQ(Update(acid), 0);
	for (int k : { acid, gunpowder, rubidium })
	{
		EXPECT_EQ(sim->parts[k].type, PT_FIRE);
		EXPECT_EQ(sim->parts[k].life, 4);
	}
}

TEST_F(Corrosives, AcidWithSteamTurnsIntoCausticGas)
{
	const int acid = Put(PT_ACID, 100, 100);
	const int steam = Put(PT_WTRV, 100, 102);
	int updates = 0;
	while (sim->parts[acid].type == PT_ACID && updates++ < 10000)
		Update(acid);
	ASSERT_EQ(sim->parts[acid].type, PT_CAUS);
	EXPECT_GE(sim->parts[acid].life, 25);
	EXPECT_LE(sim->parts[acid].life, 74);
	EXPECT_EQ(sim->parts[steam].type, PT_NONE);
}

TEST_F(Corrosives, AcidAmongAcidEvensOutAndKeepsTheTotal)
{
	const int strong = Put(PT_ACID, 100, 100);
	sim->parts[strong].life = 200;
	int total = 200;
	for (int dx = -2; dx <= 2; ++dx)
		for (int dy = -2; dy <= 2; ++dy)
			if (dx || dy)
				total += sim->parts[Put(PT_ACID, 100 + dx, 100 + dy)].life;
	// Only the centre is updated. For the sum to hold, whatever it gives up has to arrive at its
	// neighbours in full, with nothing lost to rounding.
	for (int k = 0; k < 20; ++k)
		Update(strong);
	int after = 0;
	for (int k = 0; k <= sim->highestIndex; ++k)
		after += sim->parts[k].type == PT_ACID ? sim->parts[k].life : 0;
	EXPECT_EQ(after, total);
	EXPECT_LT(sim->parts[strong].life, 150);
}

TEST_F(Corrosives, CausticGasAndGasUnderPressureBecomeRefrigerant)
{
	for (float pressure : { 3.0f, 4.0f })
	{
		sim->Clear();
		const int caustic = Put(PT_CAUS, 100, 100);
		// Its own cell's pressure counts, not the caustic gas's.
		const int gas = Put(PT_GAS, 102, 98);
		sim->pressure[98 / CELL][102 / CELL] = pressure;
		Update(caustic);
		// The limit itself is tried: 3.0 changes neither particle, 4.0 changes both. Zero stands
		// for no change.
		const int expected = pressure > 3.0f ? PT_RFRG : 0;
		EXPECT_EQ(sim->parts[gas].type, expected ? expected : PT_GAS) << pressure;
		EXPECT_EQ(sim->parts[caustic].type, expected ? expected : PT_CAUS) << pressure;
	}
}

TEST_F(Corrosives, AcidGlowsByItsStrength)
{
	struct Case
	{
		int life, r, g, b;
	};
	// The additions stand in the ratio 4 : 1 : 2, and green fits three for each unit of life above
	// 49: 3 x (75 - 49) = 78 and 3 x (60 - 49) = 33. Life 40 still gets 1, and a huge life gets no
	// more than 75 does.
	const Case cases[] = { { 75, 312, 78, 156 }, { 60, 132, 33, 66 }, { 40, 4, 1, 2 }, { 2000000000, 312, 78, 156 } };
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = PT_ACID;
		p.life = c.life;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, 0xED + c.r) << c.life;
		EXPECT_EQ(look.colG, 0x55 + c.g);
		EXPECT_EQ(look.colB, 0xFF + c.b);
		EXPECT_EQ(look.pixelMode, PMODE_FLAT | PMODE_BLUR);
		EXPECT_EQ(look.cacheable, 0);
	}
}
}
