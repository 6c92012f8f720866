// Mercury: how much it holds by temperature, contracting, expanding and evening out.
#include <climits>
#include <limits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
constexpr int X = 100;
constexpr int Y = 100;

class Mercury : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	int PutMercury(int x, int y, float temp, int held)
	{
		const int m = Put(PT_MERC, x, y);
		sim->parts[m].temp = temp;
		sim->parts[m].tmp = held;
		return m;
	}

	// Glass on every pixel of the 5 x 5 block around (x, y) that is still free.
	void BoxIn(int x, int y)
	{
		for (int dx = -2; dx <= 2; ++dx)
			for (int dy = -2; dy <= 2; ++dy)
				if (!sim->pmap[y + dy][x + dx])
					Put(PT_GLAS, x + dx, y + dy);
	}

	int HeldInAll() const
	{
		int total = 0;
		for (int j = 0; j <= sim->highestIndex; ++j)
			if (sim->parts[j].type == PT_MERC)
				total += sim->parts[j].tmp;
		return total;
	}
};

TEST_F(Mercury, SwallowsTouchingMercuryOnlyWhileTheSumStaysBelowTheMaximum)
{
	// At 99 K the maximum is exactly 99 (10000 / 100 - 1, and 10000 % 100 leaves no chance).
	for (const int theirs : { 48, 49 })
	{
		sim->Clear();
		const int m = PutMercury(X, Y, 99.0f, 50);
		const int q = PutMercury(X + 1, Y, 99.0f, theirs);
		BoxIn(X, Y);
		for (int k = 0; k < 300; ++k)
			Update(m);
		if (theirs == 48)
		{
			EXPECT_EQ(sim->parts[q].type, 0);
			EXPECT_EQ(sim->parts[m].tmp, 99) << "50 + 48, and the swallowed particle itself";
		}
		else
		{
			EXPECT_EQ(sim->parts[q].type, PT_MERC);
			EXPECT_EQ(HeldInAll(), 99) << "evening out moves mercury, never makes it";
		}
	}
}

TEST_F(Mercury, HotMercuryReleasesItsSurplusIntoEmptyPixelsOneUnitEach)
{
	// At 9999 K the maximum is 0.
	const int m = PutMercury(X, Y, 9999.0f, 5);
	sim->parts[m].dcolour = 0xFF123456;
	Update(m);
	EXPECT_EQ(sim->parts[m].tmp, 0);
	EXPECT_EQ(CountOf(PT_MERC), 6);
	// The first five pixels in scan order: the left column, then the one above.
	for (const auto &[dx, dy] : { std::pair{ -1, -1 }, { -1, 0 }, { -1, 1 }, { 0, -1 }, { 0, 1 } })
	{
		const ParticleRecord &made = sim->parts[ID(sim->pmap[Y + dy][X + dx])];
		EXPECT_EQ(made.type, PT_MERC) << dx << "," << dy;
		EXPECT_EQ(made.tmp, 0);
		EXPECT_FLOAT_EQ(made.temp, 9999.0f);
		EXPECT_EQ(made.dcolour, 0xFF123456u);
	}
}

TEST_F(Mercury, HeldAmountIsKeptWithinItsRangeFirst)
{
	struct Case
	{
		int held, after;
	};
	// Boxed in at 9999 K: nothing to swallow or release into, nothing to even out with.
	for (const Case c : { Case{ 20000, 10000 }, Case{ -50, 0 }, Case{ INT_MIN, 0 }, Case{ 7, 7 } })
	{
		sim->Clear();
		const int m = PutMercury(X, Y, 9999.0f, c.held);
		BoxIn(X, Y);
		Update(m);
		EXPECT_EQ(sim->parts[m].tmp, c.after) << c.held;
	}
}

TEST_F(Mercury, EvensOutHalfTheDifferenceWithMercuryNearby)
{
	struct Case
	{
		int mine, theirs, mineAfter, theirsAfter;
	};
	for (const Case c : { Case{ 10, 0, 5, 5 }, Case{ 1, 0, 0, 1 }, Case{ 10000, INT_MIN, -1073736824, -1073736824 } })
	{
		sim->Clear();
		const int m = PutMercury(X, Y, 9999.0f, c.mine);
		const int q = PutMercury(X + 2, Y - 2, 9999.0f, c.theirs);
		BoxIn(X, Y);
		for (int k = 0; k < 300 && sim->parts[q].tmp == c.theirs; ++k)
			Update(m);
		EXPECT_EQ(sim->parts[m].tmp, c.mineAfter) << c.mine << " and " << c.theirs;
		EXPECT_EQ(sim->parts[q].tmp, c.theirsAfter) << c.mine << " and " << c.theirs;
	}
}

TEST_F(Mercury, TemperaturesBelowZeroOrNaNCountAsZeroKelvin)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	for (const float temp : { -1.0f, -1.5f, -0.5f, -1e30f, nan })
	{
		sim->Clear();
		const int m = PutMercury(X, Y, temp, 100);
		const int q = PutMercury(X + 1, Y, 0.0f, 100);
		for (int k = 0; k < 100; ++k)
			Update(m);
		EXPECT_EQ(sim->parts[m].temp, 0.0f) << temp;
		EXPECT_EQ(sim->parts[q].type, 0) << "at 0 K it holds up to 9999 and swallows, temp " << temp;
	}
	// Far above any real temperature the maximum is simply below zero.
	sim->Clear();
	const int hot = PutMercury(X, Y, 1e30f, 3);
	Update(hot);
	EXPECT_EQ(sim->parts[hot].tmp, 0);
}

TEST_F(Mercury, ContractsWhenColdAndSwellsWhenHotThroughWholeFrames)
{
	for (int x = X - 10; x <= X + 10; ++x)
		Put(PT_GLAS, x, Y + 1);
	for (int x = X - 8; x <= X + 8; ++x)
		PutMercury(x, Y, 295.15f, 10);
	const int start = CountOf(PT_MERC);
	auto runAt = [&](float temp, int frames) {
		for (int f = 0; f < frames; ++f)
		{
			for (int j = 0; j <= sim->highestIndex; ++j)
				if (sim->parts[j].type == PT_MERC)
					sim->parts[j].temp = temp;
			StepFrame(*sim);
		}
		return CountOf(PT_MERC);
	};
	const int cold = runAt(20.0f, 60);
	EXPECT_LT(cold, start);
	const int hot = runAt(600.0f, 60); // below its boiling point
	EXPECT_GT(hot, cold);
}
}
