/*
 * Checks the tools that change particles, air and gravity, and the operations that apply them to a
 * pixel, box, brush or line. Effects are tested by calling ApplyToolAt and reading the simulation
 * back. Drawing operations are tested by putting a RecordingTool in slot 0, which notes the pixel,
 * particle, stroke centre and strength of each call without changing anything. The last test reads
 * one point through TakeSample. Tools are addressed by their index in sim->tools, so the order
 * checked by the first test underlies the others.
 */
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>
#include "SimulationTestSupport.h"
#include "simulation/BrushShape.h"

namespace
{
// Records every call the drawing operations make, in order.
class RecordingTool : public SimTool
{
public:
	struct Call
	{
		ParticleRecord *p;
		int x, y, fromX, fromY;
		float strength;
	};
	std::vector<Call> calls;

	int Apply(Simulation *, ParticleRecord *p, int x, int y, int fromX, int fromY, float strength) override
	{
		calls.push_back({ p, x, y, fromX, fromY, strength });
		// A nonzero result no real tool here is expected to give, so a caller that passes it on
		// can be told from one that drops it.
		return 7;
	}
};

class SimTools : public ::testing::Test
{
protected:
	std::unique_ptr<Simulation> sim = MakeSimulation();

	int Create(int x, int y, int type)
	{
		return sim->CreateParticle(-3, x, y, type, -1);
	}

	// Puts the stroke centre last so it can be left out; in these tests only the cyclone calls
	// supply one. ApplyToolAt itself takes it before the strength.
	int Apply(int tool, int x, int y, float strength, int fromX = 0, int fromY = 0)
	{
		return sim->ApplyToolAt(x, y, tool, fromX, fromY, strength);
	}

	RecordingTool &Record()
	{
		auto tool = std::make_unique<RecordingTool>();
		// Taken before the move. The simulation then owns the tool, and the reference stays valid
		// as long as slot 0 is not replaced, because moving the pointer does not move the object.
		RecordingTool &recorder = *tool;
		sim->tools[0] = std::move(tool);
		return recorder;
	}

	float &Pressure(int x, int y)
	{
		// Maps are indexed row first and by cell: with four-pixel cells, (9, 9) and (8, 8) both
		// give [2][2], while (12, 8) gives [2][3].
		return sim->pressure[y / CELL][x / CELL];
	}
};

TEST_F(SimTools, ListHoldsTheEightToolsInNumberOrder)
{
	struct Row
	{
		const char *identifier, *name;
		unsigned colour;
		const char *description;
	};
	const Row rows[] = {
		{ "DEFAULT_TOOL_HEAT", "HEAT", 0xFFDD00, "Heats the targeted element." },
		{ "DEFAULT_TOOL_COOL", "COOL", 0x00DDFF, "Cools the targeted element." },
		{ "DEFAULT_TOOL_AIR", "AIR", 0xFFFFFF, "Air, creates airflow and pressure." },
		{ "DEFAULT_TOOL_VAC", "VAC", 0x303030, "Vacuum, reduces air pressure." },
		{ "DEFAULT_TOOL_PGRV", "PGRV", 0xCCCCFF, "Creates a short-lasting gravity well." },
		{ "DEFAULT_TOOL_NGRV", "NGRV", 0xAACCFF, "Creates a short-lasting negative gravity well." },
		{ "DEFAULT_TOOL_MIX", "MIX", 0xFFD090, "Mixes particles." },
		{ "DEFAULT_TOOL_CYCL", "CYCL", 0x132F5B, "Cyclone, produces swirling air currents" },
	};
	// Must stop the test on failure, since the loop below indexes sim->tools by row number.
	ASSERT_EQ(sim->tools.size(), std::size(rows));
	for (std::size_t n = 0; n < std::size(rows); ++n)
	{
		const SimTool &tool = *sim->tools[n];
		EXPECT_EQ(tool.Identifier, rows[n].identifier);
		EXPECT_EQ(tool.Name, rows[n].name);
		EXPECT_EQ(tool.Colour, rows[n].colour);
		EXPECT_EQ(tool.Description.EncodeUtf8(), rows[n].description);
	}
	// The base class does nothing and returns 0, even when given no particle.
	SimTool base;
	EXPECT_EQ(base.Identifier, "DEFAULT_TOOL_INVALID");
	EXPECT_EQ(base.Colour, 0xFFFFFFu);
	EXPECT_EQ(base.Apply(sim.get(), nullptr, 1, 1, 1, 1, 1.0f), 0);
}

TEST_F(SimTools, HeatAndCoolStepByElementAndStayInRange)
{
	struct Case
	{
		int tool, type;
		float start, strength, expected;
	};
	// One unit of strength is 2 degrees, or 0.1 for PUMP and GPMP, so GPMP at strength 10 goes
	// from 300 to 301. Results are held between 0 and 99999: 99998.5 + 2 stops at the top, and 1 -
	// 2 stops at 0. The last row shows that heating with a negative strength respects the lower
	// limit as well.
	const Case cases[] = {
		{ 0, PT_DUST, 300.0f, 1.0f, 302.0f },
		{ 0, PT_DUST, 99998.5f, 1.0f, 99999.0f },
		{ 0, PT_PUMP, 300.0f, 1.0f, 300.1f },
		{ 0, PT_GPMP, 300.0f, 10.0f, 301.0f },
		{ 1, PT_DUST, 300.0f, 2.5f, 295.0f },
		{ 1, PT_DUST, 1.0f, 1.0f, 0.0f },
		{ 1, PT_PUMP, 300.0f, 1.0f, 299.9f },
		{ 0, PT_DUST, 300.0f, -1000000.0f, 0.0f },
	};
	for (const Case &c : cases)
	{
		const int i = Create(10, 10, c.type);
		ASSERT_GE(i, 0);
		sim->parts[i].temp = c.start;
		EXPECT_EQ(Apply(c.tool, 10, 10, c.strength), 1);
		EXPECT_FLOAT_EQ(sim->parts[i].temp, c.expected) << "tool " << c.tool << " type " << c.type;
		// Frees the pixel for the next case, and after the last one leaves it empty for the checks
		// that expect 0.
		sim->RemoveParticle(i);
	}
	EXPECT_EQ(Apply(0, 10, 10, 1.0f), 0) << "nothing to heat";
	EXPECT_EQ(Apply(1, 10, 10, 1.0f), 0);
}

TEST_F(SimTools, AirAndVacuumMoveTheCellPressureWithinLimits)
{
	EXPECT_EQ(Apply(2, 9, 9, 1.0f), 1) << "acts over an empty pixel";
	EXPECT_FLOAT_EQ(Pressure(9, 9), 0.05f);
	EXPECT_FLOAT_EQ(Pressure(8, 8), 0.05f) << "the same cell";
	EXPECT_FLOAT_EQ(Pressure(12, 8), 0.0f);
	// 10000 * 0.05 would add 500, so the result is held at 256; the vacuum below is held at -256
	// in the same way.
	Apply(2, 9, 9, 10000.0f);
	EXPECT_FLOAT_EQ(Pressure(9, 9), 256.0f);
	Apply(3, 40, 40, 2.0f);
	EXPECT_FLOAT_EQ(Pressure(40, 40), -0.1f);
	Apply(3, 40, 40, 10000.0f);
	EXPECT_FLOAT_EQ(Pressure(40, 40), -256.0f);
}

TEST_F(SimTools, GravityToolsSetTheMassOfTheCell)
{
	EXPECT_EQ(Apply(4, 20, 20, 3.0f), 1);
	// Pixel (21, 22) lies in the same cell as (20, 20). Mass is five times the strength, so adding
	// would give 30 where setting gives 15.
	Apply(4, 21, 22, 3.0f);
	EXPECT_FLOAT_EQ(sim->mass[5][5], 15.0f) << "set, not added";
	Apply(5, 20, 20, 2.0f);
	EXPECT_FLOAT_EQ(sim->mass[5][5], -10.0f);
}

TEST_F(SimTools, CycloneTurnsTheAirAroundTheStrokeCentre)
{
	// From (8, 8) the pixel (4, 8) lies to the left: the flow there points up the screen.
	EXPECT_EQ(Apply(7, 4, 8, 1.0f, 8, 8), 1);
	EXPECT_FLOAT_EQ(sim->velocityX[2][1], 0.0f);
	EXPECT_FLOAT_EQ(sim->velocityY[2][1], -0.0625f);
	// Below the centre the flow points left.
	Apply(7, 8, 12, 2.0f, 8, 8);
	EXPECT_FLOAT_EQ(sim->velocityX[3][2], -0.125f);
	EXPECT_FLOAT_EQ(sim->velocityY[3][2], 0.0f);
	Apply(7, 8, 12, 1.0e9f, 8, 8);
	EXPECT_FLOAT_EQ(sim->velocityX[3][2], -256.0f);

	// Pixels that are not a cell's top-left, and the centre itself, are left alone.
	EXPECT_EQ(Apply(7, 5, 8, 1.0f, 20, 20), 1);
	EXPECT_EQ(Apply(7, 20, 20, 1.0f, 20, 20), 1);
	EXPECT_FLOAT_EQ(sim->velocityX[2][1], 0.0f);
	EXPECT_FLOAT_EQ(sim->velocityY[5][5], 0.0f);
	EXPECT_FLOAT_EQ(sim->velocityX[5][5], 0.0f);
}

TEST_F(SimTools, MixSwapsOnlyParticlesOfTheSameState)
{
	// Sand beside sand, and a column of water beside the sand that must never trade places.
	for (int y = 95; y <= 105; ++y)
		for (int x = 95; x <= 105; ++x)
			Create(x, y, x == 100 ? PT_WATR : PT_SAND);
	// The generator is shared by the whole process; fixing both words makes the 20000 attempts
	// come out the same on each run.
	GlobalRandom().s0 = 0x9E3779B97F4A7C15ull;
	GlobalRandom().s1 = 0xBF58476D1CE4E5B9ull;
	int swaps = 0;
	// The target touches the water column, so a swap across states would have many chances to
	// happen.
	for (int k = 0; k < 20000; ++k)
		swaps += Apply(6, 99, 100, 1.0f);
	EXPECT_GT(swaps, 0);
	for (int y = 0; y < YRES; ++y)
	{
		for (int x = 0; x < XRES; ++x)
		{
			// Scans the whole field, because a faulty swap could land anywhere. Each map entry
			// must also lead to a particle whose own coordinates match, which fails if a swap
			// updates only one of the two.
			const unsigned r = sim->pmap[y][x];
			const bool block = x >= 95 && x <= 105 && y >= 95 && y <= 105;
			ASSERT_EQ(r != 0, block) << "a particle moved onto an empty pixel at " << x << "," << y;
			if (!r)
				continue;
			EXPECT_EQ(TYP(r) == PT_WATR, x == 100) << x << "," << y;
			EXPECT_EQ(sim->parts[ID(r)].x, float(x));
			EXPECT_EQ(sim->parts[ID(r)].y, float(y));
		}
	}
}

TEST_F(SimTools, MixRefusesStrengthsWithoutASpan)
{
	Create(50, 50, PT_SAND);
	Create(51, 50, PT_SAND);
	// NaN fails every ordered comparison, so a guard written only as a test for small values would
	// let it through.
	for (float strength : { 0.005f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
	{
		// A copy, not a reference: the comparison below needs the state from before the calls.
		const RandomGenerator before = GlobalRandom();
		for (int k = 0; k < 500; ++k)
			EXPECT_EQ(Apply(6, 50, 50, strength), 0) << strength;
		EXPECT_EQ(GlobalRandom().s0, before.s0) << "no draw for strength " << strength;
	}
	EXPECT_EQ(TYP(sim->pmap[50][50]), PT_SAND);
	// Both particles are sand, so the type alone could not reveal a swap; slot 0 still being here
	// does.
	EXPECT_EQ(ID(sim->pmap[50][50]), 0);
}

TEST_F(SimTools, BoxVisitsRowsInOrderWithTheCentreAsFromPoint)
{
	RecordingTool &tool = Record();
	// The x corners are given in reverse and must be sorted: 8 columns by 11 rows. The centre is
	// rounded down, (10 + 3) / 2 = 6 and (10 + 20) / 2 = 15.
	sim->ApplyToolBox(10, 10, 3, 20, 0, 1.5f);
	ASSERT_EQ(tool.calls.size(), 8u * 11u);
	std::size_t n = 0;
	for (int y = 10; y <= 20; ++y)
	{
		for (int x = 3; x <= 10; ++x, ++n)
		{
			const auto &call = tool.calls[n];
			EXPECT_EQ(std::tie(call.x, call.y, call.fromX, call.fromY), std::make_tuple(x, y, 6, 15));
			EXPECT_EQ(call.strength, 1.5f);
		}
	}
	tool.calls.clear();
	sim->ApplyToolBox(-5, -5, 1, 0, 0, 1.0f);
	EXPECT_EQ(tool.calls.size(), 2u * 1u) << "only pixels inside the field";
	// The centre comes from the corners as given, (-5 + 1) / 2 = -2; taken from the clipped box it
	// would be 0.
	EXPECT_EQ(tool.calls[0].fromX, -2);
}

TEST_F(SimTools, BrushHandsOverTheParticleOfEachPixel)
{
	RecordingTool &tool = Record();
	const int sand = Create(10, 10, PT_SAND);
	const int photon = Create(11, 10, PT_PHOT);
	const int below = Create(12, 10, PT_SAND);
	// The photon shares the pixel with the sand, since photons have a map of their own; the brush
	// must then choose between the two.
	const int above = Create(12, 10, PT_PHOT);
	ASSERT_GE(above, 0);
	BrushShape brush(1, 0);
	EXPECT_EQ(sim->ApplyToolWithBrush(11, 10, 0, &brush, 1.0f), 0) << "results are dropped";
	ASSERT_EQ(tool.calls.size(), 3u);
	EXPECT_EQ(tool.calls[0].p, &sim->parts[sand]);
	EXPECT_EQ(tool.calls[1].p, &sim->parts[photon]);
	EXPECT_EQ(tool.calls[2].p, &sim->parts[below]) << "the ordinary particle before the photon";
	for (const auto &call : tool.calls)
		EXPECT_EQ(std::tie(call.fromX, call.fromY), std::make_tuple(11, 10));

	tool.calls.clear();
	BrushShape corner(2, 2);
	// The brush reaches from -2 to 2 both ways, and the quarter inside the field is 3 by 3. Call 3
	// therefore begins the second row, at (0, 1), where no particle lies.
	sim->ApplyToolWithBrush(0, 0, 0, &corner, 1.0f);
	ASSERT_EQ(tool.calls.size(), 9u) << "the part of the brush inside the field";
	EXPECT_EQ(std::tie(tool.calls[0].x, tool.calls[0].y), std::make_tuple(0, 0));
	EXPECT_EQ(std::tie(tool.calls[1].x, tool.calls[1].y), std::make_tuple(1, 0)) << "rows top first";
	EXPECT_EQ(tool.calls[3].p, nullptr);
	// Without a brush nothing is applied and the result is 0. The two calls after it show that
	// ApplyToolAt does pass on the tool's result, but only inside the field.
	EXPECT_EQ(sim->ApplyToolWithBrush(0, 0, 0, nullptr, 1.0f), 0);
	EXPECT_EQ(sim->ApplyToolAt(612, 0, 0, 0, 0, 1.0f), 0);
	EXPECT_EQ(sim->ApplyToolAt(5, 5, 0, 0, 0, 1.0f), 7);
}

TEST_F(SimTools, LineStampsTheBrushWithEachCentreAsFromPoint)
{
	RecordingTool &tool = Record();
	BrushShape dot(0, 0);
	// The line leaves through the top edge at once, so only the stamp at (0, 0) reaches the tool.
	sim->ApplyToolLine(0, 0, 10, -5, 0, 1.0f, &dot);
	// A one-pixel line is four-connected; off-field stamps are skipped.
	ASSERT_EQ(tool.calls.size(), 1u);
	sim->ApplyToolLine(20, 20, 23, 21, 0, 1.0f, &dot);
	ASSERT_EQ(tool.calls.size(), 1u + 5u);
	// Three steps across and one down, each taken separately, make 3 + 1 + 1 = 5 pixels; the
	// diagonal from (20, 20) goes through (21, 20).
	const int expected[5][2] = { { 20, 20 }, { 21, 20 }, { 21, 21 }, { 22, 21 }, { 23, 21 } };
	for (int n = 0; n < 5; ++n)
	{
		const auto &call = tool.calls[1 + n];
		EXPECT_EQ(std::tie(call.x, call.y), std::make_tuple(expected[n][0], expected[n][1]));
		EXPECT_EQ(std::tie(call.fromX, call.fromY), std::tie(call.x, call.y));
	}
	tool.calls.clear();
	BrushShape wide(1, 1);
	// A wider brush steps diagonally, so two across and one down need only three stamps of 3 by 3
	// pixels, and overlapping pixels are applied again.
	sim->ApplyToolLine(30, 30, 32, 31, 0, 1.0f, &wide);
	EXPECT_EQ(tool.calls.size(), 3u * 9u) << "eight-connected: three stamps";
	EXPECT_EQ(tool.calls.back().fromX, 32);
}

TEST_F(SimTools, SampleReportsThePhotonFirstAndTheCell)
{
	const int under = Create(30, 40, PT_SAND);
	const int photon = Create(30, 40, PT_PHOT);
	ASSERT_GE(under, 0);
	ASSERT_GE(photon, 0);
	sim->parts[photon].temp = 1234.0f;
	// Pixel (30, 40) falls in row 40 / 4 = 10 and column 30 / 4 = 7, the cell filled here.
	sim->walls[10][7] = 3;
	sim->pressure[10][7] = 4.5f;
	sim->ambientHeatMap[10][7] = 300.0f;
	sim->velocityX[10][7] = 1.5f;
	sim->velocityY[10][7] = -2.5f;
	sim->magnitude[10][7] = 9.0f;
	sim->forceX[10][7] = 1.0f;
	sim->forceY[10][7] = 2.0f;
	sim->RebuildMaps(false);

	PointSample sample = sim->TakeSample(30, 40);
	EXPECT_TRUE(sample.inside);
	EXPECT_EQ(sample.particleIndex, photon);
	EXPECT_EQ(sample.particle.type, PT_PHOT);
	EXPECT_EQ(sample.particle.temp, 1234.0f);
	EXPECT_EQ(sample.wall, 3);
	EXPECT_EQ(sample.pressure, 4.5f);
	EXPECT_EQ(sample.ambientHeat, 300.0f);
	EXPECT_EQ(sample.airVelocityX, 1.5f);
	EXPECT_EQ(sample.airVelocityY, -2.5f);
	// The gravity maps hold values at this point, but the sample reports 0 until the grid is
	// enabled.
	EXPECT_EQ(sample.gravityMagnitude, 0.0f) << "Newtonian gravity is off";
	EXPECT_EQ(sample.gravityX, 0.0f);
	EXPECT_EQ(sample.particleCount, 2);

	sim->gravityGrid->enabled = 1;
	sample = sim->TakeSample(30, 40);
	EXPECT_EQ(sample.gravityMagnitude, 9.0f);
	EXPECT_EQ(sample.gravityX, 1.0f);
	EXPECT_EQ(sample.gravityY, 2.0f);
	sim->gravityGrid->enabled = 0;

	sample = sim->TakeSample(31, 40);
	EXPECT_EQ(sample.particle.type, 0);
	// Index 0 is also a valid slot, so an empty pixel is recognised by its type being 0 and not by
	// the index. The cell values are still reported.
	EXPECT_EQ(sample.particleIndex, 0);
	EXPECT_EQ(sample.pressure, 4.5f);

	// Outside the field the asked coordinates and the particle count are still filled in, while
	// the cell values stay 0.
	sample = sim->TakeSample(-1, 500);
	EXPECT_FALSE(sample.inside);
	EXPECT_EQ(std::tie(sample.x, sample.y), std::make_tuple(-1, 500));
	EXPECT_EQ(sample.particleCount, 2);
	EXPECT_EQ(sample.pressure, 0.0f);
	EXPECT_EQ(sample.wall, 0);
}
}
