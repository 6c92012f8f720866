/*
 * Checks how a Sign turns its stored text into what is shown, recognises link markup and places
 * its box. The first test writes map values and one particle straight into the fixture's
 * Simulation, then compares DisplayText row by row. ScreenBox measures through the process-wide
 * signTextWidth hook, which the box test installs and the fixture clears.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include "SimulationTestSupport.h"
#include "simulation/ProcessHooks.h"

namespace
{
ByteString Narrow(const String &text)
{
	return ByteString(std::string(text.begin(), text.end()));
}

class SimSigns : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	// Writes slot 7 and its pmap entry directly, without CreateParticle, so the free list and
	// highestIndex do not know of the particle.
	void PutParticle(int x, int y, float temp, int ctype)
	{
		ParticleRecord &part = sim->parts[7];
		part.type = PT_DMND;
		part.x = float(x);
		part.y = float(y);
		part.temp = temp;
		part.ctype = ctype;
		sim->pmap[y][x] = PMAP(7, PT_DMND);
	}

	void TearDown() override
	{
		// The hook outlives the fixture; left set, it would stop the last test from seeing the
		// logic_error.
		processHooks.signTextWidth = nullptr;
	}
};

TEST_F(SimSigns, PlaceholdersShowTheLiveValues)
{
	sim->pressure[10][20] = 1.236f;
	sim->ambientHeatMap[10][20] = 300.0f;
	PutParticle(81, 41, 295.15f, 35);
	struct Case
	{
		const char32_t *text;
		int x;
		int y;
		const char32_t *shown;
	};
	// Cells are four pixels wide, so (80, 40) reads [10][20]: 300 becomes 300 - 273.15 = 26.85.
	// Off the field the maps read 0, hence -273.15. A placeholder must match the whole text, case
	// and spaces included.
	const Case cases[] = {
		{ U"{p}", 80, 40, U"Pressure: 1.24" },
		{ U"{p}", 700, 10, U"Pressure: 0.00" },
		{ U"{aheat}", 80, 40, U"26.85" },
		{ U"{aheat}", 700, 10, U"-273.15" },
		{ U"{ctype}", 81, 41, U"ctype: 35" },
		{ U"{ctype}", 82, 41, U"ctype: 0" },
		{ U"{t}", 81, 41, U"Temp: 22.00" },
		{ U"{t}", 82, 41, U"Temp: 0" },
		{ U"{t}", -1, 41, U"Temp: 0" },
		{ U"{P}", 80, 40, U"{P}" },
		{ U"{p} ", 80, 40, U"{p} " },
		{ U"plain text", 80, 40, U"plain text" },
		{ U"", 80, 40, U"" },
		{ U"{c:123|My save}", 80, 40, U"My save" },
		{ U"{b|}", 80, 40, U"" },
		{ U"{s:abc}", 80, 40, U"{s:abc}" },
	};
	for (const Case &c : cases)
	{
		const Sign sign(String(std::u32string(c.text)), c.x, c.y, 1);
		EXPECT_EQ(sign.DisplayText(sim.get()), String(std::u32string(c.shown))) << Narrow(sign.text);
	}
}

TEST_F(SimSigns, LinkMarkupIsRecognised)
{
	struct Case
	{
		const char32_t *text;
		int position;
		char32_t kind;
	};
	// The position is the index of the bar. A c link needs digits alone before it, while s accepts
	// nothing at all; 0 means no link.
	const Case cases[] = {
		{ U"{b|Press}", 2, U'b' },
		{ U"{c:123|My save}", 6, U'c' },
		{ U"{t:45|Topic}", 5, U't' },
		{ U"{s:sand|Find sand}", 7, U's' },
		{ U"{s:|x}", 3, U's' },
		{ U"{c:|x}", 0, 0 },
		{ U"{c:12x|y}", 0, 0 },
		{ U"{s:abc}", 0, 0 },
		{ U"{b|Press", 0, 0 },
		{ U"{x|y}", 0, 0 },
		{ U"{c:1", 0, 0 },
		{ U"{s", 0, 0 },
		{ U"{", 0, 0 },
		{ U"b|Press}", 0, 0 },
	};
	for (const Case &c : cases)
	{
		const Sign sign(String(std::u32string(c.text)), 0, 0, 0);
		char32_t kind = 0;
		EXPECT_EQ(sign.SplitLink(&kind), c.position) << Narrow(sign.text);
		EXPECT_EQ(kind, c.kind) << Narrow(sign.text);
		EXPECT_EQ(sign.SplitLink(nullptr), c.position);
	}
}

TEST_F(SimSigns, BoxesFollowTheJustificationAndTheTopEdge)
{
	// Four pixels a character stands in for the interface font.
	processHooks.signTextWidth = [](const String &text) { return int(text.size()) * 4; };
	struct Case
	{
		int x;
		int y;
		int justification;
		int x0;
		int y0;
	};
	// Width is 5 * 4 + 5 = 25, so centring gives 100 - 12 = 88 and right alignment 75. At y 19 the
	// box starts 18 higher, at 1; at y 18 it flips below, to 22.
	const Case cases[] = {
		{ 100, 50, 0, 100, 32 },
		{ 100, 50, 1, 88, 32 },
		{ 100, 50, 2, 75, 32 },
		{ 100, 50, 3, 88, 32 },
		{ 100, 50, 9, 88, 32 },
		{ 100, 18, 1, 88, 22 },
		{ 100, 19, 1, 88, 1 },
	};
	for (const Case &c : cases)
	{
		const Sign sign(String("ignored"), c.x, c.y, c.justification);
		int x0 = 0;
		int y0 = 0;
		int w = 0;
		int h = 0;
		sign.ScreenBox(String("abcde"), x0, y0, w, h);
		EXPECT_EQ(w, 25);
		EXPECT_EQ(h, 15);
		EXPECT_EQ(x0, c.x0) << "justification " << c.justification;
		EXPECT_EQ(y0, c.y0) << "y " << c.y;
	}

	// A link is measured on what it shows.
	const Sign link(String("{c:123|My save}"), 100, 50, 2);
	int x0 = 0;
	int y0 = 0;
	int w = 0;
	int h = 0;
	link.ScreenBox(link.DisplayText(sim.get()), x0, y0, w, h);
	EXPECT_EQ(w, 7 * 4 + 5);
	EXPECT_EQ(x0, 100 - w);
}

TEST_F(SimSigns, BoxWithoutAMeasuringFunctionSaysSo)
{
	const Sign sign(String("x"), 10, 10, 1);
	int x0;
	int y0;
	int w;
	int h;
	EXPECT_THROW(sign.ScreenBox(String("x"), x0, y0, w, h), std::logic_error);
}
}
