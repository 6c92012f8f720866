// Refrigerant warming and cooling with the pressure of its cell, as gas and as liquid.
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include "ElementTestSupport.h"
#include "simulation/ElementClasses.h"

namespace
{
using Refrigerant = ElementScene;

// The gas scales its temperature by the ratio of absolute pressures, each counted from 257 below
// zero. From 0 to 10 that is 267/257, so 257 K becomes 267 K; from 0 to 257 it doubles. The last
// case would reach about 125,000 K and stops at the ceiling of 99999.
TEST_F(Refrigerant, TemperatureFollowsTheAbsolutePressureFromOneUpdateToTheNext)
{
	struct Case
	{
		float before;
		float now;
		float temp;
		float after;
	};
	for (const int type : { PT_RFRG, PT_RFGL })
	{
		for (const Case c : { Case{ 10.0f, 10.0f, 300.0f, 300.0f }, Case{ 0.0f, 10.0f, 257.0f, 267.0f },
				 Case{ 0.0f, 257.0f, 300.0f, 600.0f }, Case{ 257.0f, 0.0f, 600.0f, 300.0f },
				 Case{ 0.0f, 100.0f, 90000.0f, 99999.0f } })
		{
			sim->Clear();
			const int i = Put(type, 100, 100);
			// The pressure seen by the last update is kept as raw float bits in the integer tmp,
			// so a plain conversion here would give the update a different number.
			sim->parts[i].tmp = std::bit_cast<int>(c.before);
			sim->parts[i].temp = c.temp;
			sim->pressure[100 / CELL][100 / CELL] = c.now;
			EXPECT_EQ(Update(i), 0);
			EXPECT_FLOAT_EQ(sim->parts[i].temp, c.after) << type << ": " << c.before << " to " << c.now;
			EXPECT_EQ(std::bit_cast<float>(sim->parts[i].tmp), c.now) << "the pressure is kept for the next update";
		}
	}
}

TEST_F(Refrigerant, AnyRememberedPressureKeepsTheTemperatureInRange)
{
	// A remembered -257 makes the divisor of the ratio zero, and the others make it negative,
	// huge, infinite or not a number.
	const float rememberedPressures[] = { -257.0f, std::nanf(""), -1e30f, 3e38f, -300.0f, INFINITY };
	for (const float before : rememberedPressures)
	{
		for (const float now : { -257.0f, 0.0f, 200.0f })
		{
			sim->Clear();
			const int i = Put(PT_RFRG, 100, 100);
			sim->parts[i].tmp = std::bit_cast<int>(before);
			sim->parts[i].temp = 400.0f;
			sim->pressure[25][25] = now;
			Update(i);
			const float t = sim->parts[i].temp;
			// A NaN temperature fails here as well, because both comparisons are false for it.
			EXPECT_TRUE(t >= 0.0f && t <= 99999.0f) << before << " to " << now << " gave " << t;
		}
	}
}

TEST(RefrigerantInFrames, CompressedGasWarmsAndLiquefies)
{
	auto sim = MakeSimulation();
	const int gas = sim->CreateParticle(-1, 300, 200, PT_RFRG, -1);
	// Filling the whole grid leaves no pressure difference around the gas for the air step to
	// level out.
	for (int y = 0; y < YCELLS; ++y)
		for (int x = 0; x < XCELLS; ++x)
			sim->pressure[y][x] = 20.0f;
	StepFrames(*sim, 2);
	EXPECT_EQ(sim->parts[gas].type, PT_RFGL);
	EXPECT_GT(sim->parts[gas].temp, 295.15f);
}
}
