// Light cycles: the room a head sees, running straight, turning before obstacles, dying
// when boxed in, fading and lasting trails, growth, waiting heads and their looks.
#include <climits>
#include <utility>
#include "simulation/ElementClasses.h"
#include "simulation/elements/ElementTestSupport.h"

namespace
{
constexpr int LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3;
constexpr int STRAIGHT_RUNNER = 0x10000;

class LightCycles : public ElementScene
{
protected:
	void SetUp() override
	{
		SeedGenerators();
	}

	int Head(int x, int y, int d, int extraBits = 0, int hue = 5 << 4)
	{
		const int h = Put(PT_TRON, x, y);
		ParticleRecord &p = sim->parts[h];
		p.tmp = hue << 7 | d << 5 | 1 | extraBits;
		p.tmp2 = 4;
		p.life = 5;
		return h;
	}

	int Score(int x, int y, int d, int len) const
	{
		return Element_TRON::ScoreDirection(sim.get(), x, y, d, len);
	}

	// The pixel of the one head of the field; (-1, -1) when there is none.
	std::pair<int, int> HeadPixel() const
	{
		for (int k = 0; k <= sim->highestIndex; ++k)
		{
			const ParticleRecord &p = sim->parts[k];
			if (p.type == PT_TRON && (p.tmp & 1))
				return { int(p.x + 0.5f), int(p.y + 0.5f) };
		}
		return { -1, -1 };
	}
};

TEST_F(LightCycles, RoomOnAnEmptyFieldGrowsAsTheSquareOfTheLook)
{
	// Each cell straight ahead and, while len - j >= 2, len - j - 1 on each side.
	for (int len = -1; len <= 8; ++len)
	{
		const int expected = len <= 0 ? 0 : (len - 1) * (len - 1) + 1;
		for (const int d : { LEFT, UP, RIGHT, DOWN })
			EXPECT_EQ(Score(200, 200, d, len), expected) << len << " " << d;
	}
}

TEST_F(LightCycles, RoomStopsAtObstaclesWallsAndTheBorder)
{
	struct Case
	{
		const char *what;
		int type; // put at (100 + dx, 100 + dy); 0 for a wall there
		int dx, dy;
		int life;
		int x; // of the head, moving right with len 4
		int score;
	};
	const Case cases[] = {
		{ "ahead at 1", PT_DMND, 1, 0, 0, 100, 0 },
		{ "ahead at 2", PT_DMND, 2, 0, 0, 100, 5 },
		{ "ahead at 3", PT_DMND, 3, 0, 0, 100, 8 },
		{ "ahead at 4", PT_DMND, 4, 0, 0, 100, 9 },
		{ "beside the first cell", PT_DMND, 1, 1, 0, 100, 8 },
		{ "a wall ahead at 2", 0, 0, 0, 0, 98, 5 }, // its cell begins at x 100
		// A trail gone by the time the head arrives: life below the frames it takes.
		{ "trail lasting too long", PT_TRON, 3, 0, 2, 100, 8 },
		{ "trail gone in time", PT_TRON, 4, 0, 2, 100, 10 },
		{ "open switch", PT_SWCH, 1, 0, 10, 100, 10 },
		{ "closed switch", PT_SWCH, 1, 0, 9, 100, 0 },
		{ "the border past x 607", PT_NONE, 0, 0, 0, 606, 5 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		std::memset(sim->walls, 0, sizeof(sim->walls));
		if (c.type > 0)
			sim->parts[Put(c.type, 100 + c.dx, 100 + c.dy)].life = c.life;
		else if (c.type == 0)
			WallBox(*sim, 100 + c.dx, 100 + c.dy, 100 + c.dx, 100 + c.dy, WL_WALL);
		EXPECT_EQ(Score(c.x, 100, RIGHT, 4), c.score) << c.what;
	}
}

TEST_F(LightCycles, HeadRunsStraightAndLeavesATrail)
{
	Head(100, 100, RIGHT, STRAIGHT_RUNNER);
	StepFrames(*sim, 10);
	EXPECT_EQ(HeadPixel(), std::pair(110, 100));
	// The trail lasts tmp2 frames behind it.
	for (int x = 106; x < 110; ++x)
		EXPECT_EQ(At(*sim, x, 100), PT_TRON) << x;
	EXPECT_EQ(At(*sim, 104, 100), 0);
}

TEST_F(LightCycles, HeadTurnsOnlyOnceTheObstacleIsRightAhead)
{
	Put(PT_DMND, 105, 100);
	Head(100, 100, RIGHT, STRAIGHT_RUNNER);
	StepFrames(*sim, 4);
	EXPECT_EQ(HeadPixel(), std::pair(104, 100));
	StepFrame(*sim);
	// Both sides are free: the first side compared wins the tie.
	EXPECT_EQ(HeadPixel(), std::pair(104, 101));
}

TEST_F(LightCycles, BoxedInHeadDiesFlaringAndFades)
{
	for (const auto &side : { std::pair{ -1, 0 }, std::pair{ 1, 0 }, std::pair{ 0, -1 }, std::pair{ 0, 1 } })
		Put(PT_DMND, 100 + side.first, 100 + side.second);
	const int h = Head(100, 100, RIGHT);
	Update(h);
	const ParticleRecord &p = sim->parts[h];
	EXPECT_EQ(p.tmp & 1, 0);
	EXPECT_NE(p.tmp & 0x10, 0);
	EXPECT_EQ(p.life, 4);
	EXPECT_EQ(CountOf(PT_TRON), 1);
	const Look look = DrawParticle(*sim, p);
	EXPECT_TRUE(look.pixelMode & PMODE_FLARE);
	EXPECT_EQ(look.fireA, 255);
	EXPECT_EQ(look.fireR, look.colR);
	StepFrames(*sim, 4);
	EXPECT_EQ(CountOf(PT_TRON), 0);
}

TEST_F(LightCycles, TrailsFadeUnlessLasting)
{
	for (const bool lasting : { false, true })
	{
		sim->Clear();
		Head(100, 100, RIGHT, STRAIGHT_RUNNER | (lasting ? 0x8 : 0));
		StepFrames(*sim, 20);
		EXPECT_EQ(At(*sim, 100, 100) == PT_TRON, lasting) << lasting;
		if (lasting)
		{
			EXPECT_EQ(CountOf(PT_TRON), 21) << "a head and every cell it passed";
		}
	}
}

TEST_F(LightCycles, HeadsGrowTheirTrailUnlessToldNot)
{
	struct Case
	{
		int bits;
		int life;
		int tmp2;
		int nextLife;
	};
	const Case cases[] = {
		{ 0, 99, 4, 101 },
		{ 0, 100, 5, 7 },
		{ 0x2, 100, 4, 7 },
	};
	for (const Case &c : cases)
	{
		sim->Clear();
		const int h = Head(100, 100, RIGHT, c.bits);
		sim->parts[h].life = c.life;
		ASSERT_TRUE(Element_TRON::SpawnHead(sim.get(), h, 100, 100, RIGHT));
		const int next = ID(sim->pmap[100][101]);
		EXPECT_EQ(sim->parts[h].tmp2, c.tmp2) << c.bits << " " << c.life;
		EXPECT_EQ(sim->parts[next].tmp2, c.tmp2);
		EXPECT_EQ(sim->parts[next].life, c.nextLife);
		EXPECT_EQ(sim->parts[next].tmp & 0x2, c.bits & 0x2) << "the bit is inherited";
	}
}

TEST_F(LightCycles, NewHeadInheritsAndWaitsOnlyWhenLaterInTheOrder)
{
	// A free slot below the parent's index takes the next head.
	const int filler = Put(PT_DMND, 300, 300);
	const int parent = Head(100, 100, RIGHT, 0x8 | STRAIGHT_RUNNER, 0x1F0);
	sim->parts[parent].ctype = 77;
	sim->RemoveParticle(filler);
	ASSERT_TRUE(Element_TRON::SpawnHead(sim.get(), parent, 100, 100, UP));
	const int early = ID(sim->pmap[99][100]);
	ASSERT_LT(early, parent);
	const ParticleRecord &e = sim->parts[early];
	EXPECT_EQ(e.tmp, UP << 5 | 1 | 0x8 | STRAIGHT_RUNNER | 0x1F0 << 7);
	EXPECT_EQ(e.ctype, 77);

	ASSERT_TRUE(Element_TRON::SpawnHead(sim.get(), parent, 100, 100, DOWN));
	const int late = ID(sim->pmap[101][100]);
	ASSERT_GT(late, parent);
	EXPECT_NE(sim->parts[late].tmp & 0x4, 0);
	Update(late);
	EXPECT_EQ(sim->parts[late].tmp & 0x4, 0) << "it waited once";
	EXPECT_EQ(sim->parts[late].tmp & 1, 1);

	// A head whose next pixel refuses it dies; one onto its parent's pixel is refused too.
	EXPECT_FALSE(Element_TRON::SpawnHead(sim.get(), late, 100, 99, DOWN));
}

TEST_F(LightCycles, LooksByHeadTrailAndFade)
{
	struct Case
	{
		int tmp;
		int life;
		int tmp2;
		unsigned colour;
		int mode;
		int alpha;
	};
	const Case cases[] = {
		{ 5 << 11 | 1, 5, 4, 0xA9FF00, PMODE_FLAT | PMODE_GLOW, 255 },
		{ 5 << 11, 4, 4, 0xA9FF00, PMODE_FLAT, 255 },
		{ 5 << 11, 2, 4, 0xA9FF00, PMODE_BLEND, 127 },
		{ 31 << 11, 2, 4, 0xFF0021, PMODE_BLEND, 127 },
		// Lengths set by hand: a defined alpha rather than an infinite or wrapped one.
		{ 5 << 11, -5, 0, 0xA9FF00, PMODE_BLEND, 0 },
		{ 5 << 11, INT_MIN, -1, 0xA9FF00, PMODE_BLEND, 255 },
	};
	for (const Case &c : cases)
	{
		ParticleRecord part = sim->parts[Put(PT_TRON, 100, 100)];
		part.tmp = c.tmp;
		part.life = c.life;
		part.tmp2 = c.tmp2;
		const Look look = DrawParticle(*sim, part);
		EXPECT_EQ(unsigned(look.colR << 16 | look.colG << 8 | look.colB), c.colour) << c.tmp;
		EXPECT_EQ(look.pixelMode, c.mode) << c.tmp << " " << c.life;
		EXPECT_EQ(look.colA, c.alpha) << c.life << " " << c.tmp2;
		EXPECT_EQ(look.cacheable, 0);
	}
}
}
