// Pistons: a PSCN spark pushes the row ahead and grows the arm, any other spark pulls it
// back; tmp, tmp2, walls and the stop type limit a stroke; a FRME bar moves by its rows'
// least room; nothing is lost, doubled or left off the maps.
#include <climits>
#include <cstring>
#include "simulation/ElementClasses.h"
#include "simulation/SceneInvariants.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
class Pistons : public ElementScene
{
protected:
	// A base of two at (100, 100) and (101, 100) facing right, at temp; the spark that
	// drives it goes above the left one. The left one's index.
	int Base(float temp, int tmp = 0, int tmp2 = 0, int ctype = 0)
	{
		int left = -1;
		for (const int x : { 100, 101 })
		{
			const int b = Put(PT_PSTN, x, 100);
			ParticleRecord &p = sim->parts[b];
			p.temp = temp;
			p.tmp = tmp;
			p.tmp2 = tmp2;
			p.ctype = ctype;
			if (left < 0)
				left = b;
		}
		return left;
	}

	void Arm(int from, int length)
	{
		for (int k = 0; k < length; ++k)
			sim->parts[Put(PT_PSTN, from + k, 100)].life = 1;
	}

	void Row(int type, int from, int count, int y = 100)
	{
		for (int k = 0; k < count; ++k)
			Put(type, from + k, y);
	}

	// One stroke of the base at i: a fresh spark from the carrier above it.
	void Stroke(int i, int carrier)
	{
		const int spark = PutSpark(100, 99, carrier);
		Update(i);
		sim->RemoveParticle(spark);
	}

	int ArmLength(int y = 100) const
	{
		int n = 0;
		for (int x = 0; x < XRES; ++x)
			if (At(*sim, x, y) == PT_PSTN && sim->parts[ID(sim->pmap[y][x])].life == 1)
				++n;
		return n;
	}

	int FirstOf(int type, int y = 100) const
	{
		for (int x = 0; x < XRES; ++x)
			if (At(*sim, x, y) == type)
				return x;
		return -1;
	}

	// Every live particle stands on the map at its own pixel, and every map entry names it.
	void ExpectNothingLostOrDoubled(int live)
	{
		ASSERT_NO_FATAL_FAILURE(ExpectMapsAgree(*sim));
		int counted = 0;
		for (int k = 0; k <= sim->highestIndex; ++k)
		{
			const ParticleRecord &p = sim->parts[k];
			if (!p.type)
				continue;
			++counted;
			int px, py;
			ASSERT_TRUE(PixelOf(p, px, py));
			ASSERT_EQ(ID(sim->pmap[py][px]), k) << px << "," << py;
		}
		EXPECT_EQ(counted, live);
	}
};

TEST_F(Pistons, StrokeLimits)
{
	struct Case
	{
		const char *what;
		float temp; // 283.15 K adds 1 a base particle, 293.15 K 2: a stroke of 1 or 3
		int tmp, tmp2, ctype;
		int arm; // already there, from x 102
		int stones; // in contact, after the arm
		int wallX; // a wall cell from this pixel on, or 0
		int stopAt; // a DMND of the stop type at this x, or 0
		int armAfter;
		int firstStone;
	};
	const Case cases[] = {
		{ "a stroke of one", 283.15f, 0, 0, 0, 0, 2, 0, 0, 1, 103 },
		{ "a stroke of three", 293.15f, 0, 0, 0, 0, 2, 0, 0, 3, 105 },
		{ "cold base: no stroke", 273.15f, 0, 0, 0, 0, 2, 0, 0, 0, 102 },
		{ "the arm's limit", 293.15f, 0, 5, 0, 4, 2, 0, 0, 5, 107 },
		{ "at the arm's limit", 293.15f, 0, 4, 0, 4, 2, 0, 0, 4, 106 },
		{ "more than tmp in a row", 293.15f, 2, 0, 0, 0, 3, 0, 0, 0, 102 },
		{ "tmp in a row", 293.15f, 3, 0, 0, 0, 3, 0, 0, 3, 105 },
		{ "pushed up to a wall", 293.15f, 0, 0, 0, 0, 4, 108, 0, 2, 104 },
		{ "a wall right ahead", 293.15f, 0, 0, 0, 0, 2, 104, 0, 0, 102 },
		{ "pushed up to the stop type", 293.15f, 0, 0, PT_DMND, 0, 2, 0, 106, 2, 104 },
		{ "nothing ahead", 293.15f, 0, 0, 0, 0, 0, 0, 0, 3, -1 },
		// Fields set by hand past int: the stroke saturates and is held by the arm's limit.
		{ "a temperature past int", 1e30f, INT_MAX, 5, 0, 0, 2, 0, 0, 5, 107 },
		{ "tmp2 below 0", 293.15f, 0, -3, 0, 0, 2, 0, 0, 0, 102 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		std::memset(sim->walls, 0, sizeof(sim->walls));
		const int base = Base(c.temp, c.tmp, c.tmp2, c.ctype);
		Arm(102, c.arm);
		Row(PT_STNE, 102 + c.arm, c.stones);
		if (c.wallX)
			WallBox(*sim, c.wallX, 100, c.wallX, 100, WL_WALL);
		if (c.stopAt)
			Put(PT_DMND, c.stopAt, 100);
		const int live = 2 + c.arm + c.stones + (c.stopAt ? 1 : 0);
		Stroke(base, PT_PSCN);
		EXPECT_EQ(ArmLength(), c.armAfter) << c.what;
		EXPECT_EQ(FirstOf(PT_STNE), c.firstStone) << c.what;
		if (c.stopAt)
		{
			EXPECT_EQ(At(*sim, c.stopAt, 100), PT_DMND) << c.what;
		}
		ASSERT_NO_FATAL_FAILURE(ExpectNothingLostOrDoubled(live + c.armAfter - c.arm)) << c.what;
	}
}

TEST_F(Pistons, OtherSparksRetractAndPullTheRowBack)
{
	const int base = Base(293.15f);
	Row(PT_STNE, 102, 2);
	Stroke(base, PT_PSCN);
	ASSERT_EQ(ArmLength(), 3);
	ASSERT_EQ(FirstOf(PT_STNE), 105);

	Stroke(base, PT_NSCN);
	EXPECT_EQ(ArmLength(), 0);
	EXPECT_EQ(FirstOf(PT_STNE), 102);
	EXPECT_EQ(At(*sim, 103, 100), PT_STNE);
	EXPECT_EQ(At(*sim, 104, 100), 0);
	ASSERT_NO_FATAL_FAILURE(ExpectNothingLostOrDoubled(4));

	// With no arm a retraction does nothing.
	Stroke(base, PT_METL);
	EXPECT_EQ(FirstOf(PT_STNE), 102);
	ASSERT_NO_FATAL_FAILURE(ExpectNothingLostOrDoubled(4));
}

TEST_F(Pistons, OnlyALineActsAndOnlyOnAFreshSpark)
{
	// A lone base particle has no direction to act in.
	const int lone = Put(PT_PSTN, 100, 100);
	sim->parts[lone].temp = 293.15f;
	Row(PT_STNE, 101, 1);
	Stroke(lone, PT_PSCN);
	EXPECT_EQ(FirstOf(PT_STNE), 101);

	// A spark that is not fresh (life 2) does nothing.
	sim->Clear();
	const int base = Base(293.15f);
	Row(PT_STNE, 102, 1);
	const int spark = PutSpark(100, 99, PT_PSCN, 2);
	Update(base);
	sim->RemoveParticle(spark);
	EXPECT_EQ(FirstOf(PT_STNE), 102);

	// An arm particle never acts by itself.
	sim->Clear();
	Base(293.15f);
	Arm(102, 1);
	Row(PT_STNE, 103, 1);
	PutSpark(102, 99, PT_PSCN);
	Update(ID(sim->pmap[100][102]));
	EXPECT_EQ(FirstOf(PT_STNE), 103);
}

TEST_F(Pistons, FrameBarMovesByItsRowsLeastRoom)
{
	// A bar of FRME across the stroke, longer than the piston's reach to each side.
	for (int y = 80; y <= 120; ++y)
		Put(PT_FRME, 102, y);
	const int base = Base(293.15f);
	Row(PT_STNE, 103, 1); // in front of the arm's line
	Row(PT_STNE, 103, 3, 92); // a row with only two pixels to go before a wall
	WallBox(*sim, 108, 92, 108, 92, WL_WALL);
	const int live = 41 + 2 + 1 + 3;
	Stroke(base, PT_PSCN);
	EXPECT_EQ(ArmLength(), 2);
	for (int y = 80; y <= 120; ++y)
		EXPECT_EQ(At(*sim, 86 <= y && y <= 114 ? 104 : 102, y), PT_FRME) << y;
	EXPECT_EQ(FirstOf(PT_STNE), 105);
	EXPECT_EQ(FirstOf(PT_STNE, 92), 105);
	ASSERT_NO_FATAL_FAILURE(ExpectNothingLostOrDoubled(live + 2));

	// Pulled back, a frame of tmp 0 drags what stands in front of it.
	Stroke(base, PT_NSCN);
	EXPECT_EQ(ArmLength(), 0);
	for (int y = 80; y <= 120; ++y)
		EXPECT_EQ(At(*sim, 102, y), PT_FRME) << y;
	EXPECT_EQ(FirstOf(PT_STNE), 103);
	EXPECT_EQ(FirstOf(PT_STNE, 92), 103);
	ASSERT_NO_FATAL_FAILURE(ExpectNothingLostOrDoubled(live));
}

TEST_F(Pistons, WallInOneRowHoldsTheWholeFrame)
{
	for (int y = 95; y <= 105; ++y)
		Put(PT_FRME, 102, y);
	const int base = Base(293.15f);
	Row(PT_STNE, 103, 1, 96);
	WallBox(*sim, 104, 96, 104, 96, WL_WALL);
	Stroke(base, PT_PSCN);
	EXPECT_EQ(ArmLength(), 0);
	for (int y = 95; y <= 105; ++y)
		EXPECT_EQ(At(*sim, 102, y), PT_FRME) << y;
}

TEST_F(Pistons, FrameOfNonZeroTmpPullsOnlyFrame)
{
	for (int y = 98; y <= 102; ++y)
		sim->parts[Put(PT_FRME, 102, y)].tmp = 1;
	const int base = Base(293.15f);
	Row(PT_STNE, 103, 1, 98);
	Stroke(base, PT_PSCN);
	ASSERT_EQ(FirstOf(PT_STNE, 98), 106);
	Stroke(base, PT_NSCN);
	EXPECT_EQ(At(*sim, 102, 98), PT_FRME);
	EXPECT_EQ(FirstOf(PT_STNE, 98), 106) << "left where it was pushed";
	ASSERT_NO_FATAL_FAILURE(ExpectNothingLostOrDoubled(5 + 2 + 1));
}

TEST_F(Pistons, ArmTakesTheDarkenedDecorationAndDrawsDarker)
{
	const int base = Base(283.15f);
	sim->parts[base].dcolour = 0xFF804020u;
	Stroke(base, PT_PSCN);
	const ParticleRecord &arm = sim->parts[ID(sim->pmap[100][102])];
	ASSERT_EQ(arm.life, 1);
	EXPECT_EQ(arm.dcolour, 0xFF440400u);

	const Look armLook = DrawParticle(*sim, arm);
	EXPECT_EQ(armLook.colR, 0xAA - 60);
	EXPECT_EQ(armLook.colG, 0x99 - 60);
	EXPECT_EQ(armLook.colB, 0x99);
	EXPECT_EQ(armLook.cacheable, 0);
	const Look baseLook = DrawParticle(*sim, sim->parts[base]);
	EXPECT_EQ(baseLook.colR, 0xAA);
}

TEST_F(Pistons, ScanCountsFreeAndRecordedPixels)
{
	Element_PSTN::MoveList list;
	Row(PT_STNE, 200, 2);
	// Two particles, then free pixels up to the amount.
	std::int64_t scan = Element_PSTN::CountFreeCells(sim.get(), list, 200, 100, 1, 0, 31, 3, false, 0);
	EXPECT_EQ(scan >> 32, 3);
	EXPECT_EQ(scan & 0xFFFFFFFF, 2);
	EXPECT_EQ(list.entry[2], -1);
	EXPECT_EQ(list.entry[0], ID(sim->pmap[100][200]));
	// Retracting, only a frame on the starting pixel is taken along.
	scan = Element_PSTN::CountFreeCells(sim.get(), list, 200, 100, 1, 0, 31, 3, true, 0);
	EXPECT_EQ(scan, 0);
	// No room to look in.
	EXPECT_EQ(Element_PSTN::CountFreeCells(sim.get(), list, 200, 100, 1, 0, -5, 3, false, 0), 0);
	EXPECT_EQ(Element_PSTN::CountFreeCells(sim.get(), list, 611, 100, 1, 0, 31, 3, false, 0) >> 32, 1);
}
}
