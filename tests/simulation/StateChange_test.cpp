// Changes of state by temperature on single particles, with the latent heat and the
// pressure each change leaves behind. The heat trial is made certain for the element
// under test, so one pass decides each case.
#include <cmath>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>
#include "simulation/FrameSupport.h"
#include "simulation/FrameTestSupport.h"

namespace
{
constexpr int ANY = -100;

struct StateCase
{
	const char *what;
	int type;
	int ctype;
	float temp;
	int becomes;
	int carries; // ANY: not checked
	float temperature;
	float pressure; // of the particle's cell afterwards
};

class SimStateChange : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// One pass over a lone particle at (200, 200); tmp is a fresh water's salinity.
	int Turn(int type, int ctype, float temp, int tmp = 0x6666666)
	{
		sim->Clear();
		sim->elements[type].HeatConduct = 255;
		const int i = sim->CreateParticle(-1, 200, 200, type, -1);
		EXPECT_GE(i, 0);
		sim->parts[i].ctype = ctype;
		sim->parts[i].temp = temp;
		sim->parts[i].tmp = tmp;
		sim->frameStamp++;
		sim->UpdateParticleRange(0, NUM_PARTS);
		return i;
	}
};

TEST_F(SimStateChange, TransitionsTakeTheirLatentHeatAndPressure)
{
	const float metalBoil = sim->elements[PT_METL].BoilingHeat;
	const float metalMelt = sim->elements[PT_METL].MeltingHeat;
	const StateCase cases[] = {
		{ "sand melts into lava that sets as glass", PT_SAND, 0, 1973.0f, PT_LAVA, PT_GLAS, 1973.0f, 0.0f },
		{ "salt melts", PT_SALT, 0, 1173.0f, PT_LAVA, PT_SALT, 1173.0f, 0.0f },
		{ "rubidium melts", PT_RBDM, 0, 312.0f, PT_LRBD, ANY, 312.0f, 0.0f },
		{ "metal melts", PT_METL, 0, 1273.0f, PT_LAVA, PT_METL, 1273.0f - metalMelt, 0.0f },
		{ "steam condenses into distilled water", PT_WTRV, 0, 300.0f, PT_DSTW, ANY, 650.0f, -374.0f * 0.00512f },
		{ "metal gas condenses", PT_GASEOUS, PT_METL, 2999.0f, PT_METL, 0, 2999.0f + metalBoil, -3000.0f * 0.00512f },
		{ "metal lava freezes", PT_LAVA, PT_METL, 1000.0f, PT_METL, 0, 1000.0f - metalMelt, 0.0f },
		{ "lava of nothing known sets as stone", PT_LAVA, 9999, 900.0f, PT_STNE, 9999, 900.0f, 0.0f },
		{ "metal lava boils", PT_LAVA, PT_METL, 3000.0f, PT_GASEOUS, PT_METL, 3000.0f - metalBoil,
			3000.0f * 0.00512f },
		{ "ice melts into what it froze from", PT_ICEI, PT_WATR, 274.0f, PT_WATR, ANY, 274.0f - 52.0f, 0.0f },
		{ "ice of an unknown liquid holds water", PT_ICEI, 9999, 200.0f, PT_ICEI, PT_WATR, 200.0f, 0.0f },
		{ "hot steam ionises", PT_WTRV, 0, 10000.0f, PT_PLSM, PT_WTRV, 10000.0f, 9999.0f * 0.00256f },
		{ "metal plasma recombines into its gas", PT_PLSM, PT_METL, 5000.0f, PT_GASEOUS, PT_METL, 5000.0f,
			-9999.0f * 0.00256f },
		{ "hydrogen condenses", PT_H2, 0, 15.0f, PT_LIQUID, PT_H2, 23.0f, -20.271f * 0.00512f },
		{ "liquid hydrogen boils", PT_LIQUID, PT_H2, 25.0f, PT_H2, 0, 17.0f, 20.271f * 0.00512f },
	};
	for (const StateCase &c : cases)
	{
		// Steam is pure (boiling clears the salinity), as distilled water that is not must
		// turn into water at its own update in the same pass.
		const int i = Turn(c.type, c.ctype, c.temp, c.type == PT_WTRV ? 0 : 0x6666666);
		const ParticleRecord &p = sim->parts[i];
		EXPECT_EQ(p.type, c.becomes) << c.what;
		if (c.carries != ANY)
		{
			EXPECT_EQ(p.ctype, c.carries) << c.what;
		}
		EXPECT_NEAR(p.temp, c.temperature, 0.01f) << c.what;
		EXPECT_NEAR(sim->pressure[50][50], c.pressure, 1e-4f) << c.what;
	}
}

// Each change fires at its point and not a step of the float below it (or the other way
// round for the changes that go by "below").
TEST_F(SimStateChange, ChangesOfStateFireAtTheirExactPoints)
{
	const auto &e = sim->elements;
	struct Case
	{
		const char *what;
		int type;
		int ctype;
		float point;
		int atPoint;
		int justBelow;
	};
	const Case cases[] = {
		{ "dust vaporises", PT_DUST, 0, e[PT_DUST].VapourTemperature, PT_GASEOUS, PT_DUST },
		{ "metal lava boils", PT_LAVA, PT_METL, e[PT_METL].VapourTemperature, PT_GASEOUS, PT_LAVA },
		{ "metal gas condenses", PT_GASEOUS, PT_METL, e[PT_METL].VapourTemperature, PT_GASEOUS, PT_METL },
		{ "sand melts", PT_SAND, 0, e[PT_SAND].HighTemperature, PT_LAVA, PT_SAND },
		{ "metal lava freezes", PT_LAVA, PT_METL, e[PT_METL].HighTemperature, PT_LAVA, PT_METL },
		// Distilled, so that boiling never leaves salt.
		{ "water boils", PT_DSTW, 0, e[PT_DSTW].HighTemperature, PT_WTRV, PT_DSTW },
		{ "water freezes", PT_DSTW, 0, e[PT_DSTW].LowTemperature, PT_DSTW, PT_ICEI },
		{ "ice melts", PT_ICEI, PT_DSTW, e[PT_DSTW].LowTemperature, PT_DSTW, PT_ICEI },
		{ "liquid hydrogen boils", PT_LIQUID, PT_H2, e[PT_H2].BoilingPoint, PT_H2, PT_LIQUID },
		{ "hydrogen condenses", PT_H2, 0, e[PT_H2].BoilingPoint, PT_H2, PT_LIQUID },
		{ "metal gas ionises", PT_GASEOUS, PT_METL, e[PT_METL].PlasmaTemperature, PT_PLSM, PT_GASEOUS },
		{ "metal plasma recombines", PT_PLSM, PT_METL, e[PT_METL].PlasmaTemperature, PT_PLSM, PT_GASEOUS },
	};
	for (const Case &c : cases)
	{
		EXPECT_EQ(sim->parts[Turn(c.type, c.ctype, c.point, 0)].type, c.atPoint) << c.what << " at " << c.point;
		const float below = std::nextafter(c.point, 0.0f);
		EXPECT_EQ(sim->parts[Turn(c.type, c.ctype, below, 0)].type, c.justBelow) << c.what << " at " << below;
	}
}

// tmp2 carries a mark through some changes: the broken-loose mark (1000) of a solid that
// has a structural strength does not outlive its melting, and plasma made from a material
// is marked so until it recombines.
TEST_F(SimStateChange, ChangesClearOrSetTheMarksTheyEnd)
{
	struct Case
	{
		const char *what;
		int type;
		int ctype;
		float temp;
		int tmp2;
		int becomes;
		int tmp2After;
	};
	const Case cases[] = {
		{ "loose metal melts", PT_METL, 0, 1300.0f, 1000, PT_LAVA, 0 },
		{ "sand has no strength to lose", PT_SAND, 0, 2000.0f, 1000, PT_LAVA, 1000 },
		{ "steam ionises", PT_WTRV, 0, 10000.0f, 7, PT_PLSM, 1 },
		{ "metal plasma recombines", PT_PLSM, PT_METL, 5000.0f, 1, PT_GASEOUS, 0 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		sim->elements[c.type].HeatConduct = 255;
		const int i = sim->CreateParticle(-1, 200, 200, c.type, -1);
		ASSERT_GE(i, 0);
		ParticleRecord &p = sim->parts[i];
		p.ctype = c.ctype;
		p.temp = c.temp;
		p.tmp2 = c.tmp2;
		sim->frameStamp++;
		sim->UpdateParticleRange(0, NUM_PARTS);
		EXPECT_EQ(p.type, c.becomes) << c.what;
		EXPECT_EQ(p.tmp2, c.tmp2After) << c.what;
	}
}

TEST_F(SimStateChange, WaterBoilsWithoutSaltWhenItCarriesNone)
{
	for (int k = 0; k < 20; ++k)
	{
		const int i = Turn(PT_WATR, 0, 373.0f, 0);
		EXPECT_EQ(sim->parts[i].type, PT_WTRV);
		EXPECT_NEAR(sim->parts[i].temp, 23.0f, 0.01f);
		EXPECT_NEAR(sim->pressure[50][50], 373.0f * 0.00512f, 1e-4f);
	}
}

TEST_F(SimStateChange, PressureRaisesTheCondensingPointOfSteam)
{
	sim->Clear();
	sim->elements[PT_WTRV].HeatConduct = 255;
	sim->airGrid->airMode = 4;
	const int i = sim->CreateParticle(-1, 200, 200, PT_WTRV, -1);
	sim->parts[i].temp = 390.0f;
	// 390 - 2 x 10 lies below the condensing point of 374.
	sim->pressure[50][50] = 10.0f;
	sim->UpdateParticleRange(0, NUM_PARTS);
	EXPECT_EQ(sim->parts[i].type, PT_DSTW);
}

TEST_F(SimStateChange, AChangeInAWalledCellKeepsItsPressureForLater)
{
	sim->Clear();
	sim->elements[PT_WATR].HeatConduct = 255;
	sim->walls[50][50] = WL_LIQD;
	const int i = sim->CreateParticle(-3, 200, 200, PT_WATR, -1);
	sim->parts[i].temp = 500.0f;
	sim->parts[i].tmp = 0;
	sim->UpdateParticleRange(0, NUM_PARTS);
	ASSERT_EQ(sim->parts[i].type, PT_WTRV);
	EXPECT_EQ(sim->pressure[50][50], 0.0f);
	EXPECT_NEAR(sim->pendingPressure[i], 373.0f * 0.00512f, 1e-5f);
}

TEST_F(SimStateChange, AnElementThatConductsNoHeatNeverChangesState)
{
	sim->elements[PT_SAND].HeatConduct = 0;
	WallBox(*sim, 190, 204, 210, 207, WL_WALL);
	const int i = sim->CreateParticle(-1, 200, 200, PT_SAND, -1);
	sim->parts[i].temp = 5000.0f;
	for (int k = 0; k < 50; ++k)
		sim->UpdateParticleRange(0, NUM_PARTS);
	EXPECT_EQ(sim->parts[i].type, PT_SAND);
	EXPECT_EQ(sim->parts[i].temp, 5000.0f);
}

TEST_F(SimStateChange, ASpecialTransitionWithoutARuleChangesNothing)
{
	sim->elements[PT_DMND].HighTemperature = 300.0f;
	sim->elements[PT_DMND].HighTemperatureTransition = SPECIAL_TRANSITION;
	const int i = Turn(PT_DMND, 0, 400.0f);
	EXPECT_EQ(sim->parts[i].type, PT_DMND);
	EXPECT_EQ(sim->parts[i].temp, 400.0f);
}

// A ctype that names no usable element (out of range, 0, or disabled) is never used
// as a material by a liquid or a plasma, nor one out of range by a gas: the particle
// stays as it is, and nothing reads past the table.
TEST_F(SimStateChange, CarriedMaterialsAreCheckedBeforeUse)
{
	sim->ambientHeat = 1;
	const std::vector<int> outOfRange = { 100000, -3, 512 };
	const std::vector<int> bad = { 100000, -3, 0, PT_146, 512 };
	for (int type : { PT_GASEOUS, PT_LIQUID, PT_PLSM })
	{
		for (int ctype : type == PT_GASEOUS ? outOfRange : bad)
		{
			const int i = Turn(type, ctype, 2000.0f);
			sim->parts[i].life = 100;
			for (int k = 0; k < 5; ++k)
				sim->UpdateParticleRange(0, NUM_PARTS);
			EXPECT_EQ(sim->parts[i].type, type) << type << " carrying " << ctype;
			EXPECT_EQ(sim->parts[i].ctype, ctype) << type << " carrying " << ctype;
			EXPECT_TRUE(std::isfinite(sim->parts[i].temp));
		}
	}
	// Lava of nothing usable still sets, as stone, and keeps what it was told it carried.
	for (int ctype : bad)
	{
		const int i = Turn(PT_LAVA, ctype, 900.0f);
		EXPECT_EQ(sim->parts[i].type, PT_STNE) << ctype;
		EXPECT_EQ(sim->parts[i].ctype, ctype);
	}
}

// A material without vapour data condenses at any temperature the field holds (its vapour
// point is the default 100000 K): the gas of nothing, or of an element not in use, goes.
TEST_F(SimStateChange, AGasOfAMaterialWithoutVapourDataCondensesAtOnce)
{
	const struct
	{
		const char *what;
		int ctype;
		int becomes;
	} cases[] = {
		{ "wood", PT_WOOD, PT_WOOD },
		{ "nothing", 0, 0 },
		{ "an element not in use", PT_146, 0 },
	};
	for (const auto &c : cases)
	{
		const int i = Turn(PT_GASEOUS, c.ctype, 9000.0f);
		EXPECT_EQ(sim->parts[i].type, c.becomes) << c.what;
		EXPECT_EQ(CountLive(*sim, PT_GASEOUS), 0) << c.what;
		EXPECT_NEAR(sim->pressure[50][50], -100000.0f * 0.00512f, 1e-3f) << c.what;
	}
}

// The pass skips the changes of state for a particle whose temperature lies in its
// element's still interval: for every element, at the ends and the middle of that
// interval and at a few pressures, the full rules must indeed change nothing.
TEST_F(SimStateChange, NothingHappensInsideTheStillInterval)
{
	for (int t = 1; t < PT_NUM; ++t)
	{
		if (!sim->elements[t].Enabled)
			continue;
		float still[2];
		float stillAdjusted[2];
		FindStillTemperatures(*sim, t, still, stillAdjusted);
		if (!(still[0] < still[1]))
			continue;
		const float temps[] = { still[0], 0.5f * (still[0] + still[1]), std::nextafter(still[1], 0.0f) };
		for (float temp : temps)
		{
			for (float p : { 0.0f, 40.0f, -40.0f })
			{
				const float adjusted = temp - 2.0f * p;
				if (!(adjusted >= stillAdjusted[0] && adjusted < stillAdjusted[1]))
					continue;
				const int i = sim->CreateParticle(-1, 200, 200, t, -1);
				if (i < 0)
					continue;
				sim->pressure[200 / CELL][200 / CELL] = p;
				ParticleRecord &part = sim->parts[i];
				part.temp = temp;
				const ParticleRecord before = part;
				int type = t;
				EXPECT_EQ(ChangeStateByTemperature(*sim, i, 200, 200, type), StateChangeResult::Unchanged) << t << " at " << temp;
				EXPECT_EQ(type, t);
				EXPECT_EQ(std::memcmp(&before, &part, sizeof part), 0) << t << " at " << temp << ", pressure " << p;
				EXPECT_EQ(sim->pressure[200 / CELL][200 / CELL], p) << t;
				sim->RemoveParticleAt(200, 200);
				sim->pressure[200 / CELL][200 / CELL] = 0.0f;
			}
		}
	}
}
}
