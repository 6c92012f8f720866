/*
 * Checks how decoration colours reach particles through the simulation's pixel, line, brush, box
 * and flood fill calls. The tests place particles first, since a colour is kept in a particle's
 * dcolour, then decorate and compare that field. Similarity and the flood fill instead judge
 * colours in a rendered frame, which the fixture supplies as its own buffer through the renderer
 * hooks. Colours are packed as alpha, red, green, blue from the top byte down.
 */
#include <vector>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/BrushShape.h"

namespace
{
constexpr int frameWidth = 629;
constexpr int frameHeight = 424;


class SimDeco : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();
	// The renderer's last frame as the test paints it.
	std::vector<unsigned> testFrame = std::vector<unsigned>(std::size_t(frameWidth) * frameHeight, 0x000000);
	RendererHooks drawn;
	// Must stay below drawn: members are initialised in declaration order, and this initialiser
	// uses drawn.
	Renderer *renderer = RendererHandle(drawn);

	void SetUp() override
	{
		drawn.sim = sim.get();
		// The hooks hold a bare pointer into testFrame, so the vector must not be resized while a
		// test runs.
		drawn.lastFrame = testFrame.data();
	}

	int Create(int x, int y, int type = PT_DUST)
	{
		const int i = sim->CreateParticle(-3, x, y, type, -1);
		EXPECT_GE(i, 0);
		return i;
	}

	unsigned &Colour(int i)
	{
		return sim->parts[i].dcolour;
	}

	void Paint(int x0, int y0, int x1, int y1, unsigned colour)
	{
		// Both corners are inclusive and nothing is clipped, so they must lie inside the frame;
		// (10, 2) is index 2 * 629 + 10 = 1268.
		for (int y = y0; y <= y1; ++y)
			for (int x = x0; x <= x1; ++x)
				testFrame[std::size_t(y) * frameWidth + x] = colour;
	}
};

TEST_F(SimDeco, ModesChangeTheColourByTheirArithmetic)
{
	const int i = Create(50, 50);
	struct Case
	{
		unsigned start;
		int r, g, b, a, mode;
		unsigned expected;
	};
	// Drawing clamps its channels, 300 to 255 and -5 to 0. The arithmetic modes move by a
	// hundredth and round: 0 + 2.55 gives 3, 128 - 2.55 gives 125 (0x7D), 100 * 1.01 gives 101
	// (0x65) and 100 / 1.01 gives 99 (0x63). These four keep the particle's alpha. Multiplying or
	// dividing with alpha 0, or an unknown mode, changes nothing.
	const Case cases[] = {
		{ 0, 300, -5, 128, 255, DECO_DRAW, 0xFFFF0080 },
		{ 0x12345678, 1, 2, 3, 4, DECO_DRAW, 0x04010203 },
		{ 0x80FF8040, 0, 0, 0, 0, DECO_CLEAR, 0 },
		{ 0xFF000000, 255, 0, 0, 255, DECO_ADD, 0xFF030000 },
		{ 0xFF808080, 255, 255, 255, 255, DECO_SUBTRACT, 0xFF7D7D7D },
		{ 0x40646464, 255, 0, 255, 255, DECO_MULTIPLY, 0x40656465 },
		{ 0x40646464, 255, 0, 255, 255, DECO_DIVIDE, 0x40636463 },
		{ 0x80C86432, 255, 255, 255, 0, DECO_MULTIPLY, 0x80C86432 },
		{ 0x80C86432, 255, 255, 255, 0, DECO_DIVIDE, 0x80C86432 },
		{ 0x80C86432, 255, 255, 255, 255, 7, 0x80C86432 },
		{ 0x80C86432, 255, 255, 255, 255, -1, 0x80C86432 },
	};
	for (const Case &c : cases)
	{
		Colour(i) = c.start;
		sim->DecoratePixel(50, 50, c.r, c.g, c.b, c.a, c.mode);
		EXPECT_EQ(Colour(i), c.expected) << std::hex << "mode " << c.mode << " from " << c.start;
	}
}

TEST_F(SimDeco, AddingClimbsAHundredthAtATime)
{
	const int i = Create(50, 50);
	Colour(i) = 0xFF000000;
	const unsigned steps[] = { 3, 6, 9 };
	for (unsigned step : steps)
	{
		sim->DecoratePixel(50, 50, 255, 0, 0, 255, DECO_ADD);
		EXPECT_EQ((Colour(i) >> 16) & 0xFF, step);
	}
	// Three steps are done, so this brings the count to 84 and red to 84 * 3 = 252; the next step
	// has to land on 255.
	for (int n = 4; n <= 84; ++n)
		sim->DecoratePixel(50, 50, 255, 0, 0, 255, DECO_ADD);
	EXPECT_LT((Colour(i) >> 16) & 0xFF, 255u);
	sim->DecoratePixel(50, 50, 255, 0, 0, 255, DECO_ADD);
	EXPECT_EQ(Colour(i), 0xFFFF0000) << "255 after the 85th";
}

TEST_F(SimDeco, PhotonsTakeColourOnlyWhereNothingElseIs)
{
	const int photon = Create(60, 60, PT_PHOT);
	const int under = Create(70, 60);
	const int over = Create(70, 60, PT_PHOT);
	sim->DecoratePixel(60, 60, 1, 2, 3, 255, DECO_DRAW);
	sim->DecoratePixel(70, 60, 1, 2, 3, 255, DECO_DRAW);
	sim->DecoratePixel(80, 60, 1, 2, 3, 255, DECO_DRAW);
	sim->DecoratePixel(-1, 60, 1, 2, 3, 255, DECO_DRAW);
	EXPECT_EQ(Colour(photon), 0xFF010203);
	EXPECT_EQ(Colour(under), 0xFF010203);
	EXPECT_EQ(Colour(over), 0u);
}

TEST_F(SimDeco, SmudgeAveragesTheOuterRing)
{
	// The eight nearest neighbours decorated, the ring of 12 not: nothing changes.
	const int centre = Create(100, 100);
	for (int dx = -1; dx <= 1; ++dx)
		for (int dy = -1; dy <= 1; ++dy)
			if (dx || dy)
				Colour(Create(100 + dx, 100 + dy)) = 0xFFFFFFFF;
	sim->DecoratePixel(100, 100, 0, 0, 0, 255, DECO_SMUDGE);
	EXPECT_EQ(Colour(centre), 0u);

	// Ring samples: two of alpha 255 with red 100 and 200; the undecorated particle fades
	// in a little below their alpha.
	Colour(Create(102, 101)) = 0xFF640000;
	// At offset (-2, -2). With the sample at (2, 1) the red average is (100 + 200) / 2 = 150, or
	// 0x96; counting the undecorated particle as well would give 100.
	Colour(Create(98, 98)) = 0xFFC80000;
	Create(101, 102); // undecorated, not counted
	sim->DecoratePixel(100, 100, 0, 0, 0, 255, DECO_SMUDGE);
	EXPECT_EQ(Colour(centre), 0xFC960000u);
	sim->DecoratePixel(100, 100, 0, 0, 0, 255, DECO_SMUDGE);
	EXPECT_EQ(Colour(centre), 0xFF960000u) << "a decorated particle takes the full average";

	// Too close to the edge: unchanged.
	const int edge = Create(3, 100);
	// This lies at ring offset (2, 1), so a sample is there to be taken and only the edge rule
	// keeps the particle at 0.
	Colour(Create(5, 101)) = 0xFFFFFFFF;
	sim->DecoratePixel(3, 100, 0, 0, 0, 255, DECO_SMUDGE);
	EXPECT_EQ(Colour(edge), 0u);
}

TEST_F(SimDeco, OnePixelLineGoesOnePastTheEnd)
{
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
			Create(x, y);
	BrushShape dot(0, 0);
	sim->DecorateLine(0, 0, 1, 1, 1, 1, 1, 255, DECO_DRAW, &dot);
	for (int y = 0; y < 4; ++y)
	{
		for (int x = 0; x < 4; ++x)
		{
			// The drawn pixels are (0, 0), the extra (0, 1), the end (1, 1) and (1, 2) past it.
			const bool expected = (x == 0 && y <= 1) || (x == 1 && (y == 1 || y == 2));
			EXPECT_EQ(sim->parts[ID(sim->pmap[y][x])].dcolour != 0, expected) << x << "," << y;
		}
	}
	// The same line drawn from its other end, and a steep one.
	sim->DecorateBox(0, 0, 3, 3, 0, 0, 0, 0, DECO_CLEAR);
	sim->DecorateLine(1, 1, 0, 0, 1, 1, 1, 255, DECO_DRAW, &dot);
	EXPECT_NE(sim->parts[ID(sim->pmap[2][1])].dcolour, 0u);
	sim->DecorateBox(0, 0, 3, 3, 0, 0, 0, 0, DECO_CLEAR);
	sim->DecorateLine(2, 2, 1, 0, 1, 1, 1, 255, DECO_DRAW, &dot);
	// Steep, major y: (1, 0), extra (2, 0), (2, 1), (2, 2) and past the end (3, 2).
	EXPECT_NE(sim->parts[ID(sim->pmap[2][3])].dcolour, 0u);
	EXPECT_EQ(sim->parts[ID(sim->pmap[0][0])].dcolour, 0u);
	// A shallow line never steps past its end, nor a wider brush.
	sim->DecorateBox(0, 0, 3, 3, 0, 0, 0, 0, DECO_CLEAR);
	sim->DecorateLine(0, 0, 3, 1, 1, 1, 1, 255, DECO_DRAW, &dot);
	EXPECT_EQ(sim->parts[ID(sim->pmap[2][3])].dcolour, 0u);
	sim->DecorateLine(0, 0, 3, 1, 1, 1, 1, 255, DECO_DRAW, nullptr);
}

TEST_F(SimDeco, BrushAndBoxCoverTheirPixels)
{
	for (int y = 8; y <= 12; ++y)
		for (int x = 8; x <= 12; ++x)
			Create(x, y);
	// Radii of 1 cover 3 by 3 pixels, hence 9 of the 25 particles.
	BrushShape square(1, 1);
	sim->DecorateWithBrush(10, 10, 9, 9, 9, 255, DECO_DRAW, &square);
	int decorated = 0;
	for (int y = 8; y <= 12; ++y)
		for (int x = 8; x <= 12; ++x)
			decorated += sim->parts[ID(sim->pmap[y][x])].dcolour != 0;
	EXPECT_EQ(decorated, 9);
	// The corners come in reverse order and still mean columns 8 to 12, rows 11 to 12. The brush
	// coloured rows 9 to 11, so clearing takes three of the nine.
	sim->DecorateBox(12, 12, 8, 11, 0, 0, 0, 0, DECO_CLEAR);
	decorated = 0;
	for (int y = 8; y <= 12; ++y)
		for (int x = 8; x <= 12; ++x)
			decorated += sim->parts[ID(sim->pmap[y][x])].dcolour != 0;
	EXPECT_EQ(decorated, 6) << "rows 9 and 10 keep theirs";
	sim->DecorateWithBrush(10, 10, 9, 9, 9, 255, DECO_DRAW, nullptr);
	sim->DecorateWithBrush(0, 0, 9, 9, 9, 255, DECO_DRAW, &square);
}

TEST_F(SimDeco, SimilarityIsWithinFourteen)
{
	Paint(0, 0, 10, 10, 0x102030);
	EXPECT_TRUE(sim->IsSimilarColour(renderer, 5, 5, 0x10, 0x20, 0x30));
	// The three channel differences are summed: 4 + 5 + 5 = 14 passes, while 5 + 5 + 5 = 15 on the
	// next line does not.
	EXPECT_TRUE(sim->IsSimilarColour(renderer, 5, 5, 0x10 + 4, 0x20 - 5, 0x30 + 5));
	EXPECT_FALSE(sim->IsSimilarColour(renderer, 5, 5, 0x10 + 5, 0x20 - 5, 0x30 + 5));
	EXPECT_FALSE(sim->IsSimilarColour(renderer, -1, 5, 0x10, 0x20, 0x30));
	drawn.lastFrame = nullptr;
	EXPECT_FALSE(sim->IsSimilarColour(renderer, 5, 5, 0x10, 0x20, 0x30));
}

TEST_F(SimDeco, FillFollowsTheRenderedColour)
{
	// Particles everywhere in a box; on screen a ring of another colour splits it.
	for (int y = 10; y <= 40; ++y)
		for (int x = 10; x <= 40; ++x)
			Create(x, y);
	Paint(0, 0, 611, 383, 0x202020);
	// The order of painting makes the ring: the red square is laid down first and its middle then
	// returned to the background colour, leaving a band three pixels wide.
	Paint(15, 15, 35, 35, 0xC00000);
	Paint(18, 18, 32, 32, 0x202020);
	// A photon alone inside the region, and one over a particle.
	const int photon = Create(100, 100, PT_PHOT);
	sim->FloodFillDecoration(renderer, 25, 25, 1, 2, 3, 255, 0x20, 0x20, 0x20);
	for (int y = 10; y <= 40; ++y)
	{
		for (int x = 10; x <= 40; ++x)
		{
			const bool inner = x >= 18 && x <= 32 && y >= 18 && y <= 32;
			EXPECT_EQ(sim->parts[ID(sim->pmap[y][x])].dcolour, inner ? 0xFF010203u : 0u) << x << "," << y;
		}
	}
	EXPECT_EQ(Colour(photon), 0u);

	// Started outside the ring it reaches the whole field outside it, photon included.
	sim->FloodFillDecoration(renderer, 0, 0, 300, -4, 9, 128, 0x20, 0x20, 0x20);
	// Alpha 128 is 0x80, red 300 is clamped to 0xFF, green -4 to 0, and blue stays 9.
	EXPECT_EQ(Colour(photon), 0x80FF0009u);
	EXPECT_EQ(sim->parts[ID(sim->pmap[10][10])].dcolour, 0x80FF0009u);
	EXPECT_EQ(sim->parts[ID(sim->pmap[16][16])].dcolour, 0u) << "the ring is another colour";
	EXPECT_EQ(sim->parts[ID(sim->pmap[25][25])].dcolour, 0xFF010203u);

	// A start whose colour differs by 15 does nothing.
	sim->FloodFillDecoration(renderer, 25, 25, 9, 9, 9, 255, 0x20 + 5, 0x20 + 5, 0x20 + 5);
	EXPECT_EQ(sim->parts[ID(sim->pmap[25][25])].dcolour, 0xFF010203u);
}
}
