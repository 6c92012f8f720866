// The elements whose records do all the work: paste setting and softening by pressure,
// the liquefied gases, rubidium, wax, fuel gas and gunpowder changing state through whole
// frames; lava's glow; powdered quartz growing back into quartz in salt water.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class Transitions : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}
};

TEST_F(Transitions, EachRecordChangesStateAsItsThresholdsSayThroughWholeFrames)
{
	struct Case
	{
		int type;
		float temp;
		float pressure;
		int becomes; // the first thing it turns into; itself when it must stay
	};
	const Case cases[] = {
		{ PT_PSTE, 293.15f, 1.0f, PT_PSTS },
		{ PT_PSTE, 293.15f, 0.4f, PT_PSTE },
		{ PT_PSTS, 293.15f, 0.0f, PT_PSTE },
		{ PT_PSTS, 293.15f, 0.6f, PT_PSTS },
		{ PT_PSTE, 800.0f, 0.0f, PT_BRCK },
		{ PT_LNTG, 80.0f, 0.0f, PT_NONE },
		{ PT_LNTG, 60.0f, 0.0f, PT_NICE },
		{ PT_LNTG, 70.0f, 0.0f, PT_LNTG },
		{ PT_NICE, 64.0f, 0.0f, PT_LNTG },
		{ PT_NICE, 40.0f, 0.0f, PT_NICE },
		{ PT_LO2, 95.0f, 0.0f, PT_O2 },
		{ PT_LO2, 85.0f, 0.0f, PT_LO2 },
		{ PT_LRBD, 305.0f, 0.0f, PT_RBDM },
		{ PT_LRBD, 1000.0f, 0.0f, PT_FIRE },
		{ PT_MWAX, 310.0f, 0.0f, PT_WAX },
		{ PT_MWAX, 700.0f, 0.0f, PT_FIRE },
		{ PT_GAS, 297.15f, 7.0f, PT_OIL },
		{ PT_GAS, 600.0f, 0.0f, PT_FIRE },
		{ PT_GUNP, 700.0f, 0.0f, PT_FIRE },
		{ PT_GUNP, 295.15f, 0.0f, PT_GUNP },
		{ PT_IGNT, 700.0f, 0.0f, PT_FIRE },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		// Held air, so the pressure stays where it is set.
		sim->airGrid->airMode = 4;
		WallBox(*sim, 180, 216, 220, 219, WL_WALL);
		const int p = Put(c.type, 200, 212);
		sim->parts[p].temp = c.temp;
		SetPressureEverywhere(c.pressure);
		int became = c.type;
		for (int frame = 0; frame < 60 && became == c.type; ++frame)
		{
			StepFrame(*sim);
			became = sim->parts[p].type;
		}
		EXPECT_EQ(became, c.becomes) << sim->elements[c.type].Name << " at " << c.temp << " K, pressure "
									 << c.pressure;
	}
}

// The pressure the paste feels comes from the air: switched off, the frame clears it.
TEST_F(Transitions, PasteSetsUnderPressureOnlyWhileTheAirCarriesIt)
{
	for (auto [airMode, sets] : { std::pair{ 0, true }, std::pair{ 1, false } })
	{
		sim->Clear();
		sim->airGrid->airMode = airMode;
		WallBox(*sim, 180, 216, 220, 219, WL_WALL);
		const int paste = Put(PT_PSTE, 200, 212);
		SetPressureEverywhere(5.0f);
		StepFrame(*sim);
		EXPECT_EQ(sim->parts[paste].type, sets ? PT_PSTS : PT_PSTE) << "air mode " << airMode;
	}
}

// Legacy heat exchanges no heat, so no change of state by temperature runs, while the
// pressure ones still do; ambient heat warms cold liquid nitrogen away, which stays
// without it.
TEST_F(Transitions, LegacyAndAmbientHeatDecideWhatTheTemperatureRulesSee)
{
	struct Case
	{
		int legacy, ambient;
		int type;
		float temp, pressure;
		int after;
	};
	const Case cases[] = {
		{ 1, 0, PT_PSTE, 800.0f, 0.0f, PT_PSTE },
		{ 0, 0, PT_PSTE, 800.0f, 0.0f, PT_BRCK },
		{ 1, 0, PT_PSTE, 293.15f, 1.0f, PT_PSTS },
		{ 0, 0, PT_LNTG, 70.0f, 0.0f, PT_LNTG },
		{ 0, 1, PT_LNTG, 70.0f, 0.0f, PT_NONE },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		sim->legacyMode = c.legacy;
		sim->ambientHeat = c.ambient;
		sim->airGrid->airMode = 4;
		WallBox(*sim, 180, 216, 220, 219, WL_WALL);
		const int p = Put(c.type, 200, 212);
		sim->parts[p].temp = c.temp;
		SetPressureEverywhere(c.pressure);
		StepFrames(*sim, 150);
		EXPECT_EQ(sim->parts[p].type, c.after) << "legacy " << c.legacy << " ambient " << c.ambient << " "
											   << sim->elements[c.type].Name;
	}
	sim->legacyMode = 0;
	sim->ambientHeat = 0;
}

TEST_F(Transitions, LavaGlowsByItsLifeWithinItsLimitsAndWithoutOverflow)
{
	struct Case
	{
		int life;
		int r, g, b;
	};
	const Case cases[] = {
		{ 0, 224, 80, 16 },
		{ 16, 255, 96, 24 },
		{ 112, 255, 192, 72 },
		{ 224, 255, 192, 128 },
		{ -10, 204, 70, 11 },
		{ INT_MAX, 255, 192, 128 },
		{ INT_MIN, 224 - 2 * 65536, 80 - 65536, 16 - 65536 / 2 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord lava{};
		lava.type = PT_LAVA;
		lava.life = c.life;
		const Look look = DrawParticle(*sim, lava);
		EXPECT_EQ(look.colR, c.r) << c.life;
		EXPECT_EQ(look.colG, c.g) << c.life;
		EXPECT_EQ(look.colB, c.b) << c.life;
		EXPECT_EQ(look.fireA, 40);
		EXPECT_EQ(look.fireR, c.r);
		EXPECT_EQ(look.fireG, c.g);
		EXPECT_EQ(look.fireB, c.b);
		EXPECT_EQ(look.pixelMode, PMODE_FLAT | FIRE_ADD | PMODE_BLUR);
		EXPECT_EQ(look.colA, 255);
	}
}

TEST_F(Transitions, PowderedQuartzRunsTheQuartzRules)
{
	EXPECT_EQ(sim->elements[PT_PQRT].Update, &Element_QRTZ::Update);
	EXPECT_EQ(sim->elements[PT_PQRT].Graphics, &Element_QRTZ::Graphics);
}

// Dropped into salt water, the powder takes up salt and, once at rest, grows quartz.
TEST_F(Transitions, PowderedQuartzInSaltWaterGrowsQuartzThroughWholeFrames)
{
	WallBox(*sim, 140, 300, 260, 303, WL_WALL);
	WallBox(*sim, 140, 240, 143, 303, WL_WALL);
	WallBox(*sim, 256, 240, 259, 303, WL_WALL);
	for (int x = 150; x < 250; ++x)
		for (int y = 270; y < 298; ++y)
			Put(PT_SLTW, x, y);
	for (int x = 190; x < 210; ++x)
		Put(PT_PQRT, x, 260);
	const int saltWater = CountOf(PT_SLTW);
	StepFrames(*sim, 800);
	EXPECT_GT(CountOf(PT_QRTZ), 0);
	EXPECT_LT(CountOf(PT_SLTW), saltWater) << "salt was taken up";
}
}
