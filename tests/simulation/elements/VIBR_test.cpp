// Vibranium and its powder: charging, the countdown, the explosion or the reset, sharing,
// anti-air, and the look.
#include <climits>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
// Sets single particles into an otherwise empty scene, gives their fields values directly, runs
// one update at a time and checks the exact result. The fields carry the whole state: tmp is the
// charge, life the countdown and tmp2 the mark of a defused one. A charge above 1000 starts a
// countdown of 750, and the update on life 1 ends it. Steps that go by chance are repeated until
// they happen or a bound is reached. One test runs whole frames instead, because its photon has to
// travel.
constexpr int X = 100;
constexpr int Y = 100;

class Vibranium : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	// The air grid is coarser than the particle grid, so the position is divided by CELL, row
	// first. It returns a reference, so tests both set the pressure and read back what the update
	// left there.
	float &Pressure()
	{
		return sim->pressure[Y / CELL][X / CELL];
	}
};

// Each unit of charge gained from heat costs 3 K: 10000 K gives 2 and leaves 9994. Pressure moves
// one step towards zero, 3 to 2 for a charge of 7 and -3 to -2, where the charge ends at 0. In the
// last row the charge stops at INT_MAX, and the heat paid for it is too small to change a float of
// 1e30.
TEST_F(Vibranium, ChargesByHeatAndPressureButNotAtRest)
{
	struct Case
	{
		float temp, pressure;
		int charge;
		float tempAfter, pressureAfter;
	};
	const Case cases[] = {
		{ 273.15f, 0.0f, 0, 273.15f, 0.0f },
		{ 1000.0f, 0.0f, 1, 997.0f, 0.0f },
		{ 10000.0f, 0.0f, 2, 9994.0f, 0.0f },
		{ 200.0f, 0.0f, 0, 203.0f, 0.0f }, // loses one, and no charge is left below 0
		{ 273.15f, 3.0f, 7, 273.15f, 2.0f },
		{ 273.15f, -3.0f, 0, 273.15f, -2.0f },
		{ 1e30f, 0.0f, INT_MAX, 1e30f - 3.0f * float(INT_MAX), 0.0f },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int v = Put(PT_VIBR, X, Y);
		sim->parts[v].temp = c.temp;
		Pressure() = c.pressure;
		EXPECT_EQ(Update(v), 0);
		EXPECT_EQ(sim->parts[v].tmp, c.charge) << c.temp << " " << c.pressure;
		EXPECT_FLOAT_EQ(sim->parts[v].temp, c.tempAfter);
		EXPECT_FLOAT_EQ(Pressure(), c.pressureAfter);
		EXPECT_EQ(sim->parts[v].life, c.charge > 1000 ? 750 : 0);
	}
}

// Each update adds 7, so 142 of them reach 994 and the 143rd reaches 1001, the first value above
// 1000. The pressure is set again every time because the update uses some of it up.
TEST_F(Vibranium, HeldUnderPressureATriggersAfter143Frames)
{
	const int v = Put(PT_VIBR, X, Y);
	int frames = 0;
	while (!sim->parts[v].life && frames < 500)
	{
		Pressure() = 10.0f;
		Update(v);
		++frames;
	}
	EXPECT_EQ(frames, 143);
	EXPECT_EQ(sim->parts[v].tmp, 1001);
	EXPECT_EQ(sim->parts[v].life, 750);
}

// The photon starts three pixels to the left at speed 3, so it needs whole frames to arrive. It is
// absorbed, and its charge of 20 stays, since the vibranium is at rest otherwise.
TEST_F(Vibranium, EnergyParticlesMovingInChargeItThroughWholeFrames)
{
	const int v = Put(PT_VIBR, X, Y);
	const int photon = Put(PT_PHOT, X - 3, Y);
	sim->parts[photon].vx = 3.0f;
	sim->parts[photon].vy = 0.0f;
	StepFrames(*sim, 3);
	EXPECT_EQ(sim->parts[photon].type, 0);
	EXPECT_EQ(sim->parts[v].tmp, 20);
}

TEST_F(Vibranium, ACountdownSparksBelow300AndHeatsBelow500)
{
	struct Case
	{
		int life;
		bool sparks, heats;
	};
	for (const Case c : { Case{ 600, false, false }, Case{ 400, false, true }, Case{ 200, true, true } })
	{
		// Sparks and heat come by chance, so 20 fresh scenes are tried and only whether either
		// ever happened is compared. Clearing the scene each time keeps earlier heat out of the
		// count.
		int sparked = 0, heated = 0;
		for (int k = 0; k < 20; ++k)
		{
			sim->Clear();
			const int v = Put(PT_VIBR, X, Y);
			sim->parts[v].life = c.life;
			sim->parts[v].tmp = 10;
			// Metal all round within three pixels.
			for (int dx = -3; dx <= 3; ++dx)
				for (int dy = -3; dy <= 3; ++dy)
					if (dx || dy)
						Put(PT_METL, X + dx, Y + dy);
			Update(v);
			sparked += CountOf(PT_SPRK) > 0;
			// Counts the particles above 300 K. This works only while newly placed metal is cooler
			// than that.
			int heatedNow = 0;
			for (int j = 0; j <= sim->highestIndex; ++j)
				heatedNow += sim->parts[j].type && sim->parts[j].temp > 300.0f;
			EXPECT_EQ(sim->parts[v].tmp, heatedNow ? 0 : 10) << "the charge goes out as heat";
			heated += heatedNow;
		}
		EXPECT_EQ(sparked > 0, c.sparks) << c.life;
		EXPECT_EQ(heated > 0, c.heats) << c.life;
	}
}

TEST_F(Vibranium, ExplodesAtTheEndOfItsCountdownOrResetsWhenDefused)
{
	const int v = Put(PT_VIBR, X, Y);
	sim->parts[v].life = 1;
	// An update returns 1 when the particle has turned into something else and 0 when it is still
	// itself. The defused case below therefore expects 0.
	EXPECT_EQ(Update(v), 1);
	EXPECT_EQ(sim->parts[v].type, PT_EXOT);
	EXPECT_FLOAT_EQ(sim->parts[v].temp, 9000.0f);
	EXPECT_GE(sim->parts[v].tmp2, 0);
	EXPECT_LT(sim->parts[v].tmp2, 1000);
	EXPECT_FLOAT_EQ(Pressure(), 50.0f);
	EXPECT_EQ(CountOf(PT_ELEC), 1);
	EXPECT_EQ(CountOf(PT_PHOT), 1);
	EXPECT_LE(CountOf(PT_BREC), 1);
	for (int j = 0; j <= sim->highestIndex; ++j)
		if (j != v && sim->parts[j].type)
		{
			EXPECT_FLOAT_EQ(sim->parts[j].temp, 7000.0f);
		}

	sim->Clear();
	const int defused = Put(PT_VIBR, X, Y);
	sim->parts[defused].life = 1;
	sim->parts[defused].tmp = 900;
	// This is the mark that cold flame leaves. With it set, the same final update clears charge
	// and mark and returns the temperature to 273.15 instead of exploding.
	sim->parts[defused].tmp2 = 1;
	sim->parts[defused].temp = 500.0f;
	EXPECT_EQ(Update(defused), 0);
	EXPECT_EQ(sim->parts[defused].type, PT_VIBR);
	EXPECT_FLOAT_EQ(sim->parts[defused].temp, 273.15f);
	EXPECT_EQ(sim->parts[defused].tmp, 0);
	EXPECT_EQ(sim->parts[defused].tmp2, 0);
}

TEST_F(Vibranium, ColdFlameDefusesATriggeredOne)
{
	const int v = Put(PT_VIBR, X, Y);
	// At 600 the countdown is still too long to spark or give off heat, so only the flame can have
	// emptied the charge.
	sim->parts[v].life = 600;
	sim->parts[v].tmp = 500;
	Put(PT_CFLM, X + 1, Y);
	Update(v);
	EXPECT_EQ(sim->parts[v].tmp2, 1);
	EXPECT_EQ(sim->parts[v].tmp, 0);
}

TEST_F(Vibranium, ATriggeredOneChargesIdleNeighboursAndExoticMatterConvertsIdleOnes)
{
	const int v = Put(PT_VIBR, X, Y);
	const int idle = Put(PT_BVBR, X + 1, Y + 1);
	sim->parts[v].life = 600;
	Update(v);
	EXPECT_EQ(sim->parts[idle].tmp, 45);

	sim->Clear();
	const int near = Put(PT_VIBR, X, Y);
	Put(PT_EXOT, X - 1, Y);
	int updates = 0;
	while (sim->parts[near].type == PT_VIBR && updates < 2000)
	{
		// Emptying the charge before each update keeps a countdown from starting, so only the
		// exotic matter can change the type. At 1 in 25 the change takes about 25 updates, far
		// below the bound of 2000.
		sim->parts[near].tmp = 0;
		++updates;
		if (Update(near))
			break;
	}
	EXPECT_EQ(sim->parts[near].type, PT_EXOT);
	EXPECT_GT(updates, 1) << "1 in 25 a frame";
}

TEST_F(Vibranium, AntiAirMakesItPowderAndTakesFromThePressure)
{
	const int v = Put(PT_VIBR, X, Y);
	Put(PT_ANAR, X, Y + 1);
	Update(v);
	EXPECT_EQ(sim->parts[v].type, PT_BVBR);
	EXPECT_FLOAT_EQ(Pressure(), -1.0f);
	// The second update finds powder, so nothing more is taken from the air. A pressure of -1 is
	// also left as it is, unlike the -3 in the charging table.
	Update(v);
	EXPECT_EQ(sim->parts[v].type, PT_BVBR);
	EXPECT_FLOAT_EQ(Pressure(), -1.0f) << "powder stays powder";
}

// The eight pixels next to the charged one stay empty, which leaves 40 receivers two or three
// pixels away. The loop ends at the first share, since another would halve the charge again: 900
// becomes 450 and 450.
TEST_F(Vibranium, SharesHalfItsChargeWithOneLessChargedWithinThreePixels)
{
	const int v = Put(PT_VIBR, X, Y);
	for (int dx = -3; dx <= 3; ++dx)
		for (int dy = -3; dy <= 3; ++dy)
			if (std::abs(dx) > 1 || std::abs(dy) > 1)
				Put(PT_VIBR, X + dx, Y + dy);
	sim->parts[v].tmp = 900;
	int shared = 0;
	for (int k = 0; k < 50 && !shared; ++k)
	{
		Update(v);
		for (int j = 0; j <= sim->highestIndex; ++j)
			if (j != v && sim->parts[j].tmp)
			{
				++shared;
				EXPECT_EQ(sim->parts[j].tmp, 450);
			}
	}
	EXPECT_EQ(shared, 1);
	EXPECT_EQ(sim->parts[v].tmp, 450);

	// These two charges lie 4294967295 apart, more than an int can hold, so a difference taken in
	// int would overflow.
	sim->parts[v].tmp = INT_MAX;
	const int poor = Find(PT_VIBR) == v ? v - 1 : Find(PT_VIBR);
	sim->parts[poor].tmp = INT_MIN;
	for (int k = 0; k < 200; ++k)
		Update(v);
	EXPECT_GE(sim->parts[v].tmp, 0) << "wide arithmetic, and never left below 0";
}

TEST_F(Vibranium, LooksByChargeAndFlashesWhileCountingDown)
{
	struct Case
	{
		int tmp, life, tmp2;
		int r, g, b, fireA, mode;
	};
	// At rest, red and blue are a fifth of the charge, green is 80 more and the fire alpha is
	// three tenths of that fifth. A charge of 900 gives 180, green 260 capped at 255, and alpha
	// 54. A negative charge draws like none. When flashing, green is full, or blue if tmp2 is set,
	// and the flat mode is dropped.
	const int base = PMODE_FLAT | FIRE_BLEND;
	const Case cases[] = {
		{ 0, 0, 0, 0, 0x50, 0, 0, base },
		{ 500, 0, 0, 100, 0x50 + 100, 100, 30, base },
		{ 900, 0, 0, 180, 0x50 + 175, 180, 54, base },
		{ -5000, 0, 0, 0, 0x50, 0, 0, base },
		// Flashing: life 750 gives |sin(e^0)| x 200 = 168.
		{ 0, 750, 0, 168, 255, 168, 90, FIRE_BLEND },
		{ 0, 750, 1, 168, 168, 255, 90, FIRE_BLEND },
		{ 1000, 0, 0, 137, 255, 137, 90, FIRE_BLEND }, // |sin(e^5)| x 200
		// exp overflows to infinity and its sine is NaN: drawn dark.
		{ 0, INT_MIN, 0, 0, 255, 0, 90, FIRE_BLEND },
	};
	for (const Case &c : cases)
	{
		ParticleRecord p{};
		p.type = PT_VIBR;
		p.tmp = c.tmp;
		p.life = c.life;
		p.tmp2 = c.tmp2;
		const Look look = DrawParticle(*sim, p);
		EXPECT_EQ(look.colR, c.r) << c.tmp << " " << c.life;
		EXPECT_EQ(look.colG, c.g) << c.tmp << " " << c.life;
		EXPECT_EQ(look.colB, c.b) << c.tmp << " " << c.life;
		EXPECT_EQ(look.fireA, c.fireA) << c.tmp << " " << c.life;
		EXPECT_EQ(look.pixelMode, c.mode);
		EXPECT_EQ(look.cacheable, 0);
	}
	ParticleRecord powder{};
	powder.type = PT_BVBR;
	powder.life = 750;
	EXPECT_EQ(DrawParticle(*sim, powder).colR, 168) << "the powder is drawn alike";
}
}
