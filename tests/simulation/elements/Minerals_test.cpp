// Clay dust, coal and broken coal, and ceramic: their reactions, their looks, and the
// pressure rules through whole frames with the air on and off.
#include <climits>
#include <cmath>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Exercises clay, coal, broken coal and ceramic in three ways. Reaction tests set fields or
// pressure by hand, update one particle and read its slot back; look tests pass DrawParticle a
// record that was never placed in the field; the last test steps whole frames, because there the
// air decides what pressure the particles see. Generators are seeded before each test, so outcomes
// by chance repeat.
class Minerals : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}
};

// --- CLST ---

TEST_F(Minerals, ClayTurnsToPasteWithWaterAtItsChance)
{
	const int clay = Put(PT_CLST, 100, 100);
	int water = Put(PT_WATR, 101, 100);
	int pastes = 0;
	constexpr int UPDATES = 15000;
	for (int k = 0; k < UPDATES; ++k)
	{
		Update(clay);
		if (sim->parts[clay].type != PT_PSTE)
			continue;
		++pastes;
		EXPECT_EQ(sim->parts[water].type, 0) << "the water is used up";
		// The clay is remade in its own slot, but the water was used up, so a new one is put down
		// and its index taken afresh.
		sim->CreateParticle(clay, 100, 100, PT_CLST, -1);
		water = Put(PT_WATR, 101, 100);
	}
	// Expected UPDATES / 1500 = 10.
	EXPECT_GE(pastes, 2);
	EXPECT_LE(pastes, 25);
}

TEST_F(Minerals, ClayAndNitroBothBecomeBangAtOnce)
{
	const int clay = Put(PT_CLST, 100, 100);
	// Two columns and one row away: the reaction reaches further than touching pixels, and one
	// update changes both particles.
	const int nitro = Put(PT_NITR, 102, 101);
	Update(clay);
	EXPECT_EQ(sim->parts[clay].type, PT_BANG);
	EXPECT_EQ(sim->parts[nitro].type, PT_BANG);
}

TEST_F(Minerals, ClayGrainsPullTogetherColdestMost)
{
	struct Case
	{
		float temp;
		float pull; // per frame, for a grain two pixels away
	};
	for (const Case c : { Case{ 150.0f, 0.1f }, Case{ 250.0f, 0.03f }, Case{ 300.0f, 0.02f }, Case{ 400.0f, 0.01f } })
	{
		sim->Clear();
		const int a = Put(PT_CLST, 100, 100);
		const int b = Put(PT_CLST, 102, 100);
		// Only this grain's temperature is set, so the pull must follow from its own and not from
		// its neighbour's.
		sim->parts[a].temp = c.temp;
		Update(a);
		EXPECT_FLOAT_EQ(sim->parts[a].vx, c.pull) << c.temp;
		EXPECT_FLOAT_EQ(sim->parts[a].vy, 0.0f);
		// An update changes the velocity of its own grain only; the other would be pulled by its
		// own update.
		EXPECT_EQ(sim->parts[b].vx, 0.0f);
	}
}

TEST_F(Minerals, ClayAndCeramicAreShadedByTheirOwnField)
{
	struct Case
	{
		int type;
		int shade;
		int d;
	};
	// Clay shifts each channel by (tmp - 5) * 16, ceramic by (tmp2 - 2) * 8: clay at 6 gives 16,
	// ceramic at 0 gives -16. The field is first held within 65536 either way, so extreme values
	// cannot overflow the product.
	const Case cases[] = {
		{ PT_CLST, 0, -80 },
		{ PT_CLST, 6, 16 },
		{ PT_CLST, INT_MAX, (65536 - 5) * 16 },
		{ PT_CRMC, 0, -16 },
		{ PT_CRMC, 4, 16 },
		{ PT_CRMC, INT_MIN, (-65536 - 2) * 8 },
	};
	for (const Case &c : cases)
	{
		const Element &element = sim->elements[c.type];
		ParticleRecord p{};
		p.type = c.type;
		(c.type == PT_CLST ? p.tmp : p.tmp2) = c.shade;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, ((element.Colour >> 16) & 0xFF) + c.d) << c.type << " " << c.shade;
		EXPECT_EQ(look.colG, ((element.Colour >> 8) & 0xFF) + c.d);
		EXPECT_EQ(look.colB, (element.Colour & 0xFF) + c.d);
		// Two grains of one type can differ in shade, so a look cannot be kept for the whole type.
		EXPECT_EQ(look.cacheable, 0);
	}
}

// --- COAL and BCOL ---

TEST_F(Minerals, LitCoalBurnsDownSheddingFireAndUnlitCoalNever)
{
	for (const int type : { PT_COAL, PT_BCOL })
	{
		sim->Clear();
		const int coal = Put(type, 100, 100);
		sim->parts[coal].temp = 800.0f;
		sim->parts[coal].tmp = 50;
		for (int k = 0; k < 50; ++k)
			EXPECT_EQ(Update(coal), 0);
		EXPECT_EQ(sim->parts[coal].life, 110) << "at life 100 or more it never burns down";
		EXPECT_EQ(CountLive(*sim, PT_FIRE), 0);

		// Any life below 100 counts as lit; the 50 updates before this left 110 untouched.
		sim->parts[coal].life = 99;
		int updates = 0;
		while (sim->parts[coal].type == type && updates < 200)
		{
			sim->parts[coal].tmp = 50; // no crumbling here
			++updates;
			// The count was raised before the call, so an update that ends the coal is included.
			if (Update(coal))
				break;
		}
		EXPECT_EQ(updates, 100) << "99 updates of burning, then it becomes fire";
		EXPECT_EQ(sim->parts[coal].type, PT_FIRE);
		// More than one, because the coal itself has just become fire and counts as the first.
		EXPECT_GT(CountLive(*sim, PT_FIRE), 1) << "it shed fire into its neighbourhood";
	}
}

TEST_F(Minerals, CoolCoalDoesNotBurnEvenWhenLit)
{
	const int coal = Put(PT_COAL, 100, 100);
	sim->parts[coal].life = 99;
	// Life 99 is lit, but 723 K is too cool; at 800 K the same life counts down.
	sim->parts[coal].temp = 723.0f;
	Update(coal);
	EXPECT_EQ(sim->parts[coal].life, 99);
}

TEST_F(Minerals, CoalCrumblesIntoBrokenCoalOncePressedAndBrokenCoalNever)
{
	const int coal = Put(PT_COAL, 100, 100);
	sim->pressure[100 / CELL][100 / CELL] = 4.4f;
	Update(coal);
	EXPECT_EQ(sim->parts[coal].tmp, 39);
	// With the pressure gone again, the countdown has to go on by itself once started.
	sim->pressure[100 / CELL][100 / CELL] = 0.0f;
	int updates = 0;
	while (sim->parts[coal].type == PT_COAL && updates < 100)
	{
		++updates;
		if (Update(coal))
			break;
	}
	EXPECT_EQ(updates, 40) << "counts down 39 to 0, then crumbles";
	EXPECT_EQ(sim->parts[coal].type, PT_BCOL);

	// Pressure at 4.3 does not start it; a broken coal at 0 stays as it is.
	const int other = Put(PT_COAL, 110, 100);
	sim->pressure[100 / CELL][110 / CELL] = 4.3f;
	Update(other);
	EXPECT_EQ(sim->parts[other].tmp, 50);
	// Zero tmp under high pressure would finish off whole coal, so this shows that broken coal
	// skips the rule.
	sim->parts[coal].tmp = 0;
	sim->pressure[100 / CELL][100 / CELL] = 10.0f;
	EXPECT_EQ(Update(coal), 0);
	EXPECT_EQ(sim->parts[coal].type, PT_BCOL);
}

TEST_F(Minerals, CoalRemembersTheHottestTemperatureItReached)
{
	const int coal = Put(PT_COAL, 100, 100);
	ParticleRecord &c = sim->parts[coal];
	struct Step
	{
		float temp;
		int hottest;
	};
	// The steps share one coal and tmp2 carries over, so order matters: the fraction is dropped, a
	// cooler reading or NaN changes nothing, and INT_MAX comes last because nothing could exceed
	// it.
	for (const Step s : { Step{ 1000.7f, 1000 }, Step{ 300.0f, 1000 }, Step{ NAN, 1000 }, Step{ 1e30f, INT_MAX } })
	{
		c.temp = s.temp;
		// Uncrumbled and unlit before every update, so that only the temperature acts.
		c.tmp = 50;
		c.life = 110;
		Update(coal);
		EXPECT_EQ(c.tmp2, s.hottest) << s.temp;
	}
}

TEST_F(Minerals, CoalGreysWithItsHottestTemperatureAndGlowsWhenHot)
{
	struct Case
	{
		int hottest;
		float temp;
		int r, g, b;
	};
	// Grey is 34 plus a third of the kelvins above 295.15, kept between 34 and 170: 600 gives 34 +
	// 101.6, cut to 135. The glow stops growing 200 K above 395.15, so 700 K looks like 595.15 K.
	const Case cases[] = {
		{ 0, 295.15f, 34, 34, 34 },
		{ 295, 295.15f, 34, 34, 34 },
		{ 805, 295.15f, 170, 170, 170 }, // (int)(169.95 + 34) = 203, capped
		{ 600, 295.15f, 135, 135, 135 },
		{ 0, 700.0f, 248, 52, 11 }, // (int)(34 + 214.94), (int)(34 + 18.27), (int)(34 - 22.16)
		{ INT_MAX, 295.15f, 170, 170, 170 },
		{ INT_MIN, 295.15f, 34, 34, 34 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = PT_COAL;
		p.tmp2 = c.hottest;
		p.temp = c.temp;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, c.r) << c.hottest << " " << c.temp;
		EXPECT_EQ(look.colG, c.g);
		EXPECT_EQ(look.colB, c.b);
	}
	// Between 395.15 and 595.15 K the glow follows the whole kelvins above 395.15.
	ParticleRecord warm{};
	warm.type = PT_COAL;
	// 495.5 - 395.15 = 100.35, hence the 100 in the three sines below.
	warm.temp = 495.5f;
	const Look look = DrawParticle(*sim, warm);
	EXPECT_EQ(look.colR, int(34 + 226.0 * std::sin(0.006283 * 100)));
	EXPECT_EQ(look.colG, int(34 + 34.0 * std::sin(0.02858765 * 100 + 3.14)));
	// This comes to -28: the look is not held at 0, so a channel may be negative here.
	EXPECT_EQ(look.colB, int(34 + 64.0 * std::sin(0.01394826 * 100 + 3.14)));
	// Sharing both functions means the coal tests on heat and colour hold for broken coal too.
	EXPECT_EQ(sim->elements[PT_BCOL].Update, &Element_COAL::Update);
	EXPECT_EQ(sim->elements[PT_BCOL].Graphics, &Element_COAL::Graphics);
}

// --- CRMC ---

TEST_F(Minerals, CeramicShattersIntoClayInStrongUnderPressure)
{
	struct Case
	{
		float pressure;
		bool shatters;
	};
	// The limit is strict: exactly -30 leaves the ceramic whole, and strong positive pressure does
	// nothing.
	for (const Case c : { Case{ -31.0f, true }, Case{ -30.0f, false }, Case{ 50.0f, false } })
	{
		sim->Clear();
		const int ceramic = Put(PT_CRMC, 100, 100);
		sim->pressure[100 / CELL][100 / CELL] = c.pressure;
		EXPECT_EQ(Update(ceramic), 0);
		EXPECT_EQ(sim->parts[ceramic].type, c.shatters ? PT_CLST : PT_CRMC) << c.pressure;
		if (c.shatters)
		{
			EXPECT_GE(sim->parts[ceramic].tmp, 0) << "a new clay shade";
			EXPECT_LE(sim->parts[ceramic].tmp, 6);
		}
	}
}

// The pressure the rules read comes from the air: with pressure switched off the frame
// clears it first, with the air not updated it stays as set.
TEST_F(Minerals, PressureRulesFollowTheAirModeThroughWholeFrames)
{
	struct Case
	{
		int airMode;
		bool pressureActs;
	};
	for (const Case c : { Case{ 0, true }, Case{ 1, false }, Case{ 2, true }, Case{ 3, false }, Case{ 4, true } })
	{
		sim->Clear();
		sim->airGrid->airMode = c.airMode;
		const int ceramic = Put(PT_CRMC, 200, 200);
		// Well past the -30 limit and equal everywhere, so the air has no differences to even out
		// before the ceramic is updated.
		SetPressureEverywhere(-40.0f);
		StepFrame(*sim);
		EXPECT_EQ(sim->parts[ceramic].type, c.pressureActs ? PT_CLST : PT_CRMC) << "air mode " << c.airMode;

		// The coal scene relies on the air mode set above outliving this call.
		sim->Clear();
		const int coal = Put(PT_COAL, 200, 200);
		SetPressureEverywhere(10.0f);
		StepFrame(*sim);
		// 39 is the first step of crumbling, reached in one frame; 50 means the coal felt no
		// pressure.
		EXPECT_EQ(sim->parts[coal].tmp, c.pressureActs ? 39 : 50) << "air mode " << c.airMode;
	}
}
}
